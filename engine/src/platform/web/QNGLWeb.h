// The renderer's GL on WebGL (the OpenGL ES 2.0 API in emcc's headers, on a
// WebGL 2 context where the browser has one, else WebGL 1). The
// renderer is written for desktop OpenGL 2 through a loader; this header gives
// it the few things WebGL lacks or spells differently, so that the
// renderer's sources (and their shader texts) stay as they are:
// - no loader: every function is there from the start;
// - GLSL ES wants a default float precision in fragment programs: it is put
//   in front of every fragment source as it is handed over;
// - only unsized internal formats, and no BGRA uploads: BGRA pixels are
//   swapped to RGBA on the way to the texture;
// - reads always come from the drawing buffer (no glReadBuffer);
// - WebGL 1 samples a texture whose sides are not powers of two only with
//   edge clamping (otherwise it reads black): there such textures get it.
// Client-side vertex arrays (the text module's) come from emcc's FULL_ES2.
#ifndef QN_GL_WEB_H
#define QN_GL_WEB_H

#include <GLES2/gl2.h>
#include <stdlib.h>
#include <string.h>

#define GLAD_GL_VERSION_2_0 1

#define GL_RGBA8 GL_RGBA
#define GL_ALPHA8 GL_ALPHA
// Desktop error codes WebGL never reports.
#define GL_STACK_OVERFLOW 0x0503
#define GL_STACK_UNDERFLOW 0x0504

static inline void QNWebReadBuffer(GLenum) {}

static inline void QNWebShaderSource(GLuint shader, GLsizei count, const GLchar* const* source,
                                     const GLint* length) {
  GLint type = 0;
  glGetShaderiv(shader, GL_SHADER_TYPE, &type);
  if (type != GL_FRAGMENT_SHADER || count != 1 || length) {
    glShaderSource(shader, count, source, length);
    return;
  }
  const GLchar* withPrecision[2] = {"precision mediump float;\n", source[0]};
  glShaderSource(shader, 2, withPrecision, nullptr);
}

static inline bool QNWebIsPowerOfTwo(GLsizei n) { return n > 0 && (n & (n - 1)) == 0; }

// The major WebGL version of the context QNPlatformGLContextCreate made
// (known there: asking GL would wait on the GPU process).
int QNPlatformWebGLVersion(void);

static inline bool QNWebIsWebGL1(void) { return QNPlatformWebGLVersion() == 1; }

static inline void QNWebTexImage2D(GLenum target, GLint level, GLint internalFormat,
                                   GLsizei width, GLsizei height, GLint border, GLenum format,
                                   GLenum type, const void* pixels) {
  if (QNWebIsWebGL1() && !(QNWebIsPowerOfTwo(width) && QNWebIsPowerOfTwo(height))) {
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  glTexImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
}

#define glReadBuffer QNWebReadBuffer
#define glShaderSource QNWebShaderSource
#define glTexImage2D QNWebTexImage2D

#endif
