// Meshes: staged vertex by vertex, then copied into three static GL buffers
// (positions, colours, texture coordinates) and drawn in one call.
#include <stdlib.h>
#include <string.h>

#include <unordered_map>

#include "QNGraphicsInternal.h"

QNGfxStagingVertex gGfxStaging[QN_GFX_STAGING_MAX];
u32 gGfxStagingCount = 0;

namespace {

constexpr int kPositionFloats = 3;
constexpr int kColourFloats = 4;
constexpr int kTexCoordFloats = 2;

void Upload(GLuint buffer, const f32* data, u32 count, int floatsPerVertex) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)count * floatsPerVertex * sizeof(f32), data,
               GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  // Waiting changes nothing GL would draw; in a browser each wait is a
  // round trip to the GPU process, three for every mesh built.
  if (!gGfxShortcuts) glFinish();
}

// Model-space rectangle around a mesh's vertices, for the view test.
struct MeshBounds {
  f32 minX, minY, maxX, maxY;
};
std::unordered_map<const QNGfxVertexList*, MeshBounds> sBounds;

MeshBounds StagedBounds(u32 count) {
  MeshBounds b = {0.0f, 0.0f, 0.0f, 0.0f};
  for (u32 i = 0; i < count; ++i) {
    const QNGfxStagingVertex& v = gGfxStaging[i];
    if (i == 0 || v.x < b.minX) b.minX = v.x;
    if (i == 0 || v.y < b.minY) b.minY = v.y;
    if (i == 0 || v.x > b.maxX) b.maxX = v.x;
    if (i == 0 || v.y > b.maxY) b.maxY = v.y;
  }
  return b;
}

// Column-major 4x4 product a x b.
void Multiply(const f32* a, const f32* b, f32* out) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      f32 sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a[k * 4 + r] * b[c * 4 + k];
      out[c * 4 + r] = sum;
    }
}

// Clip-space slack: a mesh must clear the view's edge by about 6 pixels
// before it is left out, far beyond any rounding of the GL's own arithmetic.
constexpr f32 kClipMargin = 1.01f;

// True when the mesh lies wholly beyond one edge of the view, with the
// projection, view and world matrices the current program holds.
bool OutsideView(const QNGfxVertexList* list) {
  const auto found = sBounds.find(list);
  if (found == sBounds.end()) return false;
  const f32* p = gShader.Holds(QN_LOC_P_MATRIX, 16);
  const f32* v = gShader.Holds(QN_LOC_V_MATRIX, 16);
  const f32* w = gShader.Holds(QN_LOC_WORLD_MATRIX, 16);
  if (!p || !v || !w) return false;
  // Projection and view change with the camera, not with each object.
  static f32 lastP[16], lastV[16], pv[16];
  static bool known = false;
  if (!known || memcmp(p, lastP, sizeof lastP) != 0 || memcmp(v, lastV, sizeof lastV) != 0) {
    memcpy(lastP, p, sizeof lastP);
    memcpy(lastV, v, sizeof lastV);
    Multiply(p, v, pv);
    known = true;
  }
  f32 m[16];
  Multiply(pv, w, m);
  const MeshBounds& b = found->second;
  const f32 xs[2] = {b.minX, b.maxX};
  const f32 ys[2] = {b.minY, b.maxY};
  // Count the corners beyond each of the four edges.
  int left = 0, right = 0, below = 0, above = 0;
  for (f32 x : xs)
    for (f32 y : ys) {
      const f32 cx = m[0] * x + m[4] * y + m[12];
      const f32 cy = m[1] * x + m[5] * y + m[13];
      const f32 cw = m[3] * x + m[7] * y + m[15];
      if (!(cw > 0.0f)) return false;
      left += cx < -cw * kClipMargin;
      right += cx > cw * kClipMargin;
      below += cy < -cw * kClipMargin;
      above += cy > cw * kClipMargin;
    }
  return left == 4 || right == 4 || below == 4 || above == 4;
}

// True when blending leaves every pixel as it was: the fragment alpha is
// transparency x tint alpha x (texel or vertex alpha), and it is 0.
bool BlendsToNothing() {
  if (gGfxBlendMode != QN_GFX_BM_BLEND && gGfxBlendMode != QN_GFX_BM_ADD) return false;
  const f32* transparency = gShader.Holds(QN_LOC_TRANSPARENCY, 1);
  const f32* tint = gShader.Holds(QN_LOC_TINT_COLOR, 4);
  return (transparency && transparency[0] == 0.0f) || (tint && tint[3] == 0.0f);
}

// True when blending gives each pixel exactly the fragment's own colour:
// an opaque picture at full transparency and tint alpha makes every
// fragment alpha 1, so what lies beneath need not be read.
bool BlendsAsCopy() {
  if (gGfxBlendMode != QN_GFX_BM_BLEND || gShader.GetCurrent() != QN_GFX_RM_TEXTURE) return false;
  const f32* transparency = gShader.Holds(QN_LOC_TRANSPARENCY, 1);
  const f32* tint = gShader.Holds(QN_LOC_TINT_COLOR, 4);
  return transparency && transparency[0] == 1.0f && tint && tint[3] == 1.0f &&
         QNGfxTextureIsOpaque(gGfxBoundTexture);
}

// The mesh whose vertex arrays stay set up after its draw, and for which
// program: the next draw of the same mesh (every soldier of a kind shares
// one) only draws.
struct KeptArrays {
  const QNGfxVertexList* mesh = nullptr;
  u32 program = 0;
  GLint locations[2] = {-1, -1};
};
KeptArrays sKept;

// Points the program's position and its colour or texture coordinates at
// the mesh's buffers.
void SetUpArrays(const QNGfxVertexList* list, u32 program, GLint locations[2]) {
  const bool colour = program == QN_GFX_RM_COLOR;
  const GLuint buffers[2] = {list->buffers[0], list->buffers[colour ? 1 : 2]};
  const int floats[2] = {kPositionFloats, colour ? kColourFloats : kTexCoordFloats};
  locations[0] = gShader.Location(QN_LOC_A_POSITION);
  locations[1] = gShader.Location(colour ? QN_LOC_A_COLOR : QN_LOC_A_TEXCOORD);
  for (int i = 0; i < 2; ++i) {
    if (locations[i] < 0) continue;
    glEnableVertexAttribArray((GLuint)locations[i]);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[i]);
    glVertexAttribPointer((GLuint)locations[i], floats[i], GL_FLOAT, GL_FALSE, 0, nullptr);
  }
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace

void QNGfxMeshForgetArrays() {
  for (GLint& location : sKept.locations) {
    if (location >= 0) glDisableVertexAttribArray((GLuint)location);
    location = -1;
  }
  sKept.mesh = nullptr;
  sKept.program = 0;
}

QN_C_BEGIN

void QNGfxMeshStart(void) {
  // Deliberately keeps what is staged: only MeshEnd and Reset empty it.
}

void QNGfxVertexAdd(f32 x, f32 y, u32 colour, f32 u, f32 v) {
  // Writing past the static area would silently corrupt whatever follows it.
  QN_ASSERT_MESG(gGfxStagingCount < QN_GFX_STAGING_MAX, "mesh staging area is full");
  QNGfxStagingVertex& vtx = gGfxStaging[gGfxStagingCount++];
  vtx.x = x;
  vtx.y = y;
  vtx.z = 0.0f;
  vtx.colour = colour;
  vtx.u = u;
  vtx.v = v;
}

void QNGfxTriAdd(f32 x0, f32 y0, u32 c0, f32 u0, f32 v0,
                 f32 x1, f32 y1, u32 c1, f32 u1, f32 v1,
                 f32 x2, f32 y2, u32 c2, f32 u2, f32 v2) {
  QNGfxVertexAdd(x0, y0, c0, u0, v0);
  QNGfxVertexAdd(x1, y1, c1, u1, v1);
  QNGfxVertexAdd(x2, y2, c2, u2, v2);
}

void QNGfxTriListInitialize(QNGfxVertexList* list) {
  list->buffers = (u32*)calloc(3, sizeof(u32));
}

QNGfxVertexList* QNGfxMeshEnd(void) {
  QNGfxVertexList* list = (QNGfxVertexList*)calloc(1, sizeof(QNGfxVertexList));
  QNGfxTriListInitialize(list);
  const u32 count = gGfxStagingCount;
  list->vertexCount = count;
  glGenBuffers(3, list->buffers);
  if (count > 0) sBounds[list] = StagedBounds(count);

  f32* positions = (f32*)malloc(sizeof(f32) * kPositionFloats * (count ? count : 1));
  f32* colours = (f32*)malloc(sizeof(f32) * kColourFloats * (count ? count : 1));
  f32* texCoords = (f32*)malloc(sizeof(f32) * kTexCoordFloats * (count ? count : 1));
  for (u32 i = 0; i < count; ++i) {
    const QNGfxStagingVertex& v = gGfxStaging[i];
    positions[i * 3 + 0] = v.x;
    positions[i * 3 + 1] = v.y;
    positions[i * 3 + 2] = v.z;
    colours[i * 4 + 0] = (f32)((v.colour >> 16) & 0xFF) / 255.0f;
    colours[i * 4 + 1] = (f32)((v.colour >> 8) & 0xFF) / 255.0f;
    colours[i * 4 + 2] = (f32)(v.colour & 0xFF) / 255.0f;
    colours[i * 4 + 3] = (f32)(v.colour >> 24) / 255.0f;
    texCoords[i * 2 + 0] = v.u;
    texCoords[i * 2 + 1] = v.v;
  }
  Upload(list->buffers[0], positions, count, kPositionFloats);
  Upload(list->buffers[1], colours, count, kColourFloats);
  Upload(list->buffers[2], texCoords, count, kTexCoordFloats);
  CHECK_GL_ERROR();

  free(positions);
  free(colours);
  free(texCoords);
  gGfxStagingCount = 0;
  return list;
}

void QNGfxMeshDraw(QNGfxVertexList* list, u32 drawMode) {
  GLenum primitive;
  switch (drawMode) {
    case QN_GFX_DM_POINTS: primitive = GL_POINTS; break;
    case QN_GFX_DM_LINES: primitive = GL_LINES; break;
    case QN_GFX_DM_LINE_STRIP: primitive = GL_LINE_STRIP; break;
    case QN_GFX_DM_TRIANGLES: primitive = GL_TRIANGLES; break;
    default:
      printf("Mesh Draw Mode %u is invalid!\n", drawMode);
      return;
  }
  if (gGfxShortcuts && gShader.GetCurrent() != 0 && (BlendsToNothing() || OutsideView(list))) {
    return;
  }

  const u32 program = gShader.GetCurrent();
  if (program != QN_GFX_RM_COLOR && program != QN_GFX_RM_TEXTURE) return;
  const bool copy = gGfxShortcuts && BlendsAsCopy();
  if (copy) glDisable(GL_BLEND);
  if (!gGfxShortcuts || sKept.mesh != list || sKept.program != program) {
    QNGfxMeshForgetArrays();
    SetUpArrays(list, program, sKept.locations);
    sKept.mesh = list;
    sKept.program = program;
  }
  glDrawArrays(primitive, 0, (GLsizei)list->vertexCount);
  if (!gGfxShortcuts) QNGfxMeshForgetArrays();
  if (copy) glEnable(GL_BLEND);
}

void QNGfxMeshFree(QNGfxVertexList* list) {
  if (sKept.mesh == list) QNGfxMeshForgetArrays();
  sBounds.erase(list);
  glDeleteBuffers(3, list->buffers);
  free(list->buffers);
  free(list);
}

QN_C_END
