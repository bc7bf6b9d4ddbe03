// Ogg Vorbis decoding through libvorbisfile (stb_vorbis in the web build):
// 16-bit interleaved frames.
#ifndef AUDIO_VORBIS_FILE_H
#define AUDIO_VORBIS_FILE_H

#ifdef __EMSCRIPTEN__
struct stb_vorbis;
#else
#include <vorbis/vorbisfile.h>
#endif

#include <cstdint>
#include <vector>

#include "audio/AudioDevice.h"

class VorbisFile {
 public:
  VorbisFile() = default;
  ~VorbisFile() { Close(); }
  VorbisFile(const VorbisFile&) = delete;
  VorbisFile& operator=(const VorbisFile&) = delete;

  // AUDIO_ERR_FILE_NOT_FOUND, AUDIO_ERR_FILE_BAD or AUDIO_ERR_FORMAT on failure.
  AudioResult Open(const char* path);
  void Close();
  int Channels() const { return channels_; }
  int Rate() const { return rate_; }
  long Frames() const { return frames_; }
  // Reads up to maxFrames frames; returns the count, 0 at the end, -1 on a
  // decoding error.
  long Read(int16_t* out, long maxFrames);
  bool Seek(long frame);

 private:
#ifdef __EMSCRIPTEN__
  stb_vorbis* vf_ = nullptr;
#else
  OggVorbis_File vf_{};
#endif
  bool open_ = false;
  int channels_ = 0;
  int rate_ = 0;
  long frames_ = 0;
};

// Decodes a whole file.
AudioResult DecodeVorbisFile(const char* path, std::vector<int16_t>* pcm, int* channels,
                             int* rate);

#endif
