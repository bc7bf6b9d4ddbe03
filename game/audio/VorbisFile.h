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
#include <string>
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
  // The file last opened, for reports that must say where a fault is.
  const std::string& Path() const { return path_; }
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
  // The whole file, which the decoder reads from memory while it is open.
  std::vector<unsigned char> bytes_;
#else
  OggVorbis_File vf_{};
#endif
  std::string path_;
  bool open_ = false;
  int channels_ = 0;
  int rate_ = 0;
  long frames_ = 0;
};

// Decodes a whole file (or takes it from the files decoded ahead).
AudioResult DecodeVorbisFile(const char* path, std::vector<int16_t>* pcm, int* channels,
                             int* rate);

// Queues these files for a worker thread, which begins them (in this order,
// in the background) after DecodeVorbisFilesAheadResume; DecodeVorbisFile of
// one of them then takes the result, with the same outcome, instead of
// decoding.
void DecodeVorbisFilesAhead(const std::vector<std::string>& paths);
// Lets the worker begin (no-op after the first call).
void DecodeVorbisFilesAheadResume();
// True while path is queued ahead and not yet taken.
bool VorbisFileQueuedAhead(const char* path);
// True when DecodeVorbisFile of a queued path would not wait for a worker.
bool VorbisFileDecodedAhead(const char* path);
// Stops the worker (a file in hand is given up) and drops what was not taken.
void DecodeVorbisFilesAheadEnd();

#endif
