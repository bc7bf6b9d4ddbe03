#include "audio/VorbisFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>

#include "QNDecodeAhead.h"

// The web build decodes with stb_vorbis instead (audio/web/VorbisFileWeb.cpp).
#ifndef __EMSCRIPTEN__
AudioResult VorbisFile::Open(const char* path) {
  Close();
  path_ = path;
  FILE* f = std::fopen(path, "rb");
  if (!f) return AUDIO_ERR_FILE_NOT_FOUND;
  // On success libvorbisfile owns the FILE and closes it in ov_clear.
  if (ov_open_callbacks(f, &vf_, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0) {
    std::fclose(f);
    return AUDIO_ERR_FILE_BAD;
  }
  open_ = true;
  vorbis_info* info = ov_info(&vf_, -1);
  ogg_int64_t total = ov_pcm_total(&vf_, -1);
  if (!info || total < 0) {
    Close();
    return AUDIO_ERR_FILE_BAD;
  }
  if (info->channels < 1 || info->channels > 2) {
    Close();
    return AUDIO_ERR_FORMAT;
  }
  channels_ = info->channels;
  rate_ = (int)info->rate;
  frames_ = (long)total;
  return AUDIO_OK;
}

void VorbisFile::Close() {
  if (open_) ov_clear(&vf_);
  open_ = false;
}

long VorbisFile::Read(int16_t* out, long maxFrames) {
  const long frameBytes = 2L * channels_;
  long want = maxFrames * frameBytes;
  long got = 0;
  char* dst = reinterpret_cast<char*>(out);
  while (got < want) {
    int section = 0;
    long n = ov_read(&vf_, dst + got, (int)(want - got), 0, 2, 1, &section);
    if (n == OV_HOLE) continue;  // a gap in the data: keep going
    if (n < 0) return -1;
    if (n == 0) break;
    got += n;
  }
  return got / frameBytes;
}

bool VorbisFile::Seek(long frame) { return ov_pcm_seek(&vf_, frame) == 0; }
#endif

namespace {

// Frames decoded between two looks at the stop flag.
constexpr long kFramesBetweenStopChecks = 16384;

// stop, when given, is looked at between blocks: once it is set the
// decoding gives up (as a bad file, which nobody reads).
AudioResult DecodeWhole(const char* path, std::vector<int16_t>* pcm, int* channels, int* rate,
                        const std::atomic<bool>* stop = nullptr) {
  VorbisFile file;
  AudioResult r = file.Open(path);
  if (r != AUDIO_OK) return r;
  pcm->assign((size_t)file.Frames() * file.Channels(), 0);
  long done = 0;
  while (done < file.Frames()) {
    if (stop && stop->load(std::memory_order_relaxed)) return AUDIO_ERR_FILE_BAD;
    const long want = std::min(kFramesBetweenStopChecks, file.Frames() - done);
    const long got = file.Read(pcm->data() + (size_t)done * file.Channels(), want);
    if (got < 0) return AUDIO_ERR_FILE_BAD;
    if (got == 0) break;
    done += got;
  }
  pcm->resize((size_t)done * file.Channels());
  *channels = file.Channels();
  *rate = file.Rate();
  return AUDIO_OK;
}

// One file's outcome, as DecodeWhole gives it.
struct DecodedSound {
  AudioResult result = AUDIO_OK;
  std::vector<int16_t> pcm;
  int channels = 0;
  int rate = 0;
};

DecodedSound DecodeToValue(const std::string& path, const std::atomic<bool>& stop) {
  DecodedSound d;
  d.result = DecodeWhole(path.c_str(), &d.pcm, &d.channels, &d.rate, &stop);
  return d;
}

// Lives for the whole program (see QNDecodeAhead.h).
QNDecodeAhead<DecodedSound>& Ahead() {
  static QNDecodeAhead<DecodedSound>* ahead = new QNDecodeAhead<DecodedSound>();
  return *ahead;
}

constexpr unsigned kDecodeWorkers = 1;

}  // namespace

void DecodeVorbisFilesAhead(const std::vector<std::string>& paths) {
  // None at once: nothing of the first frame is a sound.
  Ahead().Start(paths, DecodeToValue, [](const DecodedSound& d) { return d; }, kDecodeWorkers, 0);
}

void DecodeVorbisFilesAheadResume() { Ahead().Resume(); }

void DecodeVorbisFilesAheadEnd() { Ahead().Stop(); }

bool VorbisFileQueuedAhead(const char* path) { return path && Ahead().Has(path); }

bool VorbisFileDecodedAhead(const char* path) { return path && Ahead().Ready(path); }

AudioResult DecodeVorbisFile(const char* path, std::vector<int16_t>* pcm, int* channels,
                             int* rate) {
  DecodedSound d;
  if (!path || !Ahead().Take(path, &d)) return DecodeWhole(path, pcm, channels, rate);
  if (d.result != AUDIO_OK) return d.result;
  *pcm = std::move(d.pcm);
  *channels = d.channels;
  *rate = d.rate;
  return AUDIO_OK;
}
