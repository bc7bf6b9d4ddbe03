// Textures from PNG files or from pixels in memory, bound per draw with a
// scroll offset.
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "QNGraphicsInternal.h"
#include "platform/QNPlatformImage.h"

namespace {

constexpr size_t kMaxPath = 256;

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
}

// Takes whole units off an offset above 1 until it is at most 1 (2.3 ->
// 0.3, 2 -> 1); offsets at or below 1 pass unchanged. Done in one step: one
// unit at a time never ends on a large offset that a unit cannot change.
f32 WrapOffset(f32 offset) {
  if (!(offset > 1.0f)) return offset;
  const f32 wrapped = offset - floorf(offset);
  return wrapped > 0.0f ? wrapped : 1.0f;
}

}  // namespace

QN_C_BEGIN

void QNGfxTextureInitialize(QNGfxTexture* texture) {
  texture->handle = (u32*)calloc(1, sizeof(u32));
}

QNGfxTexture* QNGfxTextureLoad(const char* path) {
  if (!path || strlen(path) >= kMaxPath) return nullptr;

  u8* pixels = nullptr;
  s32 width = 0, height = 0;
  char reason[512];
  if (!QNPlatformDecodePngRGBA(path, &pixels, &width, &height, reason, sizeof(reason))) {
    // Every image is loaded at start-up and the game cannot run without it:
    // say which file and why, rather than draw garbage.
    char message[1024];
    snprintf(message, sizeof(message), "Mesg: cannot load image \"%s\": %s", path, reason);
    QN_GFX_HALT(message);
  }

  // GL refuses a texture beyond its limit with an error that would only
  // surface later, in whatever code checks next: name the file now.
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (maxSize > 0 && (width > maxSize || height > maxSize)) {
    char message[1024];
    snprintf(message, sizeof(message),
             "Mesg: cannot load image \"%s\": %d x %d pixels is larger than the largest "
             "texture this OpenGL can hold (%d x %d)",
             path, (int)width, (int)height, (int)maxSize, (int)maxSize);
    free(pixels);
    QN_GFX_HALT(message);
  }

  // An error left by earlier calls is theirs: report it as such first, so
  // the one read after the upload belongs to this image.
  CHECK_GL_ERROR();
  QNGfxTexture* texture = NewTexture();
  memcpy(texture->fileName, path, strlen(path) + 1);
  CreateGLTexture(texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  const GLenum error = glGetError();
  glBindTexture(GL_TEXTURE_2D, 0);
  free(pixels);
  if (error != GL_NO_ERROR) {
    char message[1024];
    snprintf(message, sizeof(message), "Mesg: cannot load image \"%s\": OpenGL error 0x%04X",
             path, (unsigned)error);
    QN_GFX_HALT(message);
  }
  return texture;
}

void QNGfxTextureDecodeAhead(const char* const* paths, s32 count) {
  QNPlatformDecodeAhead(paths, count);
}

void QNGfxTextureDecodeAheadEnd(void) { QNPlatformDecodeAheadEnd(); }

QNGfxTexture* QNGfxTextureLoadFromMemory(const u8* pixels, s32 width, s32 height) {
  QNGfxTexture* texture = NewTexture();
  CreateGLTexture(texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glBindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

void QNGfxTextureSet(QNGfxTexture* texture, f32 offsetU, f32 offsetV) {
  if (!texture) {
    glBindTexture(GL_TEXTURE_2D, 0);
    gGfxBoundTexture = 0;
    return;
  }
  glActiveTexture(GL_TEXTURE0);
  if (!gGfxShortcuts || gGfxBoundTexture != *texture->handle) {
    glBindTexture(GL_TEXTURE_2D, *texture->handle);
    gGfxBoundTexture = *texture->handle;
  }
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
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void QNGfxSaveTextureToFile(QNGfxTexture* texture, const char* path) {
  if (texture && path)
    printf("QNGfxSaveTextureToFile not supported in the OpenGL version of the Quorin Engine!\n");
}

QN_C_END
