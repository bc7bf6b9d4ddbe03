// Ogg Vorbis decoding in the web build with stb_vorbis (Debian's libstb-dev,
// compiled in: emcc's libvorbis port would need a download).
#include "audio/VorbisFile.h"

#include <cstdio>

#include <stb/stb_vorbis.h>

AudioResult VorbisFile::Open(const char* path) {
  Close();
  // Tell a missing file apart from a broken one, as the desktop decoder does.
  FILE* probe = std::fopen(path, "rb");
  if (!probe) return AUDIO_ERR_FILE_NOT_FOUND;
  std::fclose(probe);
  int error = 0;
  vf_ = stb_vorbis_open_filename(path, &error, nullptr);
  if (!vf_) return AUDIO_ERR_FILE_BAD;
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
