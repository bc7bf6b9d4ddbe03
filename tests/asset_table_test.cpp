// The asset table: which texture, mesh and outline each of the 216 sprite
// slots holds, the order files are loaded and released in, the mesh
// builders, and the refusal to start with an image missing. GL tests run on
// the engine's window (under Xvfb).
#include <gtest/gtest.h>

#include <glad/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "QNGraphics.h"
#include "framework/AssetTable.h"
#include "framework/GameObject.h"
#include "support/EngineWindow.h"

namespace {

std::vector<std::string> gLoaded;
std::vector<std::string> gUnloaded;

std::string BaseName(const char* path) {
  const std::string p(path);
  const size_t slash = p.find_last_of('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

QNGfxTexture* RecordingLoad(const char* path) {
  gLoaded.push_back(BaseName(path));
  return QNGfxTextureLoad(path);
}

void RecordingUnload(QNGfxTexture* texture) {
  gUnloaded.push_back(BaseName(texture->fileName));
  QNGfxTextureUnload(texture);
}

// One mesh's vertices read back from its GL buffers.
struct Vertex {
  float x, y, u, v, r, g, b, a;
};

std::vector<Vertex> ReadMesh(const QNGfxVertexList* mesh) {
  const size_t n = mesh->vertexCount;
  std::vector<float> pos(n * 3), col(n * 4), tex(n * 2);
  glBindBuffer(GL_ARRAY_BUFFER, mesh->buffers[0]);
  glGetBufferSubData(GL_ARRAY_BUFFER, 0, (GLsizeiptr)(pos.size() * 4), pos.data());
  glBindBuffer(GL_ARRAY_BUFFER, mesh->buffers[1]);
  glGetBufferSubData(GL_ARRAY_BUFFER, 0, (GLsizeiptr)(col.size() * 4), col.data());
  glBindBuffer(GL_ARRAY_BUFFER, mesh->buffers[2]);
  glGetBufferSubData(GL_ARRAY_BUFFER, 0, (GLsizeiptr)(tex.size() * 4), tex.data());
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  std::vector<Vertex> out(n);
  for (size_t i = 0; i < n; ++i) {
    out[i] = {pos[i * 3], pos[i * 3 + 1], tex[i * 2], tex[i * 2 + 1],
              col[i * 4],  col[i * 4 + 1], col[i * 4 + 2], col[i * 4 + 3]};
  }
  return out;
}

// u and v ranges covered by a quad.
struct Extent {
  float u0, u1, v0, v1;
};

Extent QuadExtent(const QNGfxVertexList* mesh) {
  Extent e = {1e9f, -1e9f, 1e9f, -1e9f};
  for (const Vertex& v : ReadMesh(mesh)) {
    e.u0 = std::min(e.u0, v.u);
    e.u1 = std::max(e.u1, v.u);
    e.v0 = std::min(e.v0, v.v);
    e.v1 = std::max(e.v1, v.v);
  }
  return e;
}

using AssetTableTest = EngineWindowTest;

TEST_F(AssetTableTest, QuadOutlineAndDiscMeshesHaveTheirShapes) {
  QNGfxVertexList* quad = AssetTable::MakeQuadMesh(2, 1, 1, 0.25f, 0.125f);
  const std::vector<Vertex> q = ReadMesh(quad);
  ASSERT_EQ(q.size(), 6u);
  // Two counter-clockwise triangles over the unit square, top row at v 0.25.
  const float expected[6][4] = {{-0.5f, -0.5f, 0, 0.375f}, {0.5f, -0.5f, 0.25f, 0.375f},
                                {-0.5f, 0.5f, 0, 0.25f},   {0.5f, -0.5f, 0.25f, 0.375f},
                                {0.5f, 0.5f, 0.25f, 0.25f}, {-0.5f, 0.5f, 0, 0.25f}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_FLOAT_EQ(q[i].x, expected[i][0]) << i;
    EXPECT_FLOAT_EQ(q[i].y, expected[i][1]) << i;
    EXPECT_FLOAT_EQ(q[i].u, expected[i][2]) << i;
    EXPECT_FLOAT_EQ(q[i].v, expected[i][3]) << i;
    EXPECT_EQ(q[i].a, 1.0f);
    EXPECT_EQ(q[i].r + q[i].g + q[i].b, 0.0f);  // opaque black
  }
  QNGfxMeshFree(quad);

  QNGfxVertexList* outline = AssetTable::MakeOutlineMesh(2.0f);
  const std::vector<Vertex> o = ReadMesh(outline);
  ASSERT_EQ(o.size(), 33u);
  EXPECT_NEAR(o[0].x, 2.0f, 1e-5);
  EXPECT_NEAR(o[0].y, 0.0f, 1e-5);
  EXPECT_NEAR(o[8].x, 0.0f, 1e-4);  // a quarter turn counter-clockwise
  EXPECT_NEAR(o[8].y, 2.0f, 1e-4);
  EXPECT_NEAR(o[32].x, o[0].x, 1e-3);  // closed
  EXPECT_NEAR(o[32].y, o[0].y, 1e-3);
  QNGfxMeshFree(outline);

  QNGfxVertexList* disc = AssetTable::MakeDiscMesh(0xFFFF0000u, 0x800000FFu);
  const std::vector<Vertex> d = ReadMesh(disc);
  ASSERT_EQ(d.size(), 36u);
  for (size_t i = 0; i < d.size(); ++i) {
    const float r = std::sqrt(d[i].x * d[i].x + d[i].y * d[i].y);
    if (i % 3 == 0) {
      EXPECT_EQ(r, 0.0f);
      EXPECT_EQ(d[i].r, 1.0f);  // centre: opaque red
      EXPECT_EQ(d[i].a, 1.0f);
    } else {
      EXPECT_NEAR(r, 0.5f, 1e-5);
      EXPECT_EQ(d[i].b, 1.0f);  // rim: half-transparent blue
      EXPECT_NEAR(d[i].a, 128.0f / 255.0f, 1e-6);
    }
  }
  QNGfxMeshFree(disc);
}

TEST_F(AssetTableTest, QuadShowsOneSheetCellAndTheOffsetPicksTheColumn) {
  // An 8 x 10 sheet of one-pixel cells, each cell its own colour.
  std::vector<u8> pixels(8 * 10 * 4);
  for (int row = 0; row < 10; ++row) {
    for (int col = 0; col < 8; ++col) {
      u8* p = &pixels[(size_t)(row * 8 + col) * 4];
      p[0] = (u8)(col * 30);
      p[1] = (u8)(row * 25);
      p[2] = 200;
      p[3] = 255;
    }
  }
  QNGfxTexture* sheet = QNGfxTextureLoadFromMemory(pixels.data(), 8, 10);
  AssetTable table;
  Sprite sprite;
  sprite.texture = sheet;
  sprite.mesh = AssetTable::MakeQuadMesh(0, 1, 1, 0.125f, 0.1f);
  table.sprites[0] = &sprite;
  gAssets = &table;
  GameObject cell(0, 0, SIDE_NEUTRAL, 100, 100, OC_HUD, 0);
  gAssets = nullptr;
  table.sprites[0] = nullptr;

  cell.texOffset = 0.375f;  // fourth column
  cell.BuildTransform();
  cell.DrawSprite();
  EXPECT_TRUE(RgbNear(PixelAtWorld(0, 0), Rgb{90, 0, 200}));
  EXPECT_TRUE(RgbNear(PixelAtWorld(70, 0), Rgb{255, 255, 255}));  // background

  // The idle shot's sprite (no texture) is an opaque black square.
  Sprite idle;
  idle.mesh = AssetTable::MakeQuadMesh(0, 1, 1, 1, 1);
  table.sprites[OT_SHOT_IDLE] = &idle;
  gAssets = &table;
  GameObject shot(200, 0, SIDE_NEUTRAL, 20, 20, OC_HUD, OT_SHOT_IDLE);
  gAssets = nullptr;
  table.sprites[OT_SHOT_IDLE] = nullptr;
  EXPECT_EQ(shot.texture, nullptr);
  shot.BuildTransform();
  shot.DrawSprite();
  EXPECT_TRUE(RgbNear(PixelAtWorld(200, 0), Rgb{0, 0, 0}));

  QNGfxMeshFree(sprite.mesh);
  QNGfxMeshFree(idle.mesh);
  QNGfxTextureUnload(sheet);
}

// Loads the game's generated images once; the slot checks read the table.
TEST_F(AssetTableTest, LoadAllFillsEverySlotInOrderAndFreeAllEmptiesIt) {
  struct stat st;
  if (stat("Resources/Graphics", &st) != 0) {
    GTEST_SKIP() << "Resources/Graphics not generated in this build tree";
  }
  AssetTable table;
  table.io = {RecordingLoad, RecordingUnload};
  gLoaded.clear();
  gUnloaded.clear();
  table.LoadAll();

  // Sheets in their load order, then the slots' own files in slot order.
  EXPECT_EQ(gLoaded, AssetTable::ImageFiles());
  ASSERT_GE(gLoaded.size(), 25u);
  EXPECT_EQ(gLoaded[0], "button_yn.png");
  EXPECT_EQ(gLoaded[24], "projectile_melee.png");
  EXPECT_EQ(gLoaded[25], "confirmation.png");
  EXPECT_EQ(gLoaded.back(), "general_star.png");

  for (int slot : {140, 184, 215}) EXPECT_EQ(table.sprites[slot], nullptr) << slot;
  ASSERT_NE(table.sprites[202], nullptr);
  EXPECT_EQ(table.sprites[202]->texture, nullptr);
  EXPECT_EQ(table.sprites[202]->mesh, nullptr);
  EXPECT_EQ(table.sprites[202]->outline, nullptr);

  // Which slots share a sheet, own a texture, have none, carry an outline.
  struct Range {
    int first, last;
    int sheet;  // entry, 0: own texture, -1: none
    bool outline;
  };
  const Range ranges[] = {
      {0, 8, 216, true},      {9, 18, 217, true},     {19, 27, 218, false},
      {28, 28, 221, false},   {29, 32, 219, false},   {33, 42, 220, false},
      {43, 47, 222, true},    {48, 52, 223, true},    {53, 56, 233, true},
      {57, 58, 224, false},   {59, 60, 225, true},    {61, 62, 226, false},
      {63, 64, 227, false},   {65, 65, 226, false},   {66, 69, 229, false},
      {70, 79, 230, false},   {80, 91, 232, false},   {92, 94, 234, false},
      {95, 105, 231, false},  {106, 111, 235, false}, {112, 116, 236, false},
      {117, 118, 238, false}, {119, 121, 239, false}, {122, 124, 237, false},
      {125, 126, 240, false}, {127, 132, 0, false},   {133, 133, -1, true},
      {134, 139, 0, true},    {141, 153, 0, true},    {154, 180, 0, false},
      {181, 181, 0, true},    {182, 183, 0, false},   {185, 191, 0, false},
      {192, 192, -1, false},  {193, 199, 0, true},    {200, 201, 0, false},
      {203, 214, -1, false},
  };
  std::set<const QNGfxTexture*> ownTextures;
  for (const Range& r : ranges) {
    for (int slot = r.first; slot <= r.last; ++slot) {
      SCOPED_TRACE(slot);
      const Sprite* s = table.sprites[slot];
      ASSERT_NE(s, nullptr);
      EXPECT_NE(s->mesh, nullptr);
      EXPECT_EQ(s->outline != nullptr, r.outline);
      if (r.sheet > 0) {
        EXPECT_EQ(s->texture, table.Sheet(r.sheet));
      } else if (r.sheet == 0) {
        ASSERT_NE(s->texture, nullptr);
        EXPECT_TRUE(ownTextures.insert(s->texture).second);  // each slot its own copy
      } else {
        EXPECT_EQ(s->texture, nullptr);
      }
    }
  }
  EXPECT_EQ(std::string(table.sprites[150]->texture->fileName),
            std::string(table.sprites[151]->texture->fileName));
  EXPECT_NE(table.Sheet(228), table.Sheet(229));  // the spare second copy

  // Cells: slot 0 the top-left granny cell, 44 row 3 and 45 row 1 of the
  // tower sheet, 176 row 2 of its strip, 209 a disc.
  struct Cell {
    int slot;
    Extent e;
  };
  const Cell cells[] = {{0, {0, 0.125f, 0, 0.1f}},
                        {44, {0, 0.25f, 3.0f / 6, 4.0f / 6}},
                        {45, {0, 0.25f, 1.0f / 6, 2.0f / 6}},
                        {91, {0, 1, 11.0f / 12, 1}},
                        {176, {0, 0.25f, 0.5f, 0.75f}},
                        {200, {0, 0.25f, 0, 1}}};
  for (const Cell& c : cells) {
    SCOPED_TRACE(c.slot);
    const Extent e = QuadExtent(table.sprites[c.slot]->mesh);
    EXPECT_NEAR(e.u0, c.e.u0, 1e-6);
    EXPECT_NEAR(e.u1, c.e.u1, 1e-6);
    EXPECT_NEAR(e.v0, c.e.v0, 1e-6);
    EXPECT_NEAR(e.v1, c.e.v1, 1e-6);
  }
  EXPECT_EQ(table.sprites[209]->mesh->vertexCount, 36u);
  EXPECT_EQ(table.sprites[0]->outline->vertexCount, 33u);

  // Free: own textures in slot order (150 and 151 both), then the sheets.
  const std::vector<std::string> files = AssetTable::ImageFiles();
  std::vector<std::string> expectedUnload(files.begin() + 25, files.end());
  for (int entry : {240, 216, 217, 218, 219, 220, 221, 222, 223, 225, 224, 226, 228, 227,
                    229, 230, 231, 232, 234, 235, 236, 238, 239, 237, 233}) {
    expectedUnload.push_back(AssetTable::SheetFile(entry));
  }
  table.FreeAll();
  EXPECT_EQ(gUnloaded, expectedUnload);
  for (const Sprite* s : table.sprites) EXPECT_EQ(s, nullptr);
  for (int entry = 216; entry <= 240; ++entry) EXPECT_EQ(table.Sheet(entry), nullptr) << entry;
}

// Needs no window: the check runs before anything is loaded.
TEST(AssetTableFiles, AMissingImageEndsTheProgramNamingIt) {
  char dir[] = "/tmp/vexmire_assets_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string root = std::string(dir) + "/";
  for (const std::string& file : AssetTable::ImageFiles()) {
    if (file == "general_tutorial_07.png") continue;
    FILE* f = fopen((root + file).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fclose(f);
  }
  AssetTable table(root);
  EXPECT_EXIT(
      {
        dup2(2, 1);  // the report goes to the standard output
        table.LoadAll();
      },
      ::testing::ExitedWithCode(1), "Missing image file: \".*/general_tutorial_07.png\"");
  for (const std::string& file : AssetTable::ImageFiles()) remove((root + file).c_str());
  rmdir(dir);
}

}  // namespace
