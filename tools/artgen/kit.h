// Drawing kit shared by every image of artgen: colours, outlines that never
// drop below one device pixel, one-shade fills, the character rig, button
// state styling and pango text boxes in the game's own face.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace art {

// ---------------------------------------------------------------- colours
struct Color {
    double r = 0, g = 0, b = 0, a = 1;
};
Color hex(uint32_t rgb, double a = 1.0);
Color mix(Color a, Color b, double t);
Color darker(Color c, double f = 0.72);
Color lighter(Color c, double f = 0.35);  // mixes toward white by f
Color grey(Color c);                      // desaturated, for locked states
Color withAlpha(Color c, double a);
void setColor(cairo_t* cr, Color c);

extern const Color kInk;    // the outline colour of everything
extern const Color kWhite;
extern const Color kPaper;  // warm card background

// ---------------------------------------------------------------- paths
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void star(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points,
          double rotation = -1.5707963);

// ---------------------------------------------------------------- inking
// Device pixels per user unit (uniform scales only).
double deviceScale(cairo_t* cr);
// A stroke width in user units that is at least `minDevice` device pixels.
double inkWidth(cairo_t* cr, double userWidth, double minDevice = 1.0);
// Sprites drawn at twice the size they are shown at need outlines of two
// device pixels so one survives the engine's nearest-filtered halving.
// The floor applies to the current thread while the guard lives.
struct MinInk {
    explicit MinInk(double devicePixels);
    ~MinInk();
    double saved;
};
// Strokes the current path (preserving it when asked) with a clamped width.
void stroke(cairo_t* cr, double userWidth, Color c = kInk, bool preserve = false);
// The standard cartoon fill: flat colour, a shade toward the bottom-right,
// a dark outline. The path is consumed.
void inked(cairo_t* cr, Color fill, double lineWidth);
// Flat fill + outline without shading (small details).
void flat(cairo_t* cr, Color fill, double lineWidth);
// Soft drop shadow ellipse under a standing figure.
void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.28);

// ---------------------------------------------------------------- text
struct TextStyle {
    double size = 16;          // pixel size of the face
    bool bold = true;
    Color color = kInk;
    Color outline = {0, 0, 0, 0};  // alpha 0: no outline
    double outlineWidth = 0;
    int align = 0;            // -1 left, 0 centre, 1 right
    bool wrap = true;         // wrap inside the box width
    double lineSpacing = 0;   // extra pixels between lines (may be negative)
};
// Lays out `text` (pango markup allowed) in the box, shrinking the size until
// it fits, and centres it vertically. Returns the size actually used.
double textBox(cairo_t* cr, const std::string& markup, double x, double y, double w, double h,
               const TextStyle& style);
// Single line anchored at (x, baselineY) with the given alignment.
void textLine(cairo_t* cr, const std::string& markup, double x, double baselineY,
              const TextStyle& style);
// Family pango really resolves for the game's face (checked at start-up).
std::string resolvedFamily();
extern const char* kFace;
// Texts drawn so far that needed glyphs from another face (artgen fails then).
int faceErrors();

// ---------------------------------------------------------------- buttons
enum State { ST_IDLE = 0, ST_HOVER = 1, ST_PRESSED = 2, ST_LOCKED = 3, ST_BOUGHT = 4, ST_SPARE = 5 };
// Draws a button body filling (x, y, w, h) for the state and leaves the
// context translated by the press offset so the face drawn next moves with it.
// Caller wraps it in save/restore.
void buttonBody(cairo_t* cr, double x, double y, double w, double h, State st, Color base,
                double radius = -1);
// Overlay drawn after the face: grey veil + padlock for locked, tick for bought.
void buttonOverlay(cairo_t* cr, double x, double y, double w, double h, State st, double radius = -1);
Color stateColor(Color base, State st);
void padlock(cairo_t* cr, double cx, double cy, double size);
void tick(cairo_t* cr, double cx, double cy, double size);
void cross(cairo_t* cr, double cx, double cy, double size, Color c);
void starIcon(cairo_t* cr, double cx, double cy, double r, bool filled);
void coinIcon(cairo_t* cr, double cx, double cy, double r);
void flagIcon(cairo_t* cr, double x, double y, double h, Color cloth);

// A framed card / panel (wood-and-paper look shared by the UI).
void panel(cairo_t* cr, double x, double y, double w, double h, Color fill, double radius = 14,
           double border = 3);

// ---------------------------------------------------------------- sheets
struct Canvas {
    cairo_t* cr = nullptr;
    int cols = 1, rows = 1, cw = 0, ch = 0;
    std::string name;
};
// Runs fn once per cell with the context translated to the cell's top-left
// and clipped to the cell less a 1 px transparent margin.
void eachCell(Canvas& cv, const std::function<void(int col, int row)>& fn);
void inCell(Canvas& cv, int col, int row, const std::function<void()>& fn, int margin = 1);

// ---------------------------------------------------------------- rig
// A cartoon figure drawn in a 100 x 100 unit box (feet at y 92, facing
// +x); the caller scales and mirrors it into the cell.
struct Look {
    bool granny = true;
    Color skin = hex(0xf2c9a0);
    Color hair = hex(0xdedede);
    Color top = hex(0x8e5bb5);
    Color bottom = hex(0x6a3f8f);
    Color shoes = hex(0x4a3426);
    Color accent = hex(0xffffff);
    double height = 1.0;  // 1 = standard, the boss is drawn bigger by its caller
    double girth = 1.0;   // body width factor
    bool dress = true;    // grannies: dress; kids: shirt and shorts
    bool glasses = false;
    int hair_style = 0;   // granny: 0 bun, 1 curls, 2 headscarf; kid: 0 short, 1 spiky, 2 pigtails, 3 cap
    bool mask = false;    // ninja mask over the face
    Color hat = {0, 0, 0, 0};
    double armSwing = 1;     // how much the free arm swings
    double strideScale = 1;  // how long the steps are
    std::function<void(cairo_t*)> headExtra;  // drawn over the head (local head coordinates)
    std::function<void(cairo_t*, double armX, double armY)> handItem;  // in front hand
    std::function<void(cairo_t*)> backExtra;  // behind the body (cape, bag)
    std::function<void(cairo_t*, double cx, double cy)> chestExtra;  // on the body's middle
};
struct Pose {
    double phase = 0;   // 0..1 through one walk cycle
    double stride = 1;  // leg swing amount
    double armSwing = 1;
    double bounce = 1;
    double lean = 0;    // radians, forward positive
    bool run = false;
    bool armForward = false;  // front arm held out (throwing / carrying)
};
void drawFigure(cairo_t* cr, const Look& look, const Pose& pose);
// A standing figure for illustrations: feet centred on (cx, feetY), about
// size pixels tall, mid-stride at phase, mirrored when facing left.
void drawFigureAt(cairo_t* cr, const Look& look, double cx, double feetY, double size,
                  bool faceLeft, double phase = 0.1, bool armForward = false);
// A head-and-shoulders portrait in the same style, in a 100 x 100 box.
void drawPortrait(cairo_t* cr, const Look& look);

// ---------------------------------------------------------------- registry
using DrawFn = std::function<void(Canvas&)>;
struct Registrar {
    Registrar(const char* file, DrawFn fn);
};
const DrawFn* findDrawer(const std::string& file);
std::vector<std::string> registeredFiles();

#define ART_CAT2(a, b) a##b
#define ART_CAT(a, b) ART_CAT2(a, b)
// ART_IMAGE("file.png", cv) { ...draw on cv... }
#define ART_IMAGE(file, cv)                                               \
    static void ART_CAT(art_draw_, __LINE__)(::art::Canvas & cv);         \
    static ::art::Registrar ART_CAT(art_reg_, __LINE__)(file, ART_CAT(art_draw_, __LINE__)); \
    static void ART_CAT(art_draw_, __LINE__)(::art::Canvas & cv)

// Small helpers
double frand(uint32_t& seed);  // deterministic 0..1
constexpr double kPi = 3.14159265358979323846;

}  // namespace art
