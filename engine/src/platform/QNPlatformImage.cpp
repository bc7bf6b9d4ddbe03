// PNG decoding and encoding with libpng's png_image interface.
#include "platform/QNPlatformImage.h"

#include <errno.h>
#include <png.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "QNDecodeAhead.h"

namespace {

void SetReason(char* reason, size_t size, const char* text) {
  if (reason && size) snprintf(reason, size, "%s", text);
}

int DecodeFile(const char* path, u8** pixels, s32* width, s32* height, char* reason,
               size_t reasonSize);

// One file's outcome, as DecodeFile gives it.
struct DecodedPng {
  int ok = 0;
  u8* pixels = nullptr;
  s32 width = 0;
  s32 height = 0;
  std::string reason;
};

DecodedPng DecodeToValue(const std::string& path) {
  DecodedPng d;
  char reason[512] = "";
  d.ok = DecodeFile(path.c_str(), &d.pixels, &d.width, &d.height, reason, sizeof(reason));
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

void QNPlatformDecodeAhead(const char* const* paths, int count) {
  std::vector<std::string> list(paths, paths + count);
  Ahead().Start(list, DecodeToValue, CopyDecoded, kDecodeWorkers);
}

void QNPlatformDecodeAheadEnd(void) {
  Ahead().Stop([](DecodedPng& d) { free(d.pixels); });
}

int QNPlatformDecodePngBGRA(const char* path, u8** pixels, s32* width, s32* height,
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

int DecodeFile(const char* path, u8** pixels, s32* width, s32* height, char* reason,
               size_t reasonSize) {
  *pixels = nullptr;
  *width = *height = 0;
  // Tell a missing file apart from a broken one: libpng only says it could
  // not read.
  FILE* probe = fopen(path, "rb");
  if (!probe) {
    SetReason(reason, reasonSize, strerror(errno));
    return 0;
  }
  fclose(probe);

  png_image image;
  memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) {
    SetReason(reason, reasonSize, image.message);
    png_image_free(&image);
    return 0;
  }
  image.format = PNG_FORMAT_BGRA;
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

}  // namespace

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
