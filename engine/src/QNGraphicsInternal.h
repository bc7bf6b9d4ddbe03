// Renderer state shared by the QNGraphics*.cpp files; not part of the
// engine interface.
#ifndef QN_GRAPHICS_INTERNAL_H
#define QN_GRAPHICS_INTERNAL_H

#ifdef __EMSCRIPTEN__
#include "platform/web/QNGLWeb.h"
#else
#include <glad/gl.h>
#endif

#include "QNGraphics.h"

// Reads every queued GL error; reports each and halts when there was any.
// In a browser each read is a round trip to the GPU process that also waits
// for every command before it: there, with the draw shortcuts on, the
// checks within a frame are left to the one at its end (CHECK_GL_ERROR_NOW
// in QNGfxEnd), which still halts on any error the frame made.
#define CHECK_GL_ERROR() QNGfxCheckGLError(__LINE__, __func__, __FILE__, false)
// Always reads, wherever the program runs.
#define CHECK_GL_ERROR_NOW() QNGfxCheckGLError(__LINE__, __func__, __FILE__, true)
// Prints the halt report with the message and ends the program (exit code 1).
#define QN_GFX_HALT(msg) QNGfxHalt(__LINE__, __func__, __FILE__, msg)

void QNGfxCheckGLError(int line, const char* func, const char* file, bool always);
// False in a browser while the draw shortcuts are on: GL's errors are then
// read only at each frame's end.
bool QNGfxReadsGLErrorsAtEachStep(void);
[[noreturn]] void QNGfxHalt(int line, const char* func, const char* file, const char* msg);

// True when `program` (fresh, nothing attached) now holds the binary kept
// from an earlier run for exactly these sources on this driver, linked; false
// leaves it to be compiled and linked as usual.
bool QNGfxProgramFromCache(GLuint program, const char* vertex, const char* fragment);
// Keeps the binary of a program linked from these sources for later runs.
void QNGfxProgramToCache(GLuint program, const char* vertex, const char* fragment);

// Locations the renderer uses, looked up once per program after linking.
enum QNGfxLocation {
  QN_LOC_P_MATRIX,
  QN_LOC_V_MATRIX,
  QN_LOC_WORLD_MATRIX,
  QN_LOC_TINT_COLOR,
  QN_LOC_BLEND_COLOR,
  QN_LOC_TRANSPARENCY,
  QN_LOC_TEXTURE,
  QN_LOC_TEXTURE_OFFSET,
  QN_LOC_A_POSITION,
  QN_LOC_A_COLOR,
  QN_LOC_A_TEXCOORD,
  QN_LOC_COUNT
};

// Most floats one uniform holds (a 4x4 matrix).
#define QN_UNIFORM_FLOATS_MAX 16

// The engine's two programs: index 1 colour, 2 texture; 0 means none.
struct Shader {
  GLuint programs[3];
  u32 current;
  GLint locations[3][QN_LOC_COUNT];
  // What each program's uniforms were last sent; sentCount 0 means not
  // known. Forgotten at every frame start, so a stray GL call can cost at
  // most the rest of a frame.
  f32 sent[3][QN_LOC_COUNT][QN_UNIFORM_FLOATS_MAX];
  u8 sentCount[3][QN_LOC_COUNT];

  void Create();
  void AddShader(u32 index, const char* source, GLenum type);
  // true when it switched to another program.
  bool Use(u32 index);
  void Unuse();
  GLint GetAttribLocation(const char* name) const;
  GLint GetUniformLocation(const char* name) const;
  // The cached location of a known name in the current program (-1 with none).
  GLint Location(QNGfxLocation which) const;
  u32 GetCurrent() const { return current; }
  void Destroy();
  // True when the current program has the uniform and does not already
  // hold these values; records them as sent (the caller sends them). With
  // the draw shortcuts off, true whenever the uniform exists.
  bool NeedsSend(QNGfxLocation which, const f32* values, int count);
  // The values the current program holds for the uniform, null when not known.
  const f32* Holds(QNGfxLocation which, int count) const;
  void ForgetSent();
};

extern Shader gShader;

QN_C_BEGIN
extern s32 gGfxWindowWidth;
extern s32 gGfxWindowHeight;
extern f32 gGfxCamPosX;
extern f32 gGfxCamPosY;
extern f32 gGfxCamDistance;
QN_C_END

// Projection for the viewport in use (window size times the full-screen
// scale) and the view from the camera, scaled by (scaleX, scaleY); GL column
// order, ready for glUniformMatrix4fv.
// The GL viewport over the letterboxed picture (gQNLetterbox).
void QNGfxApplyViewport(void);
void QNGfxBuildProjection(f32 out[16]);
void QNGfxBuildView(f32 scaleX, f32 scaleY, f32 out[16]);

// One staged vertex of a mesh under construction.
struct QNGfxStagingVertex {
  f32 x, y, z;
  u32 colour;
  f32 u, v;
};
extern QNGfxStagingVertex gGfxStaging[QN_GFX_STAGING_MAX];
extern u32 gGfxStagingCount;

// The draw shortcuts (QNGfxSetDrawShortcuts): on unless a comparison run
// turned them off.
extern bool gGfxShortcuts;
// A context is current and its functions are looked up (QNGfxInit to
// QNGfxExit). Without one (a run with no window) the state setters keep
// their state and call no GL.
extern bool gGfxUp;
// Blend mode last set (QN_GFX_BM_*); blending starts disabled.
extern u32 gGfxBlendMode;
// GL name of the 2D texture bound on unit 0 as far as the renderer knows;
// kGfxBoundUnknown after anything it cannot follow.
constexpr u32 kGfxBoundUnknown = 0xFFFFFFFFu;
extern u32 gGfxBoundTexture;
// A mesh's vertex arrays stay set up after its draw for the next draw of
// the same mesh; anything else that sets up vertex arrays (or frees the
// buffers) calls this first, which disables them.
void QNGfxMeshForgetArrays();
// True when every texel of the texture with this GL name is opaque.
bool QNGfxTextureIsOpaque(u32 name);

// Fonts live in the text module; the renderer frees their GL objects.
void QNGfxFontsExit(void);
// The fonts asked for ahead start rasterising on their worker (the first
// frame is on screen; later calls do nothing).
void QNGfxFontsAheadStart(void);

#endif
