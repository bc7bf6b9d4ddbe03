// Full-screen backgrounds and panels: background_*.png (splashes, main menu,
// credits, options, shop), game_stat.png, confirmation.png, UI_Panel.png,
// general_upgrade_panel.png and general_stars_left.png.
//
// The game puts buttons and prints numbers over these pictures; the places
// are given in view units (origin at the centre, y up) next to each drawing
// and kept calm so what sits on top reads.
#include "characters.h"
#include "kit.h"
#include "props.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <string>

namespace art {
namespace {

const Color kBoardInk = hex(0x3b2a22);

// View units of a W x H picture centred on the origin -> picture pixels.
struct View {
    double W, H;
    double x(double vx) const { return W / 2 + vx; }
    double y(double vy) const { return H / 2 - vy; }
};

// ---------------------------------------------------------------- pieces
// Runs another image's drawing (one cell of w x h) at (x, y), scaled.
void drawImage(cairo_t* cr, const char* file, int w, int h, double x, double y, double scale) {
    const DrawFn* fn = findDrawer(file);
    if (!fn) return;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    Canvas cv;
    cv.cr = cr;
    cv.cw = w;
    cv.ch = h;
    cv.name = file;
    (*fn)(cv);
    cairo_restore(cr);
}

void sky(cairo_t* cr, double W, double H, Color top, Color bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, H);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void cloud(cairo_t* cr, double x, double y, double s) {
    cairo_new_path(cr);
    const double b[5][3] = {{0, 0, 0.5}, {0.45, -0.25, 0.6}, {0.95, -0.05, 0.5},
                            {1.3, 0.1, 0.38}, {-0.4, 0.12, 0.36}};
    for (auto& c : b) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + c[0] * s, y + c[1] * s, c[2] * s, 0, 2 * kPi);
    }
    setColor(cr, {1, 1, 1, 0.92});
    cairo_fill(cr);
}

// Rolling hills from y0 down to the bottom.
void hill(cairo_t* cr, double W, double H, double y0, double amp, double phase, Color c) {
    cairo_move_to(cr, 0, H);
    for (double x = 0; x <= W; x += 8)
        cairo_line_to(cr, x, y0 + amp * std::sin(x / W * 2 * kPi * 1.3 + phase) +
                                 amp * 0.4 * std::sin(x / W * 2 * kPi * 3.1 + phase * 2));
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill_preserve(cr);
    stroke(cr, 2, withAlpha(darker(c, 0.6), 0.9));
}

void tuft(cairo_t* cr, double x, double y, double s, Color c) {
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, x + i * s * 0.25, y);
        cairo_line_to(cr, x + i * s * 0.45, y - s * (1 - std::abs(i) * 0.2));
        cairo_line_to(cr, x + i * s * 0.25 + s * 0.12, y);
    }
    setColor(cr, c);
    cairo_fill(cr);
}

void flower(cairo_t* cr, double x, double y, double r, Color petal) {
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * kPi / 5;
        ellipse(cr, x + std::cos(a) * r, y + std::sin(a) * r, r * 0.75, r * 0.75);
        setColor(cr, petal);
        cairo_fill(cr);
    }
    ellipse(cr, x, y, r * 0.6, r * 0.6);
    setColor(cr, hex(0xffd23a));
    cairo_fill(cr);
}

void meadow(cairo_t* cr, double W, double H, double horizon, uint32_t seed) {
    sky(cr, W, H, hex(0x7cc4f0), hex(0xd8f0ff));
    cloud(cr, W * 0.12, H * 0.12, 38);
    cloud(cr, W * 0.78, H * 0.09, 46);
    cloud(cr, W * 0.52, H * 0.2, 28);
    hill(cr, W, H, horizon - 40, 22, 0.7, hex(0x9fd27a));
    hill(cr, W, H, horizon, 14, 2.1, hex(0x7cc05a));
    for (int i = 0; i < 70; ++i) {
        double x = frand(seed) * W, y = horizon + 30 + frand(seed) * (H - horizon - 30);
        tuft(cr, x, y, 8 + frand(seed) * 6, hex(0x5e9e43));
    }
    static const uint32_t petals[4] = {0xffffff, 0xff9ad5, 0xfff176, 0xb39ddb};
    for (int i = 0; i < 40; ++i) {
        double x = frand(seed) * W, y = horizon + 30 + frand(seed) * (H - horizon - 30);
        flower(cr, x, y, 2.5 + frand(seed) * 1.5, hex(petals[i % 4]));
    }
}

void dirtRoad(cairo_t* cr, double x0, double x1, double y, double w) {
    cairo_rectangle(cr, x0, y - w / 2, x1 - x0, w);
    setColor(cr, hex(0xd2b07e));
    cairo_fill(cr);
    uint32_t seed = 77;
    for (int i = 0; i < int((x1 - x0) / 6); ++i) {
        double x = x0 + frand(seed) * (x1 - x0), yy = y - w / 2 + 4 + frand(seed) * (w - 8);
        ellipse(cr, x, yy, 2 + frand(seed) * 3, 1.5 + frand(seed) * 1.5);
        setColor(cr, withAlpha(hex(0xa8855a), 0.6));
        cairo_fill(cr);
    }
    cairo_move_to(cr, x0, y - w / 2);
    cairo_line_to(cr, x1, y - w / 2);
    cairo_move_to(cr, x0, y + w / 2);
    cairo_line_to(cr, x1, y + w / 2);
    stroke(cr, 2.5, hex(0x9c7a4c));
}

// Wooden boards filling a rectangle.
void planks(cairo_t* cr, double x, double y, double w, double h, Color base, double plank,
            uint32_t seed) {
    for (double py = y; py < y + h; py += plank) {
        Color c = mix(base, darker(base, 0.8), frand(seed));
        cairo_rectangle(cr, x, py, w, plank);
        setColor(cr, c);
        cairo_fill(cr);
        cairo_move_to(cr, x, py + 0.5);
        cairo_line_to(cr, x + w, py + 0.5);
        stroke(cr, 1.5, darker(base, 0.55));
        // A few grain streaks and joints.
        for (int i = 0; i < int(w / 120); ++i) {
            double gx = x + frand(seed) * w;
            cairo_move_to(cr, gx, py + plank * 0.35);
            cairo_curve_to(cr, gx + 20, py + plank * 0.25, gx + 40, py + plank * 0.5, gx + 70,
                           py + plank * 0.4);
            stroke(cr, 1, withAlpha(darker(base, 0.6), 0.5));
        }
        double jx = x + frand(seed) * w;
        cairo_move_to(cr, jx, py);
        cairo_line_to(cr, jx, py + plank);
        stroke(cr, 1.5, darker(base, 0.55));
    }
}

// Big lettering with a thick outline, a two-tone fill and a drop shadow.
void titleText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Color top,
               Color bottom, double tilt = 0) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* fd = pango_font_description_new();
    pango_font_description_set_family(fd, kFace);
    pango_font_description_set_weight(fd, PANGO_WEIGHT_BOLD);
    pango_font_description_set_absolute_size(fd, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, fd);
    pango_font_description_free(fd);
    pango_layout_set_text(layout, text.c_str(), -1);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, tilt);
    double ox = -ink.x - ink.width / 2.0, oy = -ink.y - ink.height / 2.0;
    // Shadow.
    cairo_move_to(cr, ox + size * 0.05, oy + size * 0.07);
    pango_cairo_layout_path(cr, layout);
    setColor(cr, {0, 0, 0, 0.3});
    cairo_set_line_width(cr, size * 0.16);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    // Outline, then the fill.
    cairo_move_to(cr, ox, oy);
    pango_cairo_layout_path(cr, layout);
    setColor(cr, kInk);
    cairo_set_line_width(cr, size * 0.14);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -ink.height / 2.0, 0, ink.height / 2.0);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Shine across the upper half of the letters.
    cairo_move_to(cr, ox, oy);
    pango_cairo_layout_path(cr, layout);
    cairo_clip(cr);
    cairo_rectangle(cr, -ink.width, -ink.height / 2.0, ink.width * 2, ink.height * 0.28);
    setColor(cr, {1, 1, 1, 0.3});
    cairo_fill(cr);
    cairo_restore(cr);
    g_object_unref(layout);
}

TextStyle boardText(double size, int align = 0, bool bold = true) {
    TextStyle t;
    t.size = size;
    t.color = kBoardInk;
    t.align = align;
    t.bold = bold;
    t.wrap = false;
    return t;
}

TextStyle labelText(double size, int align = 0) {
    TextStyle t;
    t.size = size;
    t.color = kWhite;
    t.outline = kInk;
    t.outlineWidth = std::max(1.2, size * 0.08);
    t.align = align;
    t.wrap = false;
    return t;
}

// A dark recessed slot for white text the game prints on top.
void slot(cairo_t* cr, double x, double y, double w, double h, double r) {
    roundRect(cr, x, y, w, h, r);
    setColor(cr, hex(0x2e211b));
    cairo_fill_preserve(cr);
    stroke(cr, 1.5, hex(0x1a120e));
    roundRect(cr, x + 2, y + 2, w - 4, 3, 1.5);
    setColor(cr, {0, 0, 0, 0.35});
    cairo_fill(cr);
}

// ---------------------------------------------------------------- splashes
// The screens print their help lines in pure blue from view x -300
// (picture x 300), baselines at view y 250 and 200 (picture y 50 and 100).
// On wood or dark paint blue drowns; a pale note taped up behind the lines
// keeps them legible. top/bottom are picture rows to cover.
void captionNote(cairo_t* cr, double top, double bottom, double width = 360) {
    const double x = 288, w = width;
    roundRect(cr, x + 3, top + 4, w, bottom - top, 6);
    setColor(cr, {0, 0, 0, 0.25});
    cairo_fill(cr);
    roundRect(cr, x, top, w, bottom - top, 6);
    flat(cr, hex(0xfdf6e3), 2);
    for (double tx : {x + 18, x + w - 18}) {
        cairo_save(cr);
        cairo_translate(cr, tx, top);
        cairo_rotate(cr, tx < x + w / 2 ? -0.35 : 0.35);
        cairo_rectangle(cr, -14, -6, 28, 12);
        setColor(cr, {1, 1, 1, 0.55});
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void makerLogo(cairo_t* cr, double W, double H) {
    sky(cr, W, H, hex(0x1d2340), hex(0x3a2f5c));
    // A mosaic of small tiles: the maker's sign.
    double cx = W / 2, cy = H * 0.4, tile = 26, gap = 4;
    static const uint32_t cols[6] = {0xf2a12b, 0xe8702a, 0xc0504d, 0x9b59c6, 0x4f9be0, 0x3fae4f};
    uint32_t seed = 9;
    for (int r = -3; r <= 3; ++r)
        for (int c = -3; c <= 3; ++c) {
            if (std::abs(r) + std::abs(c) > 4) continue;
            double x = cx + c * (tile + gap) - tile / 2, y = cy + r * (tile + gap) - tile / 2;
            roundRect(cr, x, y, tile, tile, 5);
            Color t = hex(cols[(std::abs(r * 7 + c * 3) + int(frand(seed) * 2)) % 6]);
            inked(cr, t, 2);
        }
    titleText(cr, "TESSARO", cx, H * 0.72, 84, hex(0xfff3c4), hex(0xf2a12b));
    TextStyle t = labelText(24);
    t.color = hex(0xd9d2f0);
    t.outline = {0, 0, 0, 0};
    t.bold = false;
    textBox(cr, "presents", 0, H * 0.81, W, 40, t);
}

void teamLogo(cairo_t* cr, double W, double H) {
    meadow(cr, W, H, H * 0.62, 31);
    // A round badge: a granny and a kid shaking hands under the team name.
    double cx = W / 2, cy = H * 0.42;
    ellipse(cr, cx, cy + 8, 190, 190);
    setColor(cr, {0, 0, 0, 0.2});
    cairo_fill(cr);
    ellipse(cr, cx, cy, 190, 190);
    inked(cr, hex(0xfff3c4), 6);
    ellipse(cr, cx, cy, 168, 168);
    stroke(cr, 3, hex(0xe8702a));
    drawFigureAt(cr, grannyLook(7), cx - 52, cy + 120, 170, false, 0.05);
    drawFigureAt(cr, kidLook(0), cx + 56, cy + 120, 150, true, 0.55);
    star(cr, cx, cy - 20, 22, 10, 5);
    flat(cr, hex(0xffd23a), 2);
    titleText(cr, "Team Vexmire", cx, H * 0.86, 64, hex(0xffffff), hex(0xffd98a));
}

// ---------------------------------------------------------------- main menu
// Buttons sit along view y -220 (picture y 472..568); the player select
// lays three 300 x 300 profile cards over y -250..50 and prints its help
// lines in blue from view (-300, 250) down to (-300, 100) (picture x
// 300..600, y 35..205): the title stands right of them, in open sky.
void mainMenu(cairo_t* cr, double W, double H) {
    meadow(cr, W, H, 300, 17);
    dirtRoad(cr, 0, W, 430, 56);
    drawImage(cr, "granny_base.png", 400, 400, 8, 214, 0.58);
    drawImage(cr, "kids_base.png", 400, 400, W - 240, 208, 0.58);
    // A little skirmish on the road.
    drawFigureAt(cr, grannyLook(0), 330, 440, 70, false, 0.1);
    drawFigureAt(cr, grannyLook(1), 410, 444, 72, false, 0.6);
    drawFigureAt(cr, grannyLook(4), 250, 442, 68, false, 0.35);
    drawFigureAt(cr, kidLook(0), 850, 440, 62, true, 0.2);
    drawFigureAt(cr, kidLook(5), 930, 444, 66, true, 0.7);
    drawFigureAt(cr, kidLook(2), 780, 438, 60, true, 0.45);
    propCookie(cr, 520, 372, 12);
    propBall(cr, 680, 364, 12);
    // Calm band for the buttons.
    cairo_rectangle(cr, 0, 462, W, H - 462);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 462, 0, H);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.25, 0.45, 0.2, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 0.2, 0.25, 0.45, 0.2, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.2, 0.38, 0.16, 0.5);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    titleText(cr, "Vexmire!", 855, 100, 118, hex(0xffe066), hex(0xf2742b), -0.03);
    TextStyle sub = labelText(26);
    textBox(cr, "Grannies against kids!", 855 - 260, 164, 520, 36, sub);
}

// ---------------------------------------------------------------- credits
// The game prints a caption at view (-300, 200) (picture y 88..100) and
// another from the centre (picture (600, 289..300)): the title sits above
// the first and the rows leave a band around the second.
void credits(cairo_t* cr, double W, double H) {
    planks(cr, 0, 0, W, H, hex(0x9a6a3e), 40, 5);
    titleText(cr, "Credits", W / 2, 46, 64, hex(0xffe066), hex(0xf2742b));
    captionNote(cr, 82, 110);
    // A paper sheet pinned to the wall.
    double px = 150, py = 110, pw = 900, ph = 470;
    roundRect(cr, px + 6, py + 8, pw, ph, 14);
    setColor(cr, {0, 0, 0, 0.3});
    cairo_fill(cr);
    roundRect(cr, px, py, pw, ph, 14);
    flat(cr, kPaper, 3);
    for (double x : {px + 30, px + pw - 30}) {
        ellipse(cr, x, py + 22, 9, 9);
        inked(cr, hex(0xc0504d), 2);
    }
    struct Line {
        const char* head;
        const char* text;
    };
    const Line left[] = {
        {"Game", "The Vexmire! team"},
        {"Engine", "Quorin Engine"},
        {"Art", "Drawn in code with cairo and pango"},
        {"Font", "Comic Neue"},
    };
    const Line right[] = {
        {"Music and sound", "Made in code, played with OpenAL Soft and libvorbis"},
        {"Libraries", "SDL2, glad, libpng, FreeType, fontconfig"},
        {"Thanks", "Every granny who ever threw a cookie"},
    };
    const double rowY[4] = {136, 214, 316, 394};
    auto column = [&](const Line* lines, int n, double x, double w) {
        for (int i = 0; i < n; ++i) {
            double y = rowY[i];
            TextStyle h = boardText(22, -1);
            h.color = hex(0x7a3f9e);
            textBox(cr, lines[i].head, x, y, w, 26, h);
            TextStyle t = boardText(19, -1, false);
            t.wrap = true;
            textBox(cr, lines[i].text, x, y + 26, w, 46, t);
        }
    };
    column(left, 4, px + 50, 380);
    column(right, 3, px + 480, 380);
    drawFigureAt(cr, grannyLook(8), px + pw - 150, py + ph - 18, 90, false, 0.1);
    drawFigureAt(cr, kidLook(4), px + pw - 70, py + ph - 18, 80, true, 0.6);
}

// ---------------------------------------------------------------- options
// Rows: music at view y 50, effects at -50 (toggle x -300, down -150, bar
// 100, up 350); labels left of x -350. Full-screen label (-200, -200) and
// toggle (100, -200).
void options(cairo_t* cr, double W, double H) {
    View v{W, H};
    planks(cr, 0, 0, W, H, hex(0x7d5a8c), 50, 13);
    // Above the game's caption line at view y 200 (picture y 88..100).
    titleText(cr, "Options", W / 2, 46, 64, hex(0xffffff), hex(0xc9b6f0));
    captionNote(cr, 82, 110);
    auto board = [&](double x, double y, double w, double h) {
        roundRect(cr, x + 5, y + 7, w, h, 18);
        setColor(cr, {0, 0, 0, 0.3});
        cairo_fill(cr);
        panel(cr, x, y, w, h, kPaper, 18, 4);
    };
    board(20, v.y(110), 1040, 220);
    board(20, v.y(-140), 1040, 120);
    // Grooves behind each row's controls.
    for (double row : {50.0, -50.0}) {
        roundRect(cr, v.x(-360), v.y(row) - 44, 770, 88, 20);
        setColor(cr, withAlpha(hex(0xc9a877), 0.35));
        cairo_fill(cr);
    }
    roundRect(cr, v.x(-320), v.y(-200) - 44, 540, 88, 20);
    setColor(cr, withAlpha(hex(0xc9a877), 0.35));
    cairo_fill(cr);
    // Row labels with their icons.
    TextStyle t = boardText(34, 1);
    textBox(cr, "MUSIC", 40, v.y(50) - 28, v.x(-356) - 40, 56, t);
    textBox(cr, "EFFECTS", 40, v.y(-50) - 28, v.x(-356) - 40, 56, t);
    // A note and a speaker beside the labels.
    double nx = 70, ny = v.y(50);
    ellipse(cr, nx - 8, ny + 12, 9, 7);
    flat(cr, hex(0x7a3f9e), 1.5);
    cairo_rectangle(cr, nx - 1, ny - 20, 4, 32);
    flat(cr, hex(0x7a3f9e), 1.2);
    double sx = 52, sy = v.y(-50);
    cairo_move_to(cr, sx, sy - 7);
    cairo_line_to(cr, sx + 8, sy - 7);
    cairo_line_to(cr, sx + 18, sy - 16);
    cairo_line_to(cr, sx + 18, sy + 16);
    cairo_line_to(cr, sx + 8, sy + 7);
    cairo_line_to(cr, sx, sy + 7);
    cairo_close_path(cr);
    flat(cr, hex(0x7a3f9e), 1.5);
}

// ---------------------------------------------------------------- shop
// Ten upgrade panels at view x -540..540, y -50 (picture y 200..500); the
// stars-left plaque at (-450, -250); back button at (550, 250); captions
// from (-300, 250) rightwards.
void shop(cairo_t* cr, double W, double H) {
    planks(cr, 0, 0, W, H, hex(0xa8733f), 36, 21);
    // Counter along the bottom.
    cairo_rectangle(cr, 0, 470, W, H - 470);
    setColor(cr, hex(0x6b4426));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 462, W, 16);
    flat(cr, hex(0x8a5a32), 2);
    // Bunting across the top.
    static const uint32_t flags[5] = {0xe8702a, 0x4f9be0, 0xffd23a, 0x3fae4f, 0xff4fa3};
    cairo_move_to(cr, 0, 120);
    cairo_curve_to(cr, W * 0.3, 160, W * 0.7, 160, W, 120);
    stroke(cr, 2, kInk);
    for (int i = 0; i < 24; ++i) {
        double t = (i + 0.5) / 24, x = t * W;
        double y = 120 + 40 * 4 * t * (1 - t) * 0.75 * 4 / 3;
        cairo_move_to(cr, x - 14, y);
        cairo_line_to(cr, x + 14, y);
        cairo_line_to(cr, x, y + 26);
        cairo_close_path(cr);
        flat(cr, hex(flags[i % 5]), 1.5);
    }
    captionNote(cr, 30, 112, 380);
    // Shop sign right of the captions.
    double sx = 690, sy = 14, sw = 380, sh = 86;
    cairo_move_to(cr, sx + 60, 0);
    cairo_line_to(cr, sx + 60, sy + 10);
    cairo_move_to(cr, sx + sw - 60, 0);
    cairo_line_to(cr, sx + sw - 60, sy + 10);
    stroke(cr, 3, kInk);
    roundRect(cr, sx, sy, sw, sh, 16);
    inked(cr, hex(0x3d8b4f), 3);
    titleText(cr, "Granny's Shop", sx + sw / 2, sy + sh / 2, 46, hex(0xfff3c4), hex(0xffd23a));
    // Jars of cookies on the counter, clear of the panels and the plaque.
    for (int i = 0; i < 3; ++i) {
        double jx = 330 + i * 80, jy = 560;
        roundRect(cr, jx - 24, jy - 56, 48, 56, 10);
        setColor(cr, {0.85, 0.95, 1, 0.6});
        cairo_fill_preserve(cr);
        stroke(cr, 2, kInk);
        for (int c = 0; c < 3; ++c) propCookie(cr, jx - 12 + c * 12, jy - 16 - (c % 2) * 14, 9);
        roundRect(cr, jx - 20, jy - 64, 40, 10, 4);
        flat(cr, hex(0xc0504d), 1.5);
    }
    drawFigureAt(cr, grannyLook(7), 1010, 594, 84, true, 0.05);
}

// ---------------------------------------------------------------- HUD strip
// Placed at view (0, -225): picture y = -150 - view y. The game puts the
// coin at (-550, -200), prints money at (-520, -200) and the level-up price
// at (-520, -260) over the level-up button at (-510, -245); soldier buttons
// at x -300..300, y -230 with cooldown bars at -250; base icons at x 450,
// gauges at 500, hit points printed from x 530 at y -210 and -260.
void hudPanel(cairo_t* cr, double W, double H) {
    auto px = [&](double vx) { return W / 2 + vx; };
    auto py = [&](double vy) { return -150 - vy; };
    // Wooden strip.
    cairo_rectangle(cr, 0, 0, W, H);
    setColor(cr, hex(0x7a4e2d));
    cairo_fill(cr);
    planks(cr, 0, 6, W, H - 6, hex(0x8a5a32), 36, 41);
    cairo_rectangle(cr, 0, 0, W, 8);
    flat(cr, hex(0x5c3a20), 2);
    // Three recessed trays: wallet, soldiers, bases.
    auto tray = [&](double x0, double x1) {
        roundRect(cr, x0, 14, x1 - x0, H - 24, 14);
        setColor(cr, hex(0x4a2f1b));
        cairo_fill_preserve(cr);
        stroke(cr, 2.5, hex(0x2a1a0e));
        roundRect(cr, x0 + 3, 17, x1 - x0 - 6, 6, 3);
        setColor(cr, {0, 0, 0, 0.3});
        cairo_fill(cr);
    };
    tray(12, px(-362));
    tray(px(-345), px(345));
    tray(px(405), W - 12);
    // Wallet: a slot behind the coin and the money text (25 px glyphs on a
    // baseline at picture y 50); the level-up button brings its own plate.
    slot(cr, 26, 26, px(-370) - 26, 34, 10);
    // Soldier tray: a shelf under each button.
    for (int i = 0; i < 9; ++i) {
        double x = px(-300 + 75 * i);
        roundRect(cr, x - 33, py(-196), 66, 70, 10);
        setColor(cr, {0, 0, 0, 0.22});
        cairo_fill(cr);
    }
    // Bases: icon, gauge and hit points on a slot each (baselines 60, 110).
    slot(cr, px(422), 36, W - 12 - px(422) - 4, 36, 10);
    slot(cr, px(422), 86, W - 12 - px(422) - 4, 36, 10);
}

// ---------------------------------------------------------------- panels
// game_stat columns: victory, defeat, pause, main-menu quit question; the
// quit question is shown at 400 x 400, so its view units are 1.25 px.
void panelBase(cairo_t* cr, double W, double H, Color fill, double inset) {
    roundRect(cr, inset + 4, inset + 8, W - 2 * inset, H - 2 * inset, 30);
    setColor(cr, {0, 0, 0, 0.3});
    cairo_fill(cr);
    panel(cr, inset, inset, W - 2 * inset - 2, H - 2 * inset - 2, fill, 30, 5);
}

void ribbon(cairo_t* cr, double cx, double cy, double w, double h, Color c, const std::string& text,
            double size) {
    // Tails.
    for (int s : {-1, 1}) {
        double x = cx + s * w / 2;
        cairo_move_to(cr, x - s * 20, cy - h * 0.2);
        cairo_line_to(cr, x + s * 36, cy - h * 0.2);
        cairo_line_to(cr, x + s * 22, cy + h * 0.3);
        cairo_line_to(cr, x + s * 36, cy + h * 0.8);
        cairo_line_to(cr, x - s * 20, cy + h * 0.8);
        cairo_close_path(cr);
        inked(cr, darker(c, 0.75), 3);
    }
    roundRect(cr, cx - w / 2, cy - h / 2, w, h, 10);
    inked(cr, c, 3);
    TextStyle t = labelText(size);
    textBox(cr, text, cx - w / 2, cy - h / 2, w, h - 4, t);
}

void victoryPanel(cairo_t* cr, double W, double H) {
    View v{W, H};
    panelBase(cr, W, H, hex(0xfff3c4), 18);
    ribbon(cr, W / 2, 80, 300, 70, hex(0x3fae4f), "VICTORY!", 44);
    // Star plinth behind the three stars at y +25.
    roundRect(cr, v.x(-150), v.y(25) - 45, 300, 90, 45);
    setColor(cr, withAlpha(hex(0xf2a12b), 0.25));
    cairo_fill(cr);
    TextStyle t = boardText(20);
    t.bold = false;
    textBox(cr, "The kids ran home crying!", 40, v.y(25) - 90, W - 80, 36, t);
    // Band under the three buttons and the next-level bar.
    roundRect(cr, v.x(-160), v.y(-100) - 48, 320, 96, 20);
    setColor(cr, withAlpha(hex(0x8a5a32), 0.15));
    cairo_fill(cr);
    // Confetti down both sides.
    static const uint32_t bits[5] = {0xe8702a, 0x4f9be0, 0xffd23a, 0x3fae4f, 0xff4fa3};
    uint32_t seed = 3;
    for (int i = 0; i < 36; ++i) {
        double x = 34 + frand(seed) * 54, y = 130 + frand(seed) * 300;
        if (i % 2) x = W - x;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, frand(seed) * kPi);
        cairo_rectangle(cr, -5, -2.5, 10, 5);
        flat(cr, hex(bits[i % 5]), 1);
        cairo_restore(cr);
    }
}

void defeatPanel(cairo_t* cr, double W, double H) {
    View v{W, H};
    panelBase(cr, W, H, hex(0xe6e0ee), 18);
    ribbon(cr, W / 2, 80, 300, 70, hex(0xc0504d), "DEFEAT", 44);
    TextStyle t = boardText(22);
    t.bold = false;
    t.wrap = true;
    textBox(cr, "The kids got into the cottage...\nTry again, or pick other grannies!", 50, 126,
            W - 100, 90, t);
    // Sad granny and a cheeky kid.
    drawFigureAt(cr, grannyLook(0), W / 2 - 60, v.y(-70), 84, false, 0.0);
    drawFigureAt(cr, kidLook(0), W / 2 + 70, v.y(-70), 74, true, 0.5);
    roundRect(cr, v.x(-160), v.y(-125) - 48, 320, 96, 20);
    setColor(cr, withAlpha(hex(0x4b4b5e), 0.15));
    cairo_fill(cr);
}

void pausePanel(cairo_t* cr, double W, double H) {
    View v{W, H};
    panelBase(cr, W, H, hex(0xdff0fb), 18);
    ribbon(cr, W / 2, 80, 260, 66, hex(0x4f9be0), "PAUSED", 40);
    // Labels with the toggles: music (-60, 45) and effects (60, 45) under
    // their names, full screen (60, -10) beside its; all 50 x 50. Every
    // label stays within x -150 .. 150, where the leave-battle card covers
    // the panel.
    TextStyle c = boardText(18);
    TextStyle r = boardText(18, 1);
    textBox(cr, "MUSIC", v.x(-60) - 60, v.y(45) - 56, 120, 24, c);
    textBox(cr, "EFFECTS", v.x(60) - 60, v.y(45) - 56, 120, 24, c);
    textBox(cr, "FULL SCREEN", v.x(-140), v.y(-10) - 15, v.x(60) - 34 - v.x(-140), 30, r);
    // Toggle wells.
    for (auto p : {std::pair<double, double>{-60, 45}, {60, 45}, {60, -10}}) {
        roundRect(cr, v.x(p.first) - 29, v.y(p.second) - 29, 58, 58, 12);
        setColor(cr, withAlpha(hex(0x4f9be0), 0.2));
        cairo_fill(cr);
    }
    // A rule between the toggles and resume / restart (y -90), as narrow
    // as the leave-battle card so none of it shows beside the card.
    roundRect(cr, v.x(-130), v.y(-45) - 2, 260, 4, 2);
    setColor(cr, withAlpha(hex(0x4f9be0), 0.35));
    cairo_fill(cr);
}

// A question card filling its whole picture (a 3 px rim for the shadow),
// so that nothing of the screen it asks about shows around it.
void cardBase(cairo_t* cr, double W, double H, Color fill, double radius) {
    roundRect(cr, 5, 7, W - 8, H - 9, radius);
    setColor(cr, {0, 0, 0, 0.3});
    cairo_fill(cr);
    panel(cr, 2, 2, W - 8, H - 9, fill, radius, 5);
}

void quitPanel(cairo_t* cr, double W, double H) {
    // Shown at 400 x 400: yes / no (100 x 100, drawn 68 x 68) at view
    // (+-150, -150) show at picture x 20..105 and 395..480, y 395..480:
    // inside the card's bottom corners, on its footer band.
    cardBase(cr, W, H, hex(0xfff3c4), 34);
    roundRect(cr, 14, 372, W - 28, 114, 24);
    setColor(cr, withAlpha(hex(0xc0504d), 0.14));
    cairo_fill(cr);
    ribbon(cr, W / 2, 84, 280, 70, hex(0xc0504d), "QUIT?", 44);
    TextStyle t = boardText(30);
    t.wrap = true;
    textBox(cr, "Quit the game?", 60, 142, W - 120, 50, t);
    TextStyle s = boardText(22);
    s.bold = false;
    s.wrap = true;
    textBox(cr, "The grannies will miss you!", 60, 192, W - 120, 40, s);
    drawFigureAt(cr, grannyLook(0), W / 2 - 36, 340, 84, false, 0.0);
    drawFigureAt(cr, grannyLook(7), W / 2 + 36, 340, 84, true, 0.5);
}

// confirmation.png, frame 1: the pause menu's way back to the level select;
// frame 2: the player select's deletion of a profile. YES / NO (50 x 50)
// sit at view (-+100, -50): picture (50 | 250, 200), on a footer band.
void questionCard(cairo_t* cr, double W, double H, const char* question, const char* note,
                  Look look, double lean) {
    cardBase(cr, W, H, hex(0xfff3c4), 22);
    roundRect(cr, 14, 166, W - 30, 68, 18);
    setColor(cr, withAlpha(hex(0x8a5a32), 0.12));
    cairo_fill(cr);
    TextStyle t = boardText(30);
    t.wrap = true;
    textBox(cr, question, 24, 24, W - 52, 80, t);
    TextStyle s = boardText(18);
    s.bold = false;
    s.wrap = true;
    textBox(cr, note, 24, 102, W - 52, 50, s);
    drawFigureAt(cr, look, W / 2, 262, 62, false, lean);
}

// ---------------------------------------------------------------- shop panels
// One per shop column; the two 80 x 80 buttons cover y 10..90 (step II) and
// 110..190 (step I); name and portrait in the bottom 110 px.
void upgradePanel(cairo_t* cr, int k, double W, double H) {
    Color c = k < 9 ? kGrannyColor[k] : hex(0xf2a12b);
    roundRect(cr, 2, 2, W - 4, H - 4, 14);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, H);
    Color top = lighter(c, 0.55), bot = c;
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bot.r, bot.g, bot.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    stroke(cr, 3, kInk);
    // Portrait medallion.
    ellipse(cr, W / 2, 236, 36, 36);
    inked(cr, hex(0xfff3c4), 2.5);
    cairo_save(cr);
    ellipse(cr, W / 2, 236, 34, 34);
    cairo_clip(cr);
    if (k < 9) {
        cairo_translate(cr, W / 2 - 36, 200);
        cairo_scale(cr, 0.72, 0.72);
        drawPortrait(cr, grannyLook(k));
    } else {
        coinIcon(cr, W / 2 - 8, 244, 16);
        coinIcon(cr, W / 2 + 10, 228, 16);
    }
    cairo_restore(cr);
    TextStyle t = labelText(17);
    textBox(cr, k < 9 ? kGrannyName[k] : "Money", 4, 272, W - 8, 24, t);
}

}  // namespace

ART_IMAGE("background_tessaro_logo.png", cv) { makerLogo(cv.cr, cv.cw, cv.ch); }
ART_IMAGE("background_team_logo.png", cv) { teamLogo(cv.cr, cv.cw, cv.ch); }
ART_IMAGE("background_main_menu.png", cv) { mainMenu(cv.cr, cv.cw, cv.ch); }
ART_IMAGE("background_credits.png", cv) { credits(cv.cr, cv.cw, cv.ch); }
ART_IMAGE("background_options.png", cv) { options(cv.cr, cv.cw, cv.ch); }
ART_IMAGE("background_upgrade.png", cv) { shop(cv.cr, cv.cw, cv.ch); }
ART_IMAGE("UI_Panel.png", cv) { hudPanel(cv.cr, cv.cw, cv.ch); }

ART_IMAGE("game_stat.png", cv) {
    inCell(cv, 0, 0, [&] { victoryPanel(cv.cr, cv.cw, cv.ch); }, 0);
    inCell(cv, 1, 0, [&] { defeatPanel(cv.cr, cv.cw, cv.ch); }, 0);
    inCell(cv, 2, 0, [&] { pausePanel(cv.cr, cv.cw, cv.ch); }, 0);
    inCell(cv, 3, 0, [&] { quitPanel(cv.cr, cv.cw, cv.ch); }, 0);
}

ART_IMAGE("confirmation.png", cv) {
    inCell(cv, 0, 0, [&] {
        questionCard(cv.cr, cv.cw, cv.ch, "Leave this battle?", "You go back to the level select.",
                     grannyLook(3), 0.1);
    }, 0);
    inCell(cv, 1, 0, [&] {
        questionCard(cv.cr, cv.cw, cv.ch, "Delete this player?",
                     "Its stars and levels are gone for good.", grannyLook(7), 0.3);
    }, 0);
}

ART_IMAGE("general_upgrade_panel.png", cv) {
    for (int k = 0; k < 10; ++k) inCell(cv, k, 0, [&] { upgradePanel(cv.cr, k, cv.cw, cv.ch); }, 0);
}

// "Stars left" plaque; the game prints the number from about 136 px.
ART_IMAGE("general_stars_left.png", cv) {
    cairo_t* cr = cv.cr;
    double W = cv.cw, H = cv.ch;
    roundRect(cr, 2, 2, W - 4, H - 4, 12);
    inked(cr, hex(0x7a3f9e), 2.5);
    starIcon(cr, 22, H / 2, 14, true);
    TextStyle t = labelText(17, -1);
    textBox(cr, "STARS LEFT", 40, 4, 88, H - 8, t);
    slot(cr, 130, 8, W - 140, H - 16, 8);
}

}  // namespace art
