// Textures from PNG files or from pixels in memory, bound per draw with a
// scroll offset.
#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "QNGraphicsInternal.h"
#include "platform/QNPlatform.h"
#include "QNLetterbox.h"
#include "platform/QNPlatformImage.h"

namespace {

constexpr size_t kMaxPath = 256;

// Textures whose files were decoded ahead on workers. Each got its GL name
// at its load, in load order, and gets its pixels at its first bind or in a
// frame's spare time, whichever comes first: start-up does not wait for
// pictures the first frames never show.
std::vector<QNGfxTexture*> sPending;
// Loads may still take files decoded ahead.
bool sDecodeAheadOpen = false;
// By GL name: every texel opaque. A draw of such a texture at full alpha
// needs no blending.
std::vector<bool> sOpaque;

// The filter each texture (by GL name) samples with now: 0 nearest, 1
// linear.
std::vector<u8> sFilter;

void NoteOpacity(u32 name, const u8* pixels, s32 width, s32 height) {
  bool opaque = true;
  const size_t count = (size_t)width * (size_t)height;
  for (size_t i = 0; i < count && opaque; ++i) opaque = pixels[i * 4 + 3] == 0xFF;
  if (name >= sOpaque.size()) sOpaque.resize((size_t)name + 1, false);
  sOpaque[name] = opaque;
}

QNGfxTexture* NewTexture() {
  QNGfxTexture* texture = (QNGfxTexture*)calloc(1, sizeof(QNGfxTexture));
  QNGfxTextureInitialize(texture);
  return texture;
}

void CreateGLTexture(QNGfxTexture* texture) {
  glGenTextures(1, texture->handle);
  glBindTexture(GL_TEXTURE_2D, *texture->handle);
  gGfxBoundTexture = 0;  // the loaders unbind when done
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  if (*texture->handle >= sFilter.size()) sFilter.resize((size_t)*texture->handle + 1, 0);
  sFilter[*texture->handle] = 0;
}

[[noreturn]] void HaltOnImage(const char* path, const char* reason) {
  char message[1024];
  snprintf(message, sizeof(message), "Mesg: cannot load image \"%s\": %s", path, reason);
  QN_GFX_HALT(message);
}

// Decodes the texture's file and hands GL its pixels, making its GL name
// first unless it has one. Every image is loaded at start-up and the game
// cannot run without it: a failure ends the program, saying which file and
// why, rather than draw garbage.
void Fill(QNGfxTexture* texture, bool named) {
  const char* path = texture->fileName;
  u8* pixels = nullptr;
  s32 width = 0, height = 0;
  char reason[512];
  if (!QNPlatformDecodePngRGBA(path, &pixels, &width, &height, reason, sizeof(reason)))
    HaltOnImage(path, reason);

  // GL refuses a texture beyond its limit with an error that would only
  // surface later, in whatever code checks next: name the file now.
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (maxSize > 0 && (width > maxSize || height > maxSize)) {
    snprintf(reason, sizeof(reason),
             "%d x %d pixels is larger than the largest texture this OpenGL can hold (%d x %d)",
             (int)width, (int)height, (int)maxSize, (int)maxSize);
    free(pixels);
    HaltOnImage(path, reason);
  }

  // An error left by earlier calls is theirs: report it as such first, so
  // the one read after the upload belongs to this image (where errors are
  // read at each step; else the frame's end reports it).
  CHECK_GL_ERROR();
  if (named) {
    glBindTexture(GL_TEXTURE_2D, *texture->handle);
    gGfxBoundTexture = 0;
  } else {
    CreateGLTexture(texture);
  }
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  const GLenum error = QNGfxReadsGLErrorsAtEachStep() ? glGetError() : GL_NO_ERROR;
  NoteOpacity(*texture->handle, pixels, width, height);
  glBindTexture(GL_TEXTURE_2D, 0);
  free(pixels);
  if (error != GL_NO_ERROR) {
    snprintf(reason, sizeof(reason), "OpenGL error 0x%04X", (unsigned)error);
    HaltOnImage(path, reason);
  }
}

// Once loads are over and every texture has its pixels, the workers and
// any decoded file nobody loaded are let go.
void EndDecodeAheadWhenDone() {
  if (!sDecodeAheadOpen && sPending.empty()) QNPlatformDecodeAheadEnd();
}

// True when the texture was still waiting; it is no longer.
bool TakePending(QNGfxTexture* texture) {
  auto it = std::find(sPending.begin(), sPending.end(), texture);
  if (it == sPending.end()) return false;
  sPending.erase(it);
  return true;
}

double SecondsNow() {
  using Clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// Takes whole units off an offset above 1 until it is at most 1 (2.3 ->
// 0.3, 2 -> 1); offsets at or below 1 pass unchanged. Done in one step: one
// unit at a time never ends on a large offset that a unit cannot change.
f32 WrapOffset(f32 offset) {
  if (!(offset > 1.0f)) return offset;
  const f32 wrapped = offset - floorf(offset);
  return wrapped > 0.0f ? wrapped : 1.0f;
}

// Pictures shown at their own size keep their exact pixels; scaled with the
// window or screen they are sampled smoothly instead of unevenly doubled or
// dropped pixels.
void FollowPictureScale(u32 name) {
  const u8 wanted = gQNLetterbox.scale == 1.0f ? 0 : 1;
  if (name >= sFilter.size()) sFilter.resize((size_t)name + 1, 0);
  if (sFilter[name] == wanted) return;
  const GLint filter = wanted ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  sFilter[name] = wanted;
}

}  // namespace

bool QNGfxTextureIsOpaque(u32 name) { return name < sOpaque.size() && sOpaque[name]; }

QN_C_BEGIN

void QNGfxTextureInitialize(QNGfxTexture* texture) {
  texture->handle = (u32*)calloc(1, sizeof(u32));
}

QNGfxTexture* QNGfxTextureLoad(const char* path) {
  if (!path || strlen(path) >= kMaxPath) return nullptr;
  QNGfxTexture* texture = NewTexture();
  memcpy(texture->fileName, path, strlen(path) + 1);
  // A file that cannot even be opened is reported now, as an undecoded
  // load would; one that opens but does not decode, when it is filled.
  // A file still downloading is named now and filled once it has come.
  if (gGfxShortcuts && QNPlatformDecodeAheadHas(path) &&
      (QNPlatformFileArriving(path) || access(path, R_OK) == 0)) {
    CreateGLTexture(texture);
    glBindTexture(GL_TEXTURE_2D, 0);
    sPending.push_back(texture);
  } else {
    Fill(texture, false);
  }
  return texture;
}

void QNGfxTextureDecodeAhead(const char* const* paths, s32 count, s32 now) {
  QNPlatformDecodeAhead(paths, count, now);
  sDecodeAheadOpen = true;
}

void QNGfxTextureDecodeAheadEnd(void) {
  sDecodeAheadOpen = false;
  EndDecodeAheadWhenDone();
}

void QNGfxTextureUploadPending(f64 seconds) {
  // The first decoded texture always, then more while the time left would
  // hold another as long as the longest so far. A file still on a worker
  // is left for a later frame (or its first bind), never waited for here.
  // From the first call on, the workers decode the files start-up did not
  // wait for, and the fonts it named are rasterised.
  QNPlatformDecodeAheadResume();
  QNGfxFontsAheadStart();
  if (sPending.empty()) return;
  const double start = SecondsNow();
  double longest = 0.0;
  for (size_t i = 0; i < sPending.size();) {
    QNGfxTexture* texture = sPending[i];
    if (!QNPlatformDecodeAheadReady(texture->fileName)) {
      ++i;
      continue;
    }
    sPending.erase(sPending.begin() + (std::ptrdiff_t)i);
    const double before = SecondsNow();
    Fill(texture, true);
    const double after = SecondsNow();
    longest = std::max(longest, after - before);
    if (after - start + longest > seconds) break;
  }
  EndDecodeAheadWhenDone();
}

s32 QNGfxTexturePendingCount(void) { return (s32)sPending.size(); }

QNGfxTexture* QNGfxTextureLoadFromMemory(const u8* pixels, s32 width, s32 height) {
  QNGfxTexture* texture = NewTexture();
  CreateGLTexture(texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glBindTexture(GL_TEXTURE_2D, 0);
  NoteOpacity(*texture->handle, pixels, width, height);
  return texture;
}

void QNGfxTextureSet(QNGfxTexture* texture, f32 offsetU, f32 offsetV) {
  if (!texture) {
    glBindTexture(GL_TEXTURE_2D, 0);
    gGfxBoundTexture = 0;
    return;
  }
  // A picture still downloading draws empty until it has come.
  if (!sPending.empty() && !QNPlatformFileArriving(texture->fileName) && TakePending(texture)) {
    Fill(texture, true);
    EndDecodeAheadWhenDone();
  }
  glActiveTexture(GL_TEXTURE0);
  if (!gGfxShortcuts || gGfxBoundTexture != *texture->handle) {
    glBindTexture(GL_TEXTURE_2D, *texture->handle);
    gGfxBoundTexture = *texture->handle;
  }
  FollowPictureScale(*texture->handle);
  const f32 unit = 0.0f;
  if (gShader.NeedsSend(QN_LOC_TEXTURE, &unit, 1)) glUniform1i(gShader.Location(QN_LOC_TEXTURE), 0);
  CHECK_GL_ERROR();

  const f32 offset[2] = {WrapOffset(offsetU), WrapOffset(offsetV)};
  if (gShader.NeedsSend(QN_LOC_TEXTURE_OFFSET, offset, 2))
    glUniform2f(gShader.Location(QN_LOC_TEXTURE_OFFSET), offset[0], offset[1]);
  CHECK_GL_ERROR();
}

void QNGfxTextureUnload(QNGfxTexture* texture) {
  if (!texture) return;
  // A deleted name goes back to GL and may come out again for a new texture.
  if (gGfxBoundTexture == *texture->handle) gGfxBoundTexture = kGfxBoundUnknown;
  if (TakePending(texture)) EndDecodeAheadWhenDone();
  if (*texture->handle < sOpaque.size()) sOpaque[*texture->handle] = false;
  glDeleteTextures(1, texture->handle);
  free(texture->handle);
  free(texture);
}

void QNGfxSetTextureMode(u32 mode) {
  GLint filter;
  if (mode == 0) {
    filter = GL_NEAREST;
  } else if (mode == 1) {
    filter = GL_LINEAR;
  } else {
    printf("Unsupported texture mode!\n");
    return;
  }
  if (!gGfxUp) return;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  if ((size_t)bound < sFilter.size()) sFilter[bound] = (u8)mode;
}

void QNGfxSaveTextureToFile(QNGfxTexture* texture, const char* path) {
  if (texture && path)
    printf("QNGfxSaveTextureToFile not supported in the OpenGL version of the Quorin Engine!\n");
}

QN_C_END
