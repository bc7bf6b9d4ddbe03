// Glyphs in the web build: a browser tab has no fontconfig and no installed
// faces, so every face the game asks for lands on Comic Neue (the face the
// desktop's aliases choose where "Buxton Sketch" is missing), whose files
// are packed with the resources; stb_truetype draws the glyphs.
#include "platform/QNPlatformFont.h"

#include <stdio.h>
#include <string.h>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace {

const char kFamily[] = "Comic Neue";

// The packed font files, by {bold, italic}.
const char* const kFiles[2][2] = {
    {"/Fonts/ComicNeue-Regular.otf", "/Fonts/ComicNeue-Italic.otf"},
    {"/Fonts/ComicNeue-Bold.otf", "/Fonts/ComicNeue-BoldItalic.otf"},
};

bool ReadFile(const char* path, std::vector<u8>* bytes) {
  FILE* f = fopen(path, "rb");
  if (!f) return false;
  fseek(f, 0, SEEK_END);
  const long size = ftell(f);
  fseek(f, 0, SEEK_SET);
  bytes->resize(size > 0 ? (size_t)size : 0);
  const bool ok = size > 0 && fread(bytes->data(), 1, bytes->size(), f) == bytes->size();
  fclose(f);
  return ok;
}

}  // namespace

std::string QNPlatformFontMatchFamily(const char* face, bool bold) {
  (void)face;
  (void)bold;
  return kFamily;
}

std::vector<std::string> QNPlatformFontFamilyOrder(const char* face) {
  std::vector<std::string> order;
  if (face && *face && strcmp(face, kFamily) != 0) order.push_back(face);
  order.push_back(kFamily);
  return order;
}

bool QNPlatformFontBuildAtlas(const char* face, s32 pixelHeight, bool bold, bool italic,
                              QNPlatformFontAtlas* atlas) {
  *atlas = QNPlatformFontAtlas();
  const char* file = kFiles[bold ? 1 : 0][italic ? 1 : 0];
  std::vector<u8> bytes;
  stbtt_fontinfo info;
  if (!ReadFile(file, &bytes) || !stbtt_InitFont(&info, bytes.data(), 0)) {
    fprintf(stderr, "Quorin Engine: cannot open the font \"%s\" for \"%s\"\n", file,
            face ? face : "");
    return false;
  }
  atlas->family = kFamily;
  atlas->file = file;
  // The em square is pixelHeight pixels tall, as FreeType's pixel size.
  const float scale = stbtt_ScaleForMappingEmToPixels(&info, (float)(pixelHeight > 0 ? pixelHeight : 1));

  std::vector<std::vector<u8>> bitmaps(QN_FONT_CHAR_COUNT);
  for (int k = 0; k < QN_FONT_CHAR_COUNT; ++k) {
    QNPlatformGlyph& g = atlas->glyphs[k];
    const int glyph = stbtt_FindGlyphIndex(&info, QN_FONT_FIRST_CHAR + k);
    // Characters the face lacks (DEL among them) draw nothing and take no room.
    if (glyph == 0 && k != 0) continue;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
    g.advance = (s32)((float)advance * scale + 0.5f);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) continue;
    g.width = x1 - x0;
    g.height = y1 - y0;
    g.left = x0;
    g.top = -y0;
    bitmaps[k].assign((size_t)g.width * g.height, 0);
    stbtt_MakeGlyphBitmap(&info, bitmaps[k].data(), g.width, g.height, g.width, scale, scale,
                          glyph);
  }
  QNPlatformFontPackAtlas(bitmaps, atlas);
  return true;
}

void QNPlatformFontPrepare() {}

void QNPlatformFontReportStandIn(const char*, const QNPlatformFontAtlas&) {}

void QNPlatformFontExit() {}
