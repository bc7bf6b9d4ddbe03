// Streaming decode of a music track: hands out the file piece by piece,
// wrapping from the end of its loop region back to the loop start, and keeps
// which file frames each queued OpenAL buffer holds so the play position can
// be told in milliseconds.
#ifndef AUDIO_AUDIO_STREAM_H
#define AUDIO_AUDIO_STREAM_H

#include <cstdint>
#include <string>
#include <vector>

#include "audio/AudioDevice.h"
#include "audio/VorbisFile.h"

class AudioStreamDecoder {
 public:
  AudioResult Open(const char* path);
  const std::string& Path() const { return file_.Path(); }
  int Channels() const { return file_.Channels(); }
  int Rate() const { return file_.Rate(); }
  long Frames() const { return file_.Frames(); }

  void SetLooping(bool looping) { looping_ = looping; }
  // Both ends inclusive; a region that does not fit the file loops the whole
  // file instead (from the start, or from `start` up to the file's end).
  void SetLoopPoints(long start, long end);
  long LoopStart() const { return loopStart_; }
  long LoopEnd() const { return loopEnd_; }

  // Decodes at most maxFrames frames, never across the loop end, into `out`;
  // *start receives the file frame of the first one. Returns 0 once a
  // non-looping stream has ended and -1 on a decoding error.
  long Next(int16_t* out, long maxFrames, long* start);
  bool SeekTo(long frame);
  bool Ended() const { return ended_; }

 private:
  long Limit() const;
  VorbisFile file_;
  bool looping_ = false;
  bool ended_ = false;
  long loopStart_ = 0;
  long loopEnd_ = -1;  // -1: the file's last frame
  long pos_ = 0;
};

// One stream sound: its decoder, its OpenAL buffers and what each holds.
struct AudioSound::Stream {
  static constexpr int kBuffers = 4;
  static constexpr long kBufferFrames = 8192;
  struct Piece {
    unsigned buffer;
    long start;   // file frame of the first frame in the buffer
    long frames;
  };
  AudioStreamDecoder decoder;
  unsigned buffers[kBuffers] = {};
  Piece queue[kBuffers] = {};  // queued buffers, oldest first
  int queued = 0;
  unsigned freeBuffers[kBuffers] = {};
  int freeCount = 0;
  std::vector<int16_t> scratch;
  int voice = -1;  // channel index playing this stream, -1 when none
  // Loop points set while the file was still to come, applied once it opens.
  long waitingLoopStart = -1, waitingLoopEnd = -1;
};

#endif
