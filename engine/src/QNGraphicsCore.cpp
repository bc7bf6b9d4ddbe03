// Renderer core: context start-up, the two shader programs, render and blend
// modes, camera, projection and view, per-draw uniforms and the GL error
// reports.
#include <string.h>
#include <unistd.h>

#include <vector>

#include "QNGraphicsInternal.h"
#include "QNLetterbox.h"
#include "QNMath4.h"
#include "QNMtx33.h"
#include "QNSystem.h"
#include "platform/QNPlatform.h"
#include "platform/QNPlatformFont.h"
#include "platform/QNPlatformImage.h"

namespace {

// The program sources, kept character for character as the game has always
// shipped them (tabs and the commented-out precision line included).
// 450 characters.
const char* const kColorVertexSource =
    "uniform mat4 uPMatrix;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "uniform mat4 uVMatrix;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "uniform mat4 uWorldMatrix; \t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "attribute vec4 aPosition;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "attribute vec4 aColor;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "varying vec4 vColor;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "void main()\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "{\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "vColor = aColor;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "gl_Position = uPMatrix * uVMatrix * uWorldMatrix * aPosition;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "}";

// 715 characters.
const char* const kColorFragmentSource =
    "/*precision mediump float;\t"
    "*/\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "uniform vec4 uBlendColor;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "uniform float uTransparencyValue;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "uniform vec4 uTintColor;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "varying vec4 vColor;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "void main()\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "{\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "gl_FragColor.x = (vColor.x * (1.0 - uBlendColor.w) + uBlendColor.x * uBlendColor.w) * uTintColor.x;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "gl_FragColor.y = (vColor.y * (1.0 - uBlendColor.w) + uBlendColor.y * uBlendColor.w) * uTintColor.y;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "gl_FragColor.z = (vColor.z * (1.0 - uBlendColor.w) + uBlendColor.z * uBlendColor.w) * uTintColor.z;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "gl_FragColor.w = vColor.w * uTransparencyValue * uTintColor.w;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "}";

// 485 characters.
const char* const kTextureVertexSource =
    "uniform mat4 uPMatrix;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "uniform mat4 uVMatrix;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "uniform mat4 uWorldMatrix;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "attribute vec4 aPosition;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "attribute vec2 aTextureCoordinate;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "varying vec2 vTextureCoordinate;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "void main()\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "{\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "vTextureCoordinate = aTextureCoordinate;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "gl_Position = uPMatrix * uVMatrix * uWorldMatrix * aPosition;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "}";

// 1249 characters.
const char* const kTextureFragmentSource =
    "/*precision mediump float;*/\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "uniform sampler2D uTexture;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "uniform vec4 uBlendColor;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "uniform vec2 uTextureOffset;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "uniform float uTransparencyValue;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "uniform vec4 uTintColor;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "varying vec2 vTextureCoordinate;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "void main()\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "{\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "vec2 offsetTexCoord = vTextureCoordinate;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "offsetTexCoord.x += uTextureOffset.x;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "offsetTexCoord.y += uTextureOffset.y;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "if(offsetTexCoord.x > 1.0)\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "offsetTexCoord.x -= 1.0;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "if(offsetTexCoord.y > 1.0)\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "offsetTexCoord.y -= 1.0;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "gl_FragColor = texture2D(uTexture, offsetTexCoord);\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "gl_FragColor.x = (gl_FragColor.x * (1.0 - uBlendColor.w) + uBlendColor.x * uBlendColor.w) * uTintColor.x;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "gl_FragColor.y = (gl_FragColor.y * (1.0 - uBlendColor.w) + uBlendColor.y * uBlendColor.w) * uTintColor.y;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "gl_FragColor.z = (gl_FragColor.z * (1.0 - uBlendColor.w) + uBlendColor.z * uBlendColor.w) * uTintColor.z;\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "gl_FragColor.w *= (uTransparencyValue * uTintColor.w);\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "}";

f32 sClearColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};

void UpdateVisibleRect() {
  gQNWinMinX = gGfxCamPosX - (f32)gGfxWindowWidth * 0.5f;
  gQNWinMaxX = gGfxCamPosX + (f32)gGfxWindowWidth * 0.5f;
  gQNWinMinY = gGfxCamPosY - (f32)gGfxWindowHeight * 0.5f;
  gQNWinMaxY = gGfxCamPosY + (f32)gGfxWindowHeight * 0.5f;
}

void UploadMatrix(QNGfxLocation which, const f32 m[16]) {
  if (gShader.NeedsSend(which, m, 16)) glUniformMatrix4fv(gShader.Location(which), 1, GL_FALSE, m);
}

void UploadVec4(QNGfxLocation which, f32 x, f32 y, f32 z, f32 w) {
  const f32 v[4] = {x, y, z, w};
  if (gShader.NeedsSend(which, v, 4)) glUniform4f(gShader.Location(which), x, y, z, w);
}

// The letterboxed picture's size in drawable pixels.
void ViewportSize(GLsizei* w, GLsizei* h) {
  *w = (GLsizei)gQNLetterbox.width;
  *h = (GLsizei)gQNLetterbox.height;
}

// The bars beside a letterboxed picture: plain and dark, whatever the
// screen's own background.
constexpr f32 kBarColour[3] = {0.03f, 0.03f, 0.035f};

// The drawable's size when the context was made, and whether a frame has
// been presented since.
s32 sContextWidth = 0, sContextHeight = 0;
bool sPresented = false;

// Software GL sizes its buffers from the window when the context is made
// and after each frame presented, never in between: a first frame drawn
// after the window changed size (the switch to full screen at start, or
// the first screenshot of a run that draws nothing else) would land in a
// buffer of the old size, the rest of the window left unpainted. One plain
// frame presented first makes it take the window's size. (A WebGL canvas
// resizes its buffer at once, and its present hands the frame to the page.)
void PresentOnceAtNewSize() {
#ifndef __EMSCRIPTEN__
  const QNLetterbox& box = gQNLetterbox;
  if (sPresented || box.outWidth <= 0 ||
      (box.outWidth == sContextWidth && box.outHeight == sContextHeight))
    return;
  glDisable(GL_SCISSOR_TEST);
  glClearColor(kBarColour[0], kBarColour[1], kBarColour[2], 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  QNPlatformSwapBuffers();
  sPresented = true;
#endif
}

// Uploads the projection and the camera's view to the current program; runs
// on every program switch only.
void SetProjectionAndViewMatrices() {
  f32 m[16];
  QNGfxBuildProjection(m);
  UploadMatrix(QN_LOC_P_MATRIX, m);
  QNGfxApplyViewport();
  CHECK_GL_ERROR();
  QNGfxBuildView(gFullScreenScaleX, gFullScreenScaleY, m);
  UploadMatrix(QN_LOC_V_MATRIX, m);
  CHECK_GL_ERROR();
}

// Framebuffer objects came after OpenGL 2.0, but today's drivers report
// their error to a 2.0 context too.
#ifndef GL_INVALID_FRAMEBUFFER_OPERATION
#define GL_INVALID_FRAMEBUFFER_OPERATION 0x0506
#endif

const char* GLErrorName(GLenum code) {
  switch (code) {
    case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
    case GL_STACK_UNDERFLOW: return "GL_STACK_UNDERFLOW";
    case GL_STACK_OVERFLOW: return "GL_STACK_OVERFLOW";
    default: return "";
  }
}

[[noreturn]] void HaltExit() {
  fflush(stdout);
  // The halt waits for a key so the report can be read before the window
  // goes; with no terminal to press a key in, it ends at once.
  if (isatty(STDIN_FILENO)) getchar();
  exit(1);
}

#ifdef __EMSCRIPTEN__
// WebGL's functions are there from the start.
bool LoadGLFunctions() { return true; }
#else
GLADapiproc GLFunction(const char* name) {
  return reinterpret_cast<GLADapiproc>(QNPlatformGLFunction(name));
}

bool LoadGLFunctions() { return gladLoadGL(GLFunction) != 0; }
#endif

}  // namespace

Shader gShader;
bool gGfxShortcuts = true;
bool gGfxUp = false;
u32 gGfxBlendMode = QN_GFX_BM_NONE;
u32 gGfxBoundTexture = kGfxBoundUnknown;

QN_C_BEGIN
s32 gGfxWindowWidth = 0;
s32 gGfxWindowHeight = 0;
f32 gGfxCamPosX = 0.0f;
f32 gGfxCamPosY = 0.0f;
f32 gGfxCamDistance = 60.0f;
f32 gQNWinMinX = 0.0f;
f32 gQNWinMaxX = 0.0f;
f32 gQNWinMinY = 0.0f;
f32 gQNWinMaxY = 0.0f;
QN_C_END

// ---- Errors ----------------------------------------------------------------

bool QNGfxReadsGLErrorsAtEachStep(void) {
#ifdef __EMSCRIPTEN__
  return !gGfxShortcuts;
#else
  return true;
#endif
}

void QNGfxCheckGLError(int line, const char* func, const char* file, bool always) {
  if (!always && !QNGfxReadsGLErrorsAtEachStep()) return;
  bool any = false;
  for (GLenum code = glGetError(); code != GL_NO_ERROR; code = glGetError()) {
    any = true;
    printf("CHECK_GL_ERROR:\nLine: %d\nFunc: %s\nFile: %s\n", line, func, file);
    printf("Code: 0x%.8x\n", (unsigned)code);
    printf("Mesg: %s", GLErrorName(code));
    printf("\n");
  }
  if (any) HaltExit();
}

void QNGfxHalt(int line, const char* func, const char* file, const char* msg) {
  printf("HALT:\nLine: %d\nFunc: %s\nFile: %s\n", line, func, file);
  printf("%s", msg);
  printf("\n");
  HaltExit();
}

// ---- Shader ----------------------------------------------------------------

void Shader::Create() {
  const char* const sources[3][2] = {{nullptr, nullptr},
                                     {kColorVertexSource, kColorFragmentSource},
                                     {kTextureVertexSource, kTextureFragmentSource}};
  for (u32 p = 1; p < 3; ++p) {
    programs[p] = glCreateProgram();
    if (QNGfxProgramFromCache(programs[p], sources[p][0], sources[p][1])) continue;
    AddShader(p, sources[p][0], GL_VERTEX_SHADER);
    AddShader(p, sources[p][1], GL_FRAGMENT_SHADER);
    glLinkProgram(programs[p]);
    QNGfxProgramToCache(programs[p], sources[p][0], sources[p][1]);
  }

  static const char* const kNames[QN_LOC_COUNT] = {
      "uPMatrix",      "uVMatrix",       "uWorldMatrix", "uTintColor",
      "uBlendColor",   "uTransparencyValue", "uTexture", "uTextureOffset",
      "aPosition",     "aColor",         "aTextureCoordinate"};
  for (u32 p = 0; p < 3; ++p) {
    for (int i = 0; i < QN_LOC_COUNT; ++i) {
      if (p == 0) {
        locations[p][i] = -1;
      } else if (i >= QN_LOC_A_POSITION) {
        locations[p][i] = glGetAttribLocation(programs[p], kNames[i]);
      } else {
        locations[p][i] = glGetUniformLocation(programs[p], kNames[i]);
      }
    }
  }
}

void Shader::AddShader(u32 index, const char* source, GLenum type) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) glAttachShader(programs[index], shader);
}

bool Shader::Use(u32 index) {
  if (index == current) return false;
  if (index == 0) {
    Unuse();
    return false;
  }
  glUseProgram(programs[index]);
  current = index;
  return true;
}

void Shader::Unuse() {
  glUseProgram(0);
  current = 0;
}

GLint Shader::GetAttribLocation(const char* name) const {
  return current ? glGetAttribLocation(programs[current], name) : -1;
}

GLint Shader::GetUniformLocation(const char* name) const {
  return current ? glGetUniformLocation(programs[current], name) : -1;
}

GLint Shader::Location(QNGfxLocation which) const {
  return current ? locations[current][which] : -1;
}

bool Shader::NeedsSend(QNGfxLocation which, const f32* values, int count) {
  if (Location(which) < 0) return false;
  f32* held = sent[current][which];
  u8& heldCount = sentCount[current][which];
  const size_t bytes = sizeof(f32) * (size_t)count;
  if (gGfxShortcuts && heldCount == count && memcmp(held, values, bytes) == 0) return false;
  memcpy(held, values, bytes);
  heldCount = (u8)count;
  return true;
}

const f32* Shader::Holds(QNGfxLocation which, int count) const {
  return sentCount[current][which] == count ? sent[current][which] : nullptr;
}

void Shader::ForgetSent() { memset(sentCount, 0, sizeof(sentCount)); }

void Shader::Destroy() {
  QNGfxMeshForgetArrays();
  for (u32 p = 0; p < 3; ++p) {
    if (!programs[p]) continue;
    GLuint attached[3];
    GLsizei count = 0;
    glGetAttachedShaders(programs[p], 3, &count, attached);
    for (GLsizei i = 0; i < count; ++i) glDeleteShader(attached[i]);
    glDeleteProgram(programs[p]);
    CHECK_GL_ERROR();
  }
  current = 0;
}

// ---- Matrices --------------------------------------------------------------

void QNGfxBuildProjection(f32 out[16]) {
  GLsizei w, h;
  ViewportSize(&w, &h);
  Matrix4 p;
  Matrix4Orthographic(p, (f32)w, (f32)h, 1.0f, 1000.0f);
  Matrix4Transpose(p, p);
  memcpy(out, p.m, sizeof(p.m));
}

void QNGfxBuildView(f32 scaleX, f32 scaleY, f32 out[16]) {
  Matrix4 v;
  Matrix4LookAt(v, Point4(gGfxCamPosX, gGfxCamPosY, gGfxCamDistance, 1.0f),
                Point4(gGfxCamPosX, gGfxCamPosY, 0.0f, 1.0f), Vector4(0.0f, 1.0f, 0.0f, 0.0f));
  Matrix4Transpose(v, v);
  Matrix4 s;
  s.Identity();
  s.m[0][0] = scaleX;
  s.m[1][1] = scaleY;
  v = v * s;
  memcpy(out, v.m, sizeof(v.m));
}

void QNGfxApplyViewport(void) {
  const QNLetterbox& box = gQNLetterbox;
  // GL counts rows from the bottom of the drawable.
  const s32 fromBottom = box.outHeight > 0 ? box.outHeight - box.y - box.height : 0;
  glViewport(box.x, fromBottom, box.width, box.height);
}

QN_C_BEGIN

// ---- Lifecycle and frame ---------------------------------------------------

int QNGfxInit(s32 width, s32 height) {
  gGfxWindowWidth = width;
  gGfxWindowHeight = height;
  printf("Graphics: OpenGL\n");

  if (!QNPlatformGLContextCreate()) return 0;
  QNPlatformDrawableSize(&sContextWidth, &sContextHeight);
  sPresented = false;

  // Only the entry points the renderer calls are looked up. The failure
  // keeps its established wording.
  if (!LoadGLFunctions()) QN_GFX_HALT("Mesg: fail to initialize GLEW!!");
  if (!GLAD_GL_VERSION_2_0) QN_GFX_HALT("Mesg: OpenGL 2.0 is not supported!!");
  gGfxUp = true;
  // The loader's queries may leave an error behind on some drivers; it is
  // not ours.
  while (glGetError() != GL_NO_ERROR) {
  }

  gGfxCamPosX = gGfxCamPosY = 0.0f;
  UpdateVisibleRect();
  memset(&gShader, 0, sizeof(gShader));
  gShader.Create();
  QNGfxSetRenderMode(QN_GFX_RM_COLOR);
  QNGfxSetTintColor(1.0f, 1.0f, 1.0f, 1.0f);
  QNGfxSetTransparency(1.0f);
  QNGfxSetBackgroundColor(1.0f, 1.0f, 1.0f);
  // Rows of every upload are tightly packed, whatever their width.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Pictures GL cannot hold are refused from their files' headers on.
  GLint maxTexture = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
  QNPlatformDecodeSetMaxSide(maxTexture);
  CHECK_GL_ERROR();
  return 1;
}

void QNGfxReset(void) { gGfxStagingCount = 0; }

void QNGfxExit(void) {
  QNGfxFontsExit();
  QNPlatformFontExit();
  gShader.Destroy();
  QNPlatformGLContextDestroy();
  gGfxUp = false;
}

void QNGfxStart(void) {
  QNGfxMeshForgetArrays();
  gShader.ForgetSent();
  gGfxBoundTexture = kGfxBoundUnknown;
  PresentOnceAtNewSize();
  const QNLetterbox& box = gQNLetterbox;
  const bool bars = box.outWidth > 0 && (box.width < box.outWidth || box.height < box.outHeight);
  glDisable(GL_SCISSOR_TEST);
  if (bars) {
    glClearColor(kBarColour[0], kBarColour[1], kBarColour[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The picture's own clear, and nothing drawn this frame, stays inside it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x, box.outHeight - box.y - box.height, box.width, box.height);
  }
  glClearColor(sClearColor[0], sClearColor[1], sClearColor[2], sClearColor[3]);
  // Depth is never tested, so clearing it cannot change the picture; on
  // software GL that clear costs more than the colour's.
  glClear(gGfxShortcuts ? GL_COLOR_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  QNGfxApplyViewport();
}

void QNGfxEnd(void) {
  CHECK_GL_ERROR_NOW();
  gShader.Unuse();
  CHECK_GL_ERROR();
  glFinish();
  QNPlatformSwapBuffers();
  sPresented = true;
}

void QNGfxSetBackgroundColor(f32 red, f32 green, f32 blue) {
  sClearColor[0] = red;
  sClearColor[1] = green;
  sClearColor[2] = blue;
  sClearColor[3] = 1.0f;
}

void QNGfxSetRenderMode(u32 mode) {
  if (mode == QN_GFX_RM_NONE) {
    gShader.Unuse();
  } else if (mode == QN_GFX_RM_COLOR || mode == QN_GFX_RM_TEXTURE) {
    if (gShader.Use(mode)) SetProjectionAndViewMatrices();
  }
}

void QNGfxSetBlendMode(u32 mode) {
  if (mode <= QN_GFX_BM_ADD) gGfxBlendMode = mode;
  if (!gGfxUp) return;
  switch (mode) {
    case QN_GFX_BM_NONE:
      glDisable(GL_BLEND);
      break;
    case QN_GFX_BM_BLEND:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case QN_GFX_BM_ADD:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      break;
    default:
      break;
  }
}

// ---- Window and camera -----------------------------------------------------

s32 QNGetWindowWidth(void) { return gGfxWindowWidth; }
s32 QNGetWindowHeight(void) { return gGfxWindowHeight; }
f32 QNGfxGetWinMinX(void) { return gQNWinMinX; }
f32 QNGfxGetWinMaxX(void) { return gQNWinMaxX; }
f32 QNGfxGetWinMinY(void) { return gQNWinMinY; }
f32 QNGfxGetWinMaxY(void) { return gQNWinMaxY; }

void QNGfxSetCamPosition(f32 x, f32 y) {
  gGfxCamPosX = x;
  gGfxCamPosY = y;
  UpdateVisibleRect();
}

void QNGfxGetCamPosition(f32* x, f32* y) {
  *x = gGfxCamPosX;
  *y = gGfxCamPosY;
}

// ---- Per-draw state --------------------------------------------------------

void QNGfxSetPosition(f32 x, f32 y) {
  // Identity with the translation column, in GL's column order.
  const f32 m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, 0, 1};
  UploadMatrix(QN_LOC_WORLD_MATRIX, m);
}

void QNGfxSetTransform(const QNMtx33* mtx) {
  const f32 m[16] = {mtx->m[0][0], mtx->m[1][0], 0, 0,
                     mtx->m[0][1], mtx->m[1][1], 0, 0,
                     0,            0,            1, 0,
                     mtx->m[0][2], mtx->m[1][2], 0, 1};
  UploadMatrix(QN_LOC_WORLD_MATRIX, m);
}

void QNGfxSetTransform3D(const Matrix4* mtx) {
  Matrix4 t;
  Matrix4Transpose(t, *mtx);
  UploadMatrix(QN_LOC_WORLD_MATRIX, &t.m[0][0]);
}

void QNGfxSetTintColor(f32 red, f32 green, f32 blue, f32 alpha) {
  UploadVec4(QN_LOC_TINT_COLOR, red, green, blue, alpha);
}

void QNGfxSetBlendColor(f32 red, f32 green, f32 blue, f32 alpha) {
  UploadVec4(QN_LOC_BLEND_COLOR, red, green, blue, alpha);
  CHECK_GL_ERROR();
}

void QNGfxSetTransparency(f32 transparency) {
  if (gShader.NeedsSend(QN_LOC_TRANSPARENCY, &transparency, 1))
    glUniform1f(gShader.Location(QN_LOC_TRANSPARENCY), transparency);
}

void QNGfxFinish(void) { glFinish(); }

void QNGfxSetDrawShortcuts(s32 on) {
  gGfxShortcuts = on != 0;
  QNGfxMeshForgetArrays();
  gShader.ForgetSent();
  gGfxBoundTexture = kGfxBoundUnknown;
}

int QNGfxSaveScreenshot(const char* path) {
  if (!path) return 0;
  s32 w = 0, h = 0;
  QNPlatformDrawableSize(&w, &h);
  if (w <= 0 || h <= 0) return 0;
  std::vector<u8> pixels((size_t)w * (size_t)h * 4);
  glFinish();
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  if (glGetError() != GL_NO_ERROR) return 0;
  // GL rows run bottom-up; the file wants the top row first.
  char reason[256];
  const int ok = QNPlatformWritePngRGBA(path, pixels.data() + (size_t)(h - 1) * w * 4, w, h,
                                        -w * 4, reason, sizeof(reason));
  if (!ok) fprintf(stderr, "Quorin Engine: cannot write \"%s\": %s\n", path, reason);
  return ok;
}

QN_C_END
