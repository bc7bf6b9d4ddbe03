// The game's five fonts, all from the face "Buxton Sketch"; screens pick one
// by its slot when they print. Made once at start-up (gFonts).
#ifndef VEXMIRE_FONT_SET_H
#define VEXMIRE_FONT_SET_H

#include <cstdint>

// The slots, named by look (height in pixels).
inline constexpr int kFontThin16 = 0;
inline constexpr int kFontBold20 = 1;
inline constexpr int kFontBold25 = 2;
inline constexpr int kFontBold15 = 3;
inline constexpr int kFontBold30 = 4;
inline constexpr int kFontCount = 5;

struct FontSet {
  // Creates the five fonts (needs the renderer).
  FontSet();
  // Names the five fonts ahead (QNGfxCreateFontsAhead): the constructor
  // then returns at once and each font's glyphs are rasterised on a worker
  // once the background work starts (the second frame), or by its first
  // print.
  static void CreateAhead();
  // Font id of a slot; any other index ends the process with the standard
  // out-of-range report.
  uint32_t operator[](int slot) const;

  uint32_t fonts[kFontCount];
};

extern FontSet* gFonts;

#endif
