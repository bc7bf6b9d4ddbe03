// Meshes: staged vertex by vertex, then copied into three static GL buffers
// (positions, colours, texture coordinates) and drawn in one call.
#include <stdlib.h>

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
  glFinish();
}

void DrawWithAttribute(GLuint buffer, QNGfxLocation which, int floatsPerVertex, GLenum primitive,
                       u32 count) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const GLint loc = gShader.Location(which);
  if (loc >= 0) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, floatsPerVertex, GL_FLOAT, GL_FALSE, 0, nullptr);
  }
  glDrawArrays(primitive, 0, (GLsizei)count);
  if (loc >= 0) glDisableVertexAttribArray(loc);
}

}  // namespace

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

  const GLint position = gShader.Location(QN_LOC_A_POSITION);
  if (position >= 0) {
    glEnableVertexAttribArray(position);
    glBindBuffer(GL_ARRAY_BUFFER, list->buffers[0]);
    glVertexAttribPointer(position, kPositionFloats, GL_FLOAT, GL_FALSE, 0, nullptr);
  }
  if (gShader.GetCurrent() == QN_GFX_RM_COLOR) {
    DrawWithAttribute(list->buffers[1], QN_LOC_A_COLOR, kColourFloats, primitive,
                      list->vertexCount);
  } else if (gShader.GetCurrent() == QN_GFX_RM_TEXTURE) {
    DrawWithAttribute(list->buffers[2], QN_LOC_A_TEXCOORD, kTexCoordFloats, primitive,
                      list->vertexCount);
  }
  if (position >= 0) glDisableVertexAttribArray(position);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void QNGfxMeshFree(QNGfxVertexList* list) {
  glDeleteBuffers(3, list->buffers);
  free(list->buffers);
  free(list);
}

QN_C_END
