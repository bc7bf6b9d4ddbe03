// PNG decoding and encoding with libpng: a low-level reader for the common
// 8-bit RGB(A) files, the png_image interface for everything else.
#include "platform/QNPlatformImage.h"

#include <errno.h>
#include <png.h>
#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "QNDecodeAhead.h"

namespace {

void SetReason(char* reason, size_t size, const char* text) {
  if (reason && size) snprintf(reason, size, "%s", text);
}

std::atomic<s32> sMaxSide{QN_IMAGE_MAX_SIDE};

bool SizeAllowed(png_uint_32 width, png_uint_32 height) {
  const png_uint_32 most = (png_uint_32)sMaxSide.load();
  return width <= most && height <= most;
}

// stop, when given, is looked at between rows: once it is set the decoding
// gives up (failing, with a reason nobody reads).
int DecodeFile(const char* path, u8** pixels, s32* width, s32* height, char* reason,
               size_t reasonSize, const std::atomic<bool>* stop = nullptr);

// One file's outcome, as DecodeFile gives it.
struct DecodedPng {
  int ok = 0;
  u8* pixels = nullptr;
  s32 width = 0;
  s32 height = 0;
  std::string reason;
};

DecodedPng DecodeToValue(const std::string& path, const std::atomic<bool>& stop) {
  DecodedPng d;
  char reason[512] = "";
  d.ok = DecodeFile(path.c_str(), &d.pixels, &d.width, &d.height, reason, sizeof(reason), &stop);
  d.reason = reason;
  return d;
}

DecodedPng CopyDecoded(const DecodedPng& d) {
  DecodedPng c = d;
  if (d.pixels) {
    const size_t size = (size_t)d.width * (size_t)d.height * 4;
    c.pixels = (u8*)malloc(size ? size : 1);
    if (c.pixels) {
      memcpy(c.pixels, d.pixels, size);
    } else {
      c.ok = 0;
      c.reason = "out of memory";
    }
  }
  return c;
}

// Lives for the whole program (see QNDecodeAhead.h).
QNDecodeAhead<DecodedPng>& Ahead() {
  static QNDecodeAhead<DecodedPng>* ahead = new QNDecodeAhead<DecodedPng>();
  return *ahead;
}

constexpr unsigned kDecodeWorkers = 2;

}  // namespace

void QNPlatformDecodeAhead(const char* const* paths, int count, int now) {
  std::vector<std::string> list(paths, paths + count);
  // One needed before a worker reaches it is decoded where it is asked for.
  Ahead().Start(list, DecodeToValue, CopyDecoded, kDecodeWorkers, now < 0 ? 0 : (size_t)now);
}

void QNPlatformDecodeAheadResume(void) { Ahead().Resume(); }

int QNPlatformDecodeAheadHas(const char* path) { return path && Ahead().Has(path) ? 1 : 0; }

int QNPlatformDecodeAheadReady(const char* path) {
  return path && Ahead().Ready(path) ? 1 : 0;
}

void QNPlatformDecodeAheadEnd(void) {
  Ahead().Stop([](DecodedPng& d) { free(d.pixels); });
}

int QNPlatformDecodePngRGBA(const char* path, u8** pixels, s32* width, s32* height,
                            char* reason, size_t reasonSize) {
  DecodedPng d;
  if (!path || !Ahead().Take(path, &d)) {
    return DecodeFile(path, pixels, width, height, reason, reasonSize);
  }
  *pixels = d.pixels;
  *width = d.width;
  *height = d.height;
  if (!d.ok) SetReason(reason, reasonSize, d.reason.c_str());
  return d.ok;
}

namespace {

// libpng's errors end the fast read through here; the simplified reader
// then reads the file again for its own outcome and message.
[[noreturn]] void FastReadError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

void FastReadWarning(png_structp, png_const_charp) {}

// Rows between two looks at the stop flag.
constexpr png_uint_32 kRowsBetweenStopChecks = 16;

// What the quick reader made of a file.
enum FastRead { FAST_DONE, FAST_OTHER, FAST_STOPPED };

// The common cases, 8-bit RGB or RGBA, or a palette with or without
// transparency (what pngquant writes), without gamma or colour chunks,
// read with libpng's low-level reader straight into the RGBA buffer: no
// second conversion pass, and no Adler-32 over the inflated data (each
// chunk's CRC still guards the file's bytes). FAST_DONE with the
// pixels; FAST_STOPPED when stop was set; FAST_OTHER when the file is
// anything else or fails: the caller then decodes it the general way,
// which gives the very outcome and message it always gave.
FastRead DecodeFileFast(FILE* file, u8** pixels, s32* width, s32* height,
                        const std::atomic<bool>* stop) {
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, FastReadError, FastReadWarning);
  if (!png) return FAST_OTHER;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return FAST_OTHER;
  }
  volatile FastRead outcome = FAST_OTHER;
  // Set before setjmp and read after a longjmp: volatile keeps it.
  u8* volatile buffer = nullptr;
  png_bytep* volatile rows = nullptr;
  if (setjmp(png_jmpbuf(png))) {
    free(buffer);
    free(rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return outcome;
  }
  png_init_io(png, file);
#ifdef PNG_IGNORE_ADLER32
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info);
  const png_uint_32 h = png_get_image_height(png, info);
  const int depth = png_get_bit_depth(png, info);
  const int type = png_get_color_type(png, info);
  const bool palette = type == PNG_COLOR_TYPE_PALETTE && depth <= 8;
  const bool trueColour =
      depth == 8 && (type == PNG_COLOR_TYPE_RGB || type == PNG_COLOR_TYPE_RGB_ALPHA) &&
      !png_get_valid(png, info, PNG_INFO_tRNS);
  const bool plain = (palette || trueColour) &&
                     png_get_interlace_type(png, info) == PNG_INTERLACE_NONE &&
                     !png_get_valid(png, info, PNG_INFO_gAMA | PNG_INFO_cHRM | PNG_INFO_iCCP |
                                                   PNG_INFO_sBIT);
  // Anything else, an oversized picture included, is for the general reader,
  // which refuses that from the header too, with the reason.
  if (!plain || w == 0 || h == 0 || !SizeAllowed(w, h)) png_longjmp(png, 1);
  if (palette) {
    png_set_palette_to_rgb(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    else png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  } else if (type == PNG_COLOR_TYPE_RGB) {
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  }
  png_read_update_info(png, info);
  const size_t stride = (size_t)w * 4;
  if (png_get_rowbytes(png, info) != stride) png_longjmp(png, 1);
  // Left uninitialised: every byte is about to be written.
  buffer = (u8*)malloc(stride * h);
  rows = (png_bytep*)malloc(sizeof(png_bytep) * h);
  if (!buffer || !rows) png_longjmp(png, 1);
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = buffer + y * stride;
  for (png_uint_32 y = 0; y < h; y += kRowsBetweenStopChecks) {
    if (stop && stop->load(std::memory_order_relaxed)) {
      outcome = FAST_STOPPED;
      png_longjmp(png, 1);
    }
    png_read_rows(png, rows + y, nullptr, std::min(kRowsBetweenStopChecks, h - y));
  }
  png_read_end(png, nullptr);
  free(rows);
  png_destroy_read_struct(&png, &info, nullptr);
  *pixels = buffer;
  *width = (s32)w;
  *height = (s32)h;
  return FAST_DONE;
}

int DecodeFileSimplified(const char* path, u8** pixels, s32* width, s32* height, char* reason,
                         size_t reasonSize) {
  png_image image;
  memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) {
    SetReason(reason, reasonSize, image.message);
    png_image_free(&image);
    return 0;
  }
  if (!SizeAllowed(image.width, image.height)) {
    QNPlatformImageTooLarge(image.width, image.height, reason, reasonSize);
    png_image_free(&image);
    return 0;
  }
  image.format = PNG_FORMAT_RGBA;
  const size_t size = PNG_IMAGE_SIZE(image);
  u8* buffer = (u8*)malloc(size ? size : 1);
  if (!buffer) {
    SetReason(reason, reasonSize, "out of memory");
    png_image_free(&image);
    return 0;
  }
  if (!png_image_finish_read(&image, nullptr, buffer, 0, nullptr)) {
    SetReason(reason, reasonSize, image.message);
    free(buffer);
    png_image_free(&image);
    return 0;
  }
  *pixels = buffer;
  *width = (s32)image.width;
  *height = (s32)image.height;
  return 1;
}

int DecodeFile(const char* path, u8** pixels, s32* width, s32* height, char* reason,
               size_t reasonSize, const std::atomic<bool>* stop) {
  *pixels = nullptr;
  *width = *height = 0;
  // Tell a missing file apart from a broken one: libpng only says it could
  // not read.
  FILE* file = fopen(path, "rb");
  if (!file) {
    SetReason(reason, reasonSize, strerror(errno));
    return 0;
  }
  const FastRead fast = DecodeFileFast(file, pixels, width, height, stop);
  fclose(file);
  if (fast == FAST_DONE) return 1;
  if (fast == FAST_STOPPED) {
    SetReason(reason, reasonSize, "stopped");
    return 0;
  }
  return DecodeFileSimplified(path, pixels, width, height, reason, reasonSize);
}

}  // namespace

void QNPlatformDecodeSetMaxSide(s32 side) { sMaxSide.store(side > 0 ? side : QN_IMAGE_MAX_SIDE); }

void QNPlatformImageTooLarge(u32 width, u32 height, char* reason, size_t reasonSize) {
  if (!reason || !reasonSize) return;
  const s32 most = sMaxSide.load();
  snprintf(reason, reasonSize,
           "%u x %u pixels is larger than the largest texture this OpenGL can hold (%d x %d)",
           (unsigned)width, (unsigned)height, (int)most, (int)most);
}

int QNPlatformWritePngRGBA(const char* path, const u8* firstRow, s32 width, s32 height,
                           s32 rowStride, char* reason, size_t reasonSize) {
  png_image image;
  memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  image.width = (png_uint_32)width;
  image.height = (png_uint_32)height;
  image.format = PNG_FORMAT_RGBA;
  // libpng takes a negative stride to mean "first row is at the end"; our
  // callers hand over the first row itself, so rebase for it.
  const u8* buffer = firstRow;
  if (rowStride < 0) buffer = firstRow + (ptrdiff_t)(height - 1) * rowStride;
  if (!png_image_write_to_file(&image, path, 0, buffer, rowStride, nullptr)) {
    SetReason(reason, reasonSize, image.message);
    return 0;
  }
  return 1;
}
