/*
 * Builds and tears down the game's sprite table. LoadAll first checks that every image file
 * ImageFiles lists is readable or arriving, then loads the 25 sheet textures in kSheetLoadOrder,
 * then builds each sprite slot: slots 0 .. 126 cut a quad from a shared sheet through SheetRanges,
 * slots 127 .. 201 take their own texture from kOwnSlots, particle slots get a shaded disc, and
 * slots 140, 184 and 215 stay null. DecodeAhead can run earlier on the same file list, reordered
 * so the first screens' pictures decode first; LoadAll closes that with
 * QNGfxTextureDecodeAheadEnd. FreeAll undoes LoadAll, with per-slot textures and meshes first and
 * the shared sheets last.
 */
#include "framework/AssetTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "QNMath.h"
#include "QNSystem.h"

// Starts null; nothing here assigns it.
AssetTable* gAssets = nullptr;

namespace {

// Indexed by entry - SHEET_FIRST_ENTRY, and must match Sheet's field array position by position.
// Entries 228 and 229 name the same file, so that file is loaded twice and ImageFiles lists it
// twice.
const char* const kSheetFiles[SHEET_COUNT] = {
    "granny_textures.png",          // 216
    "kid_textures.png",             // 217
    "granny_buttons.png",           // 218
    "buttons_main_menu.png",        // 219
    "level_buttons.png",            // 220
    "granny_descriptions.png",      // 221
    "granny_towers.png",            // 222
    "kid_towers.png",               // 223
    "path.png",                     // 224
    "wave_flag.png",                // 225
    "button_adjust_volume.png",     // 226
    "button_bgm_sfx.png",           // 227
    "button_player_data.png",       // 228 (a second copy, used by no sprite)
    "button_player_data.png",       // 229
    "general_upgrade_panel.png",    // 230
    "button_upgrade.png",           // 231
    "desc_upgrade.png",             // 232
    "projectile_melee.png",         // 233
    "general_tutorial.png",         // 234
    "button_tower.png",             // 235
    "desc_tower.png",               // 236
    "button_end_game.png",          // 237
    "button_quit.png",              // 238
    "button_state_pause.png",       // 239
    "button_yn.png",                // 240
};

// Order in which LoadAll loads the sheets and ImageFiles lists them; each entry 216 .. 240 appears
// exactly once.
const int kSheetLoadOrder[SHEET_COUNT] = {240, 216, 217, 218, 219, 220, 221, 222, 223,
                                          224, 225, 226, 228, 227, 229, 230, 231, 232,
                                          234, 235, 236, 238, 239, 237, 233};
// Order in which FreeAll unloads the sheets: the load order with 224 and 225 swapped.
const int kSheetFreeOrder[SHEET_COUNT] = {240, 216, 217, 218, 219, 220, 221, 222, 223,
                                          225, 224, 226, 228, 227, 229, 230, 231, 232,
                                          234, 235, 236, 238, 239, 237, 233};

// Sprite slots 0 .. 126: ranges of quads cut from one sheet. rows[i] is the
// sheet row of slot first + i.
struct SheetRange {
  // First and last slot of the range, both inclusive.
  int first;
  int last;
  // Sheet entry 216 .. 240, looked up through Sheet; entry 226 serves two ranges and 228 none.
  int entry;
  // Must hold last - first + 1 rows; BuildSlot reads it with at(), which throws std::out_of_range
  // for a short list.
  std::vector<int> rows;
  // Cell width as a fraction of the texture; the quad always starts at u 0, so it shows the
  // sheet's first column.
  float u;
  // Cell height; row r covers v from r * v to (r + 1) * v.
  float v;
  bool outline;
};

// Built on first call as a function-local static.
const std::vector<SheetRange>& SheetRanges() {
  // Ranges ascend and together cover slots 0 .. 126 with no gap or overlap, so BuildSlot's linear
  // search finds exactly one per slot. Example: slot 44 is index 1 of range 43 .. 47, giving row 3
  // of entry 222 with v 1/6, so v runs 0.5 .. 0.667.
  static const std::vector<SheetRange> ranges = {
      {0, 8, 216, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 0.125f, 0.1f, true},
      {9, 18, 217, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0.125f, 0.1f, true},
      {19, 27, 218, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 0.25f, 0.1f, false},
      {28, 28, 221, {0}, 0.1f, 1.0f, false},
      {29, 32, 219, {0, 1, 2, 3}, 0.25f, 0.25f, false},
      {33, 42, 220, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 1.0f / 12.0f, 0.1f, false},
      {43, 47, 222, {0, 3, 1, 2, 4}, 0.25f, 1.0f / 6.0f, true},
      {48, 52, 223, {0, 1, 3, 2, 4}, 0.25f, 1.0f / 6.0f, true},
      {53, 56, 233, {0, 0, 0, 0}, 1.0f, 1.0f, true},
      {57, 58, 224, {0, 1}, 1.0f, 0.5f, false},
      {59, 60, 225, {0, 1}, 1.0f, 0.5f, true},
      {61, 62, 226, {0, 1}, 1.0f / 6.0f, 0.25f, false},
      {63, 64, 227, {0, 1}, 1.0f / 6.0f, 0.5f, false},
      {65, 65, 226, {2}, 1.0f / 6.0f, 0.25f, false},
      {66, 69, 229, {0, 1, 2, 3}, 0.25f, 0.25f, false},
      {70, 79, 230, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0.1f, 1.0f, false},
      {80, 91, 232, {0, 8, 1, 9, 2, 3, 4, 5, 6, 7, 10, 11}, 1.0f, 1.0f / 12.0f, false},
      {92, 94, 234, {0, 1, 2}, 1.0f / 12.0f, 0.25f, false},
      {95, 105, 231, {0, 1, 2, 9, 3, 4, 5, 6, 7, 8, 10}, 1.0f / 6.0f, 1.0f / 12.0f, false},
      {106, 111, 235, {0, 1, 2, 3, 4, 5}, 0.25f, 1.0f / 6.0f, false},
      {112, 116, 236, {0, 1, 2, 3, 4}, 1.0f, 1.0f / 6.0f, false},
      {117, 118, 238, {0, 1}, 0.25f, 0.5f, false},
      {119, 121, 239, {1, 0, 2}, 0.25f, 0.25f, false},
      {122, 124, 237, {2, 1, 0}, 0.25f, 0.25f, false},
      {125, 126, 240, {0, 1}, 0.25f, 0.5f, false},
  };
  return ranges;
}

// Sprite slots 127 .. 201 with a texture of their own (file null: no
// texture). Quads use row 0 and v extent 1 unless given.
struct OwnSlot {
  // Null gives the slot a mesh with no texture.
  const char* file;
  float u;
  bool outline;
  // Only slot 176 sets row and v: row 2 with v 0.25 shows v 0.5 .. 0.75.
  int row;
  float v;
};

// Indexed by slot - FIRST_OWN_TEXTURE_SLOT. The rows for 140 and 184 are never read, because
// IsNullSlot makes BuildSlot skip those slots.
const OwnSlot kOwnSlots[] = {
    {"confirmation.png", 0.5f, false, 0, 1.0f},                  // 127
    {"game_stat.png", 0.25f, false, 0, 1.0f},                    // 128
    {"button_end_game_next_level.png", 0.25f, false, 0, 1.0f},   // 129
    {"general_stars_left.png", 1.0f, false, 0, 1.0f},            // 130
    {"button_pause.png", 0.25f, false, 0, 1.0f},                 // 131
    {"button_time_adjust.png", 1.0f / 6.0f, false, 0, 1.0f},     // 132
    {nullptr, 1.0f, true, 0, 1.0f},                              // 133 idle shot
    {"projectile_cookie.png", 1.0f, true, 0, 1.0f},              // 134
    {"projectile_ball.png", 1.0f, true, 0, 1.0f},                // 135
    {"projectile_ninja_star.png", 1.0f, true, 0, 1.0f},          // 136
    {"projectile_book.png", 1.0f, true, 0, 1.0f},                // 137
    {"projectile_crazy_cat.png", 1.0f, true, 0, 1.0f},           // 138
    {"projectile_sleepy.png", 1.0f, true, 0, 1.0f},              // 139
    {nullptr, 0.0f, false, 0, 0.0f},                             // 140 stays null
    {"projectile_toilet_roll.png", 1.0f, true, 0, 1.0f},         // 141
    {"projectile_dentures.png", 1.0f, true, 0, 1.0f},            // 142
    {"projectile_pillow.png", 1.0f, true, 0, 1.0f},              // 143
    {"projectile_cake.png", 1.0f, true, 0, 1.0f},                // 144
    {"projectile_toy_car.png", 1.0f, true, 0, 1.0f},             // 145
    {"projectile_broccoli.png", 1.0f, true, 0, 1.0f},            // 146
    {"projectile_fart.png", 1.0f, true, 0, 1.0f},                // 147
    {"projectile_bone.png", 1.0f, true, 0, 1.0f},                // 148
    {"projectile_mud.png", 1.0f, true, 0, 1.0f},                 // 149
    {"projectile_stun.png", 1.0f, true, 0, 1.0f},                // 150
    {"projectile_stun.png", 1.0f, true, 0, 1.0f},                // 151 (own copy)
    {"projectile_heal.png", 1.0f, true, 0, 1.0f},                // 152
    {"projectile_heal.png", 1.0f, true, 0, 1.0f},                // 153 (own copy)
    {"granny_coin.png", 1.0f, false, 0, 1.0f},                   // 154
    {"button_tower_node.png", 0.25f, false, 0, 1.0f},            // 155
    {"button_tower_node.png", 0.25f, false, 0, 1.0f},            // 156
    {"button_tower_node.png", 0.25f, false, 0, 1.0f},            // 157
    {"button_tower_node.png", 0.25f, false, 0, 1.0f},            // 158
    {"general_ring.png", 1.0f, false, 0, 1.0f},                  // 159
    {"general_tutorial_01.png", 1.0f, false, 0, 1.0f},           // 160
    {"general_tutorial_02.png", 1.0f, false, 0, 1.0f},           // 161
    {"general_tutorial_03.png", 1.0f, false, 0, 1.0f},           // 162
    {"general_tutorial_04.png", 1.0f, false, 0, 1.0f},           // 163
    {"general_tutorial_05.png", 1.0f, false, 0, 1.0f},           // 164
    {"general_tutorial_06.png", 1.0f, false, 0, 1.0f},           // 165
    {"general_tutorial_07.png", 1.0f, false, 0, 1.0f},           // 166
    {"general_tutorial_08.png", 1.0f, false, 0, 1.0f},           // 167
    {"general_tutorial_09.png", 1.0f, false, 0, 1.0f},           // 168
    {"general_tutorial_10.png", 1.0f, false, 0, 1.0f},           // 169
    {"general_tutorial_11.png", 1.0f, false, 0, 1.0f},           // 170
    {"general_tutorial_12.png", 1.0f, false, 0, 1.0f},           // 171
    {"cursor.png", 1.0f, false, 0, 1.0f},                        // 172
    {"general_base_health.png", 0.25f, false, 0, 1.0f},          // 173
    {"general_kid_icon.png", 1.0f, false, 0, 1.0f},              // 174
    {"general_granny_icon.png", 1.0f, false, 0, 1.0f},           // 175
    {"button_delete_player.png", 0.25f, false, 2, 0.25f},        // 176
    {"button_adjust_volume_bar.png", 1.0f / 6.0f, false, 0, 1.0f},  // 177
    {"general_fullscreen.png", 1.0f, false, 0, 1.0f},            // 178
    {"locked_level.png", 1.0f, false, 0, 1.0f},                  // 179
    {"locked_granny.png", 1.0f, false, 0, 1.0f},                 // 180
    {"Kid_Tower_Node.png", 0.5f, true, 0, 1.0f},                 // 181
    {"button_back.png", 0.25f, false, 0, 1.0f},                  // 182
    {"button_shop.png", 0.25f, false, 0, 1.0f},                  // 183
    {nullptr, 0.0f, false, 0, 0.0f},                             // 184 stays null
    {"Grass.png", 1.0f, false, 0, 1.0f},                         // 185
    {"background_tessaro_logo.png", 1.0f, false, 0, 1.0f},       // 186
    {"background_team_logo.png", 1.0f, false, 0, 1.0f},          // 187
    {"background_main_menu.png", 1.0f, false, 0, 1.0f},          // 188
    {"background_credits.png", 1.0f, false, 0, 1.0f},            // 189
    {"background_options.png", 1.0f, false, 0, 1.0f},            // 190
    {"background_upgrade.png", 1.0f, false, 0, 1.0f},            // 191
    {nullptr, 1.0f, false, 0, 1.0f},                             // 192 fade layers
    {"granny_base.png", 1.0f, true, 0, 1.0f},                    // 193
    {"kids_base.png", 1.0f, true, 0, 1.0f},                      // 194
    {"UI_Panel.png", 1.0f, true, 0, 1.0f},                       // 195
    {"wave_bar.png", 1.0f, true, 0, 1.0f},                       // 196
    {"wave_filler.png", 1.0f, true, 0, 1.0f},                    // 197
    {"granny_bar.png", 1.0f, true, 0, 1.0f},                     // 198
    {"granny_filler.png", 1.0f, true, 0, 1.0f},                  // 199
    {"button_level_up.png", 0.25f, false, 0, 1.0f},              // 200
    {"general_star.png", 0.5f, false, 0, 1.0f},                  // 201
};
// Fails the build unless the table has exactly 75 rows.
static_assert(sizeof(kOwnSlots) / sizeof(kOwnSlots[0]) == 201 - FIRST_OWN_TEXTURE_SLOT + 1,
              "one row per slot 127 .. 201");

// Particle discs, slots 203 .. 214: centre and rim colours.
const uint32_t kDiscColours[12][2] = {
    {0xFFFFFF00u, 0xFF8F0000u},  // 203
    {0xFFFFFF00u, 0xFF8F0000u},  // 204
    {0xFFFFFF00u, 0xFF8F0000u},  // 205
    {0x0F000000u, 0xFFF000FFu},  // 206
    {0x0F000000u, 0xFF00A0FFu},  // 207
    {0x0F000000u, 0xFF00A0FFu},  // 208
    {0xFF888800u, 0xFFFF0000u},  // 209
    {0xFF888800u, 0xFFFF0000u},  // 210
    {0xFFFFFF00u, 0xFFFFFF00u},  // 211
    {0xFFFFD23Cu, 0xFFE0401Au},  // 212: hot yellow to an orange-red rim
    {0xFFA8432Cu, 0xFF6E2A1Cu},  // 213: roof-tile red
    {0xFFFFFFFFu, 0xFFFFFFFFu},  // 214
};

// These slots keep a null sprite pointer; BuildSlot returns before allocating and FreeAll skips
// them.
bool IsNullSlot(int slot) { return slot == 140 || slot == 184 || slot == 215; }

// Checks read permission only, without opening the file; an unreadable file counts as missing
// unless QNSysFileArriving reports it.
bool FileReadable(const std::string& path) { return access(path.c_str(), R_OK) == 0; }

}  // namespace

// io defaults to the engine's loader and unloader; every slot and sheet field starts null through
// its member initializer.
AssetTable::AssetTable(std::string graphicsDir_)
    : graphicsDir(std::move(graphicsDir_)), io{QNGfxTextureLoad, QNGfxTextureUnload} {}

// Returns null outside 216 .. 240; entry 216 maps to index 0.
const char* AssetTable::SheetFile(int entry) {
  if (entry < SHEET_FIRST_ENTRY || entry >= SHEET_FIRST_ENTRY + SHEET_COUNT) return nullptr;
  return kSheetFiles[entry - SHEET_FIRST_ENTRY];
}

// The address array is rebuilt on each call. Returning a reference lets LoadAll assign the field
// and FreeAll clear it.
QNGfxTexture*& AssetTable::Sheet(int entry) {
  QNGfxTexture** fields[SHEET_COUNT] = {
      &grannyTextures,      &kidTextures,         &grannyButtons,    &buttonsMainMenu,
      &levelButtons,        &grannyDescriptions,  &grannyTowers,     &kidTowers,
      &path,                &waveFlag,            &buttonAdjustVolume, &buttonBgmSfx,
      &buttonPlayerDataSpare, &buttonPlayerData,  &generalUpgradePanel, &buttonUpgrade,
      &descUpgrade,         &projectileMelee,     &generalTutorial,  &buttonTower,
      &descTower,           &buttonEndGame,       &buttonQuit,       &buttonStatePause,
      &buttonYn};
  if (entry < SHEET_FIRST_ENTRY || entry >= SHEET_FIRST_ENTRY + SHEET_COUNT) {
    throw std::out_of_range("invalid sheet entry");
  }
  return *fields[entry - SHEET_FIRST_ENTRY];
}

QNGfxTexture* AssetTable::LoadTexture(const char* file) {
  const std::string full = graphicsDir + file;
  QNGfxTexture* texture = io.load(full.c_str());
  if (!texture) QN_FATAL_ERROR("Cannot load image file \"%s\"\n", full.c_str());
  return texture;
}

// Lists the sheets in kSheetLoadOrder, then own-slot files in slot order without the null ones: 25
// + 71 = 96 names, duplicates kept.
std::vector<std::string> AssetTable::ImageFiles() {
  std::vector<std::string> files;
  for (int entry : kSheetLoadOrder) files.push_back(SheetFile(entry));
  for (const OwnSlot& own : kOwnSlots) {
    if (own.file) files.push_back(own.file);
  }
  return files;
}

// Each file's rank is its index in kFirstSeen, or that list's length (22) when it is not listed.
// stable_sort therefore moves listed files to the front in list order and keeps all others in load
// order. Example: cursor.png ranks 1 and Grass.png 12, while path.png ranks 22 and stays behind
// every listed file.
void AssetTable::DecodeAhead(const std::string& graphicsDir) {
  // The first frame's pictures (the first splash under the pointer) are
  // all start-up waits for. Then, once that frame is out, the pictures of
  // the screens a player meets next, in that order: the second splash, the
  // main menu and its question, the player and level selects, options and
  // credits; the battles' pictures last, in load order.
  static const char* const kFirstSeen[] = {
      "background_tessaro_logo.png", "cursor.png",  // the first frame
      "background_team_logo.png", "background_main_menu.png", "buttons_main_menu.png",
      "button_quit.png", "game_stat.png", "button_yn.png", "confirmation.png",
      "button_player_data.png", "button_delete_player.png", "button_back.png", "Grass.png",
      "level_buttons.png", "locked_level.png", "button_shop.png", "background_options.png",
      "button_adjust_volume.png", "button_adjust_volume_bar.png", "button_bgm_sfx.png",
      "general_fullscreen.png", "background_credits.png"};
  // The first two names after sorting, the first splash and the cursor, are the ones decoded at
  // once.
  constexpr int kFirstFrameFiles = 2;
  std::vector<std::string> files = ImageFiles();
  auto rank = [](const std::string& file) {
    const auto end = std::end(kFirstSeen);
    return std::find(std::begin(kFirstSeen), end, file) - std::begin(kFirstSeen);
  };
  std::stable_sort(files.begin(), files.end(),
                   [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
  std::vector<std::string> full;
  for (const std::string& file : files) full.push_back(graphicsDir + file);
  // paths holds pointers into the strings of full, which is not touched again, so the pointers
  // stay valid for the call.
  std::vector<const char*> paths;
  for (const std::string& path : full) paths.push_back(path.c_str());
  QNGfxTextureDecodeAhead(paths.data(), static_cast<s32>(paths.size()), kFirstFrameFiles);
}

void AssetTable::LoadAll() {
  // Check every file before anything is loaded.
  std::vector<std::string> missing;
  for (const std::string& file : ImageFiles()) {
    const std::string full = graphicsDir + file;
    // A file counts as present when it is readable now or QNSysFileArriving reports it on its way.
    if (FileReadable(full) || QNSysFileArriving(full.c_str())) continue;
    // Duplicate names in ImageFiles are reported once.
    if (std::find(missing.begin(), missing.end(), full) == missing.end()) missing.push_back(full);
  }
  if (!missing.empty()) {
    for (const std::string& m : missing) std::printf("Missing image file: \"%s\"\n", m.c_str());
    QN_FATAL_ERROR("%zu image file(s) missing; cannot start without them.\n", missing.size());
  }

  // Sheets must be loaded before any slot is built, because slots 0 .. 126 copy the sheet
  // pointers.
  for (int entry : kSheetLoadOrder) Sheet(entry) = LoadTexture(SheetFile(entry));
  // Own textures are loaded here, one per slot in slot order, through BuildSlot.
  for (int slot = 0; slot < OBJECT_TYPE_COUNT; ++slot) BuildSlot(slot);
  // Closes the decoding that DecodeAhead started, once every texture has been named.
  QNGfxTextureDecodeAheadEnd();
}

void AssetTable::BuildSlot(int slot) {
  if (IsNullSlot(slot)) return;
  Sprite* sprite = new Sprite();
  bool outline = false;
  // Takes the first range containing the slot. Example: slot 120 is index 1 of 119 .. 121, with
  // rows {1, 0, 2}, so it gets row 0 of entry 239 with cells 0.25 x 0.25.
  if (slot < FIRST_OWN_TEXTURE_SLOT) {
    for (const SheetRange& range : SheetRanges()) {
      if (slot < range.first || slot > range.last) continue;
      sprite->texture = Sheet(range.entry);
      sprite->mesh = MakeQuadMesh(range.rows.at(static_cast<size_t>(slot - range.first)), 1.0f,
                                  1.0f, range.u, range.v);
      outline = range.outline;
      break;
    }
  } else if (slot <= OT_STAR) {
    const OwnSlot& own = kOwnSlots[slot - FIRST_OWN_TEXTURE_SLOT];
    if (own.file) sprite->texture = LoadTexture(own.file);
    sprite->mesh = MakeQuadMesh(own.row, 1.0f, 1.0f, own.u, own.v);
    outline = own.outline;
  } else if (slot >= OT_PARTICLE_FIRST && slot <= OT_PARTICLE_LAST) {
    const uint32_t* colours = kDiscColours[slot - OT_PARTICLE_FIRST];
    sprite->mesh = MakeDiscMesh(colours[0], colours[1]);
  }
  // Slot 202 keeps an empty sprite: particles and emitters draw nothing of
  // their own.
  if (outline) sprite->outline = MakeOutlineMesh(1.0f);
  sprites[static_cast<size_t>(slot)] = sprite;
}

// Slots come first, so a sheet stays alive until no sprite here refers to it.
void AssetTable::FreeAll() {
  for (int slot = 0; slot < OBJECT_TYPE_COUNT; ++slot) {
    Sprite*& sprite = sprites[static_cast<size_t>(slot)];
    if (!sprite) continue;
    // Slots below 127 share the sheet textures freed afterwards.
    if (slot >= FIRST_OWN_TEXTURE_SLOT && sprite->texture) io.unload(sprite->texture);
    if (sprite->mesh) QNGfxMeshFree(sprite->mesh);
    if (sprite->outline) QNGfxMeshFree(sprite->outline);
    delete sprite;
    sprite = nullptr;
  }
  for (int entry : kSheetFreeOrder) {
    QNGfxTexture*& sheet = Sheet(entry);
    if (sheet) io.unload(sheet);
    // Each field ends null, so a second FreeAll finds nothing left to release.
    sheet = nullptr;
  }
}

// With width and height 1 the corners sit at ±0.5. Both triangles wind counter-clockwise.
QNGfxVertexList* AssetTable::MakeQuadMesh(int row, float width, float height, float uExtent,
                                          float vExtent) {
  // Example: row 3 with vExtent 1/6 gives vTop 0.5 and vBottom 0.667.
  const float vTop = static_cast<float>(row) * vExtent;
  const float vBottom = static_cast<float>(row + 1) * vExtent;
  const float hw = width * 0.5f;
  const float hh = height * 0.5f;
  const uint32_t black = 0xFF000000u;
  QNGfxMeshStart();
  // The bottom edge (-hh) takes vBottom and the top edge takes vTop.
  QNGfxTriAdd(-hw, -hh, black, 0.0f, vBottom,  //
              hw, -hh, black, uExtent, vBottom,  //
              -hw, hh, black, 0.0f, vTop);
  QNGfxTriAdd(hw, -hh, black, uExtent, vBottom,  //
              hw, hh, black, uExtent, vTop,      //
              -hw, hh, black, 0.0f, vTop);
  return QNGfxMeshEnd();
}

// 33 points 11.25° apart; the last one (i = 32, 360°) lands back on the first and closes the
// circle.
QNGfxVertexList* AssetTable::MakeOutlineMesh(float radius) {
  const float step = QNDegToRad(11.25f);
  float a = 0.0f;
  QNGfxMeshStart();
  for (int i = 0; i < 33; ++i) {
    QNGfxVertexAdd(radius * QNCos(a), radius * QNSin(a), 0xFFFFFFFFu, 0.0f, 0.0f);
    a += step;
  }
  return QNGfxMeshEnd();
}

// Twelve 30° wedges of radius 0.5, each with the centre colour at the origin and the rim colour on
// its two outer vertices; texture coordinates are all zero.
QNGfxVertexList* AssetTable::MakeDiscMesh(uint32_t centreColour, uint32_t rimColour) {
  const float pi = 3.1415925f;
  QNGfxMeshStart();
  for (int k = 0; k < 12; ++k) {
    // Example: k = 0 spans a = 0 to b ≈ π/6, and k = 11 ends near 2π, back at the first rim
    // vertex.
    const float a = 2.0f * static_cast<float>(k) * pi / 12.0f;
    const float b = 2.0f * static_cast<float>(k + 1) * pi / 12.0f;
    QNGfxTriAdd(0.0f, 0.0f, centreColour, 0.0f, 0.0f,                         //
                0.5f * QNCos(a), 0.5f * QNSin(a), rimColour, 0.0f, 0.0f,  //
                0.5f * QNCos(b), 0.5f * QNSin(b), rimColour, 0.0f, 0.0f);
  }
  return QNGfxMeshEnd();
}
