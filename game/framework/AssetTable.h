// Every texture and mesh the game shows, loaded once at start-up (gAssets)
// and freed once at exit: 25 shared sheet textures and 216 sprite slots.
// Objects copy the three handles of their slot and never free them.
#ifndef VEXMIRE_ASSET_TABLE_H
#define VEXMIRE_ASSET_TABLE_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "QNGraphics.h"
#include "framework/ObjectTypes.h"

// One sprite slot: texture (null draws with the colour program), mesh
// (null only in slot 202) and an optional unit-circle outline.
struct Sprite {
  QNGfxTexture* texture = nullptr;
  QNGfxVertexList* mesh = nullptr;
  QNGfxVertexList* outline = nullptr;
};

// Entry numbers of the sheet textures continue the slot numbering.
#define SHEET_FIRST_ENTRY 216
#define SHEET_COUNT 25
// Slots from here on own their texture; those below share sheets.
#define FIRST_OWN_TEXTURE_SLOT 127

class AssetTable {
 public:
  // How textures are loaded and released; tests substitute recorders.
  struct TextureIO {
    QNGfxTexture* (*load)(const char* path);
    void (*unload)(QNGfxTexture* texture);
  };

  // Every slot and sheet entry null. graphicsDir ends with a slash.
  explicit AssetTable(std::string graphicsDir = "Resources/Graphics/");

  // Starts decoding every file LoadAll reads on worker threads (before the
  // window exists if need be): the first frame's pictures at once, the rest
  // once that frame is out, in the order the screens show them. LoadAll
  // then only names their textures; each gets its pixels at its first draw
  // or in a frame's spare time. Missing
  // files are still reported by LoadAll, in its order; a file that does
  // not decode stops the game when its pixels are wanted, with the same
  // message as ever.
  static void DecodeAhead(const std::string& graphicsDir = "Resources/Graphics/");

  // Loads the sheets, then builds slots 0 .. 215 in order. Every listed
  // file is checked first: when one is missing (or fails to decode) the
  // program ends with a message naming it, so it never runs half-loaded.
  void LoadAll();
  // Frees every slot (own textures of slots 127 and up, meshes, outlines),
  // then the sheets; everything ends null.
  void FreeAll();

  // Unit quad centred on the origin, two triangles, colour 0xFF000000;
  // shows row `row` of a sheet with cells uExtent x vExtent.
  static QNGfxVertexList* MakeQuadMesh(int row, float width, float height, float uExtent,
                                       float vExtent);
  // 33-vertex circle, counter-clockwise from (radius, 0), white.
  static QNGfxVertexList* MakeOutlineMesh(float radius);
  // Radius-0.5 disc of 12 triangles shaded from centre to rim colour.
  static QNGfxVertexList* MakeDiscMesh(uint32_t centreColour, uint32_t rimColour);

  // Every file LoadAll reads, in load order (a file loaded twice appears
  // twice), relative to the graphics folder.
  static std::vector<std::string> ImageFiles();
  // File name (under the graphics folder) of a sheet entry 216 .. 240.
  static const char* SheetFile(int entry);
  // Sheet texture field of entry 216 .. 240.
  QNGfxTexture*& Sheet(int entry);

  std::array<Sprite*, OBJECT_TYPE_COUNT> sprites = {};

  // Sheet textures, entries 216 .. 240.
  QNGfxTexture* grannyTextures = nullptr;       // 216
  QNGfxTexture* kidTextures = nullptr;          // 217
  QNGfxTexture* grannyButtons = nullptr;        // 218
  QNGfxTexture* buttonsMainMenu = nullptr;      // 219
  QNGfxTexture* levelButtons = nullptr;         // 220
  QNGfxTexture* grannyDescriptions = nullptr;   // 221
  QNGfxTexture* grannyTowers = nullptr;         // 222
  QNGfxTexture* kidTowers = nullptr;            // 223
  QNGfxTexture* path = nullptr;                 // 224
  QNGfxTexture* waveFlag = nullptr;             // 225
  QNGfxTexture* buttonAdjustVolume = nullptr;   // 226
  QNGfxTexture* buttonBgmSfx = nullptr;         // 227
  QNGfxTexture* buttonPlayerDataSpare = nullptr;  // 228, used by no sprite
  QNGfxTexture* buttonPlayerData = nullptr;     // 229
  QNGfxTexture* generalUpgradePanel = nullptr;  // 230
  QNGfxTexture* buttonUpgrade = nullptr;        // 231
  QNGfxTexture* descUpgrade = nullptr;          // 232
  QNGfxTexture* projectileMelee = nullptr;      // 233
  QNGfxTexture* generalTutorial = nullptr;      // 234
  QNGfxTexture* buttonTower = nullptr;          // 235
  QNGfxTexture* descTower = nullptr;            // 236
  QNGfxTexture* buttonEndGame = nullptr;        // 237
  QNGfxTexture* buttonQuit = nullptr;           // 238
  QNGfxTexture* buttonStatePause = nullptr;     // 239
  QNGfxTexture* buttonYn = nullptr;             // 240

  std::string graphicsDir;
  TextureIO io;

 private:
  QNGfxTexture* LoadTexture(const char* file);
  void BuildSlot(int slot);
};

extern AssetTable* gAssets;

#endif
