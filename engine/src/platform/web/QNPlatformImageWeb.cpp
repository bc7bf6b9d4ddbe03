// PNG files in the web build: stb_image decodes, stb_image_write encodes
// (single-file C from Debian's libstb-dev, compiled in; emcc's libpng port
// would need a download).
#include "platform/QNPlatformImage.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/QNPlatform.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO_WRITE
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

void SetReason(char* reason, size_t size, const char* text) {
  if (reason && size) snprintf(reason, size, "%s", text);
}

s32 sMaxSide = QN_IMAGE_MAX_SIDE;

}  // namespace

void QNPlatformDecodeSetMaxSide(s32 side) { sMaxSide = side > 0 ? side : QN_IMAGE_MAX_SIDE; }

void QNPlatformImageTooLarge(u32 width, u32 height, char* reason, size_t reasonSize) {
  if (!reason || !reasonSize) return;
  snprintf(reason, reasonSize,
           "%u x %u pixels is larger than the largest texture this OpenGL can hold (%d x %d)",
           (unsigned)width, (unsigned)height, (int)sMaxSide, (int)sMaxSide);
}

// A browser page built without shared memory has no threads: each image
// listed ahead is decoded at its first draw or in a frame's spare time
// (which comes from the second frame on), once its file is on the page;
// but the first `now`, the first frame's, are decoded at once, while the
// browser may still be starting its GPU process for the page's first
// WebGL context.
namespace {

std::vector<std::string> sAhead;

struct DecodedNow {
  std::string path;
  int ok;
  u8* pixels;
  s32 width, height;
  std::string reason;
};
std::vector<DecodedNow> sDecodedNow;

int DecodeFile(const char* path, u8** pixels, s32* width, s32* height, char* reason,
               size_t reasonSize);

}  // namespace

void QNPlatformDecodeAhead(const char* const* paths, int count, int now) {
  for (int i = 0; i < count; ++i) {
    sAhead.push_back(paths[i]);
    if (i >= now || QNPlatformFileArriving(paths[i])) continue;
    DecodedNow d{paths[i], 0, nullptr, 0, 0, ""};
    char reason[512] = "";
    d.ok = DecodeFile(paths[i], &d.pixels, &d.width, &d.height, reason, sizeof(reason));
    d.reason = reason;
    sDecodedNow.push_back(d);
  }
}

void QNPlatformDecodeAheadResume(void) {}

int QNPlatformDecodeAheadHas(const char* path) {
  return std::find(sAhead.begin(), sAhead.end(), path) != sAhead.end() ? 1 : 0;
}

int QNPlatformDecodeAheadReady(const char* path) {
  return QNPlatformDecodeAheadHas(path) && !QNPlatformFileArriving(path);
}

void QNPlatformDecodeAheadEnd(void) {
  sAhead.clear();
  for (DecodedNow& d : sDecodedNow) free(d.pixels);
  sDecodedNow.clear();
}

int QNPlatformDecodePngRGBA(const char* path, u8** pixels, s32* width, s32* height,
                            char* reason, size_t reasonSize) {
  for (size_t i = 0; path && i < sDecodedNow.size(); ++i) {
    if (sDecodedNow[i].path != path) continue;
    DecodedNow d = sDecodedNow[i];
    sDecodedNow.erase(sDecodedNow.begin() + (std::ptrdiff_t)i);
    *pixels = d.pixels;
    *width = d.width;
    *height = d.height;
    if (!d.ok) SetReason(reason, reasonSize, d.reason.c_str());
    return d.ok;
  }
  return DecodeFile(path, pixels, width, height, reason, reasonSize);
}

namespace {

int DecodeFile(const char* path, u8** pixels, s32* width, s32* height, char* reason,
               size_t reasonSize) {
  *pixels = nullptr;
  *width = *height = 0;
  FILE* file = fopen(path, "rb");
  if (!file) {
    SetReason(reason, reasonSize, strerror(errno));
    return 0;
  }
  int w = 0, h = 0, channels = 0;
  // The header first: an oversized picture is refused before it is decoded.
  if (stbi_info_from_file(file, &w, &h, &channels) &&
      (w > sMaxSide || h > sMaxSide)) {
    fclose(file);
    QNPlatformImageTooLarge((u32)w, (u32)h, reason, reasonSize);
    return 0;
  }
  // stb_image allocates with malloc, as the desktop decoder does: callers free().
  u8* rgba = stbi_load_from_file(file, &w, &h, &channels, 4);
  fclose(file);
  if (!rgba) {
    SetReason(reason, reasonSize, stbi_failure_reason());
    return 0;
  }
  *pixels = rgba;
  *width = w;
  *height = h;
  return 1;
}

}  // namespace

int QNPlatformWritePngRGBA(const char* path, const u8* firstRow, s32 width, s32 height,
                           s32 rowStride, char* reason, size_t reasonSize) {
  // stb_image_write walks rows forward only: copy upward rows into order.
  const size_t rowBytes = (size_t)width * 4;
  u8* rows = (u8*)malloc(rowBytes * (size_t)height + 1);
  if (!rows) {
    SetReason(reason, reasonSize, "out of memory");
    return 0;
  }
  for (s32 y = 0; y < height; ++y)
    memcpy(rows + (size_t)y * rowBytes, firstRow + (ptrdiff_t)y * rowStride, rowBytes);
  const int ok = stbi_write_png(path, width, height, 4, rows, (int)rowBytes);
  free(rows);
  if (!ok) SetReason(reason, reasonSize, "the file could not be written");
  return ok ? 1 : 0;
}
