/*
 * Tracks the decoder's file frame in pos_ alongside the VorbisFile's read position. Next reads up
 * to Limit, the exclusive end of the loop region, and when looping wraps back to the loop start
 * through SeekTo; Open and SeekTo keep pos_ and ended_ in step with the file.
 */
#include "audio/AudioStream.h"

#include <algorithm>

AudioResult AudioStreamDecoder::Open(const char* path) {
  AudioResult r = file_.Open(path);
  pos_ = 0;
  ended_ = false;
  return r;
}

void AudioStreamDecoder::SetLoopPoints(long start, long end) {
  loopStart_ = start;
  loopEnd_ = end;
  if (loopStart_ < 0 || loopStart_ >= file_.Frames()) loopStart_ = 0;
  // An end before the start or past the last frame falls back to -1, the file's end: start 100,
  // end 50 on a 1000-frame file gives the region 100..999.
  if (loopEnd_ < loopStart_ || loopEnd_ >= file_.Frames()) loopEnd_ = -1;
  // Already past the new end: carry on from the loop start.
  if (looping_ && pos_ > Limit()) SeekTo(loopStart_);
}

long AudioStreamDecoder::Limit() const {
  long fileEnd = file_.Frames();
  if (!looping_ || loopEnd_ < 0) return fileEnd;
  // The +1 turns the inclusive loop end into an exclusive limit, so a region ending at frame 499
  // stops reads at 500.
  return std::min(loopEnd_ + 1, fileEnd);
}

long AudioStreamDecoder::Next(int16_t* out, long maxFrames, long* start) {
  if (ended_) return 0;
  // Two tries allow one wrap and then one read; a region that yields nothing after the wrap is
  // reported as an error.
  for (int attempt = 0; attempt < 2; ++attempt) {
    long limit = Limit();
    if (pos_ >= limit) {
      if (!looping_) {
        ended_ = true;
        return 0;
      }
      if (!SeekTo(looping_ ? loopStart_ : 0)) return -1;
      continue;
    }
    long n = std::min(maxFrames, limit - pos_);
    long got = file_.Read(out, n);
    if (got < 0) return -1;
    if (got == 0) {
      // The file ended early (its length header was optimistic): treat the
      // spot as the end of the region.
      if (!looping_) {
        ended_ = true;
        return 0;
      }
      if (!SeekTo(loopStart_)) return -1;
      continue;
    }
    *start = pos_;
    pos_ += got;
    return got;
  }
  return -1;
}

bool AudioStreamDecoder::SeekTo(long frame) {
  frame = std::max(0L, std::min(frame, file_.Frames()));
  if (!file_.Seek(frame)) return false;
  pos_ = frame;
  ended_ = false;
  return true;
}
