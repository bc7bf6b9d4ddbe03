// Fonts, text, colour interpolation and the immediate primitives.
//
// Glyphs 32..127 of each font are rasterised once into a coverage atlas and
// drawn as textured quads in world units by a small program of the text
// module's own, which colours them exactly as the colour program colours a
// surface under a full blend colour: (red, green, blue) times the tint, alpha
// scaled by the transparency and the tint's alpha.
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "QNGraphicsInternal.h"
#include "QNLetterbox.h"
#include "QNMath.h"
#include "QNSystem.h"
#include "platform/QNPlatformFont.h"

namespace {

constexpr size_t kMaxPrintChars = 255;

struct Font {
  GLuint texture = 0;
  s32 atlasWidth = 0, atlasHeight = 0;
  QNPlatformGlyph glyphs[QN_FONT_CHAR_COUNT] = {};
  // What the font was asked for, so it can be rasterised again when the
  // picture is shown at another scale; and the scale of the atlas held.
  std::string face;
  s32 height = 0;
  bool bold = false, italic = false;
  f32 rasterScale = 1.0f;
  // Asked for ahead and not printed yet: no atlas so far.
  bool pending = false;
};

std::vector<Font*> sFonts;  // font id n lives at n - 1

const char kTextVertexSource[] =
    "uniform mat4 uPMatrix;"
    "uniform mat4 uVMatrix;"
    "attribute vec4 aPosition;"
    "attribute vec2 aTextureCoordinate;"
    "varying vec2 vTextureCoordinate;"
    "void main()"
    "{"
    "  vTextureCoordinate = aTextureCoordinate;"
    "  gl_Position = uPMatrix * uVMatrix * aPosition;"
    "}";

// Without blending a partly covered pixel would be painted solid: uCut then
// keeps only the pixels a glyph mostly covers.
const char kTextFragmentSource[] =
    "uniform sampler2D uTexture;"
    "uniform vec3 uTextColor;"
    "uniform vec4 uTintColor;"
    "uniform float uTransparencyValue;"
    "uniform float uCut;"
    "varying vec2 vTextureCoordinate;"
    "void main()"
    "{"
    "  float coverage = texture2D(uTexture, vTextureCoordinate).a;"
    "  if (coverage <= uCut) discard;"
    "  gl_FragColor = vec4(uTextColor * uTintColor.rgb,"
    "                      coverage * uTransparencyValue * uTintColor.a);"
    "}";

struct TextProgram {
  GLuint program = 0;
  GLint pMatrix, vMatrix, position, texCoord, texture, color, tint, transparency, cut;
};
TextProgram sText;

GLuint CompileShader(GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[512] = "";
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    fprintf(stderr, "Quorin Engine: text shader does not compile: %s\n", log);
  }
  return shader;
}

bool TextProgramReady() {
  if (sText.program) return true;
  sText.program = glCreateProgram();
  if (!QNGfxProgramFromCache(sText.program, kTextVertexSource, kTextFragmentSource)) {
    const GLuint vs = CompileShader(GL_VERTEX_SHADER, kTextVertexSource);
    const GLuint fs = CompileShader(GL_FRAGMENT_SHADER, kTextFragmentSource);
    glAttachShader(sText.program, vs);
    glAttachShader(sText.program, fs);
    glLinkProgram(sText.program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    QNGfxProgramToCache(sText.program, kTextVertexSource, kTextFragmentSource);
  }
  GLint linked = GL_FALSE;
  glGetProgramiv(sText.program, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    fprintf(stderr, "Quorin Engine: the text program does not link; text is not drawn\n");
    glDeleteProgram(sText.program);
    sText.program = 0;
    return false;
  }
  const GLuint p = sText.program;
  sText.pMatrix = glGetUniformLocation(p, "uPMatrix");
  sText.vMatrix = glGetUniformLocation(p, "uVMatrix");
  sText.texture = glGetUniformLocation(p, "uTexture");
  sText.color = glGetUniformLocation(p, "uTextColor");
  sText.tint = glGetUniformLocation(p, "uTintColor");
  sText.transparency = glGetUniformLocation(p, "uTransparencyValue");
  sText.cut = glGetUniformLocation(p, "uCut");
  sText.position = glGetAttribLocation(p, "aPosition");
  sText.texCoord = glGetAttribLocation(p, "aTextureCoordinate");
  return true;
}

// Atlases rasterised ahead (QNGfxCreateFontsAhead) at the scale of a
// window shown at its own size. Their worker starts with the frames' other
// background work (QNGfxFontsAheadStart), so no glyph holds the first frame
// up; a font printed before the worker reached it is rasterised by that
// print. A browser page, which has no threads, rasterises them all when
// asked, while its context is still to come. The rasteriser takes one atlas
// at a time. Lives for the whole program, as the image decoders do: an
// exit() during start-up must not meet a joinable thread.
struct FontsAhead {
  enum State { PENDING, RUNNING, DONE };
  struct Entry {
    std::string face;
    s32 height;
    bool bold, italic;
    State state;
    bool taken, built;
    QNPlatformFontAtlas atlas;
  };
  // Not resized while the worker runs.
  std::vector<Entry> entries;
  std::mutex mutex;
  std::condition_variable done;
  std::mutex rasteriser;
  std::thread worker;
  bool stopping = false;

  bool BuildAlone(const char* face, s32 pixels, bool bold, bool italic,
                  QNPlatformFontAtlas* atlas) {
    std::lock_guard<std::mutex> one(rasteriser);
    return QNPlatformFontBuildAtlas(face, pixels, bold, italic, atlas);
  }
  // Builds a pending entry on this thread; the caller holds `lock`.
  void BuildHere(Entry& e, std::unique_lock<std::mutex>& lock) {
    e.state = RUNNING;
    lock.unlock();
    e.built = BuildAlone(e.face.c_str(), e.height, e.bold, e.italic, &e.atlas);
    lock.lock();
    e.state = DONE;
    done.notify_all();
  }
  void Work() {
    std::unique_lock<std::mutex> lock(mutex);
    for (Entry& e : entries) {
      if (stopping) return;
      if (e.state == PENDING) BuildHere(e, lock);
    }
  }
  void Start() {
#ifndef __EMSCRIPTEN__
    if (worker.joinable() || stopping || entries.empty()) return;
    worker = std::thread([this] { Work(); });
#endif
  }
  // Lets the worker finish the atlas in hand and waits for it: afterwards
  // the font functions are the caller's.
  void Finish() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stopping = true;
    }
    if (worker.joinable()) worker.join();
  }
  Entry* Find(const Font& font, s32 pixels) {
    for (Entry& e : entries) {
      if (!e.taken && e.face == font.face && e.height == pixels && e.bold == font.bold &&
          e.italic == font.italic)
        return &e;
    }
    return nullptr;
  }
  bool Has(const Font& font, s32 pixels) {
    std::lock_guard<std::mutex> lock(mutex);
    return Find(font, pixels) != nullptr;
  }
  // The atlas built for exactly this request, if there is one left.
  bool Take(const Font& font, s32 pixels, QNPlatformFontAtlas* atlas, bool* built) {
    std::unique_lock<std::mutex> lock(mutex);
    Entry* e = Find(font, pixels);
    if (!e) return false;
    if (e->state == PENDING) BuildHere(*e, lock);
    done.wait(lock, [e] { return e->state == DONE; });
    e->taken = true;
    *atlas = std::move(e->atlas);
    *built = e->built;
    return true;
  }
};

FontsAhead& Ahead() {
  static FontsAhead* ahead = new FontsAhead();
  return *ahead;
}

Font* FindFont(u32 id) {
  if (id == 0 || id > sFonts.size()) return nullptr;
  return sFonts[id - 1];
}

// The tint and transparency the current program would apply.
void CurrentTintAndTransparency(f32 tint[4], f32* transparency) {
  tint[0] = tint[1] = tint[2] = tint[3] = 1.0f;
  *transparency = 1.0f;
  const u32 current = gShader.GetCurrent();
  if (!current) return;
  const GLuint program = gShader.programs[current];
  const GLint tintLoc = gShader.Location(QN_LOC_TINT_COLOR);
  const GLint transparencyLoc = gShader.Location(QN_LOC_TRANSPARENCY);
  if (tintLoc >= 0) glGetUniformfv(program, tintLoc, tint);
  if (transparencyLoc >= 0) glGetUniformfv(program, transparencyLoc, transparency);
}

// Rasterises the font's glyphs at its height times scale into its atlas
// texture; false (the font keeps what it had) when the face gives none.
s32 AtlasPixels(const Font& font, f32 scale) {
  const s32 rounded = (s32)lroundf((f32)font.height * scale);
  return rounded > 0 ? rounded : 1;
}

bool RasteriseFont(Font* font, f32 scale) {
  const s32 pixels = AtlasPixels(*font, scale);
  QNPlatformFontAtlas atlas;
  bool built = false;
  if (!Ahead().Take(*font, pixels, &atlas, &built))
    built = Ahead().BuildAlone(font->face.c_str(), pixels, font->bold, font->italic, &atlas);
  if (!built) return false;
  QNPlatformFontReportStandIn(font->face.c_str(), atlas);
  font->atlasWidth = atlas.width;
  font->atlasHeight = atlas.height;
  memcpy(font->glyphs, atlas.glyphs, sizeof(font->glyphs));
  font->rasterScale = scale;
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  if (!font->texture) glGenTextures(1, &font->texture);
  glBindTexture(GL_TEXTURE_2D, font->texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, atlas.width, atlas.height, 0, GL_ALPHA,
               GL_UNSIGNED_BYTE, atlas.coverage.data());
  glBindTexture(GL_TEXTURE_2D, (GLuint)bound);
  return true;
}

// Text is drawn from glyphs rasterised for the size it is shown at: a
// picture scaled up or down gets its atlas made again at that scale.
// Without any face every caption, number and message would be blank.
[[noreturn]] void NoFaceAtAll(const std::string& face) {
  QN_FATAL_ERROR("no font to draw text with: \"%s\" and every stand-in for it are missing "
                 "(fontconfig offers no face that opens; Debian's fonts-comic-neue has one)\n",
                 face.c_str());
}

void FollowPictureScale(Font* font) {
  const f32 scale = gQNLetterbox.scale;
  if (font->pending) {
    font->pending = false;
    if (!RasteriseFont(font, scale)) NoFaceAtAll(font->face);
    return;
  }
  if (fabsf(font->rasterScale - scale) < 0.005f) return;
  if (!RasteriseFont(font, scale)) font->rasterScale = scale;  // do not retry every print
}

// The view coordinate v moved to the nearest edge of a drawable pixel of
// the scaled picture (the picture's edges lie on whole pixels), so glyph
// pixels meet screen pixels one to one.
f32 OnDrawablePixel(f32 v, f32 camera, s32 extent) {
  const f32 s = gQNLetterbox.scale;
  if (s == 1.0f) return v;  // unscaled text keeps its placement exactly
  const f32 fromEdge = v - camera + (f32)extent * 0.5f;
  return roundf(fromEdge * s) / s + camera - (f32)extent * 0.5f;
}

void DrawGlyphs(const Font& font, const char* text, s32 x, s32 y, f32 red, f32 green,
                f32 blue) {
  // Printing allocates nothing: the quads go into fixed arrays.
  static f32 positions[kMaxPrintChars * 6 * 3];
  static f32 texCoords[kMaxPrintChars * 6 * 2];
  size_t vertices = 0;
  const f32 invW = 1.0f / (f32)font.atlasWidth;
  const f32 invH = 1.0f / (f32)font.atlasHeight;
  // Atlas pixels to view units; the pen keeps whole atlas pixels so glyphs
  // land on whole drawable pixels.
  const f32 unit = 1.0f / font.rasterScale;
  const f32 originX = OnDrawablePixel((f32)x, gGfxCamPosX, gGfxWindowWidth);
  const f32 originY = OnDrawablePixel((f32)y, gGfxCamPosY, gGfxWindowHeight);
  s32 pen = 0;
  for (size_t i = 0; i < kMaxPrintChars && text[i]; ++i) {
    const u8 code = (u8)text[i];
    if (code < QN_FONT_FIRST_CHAR || code >= QN_FONT_FIRST_CHAR + QN_FONT_CHAR_COUNT) continue;
    const QNPlatformGlyph& g = font.glyphs[code - QN_FONT_FIRST_CHAR];
    if (g.width > 0 && g.height > 0) {
      const f32 x0 = originX + (f32)(pen + g.left) * unit, x1 = x0 + (f32)g.width * unit;
      const f32 y1 = originY + (f32)g.top * unit, y0 = y1 - (f32)g.height * unit;
      const f32 u0 = (f32)g.atlasX * invW, u1 = (f32)(g.atlasX + g.width) * invW;
      const f32 v0 = (f32)g.atlasY * invH, v1 = (f32)(g.atlasY + g.height) * invH;
      const f32 quad[6][4] = {{x0, y1, u0, v0}, {x0, y0, u0, v1}, {x1, y0, u1, v1},
                              {x0, y1, u0, v0}, {x1, y0, u1, v1}, {x1, y1, u1, v0}};
      for (const auto& q : quad) {
        positions[vertices * 3 + 0] = q[0];
        positions[vertices * 3 + 1] = q[1];
        positions[vertices * 3 + 2] = 0.0f;
        texCoords[vertices * 2 + 0] = q[2];
        texCoords[vertices * 2 + 1] = q[3];
        ++vertices;
      }
    }
    pen += g.advance;
  }
  if (vertices == 0 || !TextProgramReady()) return;

  f32 tint[4], transparency;
  CurrentTintAndTransparency(tint, &transparency);
  GLint boundTexture = 0, activeUnit = GL_TEXTURE0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
  glActiveTexture(GL_TEXTURE0);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);

  glUseProgram(sText.program);
  f32 m[16];
  QNGfxBuildProjection(m);
  glUniformMatrix4fv(sText.pMatrix, 1, GL_FALSE, m);
  QNGfxBuildView(gFullScreenScaleX, gFullScreenScaleY, m);
  glUniformMatrix4fv(sText.vMatrix, 1, GL_FALSE, m);
  glUniform3f(sText.color, red, green, blue);
  glUniform4fv(sText.tint, 1, tint);
  glUniform1f(sText.transparency, transparency);
  glUniform1f(sText.cut, glIsEnabled(GL_BLEND) ? 0.0f : 0.5f);
  glUniform1i(sText.texture, 0);
  glBindTexture(GL_TEXTURE_2D, font.texture);

  QNGfxMeshForgetArrays();
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glEnableVertexAttribArray(sText.position);
  glVertexAttribPointer(sText.position, 3, GL_FLOAT, GL_FALSE, 0, positions);
  glEnableVertexAttribArray(sText.texCoord);
  glVertexAttribPointer(sText.texCoord, 2, GL_FLOAT, GL_FALSE, 0, texCoords);
  glDrawArrays(GL_TRIANGLES, 0, (GLsizei)vertices);
  glDisableVertexAttribArray(sText.texCoord);
  glDisableVertexAttribArray(sText.position);

  // Leave the program and the texture binding as they were.
  const u32 current = gShader.GetCurrent();
  glUseProgram(current ? gShader.programs[current] : 0);
  glBindTexture(GL_TEXTURE_2D, (GLuint)boundTexture);
  glActiveTexture((GLenum)activeUnit);
}

void Stage(u32 index, f32 x, f32 y, f32 z, u32 colour) {
  QNGfxStagingVertex& v = gGfxStaging[index];
  v.x = x;
  v.y = y;
  v.z = z;
  v.colour = colour;
  v.u = 0.0f;
  v.v = 0.0f;
}

}  // namespace

void QNGfxFontsAheadStart(void) { Ahead().Start(); }

void QNGfxFontsExit(void) {
  Ahead().Finish();
  Ahead().entries.clear();
  for (Font* font : sFonts) {
    if (!font) continue;
    glDeleteTextures(1, &font->texture);
    delete font;
  }
  sFonts.clear();
  if (sText.program) glDeleteProgram(sText.program);
  sText = TextProgram();
}

QN_C_BEGIN

void QNGfxCreateFontsAhead(const QNGfxFontSpec* specs, s32 count) {
  FontsAhead& ahead = Ahead();
  if (ahead.worker.joinable() || !specs || count <= 0) return;
  ahead.entries.clear();
  ahead.stopping = false;
  for (s32 i = 0; i < count; ++i) {
    FontsAhead::Entry e;
    e.face = specs[i].face ? specs[i].face : "";
    e.height = specs[i].height > 0 ? specs[i].height : 1;
    e.bold = specs[i].bold != 0;
    e.italic = specs[i].italic != 0;
    e.state = FontsAhead::PENDING;
    e.taken = e.built = false;
    ahead.entries.push_back(std::move(e));
  }
#ifdef __EMSCRIPTEN__
  // A page waits a second or two for the browser's GPU process before its
  // context comes: the glyphs are drawn in that wait.
  ahead.Work();
#else
  // A program ending mid-run (a halt on a broken file) first waits for the
  // worker, then lets go of the font configuration, as the normal
  // shut-down does, and of the rasteriser.
  QNPlatformFontPrepare();
  static const bool waitsAtExit = std::atexit([] {
    Ahead().Finish();
    QNPlatformFontExit();
  }) == 0;
  (void)waitsAtExit;
#endif
}

u32 QNGfxCreateFont(const char* face, s32 height, u8 bold, u8 italic) {
  Font* font = new Font();
  font->face = face ? face : "";
  font->height = height;
  font->bold = bold != 0;
  font->italic = italic != 0;
  // One asked for ahead waits for its first print.
  if (Ahead().Has(*font, AtlasPixels(*font, gQNLetterbox.scale))) {
    font->pending = true;
  } else if (!RasteriseFont(font, gQNLetterbox.scale)) {
    const std::string name = font->face;
    delete font;
    NoFaceAtAll(name);
  }
  sFonts.push_back(font);
  return (u32)sFonts.size();
}

void QNGfxDestroyFont(u32 id) {
  Font* font = FindFont(id);
  if (!font) return;
  glDeleteTextures(1, &font->texture);
  delete font;
  sFonts[id - 1] = nullptr;
}

void QNGfxPrint(u32 id, const char* text, s32 x, s32 y, f32 red, f32 green, f32 blue) {
  if (!text) return;

  // Origins whose glyphs cannot reach the window are skipped. Glyphs grow
  // right and up from the origin, so the band reaches one window width to
  // the left and one window height below.
  const s32 w = gGfxWindowWidth, h = gGfxWindowHeight;
  const s32 left = (s32)((f32)(-(w / 2)) + gGfxCamPosX + 1.0f);
  const s32 right = (s32)((f32)(w / 2) + gGfxCamPosX - 1.0f);
  const s32 bottom = (s32)((f32)(-(h / 2)) + gGfxCamPosY + 1.0f);
  const s32 top = (s32)((f32)(h / 2) + gGfxCamPosY - 1.0f);
  if (x < left - w || x > right || y < bottom - h || y > top) return;

  QNGfxSetPosition(0.0f, 0.0f);
  QNGfxSetBlendColor(red, green, blue, 1.0f);

  Font* font = FindFont(id);
  if (font) FollowPictureScale(font);
  if (font && font->texture) {
    DrawGlyphs(*font, text, x, y, red, green, blue);
  }

  QNGfxSetBlendColor(0.0f, 0.0f, 0.0f, 0.0f);
  QNGfxApplyViewport();
  // Printing re-uploads the ordinary view, so a camera move made since the
  // last program switch takes effect here too.
  const GLint view = gShader.Location(QN_LOC_V_MATRIX);
  if (view >= 0) {
    f32 m[16];
    QNGfxBuildView(gFullScreenScaleX, gFullScreenScaleY, m);
    glUniformMatrix4fv(view, 1, GL_FALSE, m);
  }
}

u32 QNGfxColInterp(u32 colorA, u32 colorB, f32 t) {
  t = QNClamp(t, 0.0f, 1.0f);
  u32 result = 0;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const f32 a = (f32)((colorA >> shift) & 0xFF);
    const f32 b = (f32)((colorB >> shift) & 0xFF);
    s32 c = (s32)(a + (b - a) * t);
    if (c < 0) c = 0;
    if (c > 255) c = 255;
    result |= (u32)c << shift;
  }
  return result;
}

void QNGfxLine(f32 x0, f32 y0, f32 z0, f32 r0, f32 g0, f32 b0, f32 a0,
               f32 x1, f32 y1, f32 z1, f32 r1, f32 g1, f32 b1, f32 a1) {
  if (gShader.GetCurrent() != QN_GFX_RM_COLOR) return;
  const f32 positions[6] = {x0, y0, z0, x1, y1, z1};
  const f32 colours[8] = {r0, g0, b0, a0, r1, g1, b1, a1};
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  const GLint position = gShader.Location(QN_LOC_A_POSITION);
  const GLint colour = gShader.Location(QN_LOC_A_COLOR);
  if (position < 0 || colour < 0) return;
  QNGfxMeshForgetArrays();
  glEnableVertexAttribArray(position);
  glVertexAttribPointer(position, 3, GL_FLOAT, GL_FALSE, 0, positions);
  glEnableVertexAttribArray(colour);
  glVertexAttribPointer(colour, 4, GL_FLOAT, GL_FALSE, 0, colours);
  glDrawArrays(GL_LINES, 0, 2);
  glDisableVertexAttribArray(colour);
  glDisableVertexAttribArray(position);
}

void QNGfxAxis(f32 length) {
  QNGfxSphere(0.0f, 0.0f, 0.0f, 0.1f * length, 0xFF808080u, 0xFFFFFFFFu, 8);
  const f32 l = 0.8f * length;
  QNGfxLine(0, 0, 0, 1, 0, 0, 1, l, 0, 0, 1, 0, 0, 1);
  QNGfxLine(0, 0, 0, 0, 1, 0, 1, 0, l, 0, 0, 1, 0, 1);
  QNGfxLine(0, 0, 0, 0, 0, 1, 1, 0, 0, l, 0, 0, 1, 1);
  QNGfxCone();
  QNGfxCone();
  QNGfxCone();
}

void QNGfxPoint(f32 x, f32 y, f32 z, u32 colour) { Stage(0, x, y, z, colour); }

void QNGfxTri(f32 x0, f32 y0, f32 z0, u32 c0, f32 x1, f32 y1, f32 z1, u32 c1,
              f32 x2, f32 y2, f32 z2, u32 c2) {
  Stage(0, x0, y0, z0, c0);
  Stage(1, x1, y1, z1, c1);
  Stage(2, x2, y2, z2, c2);
}

void QNGfxQuad(f32 x0, f32 y0, f32 z0, u32 c0, f32 x1, f32 y1, f32 z1, u32 c1,
               f32 x2, f32 y2, f32 z2, u32 c2, f32 x3, f32 y3, f32 z3, u32 c3) {
  Stage(0, x0, y0, z0, c0);
  Stage(1, x1, y1, z1, c1);
  Stage(2, x2, y2, z2, c2);
  Stage(3, x3, y3, z3, c3);
}

void QNGfxBox(f32 x, f32 y, f32 z, f32 sizeX, f32 sizeY, f32 sizeZ, u32 colour0, u32 colour1) {
  const f32 hx = 0.5f * sizeX, hy = 0.5f * sizeY, hz = 0.5f * sizeZ;
  for (u32 i = 0; i < 8; ++i) {
    // Bottom face (z - hz) in the first colour, top face in the second.
    Stage(i, x + ((i & 1) ? hx : -hx), y + ((i & 2) ? hy : -hy), z + ((i & 4) ? hz : -hz),
          (i & 4) ? colour1 : colour0);
  }
}

void QNGfxSphere(f32 x, f32 y, f32 z, f32 radius, u32 colour0, u32 colour1, u32 segments) {
  if (segments < 4) segments = 4;
  if (segments > 32) segments = 32;
  // segments + 1 rings from pole to pole, segments points around each.
  const f32 pi = 3.14159265f;
  u32 index = 0;
  for (u32 ring = 0; ring <= segments; ++ring) {
    const f32 t = (f32)ring / (f32)segments;
    const f32 polar = t * pi;
    const u32 colour = QNGfxColInterp(colour0, colour1, t);
    for (u32 s = 0; s < segments; ++s) {
      const f32 around = 2.0f * pi * (f32)s / (f32)segments;
      Stage(index++, x + radius * sinf(polar) * cosf(around), y + radius * sinf(polar) * sinf(around),
            z + radius * cosf(polar), colour);
    }
  }
}

void QNGfxCone(void) {}

QN_C_END
