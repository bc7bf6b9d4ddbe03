// Ogg Vorbis decoding in the web build with stb_vorbis (Debian's libstb-dev,
// compiled in: emcc's libvorbis port would need a download).
#include "audio/VorbisFile.h"

#include <cstdio>

#include <stb/stb_vorbis.h>

AudioResult VorbisFile::Open(const char* path) {
  Close();
  path_ = path;
  // Tell a missing file apart from a broken one, as the desktop decoder does.
  FILE* file = std::fopen(path, "rb");
  if (!file) return AUDIO_ERR_FILE_NOT_FOUND;
  // Read in one go: the decoder's many small reads and seeks are far
  // quicker in memory than through the page's file system.
  std::fseek(file, 0, SEEK_END);
  const long size = std::ftell(file);
  std::fseek(file, 0, SEEK_SET);
  bytes_.resize(size > 0 ? (size_t)size : 0);
  const bool read = size > 0 && std::fread(bytes_.data(), 1, bytes_.size(), file) == bytes_.size();
  std::fclose(file);
  if (!read) {
    bytes_.clear();
    return AUDIO_ERR_FILE_BAD;
  }
  int error = 0;
  vf_ = stb_vorbis_open_memory(bytes_.data(), (int)bytes_.size(), &error, nullptr);
  if (!vf_) {
    bytes_.clear();
    return AUDIO_ERR_FILE_BAD;
  }
  open_ = true;
  const stb_vorbis_info info = stb_vorbis_get_info(vf_);
  const unsigned total = stb_vorbis_stream_length_in_samples(vf_);
  if (info.channels < 1 || info.channels > 2) {
    Close();
    return AUDIO_ERR_FORMAT;
  }
  channels_ = info.channels;
  rate_ = (int)info.sample_rate;
  frames_ = (long)total;
  return AUDIO_OK;
}

void VorbisFile::Close() {
  if (open_) stb_vorbis_close(vf_);
  vf_ = nullptr;
  open_ = false;
  bytes_.clear();
  bytes_.shrink_to_fit();
}

long VorbisFile::Read(int16_t* out, long maxFrames) {
  long got = 0;
  while (got < maxFrames) {
    const int n = stb_vorbis_get_samples_short_interleaved(
        vf_, channels_, out + got * channels_, (int)((maxFrames - got) * channels_));
    if (n <= 0) break;
    got += n;
  }
  // stb_vorbis ends a damaged stream where it stops decoding, as at its end.
  return got;
}

bool VorbisFile::Seek(long frame) { return stb_vorbis_seek(vf_, (unsigned)frame) != 0; }
