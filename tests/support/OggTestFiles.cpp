/*
 * Encodes Ogg Vorbis files from a sample function with libvorbis and libogg, so tests have real
 * sound files to load. WriteOggFile does all the encoding. WriteToneFile feeds it a sine, and
 * WriteSyntheticBank uses such tones to write every effect and both music tracks under one root.
 * It gives each effect its own pitch and puts a marked region past the battle track's loop end.
 * MakeTempFolder gives a test a fresh root to write into.
 */
#include "support/OggTestFiles.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "audio/SoundIds.h"

namespace fs = std::filesystem;

bool WriteOggFile(const std::string& path, long frames, int channels, int rate,
                  const std::function<float(long, int)>& sample, float quality) {
  std::error_code ec;
  // The error code is not checked; a folder that could not be made shows up as fopen failing.
  fs::create_directories(fs::path(path).parent_path(), ec);
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;

  vorbis_info vi;
  vorbis_info_init(&vi);
  // At this point only vi and the file are set up, so only those two are released.
  if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
    vorbis_info_clear(&vi);
    std::fclose(out);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // The stream serial is fixed at 1234, so it is the same in every file written here.
  ogg_stream_init(&os, 1234);

  ogg_packet header, comm, code;
  // The three Vorbis header packets have to come first; the flush forces them onto their own pages
  // before any audio. A failed write clears ok but does not stop the encoding.
  vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comm);
  ogg_stream_packetin(&os, &code);
  ogg_page og;
  bool ok = true;
  while (ogg_stream_flush(&os, &og) != 0) {
    ok &= std::fwrite(og.header, 1, og.header_len, out) == (size_t)og.header_len;
    ok &= std::fwrite(og.body, 1, og.body_len, out) == (size_t)og.body_len;
  }

  const long kChunk = 4096;
  long done = 0;
  bool eos = false;
  while (!eos) {
    // At most 4096 frames go in per pass: 10000 frames go in as 4096, 4096 and 1808, and every
    // pass after that has n at 0.
    long n = frames - done < kChunk ? frames - done : kChunk;
    if (n > 0) {
      float** buf = vorbis_analysis_buffer(&vd, (int)n);
      for (long i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) buf[c][i] = sample(done + i, c);
      vorbis_analysis_wrote(&vd, (int)n);
      done += n;
    } else {
      // Writing zero frames marks the end of the input; the loop then goes on until a page
      // carrying the end-of-stream flag has been written.
      vorbis_analysis_wrote(&vd, 0);
    }
    ogg_packet op;
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        // Once the end page is written, eos stops any further pageout.
        while (!eos && ogg_stream_pageout(&os, &og) != 0) {
          ok &= std::fwrite(og.header, 1, og.header_len, out) == (size_t)og.header_len;
          ok &= std::fwrite(og.body, 1, og.body_len, out) == (size_t)og.body_len;
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  ok &= std::fclose(out) == 0;
  return ok;
}

bool WriteToneFile(const std::string& path, double hz, double seconds, float amplitude,
                   int channels, int rate) {
  // w is the phase step in radians per frame: 440 Hz at 44100 gives about 0.0627.
  const double w = 2.0 * M_PI * hz / rate;
  // The frame count is truncated: 0.5 s at 44100 gives 22050 frames.
  return WriteOggFile(path, (long)(seconds * rate), channels, rate,
                      [=](long i, int) { return amplitude * (float)std::sin(w * (double)i); });
}

bool WriteSyntheticBank(const std::string& root, double effectSeconds) {
  // Each effect gets its own pitch so a test can tell which one sounded.
  for (int id = 0; id < SOUND_COUNT; ++id) {
    // Effect id 0 plays at 200 Hz and id 3 at 230 Hz.
    if (!WriteToneFile(root + kSoundFiles[id], 200.0 + 10.0 * id, effectSeconds)) return false;
  }
  if (!WriteToneFile(root + kMusicFiles[MUSIC_MENU], 330.0, 4.0, 0.5f, 2)) return false;
  // Battle track: a 300 Hz intro, a 500 Hz loop region, then 0.5 s of 800 Hz
  // past the loop end that must never be heard.
  const long loopEnd = (long)kBattleLoopEnd;
  // The frames run up to and including loopEnd, plus 22050 more, which is 0.5 s at 44100.
  const long frames = loopEnd + 1 + 22050;
  // Written mono at 44100 Hz, with quality -0.1, the low end of the Vorbis VBR range.
  return WriteOggFile(root + kMusicFiles[MUSIC_BATTLE], frames, 1, 44100,
                      [=](long i, int) {
                        // 300 Hz before kBattleLoopStart, 500 Hz up to and including loopEnd, 800
                        // Hz after it.
                        double hz = i < (long)kBattleLoopStart ? 300.0 : i <= loopEnd ? 500.0 : 800.0;
                        return 0.5f * (float)std::sin(2.0 * M_PI * hz * (double)i / 44100.0);
                      },
                      -0.1f);
}

std::string MakeTempFolder(const std::string& tag) {
  std::string pattern = (fs::temp_directory_path() / ("vexmire-" + tag + "-XXXXXX")).string();
  // mkdtemp fills in the trailing XXXXXX in place and creates the folder; on failure the empty
  // string comes back, and callers have to check for it.
  char* made = mkdtemp(pattern.data());
  return made ? std::string(made) + "/" : std::string();
}
