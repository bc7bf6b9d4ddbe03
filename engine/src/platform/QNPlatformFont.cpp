// fontconfig finds the face, FreeType draws the glyphs.
#include "platform/QNPlatformFont.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <string.h>

namespace {

// The game's captions are drawn in "Buxton Sketch", a hand-drawn face most
// Linux machines do not have (fontconfig would fall back to a plain sans).
// Where it is missing, land on the hand-drawn faces that read best at the
// game's 15-30 px sizes, Comic Neue first. "accept" keeps the requested face
// itself in front, so an installed Buxton Sketch is still used.
const char kAliases[] =
    "<?xml version=\"1.0\"?>\n"
    "<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
    "<fontconfig>\n"
    "  <alias binding=\"same\">\n"
    "    <family>Buxton Sketch</family>\n"
    "    <accept>\n"
    "      <family>Comic Neue</family>\n"
    "      <family>Humor Sans</family>\n"
    "      <family>Cabin Sketch</family>\n"
    "    </accept>\n"
    "  </alias>\n"
    "</fontconfig>\n";

FcConfig* sConfig = nullptr;

FcConfig* Config() {
  if (!sConfig) {
    sConfig = FcInitLoadConfigAndFonts();
    if (sConfig &&
        !FcConfigParseAndLoadFromMemory(sConfig, (const FcChar8*)kAliases, FcTrue)) {
      fprintf(stderr, "Quorin Engine: the font aliases could not be loaded\n");
    }
  }
  return sConfig;
}

// The families that stand for the game's face (it, then its aliases above).
bool IsWantedFamily(const char* face, const std::string& family) {
  static const char* const kStandIns[] = {"Comic Neue", "Humor Sans", "Cabin Sketch"};
  if (face && family == face) return true;
  if (!face || strcmp(face, "Buxton Sketch") != 0) return false;
  for (const char* standIn : kStandIns) {
    if (family == standIn) return true;
  }
  return false;
}

// One line per face the machine lacks, naming the face used instead.
void ReportStandIn(const char* face, const std::string& family) {
  static std::vector<std::string> reported;
  const std::string wanted = face ? face : "";
  for (const std::string& r : reported) {
    if (r == wanted) return;
  }
  reported.push_back(wanted);
  fprintf(stderr,
          "Quorin Engine: the font \"%s\"%s is not installed; text is drawn in \"%s\"\n",
          wanted.c_str(),
          wanted == "Buxton Sketch" ? " (nor Comic Neue, Humor Sans or Cabin Sketch)" : "",
          family.c_str());
}

FcPattern* MatchPattern(const char* face, bool bold, bool italic) {
  FcConfig* config = Config();
  if (!config) return nullptr;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, (const FcChar8*)(face ? face : ""));
  // Where neither the face nor a stand-in is installed, a plain sans reads
  // best (rather than whatever face happens to come first).
  FcPatternAddString(pattern, FC_FAMILY, (const FcChar8*)"sans-serif");
  // A non-bold request asks for the regular weight: the game's face has no
  // lighter cut, and a light stand-in reads poorly at 15-16 px.
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  return match;
}

struct FreeType {
  FT_Library library = nullptr;
  FreeType() {
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
  ~FreeType() {
    if (library) FT_Done_FreeType(library);
  }
};

FT_Library Library() {
  static FreeType ft;
  return ft.library;
}

}  // namespace

std::string QNPlatformFontMatchFamily(const char* face, bool bold) {
  FcPattern* match = MatchPattern(face, bold, false);
  std::string family;
  FcChar8* value = nullptr;
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch)
    family = (const char*)value;
  if (match) FcPatternDestroy(match);
  return family;
}

std::vector<std::string> QNPlatformFontFamilyOrder(const char* face) {
  std::vector<std::string> order;
  FcConfig* config = Config();
  if (!config) return order;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, (const FcChar8*)face);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcChar8* value = nullptr;
  for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i)
    order.push_back((const char*)value);
  FcPatternDestroy(pattern);
  return order;
}

namespace {

// Opens the best face fontconfig offers for the request: its match first,
// then every other face it knows, best first, so a missing or unreadable
// file falls back to any face that opens. Null when none does.
FT_Face OpenFace(FT_Library library, const char* face, bool bold, bool italic,
                 QNPlatformFontAtlas* atlas, FcBool* embolden) {
  FcPattern* match = MatchPattern(face, bold, italic);
  FcConfig* config = Config();
  FcFontSet* others = nullptr;
  if (config) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, (const FcChar8*)(face ? face : ""));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    others = FcFontSort(config, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
  }
  std::vector<FcPattern*> candidates;
  if (match) candidates.push_back(match);
  for (int i = 0; others && i < others->nfont; ++i) candidates.push_back(others->fonts[i]);
  FT_Face ftFace = nullptr;
  for (FcPattern* candidate : candidates) {
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    int index = 0;
    *embolden = FcFalse;
    if (FcPatternGetString(candidate, FC_FILE, 0, &file) != FcResultMatch || !file) continue;
    FcPatternGetString(candidate, FC_FAMILY, 0, &family);
    FcPatternGetInteger(candidate, FC_INDEX, 0, &index);
    if (candidate == match) FcPatternGetBool(candidate, FC_EMBOLDEN, 0, embolden);
    if (FT_New_Face(library, (const char*)file, index, &ftFace) != 0) {
      ftFace = nullptr;
      continue;
    }
    atlas->file = (const char*)file;
    atlas->family = family ? (const char*)family : "";
    break;
  }
  if (match) FcPatternDestroy(match);
  if (others) FcFontSetDestroy(others);
  return ftFace;
}

}  // namespace

bool QNPlatformFontBuildAtlas(const char* face, s32 pixelHeight, bool bold, bool italic,
                              QNPlatformFontAtlas* atlas) {
  *atlas = QNPlatformFontAtlas();
  FT_Library library = Library();
  if (!library) return false;
  FcBool embolden = FcFalse;
  FT_Face ftFace = OpenFace(library, face, bold, italic, atlas, &embolden);
  if (!ftFace) return false;
  FT_Set_Pixel_Sizes(ftFace, 0, (FT_UInt)(pixelHeight > 0 ? pixelHeight : 1));

  // Render every glyph once, keeping its bitmap until the atlas size is known.
  std::vector<std::vector<u8>> bitmaps(QN_FONT_CHAR_COUNT);
  for (int k = 0; k < QN_FONT_CHAR_COUNT; ++k) {
    QNPlatformGlyph& g = atlas->glyphs[k];
    const FT_UInt glyphIndex = FT_Get_Char_Index(ftFace, (FT_ULong)(QN_FONT_FIRST_CHAR + k));
    // Characters the face lacks (DEL among them) draw nothing and take no room.
    if (glyphIndex == 0 && k != 0) continue;
    if (FT_Load_Glyph(ftFace, glyphIndex, FT_LOAD_DEFAULT) != 0) continue;
    if (embolden) FT_GlyphSlot_Embolden(ftFace->glyph);
    if (FT_Render_Glyph(ftFace->glyph, FT_RENDER_MODE_NORMAL) != 0) continue;
    const FT_Bitmap& bm = ftFace->glyph->bitmap;
    g.width = (s32)bm.width;
    g.height = (s32)bm.rows;
    g.left = ftFace->glyph->bitmap_left;
    g.top = ftFace->glyph->bitmap_top;
    g.advance = (s32)((ftFace->glyph->advance.x + 32) >> 6);
    bitmaps[k].resize((size_t)g.width * g.height);
    for (s32 row = 0; row < g.height; ++row)
      memcpy(bitmaps[k].data() + (size_t)row * g.width, bm.buffer + (ptrdiff_t)row * bm.pitch,
             (size_t)g.width);
  }
  FT_Done_Face(ftFace);

  QNPlatformFontPackAtlas(bitmaps, atlas);
  return true;
}

void QNPlatformFontPrepare() { Library(); }

void QNPlatformFontReportStandIn(const char* face, const QNPlatformFontAtlas& atlas) {
  if (!atlas.family.empty() && !IsWantedFamily(face, atlas.family)) ReportStandIn(face, atlas.family);
}

void QNPlatformFontExit() {
  if (sConfig) FcConfigDestroy(sConfig);
  sConfig = nullptr;
}
