/*
 * Encodes one or two float channels into an Ogg Vorbis file with libvorbisenc. WriteOgg sets up
 * the encoder, writes the three header packets flushed onto their own pages, then feeds samples in
 * 4096-frame chunks, draining encoded blocks and packets and writing each finished page.
 * WritePages serves only the header flush. Encoder state is cleared and the file closed whether
 * writing succeeds or fails.
 */
#include "oggwriter.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>

#include "dsp.h"

namespace sfx {

namespace {

bool WritePages(FILE* f, ogg_stream_state* os, bool flush) {
  ogg_page page;
  // Flush forces out partly filled pages so the headers end before any audio page; pageout only
  // emits full pages.
  while (flush ? ogg_stream_flush(os, &page) : ogg_stream_pageout(os, &page)) {
    if (fwrite(page.header, 1, page.header_len, f) != static_cast<size_t>(page.header_len) ||
        fwrite(page.body, 1, page.body_len, f) != static_cast<size_t>(page.body_len))
      return false;
  }
  return true;
}

}  // namespace

bool WriteOgg(const std::string& path, const std::vector<const std::vector<float>*>& channels,
              float quality, std::string* error) {
  const int nch = static_cast<int>(channels.size());
  if (nch < 1 || nch > 2) {
    *error = "unsupported channel count";
    return false;
  }
  // The frame count comes from the first channel and is used for the second as well.
  const size_t frames = channels[0]->size();
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) {
    *error = "cannot open " + path + " for writing";
    return false;
  }

  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, nch, kRate, quality) != 0) {
    vorbis_info_clear(&vi);
    fclose(f);
    *error = "vorbis_encode_init_vbr failed";
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "vexmire sfxgen");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // Serial numbers only need to differ between streams of one file.
  ogg_stream_init(&os, 0x5e3a11);

  bool ok = true;
  {
    ogg_packet header, comm, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comm);
    ogg_stream_packetin(&os, &code);
    // A failed header write skips the encode loop but still reaches cleanup.
    ok = WritePages(f, &os, true);
  }

  const size_t kChunk = 4096;
  size_t pos = 0;
  bool eos = false;
  while (ok && !eos) {
    if (pos < frames) {
      // With 10000 frames the chunks are 4096, 4096 and 1808, and the next pass signals end of
      // stream.
      size_t n = std::min(kChunk, frames - pos);
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (int c = 0; c < nch; ++c) {
        const float* src = channels[c]->data() + pos;
        for (size_t i = 0; i < n; ++i) buf[c][i] = src[i];
      }
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      pos += n;
    } else {
      vorbis_analysis_wrote(&vd, 0);  // end of stream: drains every block
    }
    while (ok && !eos && vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (ok && !eos && vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        ogg_page page;
        while (ok && !eos && ogg_stream_pageout(&os, &page)) {
          ok = fwrite(page.header, 1, page.header_len, f) == static_cast<size_t>(page.header_len) &&
               fwrite(page.body, 1, page.body_len, f) == static_cast<size_t>(page.body_len);
          // The loop ends only at the end-of-stream page, which follows the zero-length write.
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
  }

  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  if (fclose(f) != 0) ok = false;
  // An error message already set is kept; otherwise a write or close failure gets a generic one.
  if (!ok && error->empty()) *error = "write failed for " + path;
  return ok;
}

}  // namespace sfx
