// The OpenGL 2.0 renderer: the two shader programs and the drawing state
// (render mode, blend mode, camera, per-draw uniforms), meshes, textures,
// fonts, text and the immediate primitives.
#ifndef QN_GRAPHICS_H
#define QN_GRAPHICS_H

#include "QNTypes.h"

struct QNMtx33;
struct Matrix4;

// One built mesh: three GL buffers (positions, colours, texture
// coordinates) with vertexCount vertices each.
struct QNGfxVertexList {
  u32* buffers;
  u32 vertexCount;
};

// One loaded texture. fileName is empty for textures made from memory.
struct QNGfxTexture {
  u32* handle;
  char fileName[256];
};

// Render modes: the program in use.
#define QN_GFX_RM_NONE 0
#define QN_GFX_RM_COLOR 1
#define QN_GFX_RM_TEXTURE 2

// Blend modes: off, ordinary transparency, additive.
#define QN_GFX_BM_NONE 0
#define QN_GFX_BM_BLEND 1
#define QN_GFX_BM_ADD 2

// Mesh draw modes.
#define QN_GFX_DM_POINTS 0
#define QN_GFX_DM_LINES 1
#define QN_GFX_DM_LINE_STRIP 2
#define QN_GFX_DM_TRIANGLES 3

// Capacity of the shared mesh staging area, in vertices.
#define QN_GFX_STAGING_MAX 24576

QN_C_BEGIN

// World rectangle visible in the window: camera +- half the window size.
extern f32 gQNWinMinX;
extern f32 gQNWinMaxX;
extern f32 gQNWinMinY;
extern f32 gQNWinMaxY;

// ---- Lifecycle and frame -------------------------------------------------
// Creates the GL context on the engine window, loads the GL 2.0 entry
// points, builds the programs and leaves the colour program current.
// 0 when no GL context can be made; a missing GL 2.0 halts.
int QNGfxInit(s32 width, s32 height);
// A folder where the renderer may keep its linked programs between runs
// (made when first written; null or "" keeps none, the default). Set it
// before QNGfxInit. Does nothing in a browser.
void QNGfxSetProgramCacheFolder(const char* folder);
// Discards a mesh under construction.
void QNGfxReset(void);
void QNGfxExit(void);
// Clears with the background colour.
void QNGfxStart(void);
// Checks GL errors, releases the program, finishes and presents.
void QNGfxEnd(void);
void QNGfxSetBackgroundColor(f32 red, f32 green, f32 blue);
// 0 none, 1 colour, 2 texture; switching programs re-uploads the
// projection and view (so camera moves show from the next switch on).
void QNGfxSetRenderMode(u32 mode);
void QNGfxSetBlendMode(u32 mode);

// ---- Window and camera ---------------------------------------------------
s32 QNGetWindowWidth(void);
s32 QNGetWindowHeight(void);
f32 QNGfxGetWinMinX(void);
f32 QNGfxGetWinMaxX(void);
f32 QNGfxGetWinMinY(void);
f32 QNGfxGetWinMaxY(void);
void QNGfxSetCamPosition(f32 x, f32 y);
void QNGfxGetCamPosition(f32* x, f32* y);

// ---- Per-draw state (goes to the current program; dropped with none) -----
void QNGfxSetPosition(f32 x, f32 y);
void QNGfxSetTransform(const QNMtx33* mtx);
void QNGfxSetTransform3D(const Matrix4* mtx);
void QNGfxSetTintColor(f32 red, f32 green, f32 blue, f32 alpha);
void QNGfxSetBlendColor(f32 red, f32 green, f32 blue, f32 alpha);
void QNGfxSetTransparency(f32 transparency);
// Draw shortcuts, on by default: a uniform, texture or program that already
// holds the value is not sent again, a draw that cannot change the picture
// (wholly outside the view, or blended at alpha 0) is left out, an opaque
// picture at full alpha is drawn without blending, the depth buffer (never
// tested) is not cleared, a new mesh's uploads do not wait for GL to finish
// (GL keeps their order anyway), in a browser GL's errors are read once a
// frame (at its end) rather than after each step, and a texture decoded
// ahead gets its pixels when first needed rather than at its load. Pictures are the same either
// way; 0 turns them off for comparisons.
void QNGfxSetDrawShortcuts(s32 on);
// Waits until every draw so far has reached the picture (glFinish).
void QNGfxFinish(void);

// Test hook: writes the frame being drawn (the back buffer, so call it
// before QNSysFrameEnd presents) to a PNG file. 1 on success.
int QNGfxSaveScreenshot(const char* path);

// ---- Meshes --------------------------------------------------------------
void QNGfxMeshStart(void);
// colour is 0xAARRGGBB; v = 0 is the top row of a texture.
void QNGfxVertexAdd(f32 x, f32 y, u32 colour, f32 u, f32 v);
void QNGfxTriAdd(f32 x0, f32 y0, u32 c0, f32 u0, f32 v0,
                 f32 x1, f32 y1, u32 c1, f32 u1, f32 v1,
                 f32 x2, f32 y2, u32 c2, f32 u2, f32 v2);
QNGfxVertexList* QNGfxMeshEnd(void);
void QNGfxMeshDraw(QNGfxVertexList* list, u32 drawMode);
void QNGfxMeshFree(QNGfxVertexList* list);
void QNGfxTriListInitialize(QNGfxVertexList* list);

// ---- Textures ------------------------------------------------------------
// Loads a PNG (RGB or RGBA) at its own size, top row at v = 0. Null when
// the path has 256 characters or more. A missing or undecodable file is
// reported with the path and the reason and ends the program (exit code 1).
QNGfxTexture* QNGfxTextureLoad(const char* path);
// Starts decoding these image files on worker threads (usable before
// QNGfxInit): the first `now` at once, the rest from the first
// QNGfxTextureUploadPending on, in the background. A later
// QNGfxTextureLoad of such a path returns at once with the texture's GL
// name; its pixels follow at its first QNGfxTextureSet (decoded there if no
// worker has begun it) or in a frame's spare time: the same pixels and
// the same report as a load that decodes at once, made by the load for a
// file that cannot be opened, and when the pixels are wanted for one that
// does not decode. A path listed n times serves n loads.
void QNGfxTextureDecodeAhead(const char* const* paths, s32 count, s32 now);
// No more loads will take decoded files: once every loaded texture has its
// pixels, the workers stop and whatever nobody loaded is freed.
void QNGfxTextureDecodeAheadEnd(void);
// Gives textures still waiting their pixels, in load order, as long as
// seconds allows (at least one whose file is decoded; none whose file is
// still on a worker). Called at the end of every frame from the second on;
// the first call lets the workers on to the files after the first `now`
// and to the fonts named ahead.
void QNGfxTextureUploadPending(f64 seconds);
// How many loaded textures still wait for their pixels.
s32 QNGfxTexturePendingCount(void);
// width x height RGBA pixels, first row at v = 0.
QNGfxTexture* QNGfxTextureLoadFromMemory(const u8* pixels, s32 width, s32 height);
// Binds the texture (null unbinds) and sets the offset, each component above
// 1 brought down by whole units.
void QNGfxTextureSet(QNGfxTexture* texture, f32 offsetU, f32 offsetV);
void QNGfxTextureUnload(QNGfxTexture* texture);
// 0 nearest, 1 linear filtering of the texture bound now.
void QNGfxSetTextureMode(u32 mode);
void QNGfxSaveTextureToFile(QNGfxTexture* texture, const char* path);
void QNGfxTextureInitialize(QNGfxTexture* texture);

// ---- Fonts and text ------------------------------------------------------
// Glyphs 32..127 of the face at the given pixel height. Returns the font id.
u32 QNGfxCreateFont(const char* face, s32 height, u8 bold, u8 italic);
// One font QNGfxCreateFont will be asked for.
typedef struct QNGfxFontSpec {
  const char* face;
  s32 height;
  u8 bold;
  u8 italic;
} QNGfxFontSpec;
// These fonts will be asked for (call before QNGfxInit): a later
// QNGfxCreateFont of one of them, in a window shown at its own size,
// returns at once and the font gets its glyphs at its first print, from a
// worker thread that starts with the first QNGfxTextureUploadPending (or
// from the print itself, if the worker has not reached it): the same glyphs
// and the same reports, but no start-up time.
void QNGfxCreateFontsAhead(const QNGfxFontSpec* specs, s32 count);
void QNGfxDestroyFont(u32 font);
// Draws at most 255 characters of text verbatim, first glyph's baseline
// origin at world (x, y), in (red, green, blue) times the tint. Leaves the
// world matrix at identity and the blend colour at (0, 0, 0, 0).
void QNGfxPrint(u32 font, const char* text, s32 x, s32 y, f32 red, f32 green, f32 blue);

// Per-channel a + (b - a) * t of two 0xAARRGGBB colours, t clamped to 0..1.
u32 QNGfxColInterp(u32 colorA, u32 colorB, f32 t);

// ---- Immediate primitives ------------------------------------------------
// One segment, colour per end; drawn only while the colour program is current.
void QNGfxLine(f32 x0, f32 y0, f32 z0, f32 r0, f32 g0, f32 b0, f32 a0,
               f32 x1, f32 y1, f32 z1, f32 r1, f32 g1, f32 b1, f32 a1);
void QNGfxAxis(f32 length);
// The following compute their corners into the staging area's first entries
// without drawing; never call them while a mesh is being built.
void QNGfxPoint(f32 x, f32 y, f32 z, u32 colour);
void QNGfxTri(f32 x0, f32 y0, f32 z0, u32 c0, f32 x1, f32 y1, f32 z1, u32 c1,
              f32 x2, f32 y2, f32 z2, u32 c2);
void QNGfxQuad(f32 x0, f32 y0, f32 z0, u32 c0, f32 x1, f32 y1, f32 z1, u32 c1,
               f32 x2, f32 y2, f32 z2, u32 c2, f32 x3, f32 y3, f32 z3, u32 c3);
void QNGfxBox(f32 x, f32 y, f32 z, f32 sizeX, f32 sizeY, f32 sizeZ, u32 colour0, u32 colour1);
void QNGfxSphere(f32 x, f32 y, f32 z, f32 radius, u32 colour0, u32 colour1, u32 segments);
void QNGfxCone(void);

QN_C_END

#endif
