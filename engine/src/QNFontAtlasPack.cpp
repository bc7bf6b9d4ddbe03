// Packing of rasterised glyphs into one coverage atlas, shared by every
// platform's glyph back end (each draws the glyphs its own way).
#include <string.h>

#include "platform/QNPlatformFont.h"

void QNPlatformFontPackAtlas(const std::vector<std::vector<u8>>& bitmaps,
                             QNPlatformFontAtlas* atlas) {
  // Shelf packing with a one-pixel gutter so filtering never bleeds. The
  // atlas is widened for glyphs too wide for one shelf (very large heights):
  // a glyph wider than its row would run into the next row and past the end.
  s32 atlasWidth = 512;
  for (const QNPlatformGlyph& g : atlas->glyphs)
    if (g.width + 2 > atlasWidth) atlasWidth = g.width + 2;
  s32 x = 1, y = 1, shelf = 0;
  for (QNPlatformGlyph& g : atlas->glyphs) {
    if (g.width == 0 || g.height == 0) continue;
    if (x + g.width + 1 > atlasWidth) {
      x = 1;
      y += shelf + 1;
      shelf = 0;
    }
    g.atlasX = x;
    g.atlasY = y;
    x += g.width + 1;
    if (g.height > shelf) shelf = g.height;
  }
  atlas->width = atlasWidth;
  atlas->height = y + shelf + 1;
  atlas->coverage.assign((size_t)atlas->width * atlas->height, 0);
  for (int k = 0; k < QN_FONT_CHAR_COUNT; ++k) {
    const QNPlatformGlyph& g = atlas->glyphs[k];
    for (s32 row = 0; row < g.height; ++row)
      memcpy(atlas->coverage.data() + (size_t)(g.atlasY + row) * atlas->width + g.atlasX,
             bitmaps[k].data() + (size_t)row * g.width, (size_t)g.width);
  }
}
