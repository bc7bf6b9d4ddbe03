// The game's five fonts, all from the face "Buxton Sketch"; screens pick one
// by index when they print. Made once at start-up (gFonts).
#ifndef VEXMIRE_FONT_SET_H
#define VEXMIRE_FONT_SET_H

#include <cstdint>

struct FontSet {
  // Creates the five fonts (needs the renderer).
  FontSet();
  // Rasterises the five fonts' glyphs on a worker while the window opens
  // (QNGfxCreateFontsAhead); the constructor then takes them.
  static void CreateAhead();
  // Font id of index 0 .. 4; any other index ends the process with the
  // standard out-of-range report.
  uint32_t operator[](int index) const;

  // 16 thin, 20 bold, 25 bold, 15 bold, 30 bold (pixels).
  uint32_t fonts[5];
};

extern FontSet* gFonts;

#endif
