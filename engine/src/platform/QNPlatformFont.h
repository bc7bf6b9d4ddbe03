// Glyph rasterisation: faces found through fontconfig, glyphs drawn by
// FreeType into one coverage atlas per font.
#ifndef QN_PLATFORM_FONT_H
#define QN_PLATFORM_FONT_H

#include <string>
#include <vector>

#include "QNTypes.h"

// Character codes 32..127 have a glyph each.
#define QN_FONT_FIRST_CHAR 32
#define QN_FONT_CHAR_COUNT 96

struct QNPlatformGlyph {
  s32 atlasX, atlasY;  // top-left corner in the atlas
  s32 width, height;   // bitmap size in pixels (0 for blanks)
  s32 left;            // pen origin to the bitmap's left edge
  s32 top;             // baseline to the bitmap's top row (up positive)
  s32 advance;         // whole pixels to the next glyph's origin
};

struct QNPlatformFontAtlas {
  s32 width = 0, height = 0;
  std::vector<u8> coverage;  // width * height bytes, top row first
  QNPlatformGlyph glyphs[QN_FONT_CHAR_COUNT] = {};
  std::string family;  // the face fontconfig chose
  std::string file;
};

// Rasterises glyphs 32..127 of the best installed match for face at an em
// height of pixelHeight. false (with an empty atlas) when no face could be
// opened at all. Prints nothing about the face chosen (see below), so it may
// run on a worker thread while no other thread uses these functions.
bool QNPlatformFontBuildAtlas(const char* face, s32 pixelHeight, bool bold, bool italic,
                              QNPlatformFontAtlas* atlas);

// Sets up the rasteriser's library on this thread (it is torn down when the
// program exits, after whatever the caller then registers with atexit).
void QNPlatformFontPrepare();

// One line on standard error, once per face, when the atlas was drawn in
// a face that does not stand for the one asked for.
void QNPlatformFontReportStandIn(const char* face, const QNPlatformFontAtlas& atlas);

// Lays glyph bitmaps (one per character, width x height bytes each, sizes
// already in atlas->glyphs) into atlas->coverage and sets each glyph's
// place; shared by every back end.
void QNPlatformFontPackAtlas(const std::vector<std::vector<u8>>& bitmaps,
                             QNPlatformFontAtlas* atlas);

// The family fontconfig picks for face (with the engine's aliases loaded).
std::string QNPlatformFontMatchFamily(const char* face, bool bold);

// The families fontconfig tries for face, most wanted first.
std::vector<std::string> QNPlatformFontFamilyOrder(const char* face);

// Releases the font configuration (the next look-up loads it again).
void QNPlatformFontExit();

#endif
