// Tutorial pages: general_tutorial_01.png .. general_tutorial_12.png (one
// 400 x 200 page each) and general_tutorial.png (the 12 x 4 strip of page
// icons).
//
// A page is a paper card: a picture on the left, a title and a few lines on
// the right, and at the bottom either "click to go on" or, on the two pages
// that wait for a real action, a "your turn" banner.
#include "characters.h"
#include "kit.h"
#include "props.h"

#include <cmath>
#include <functional>
#include <string>

namespace art {
namespace {

const Color kPageInk = hex(0x3b2a22);
const Color kTitle = hex(0x7a3f9e);
// Used for action pages: their titles, the footer banner and the CLICK! text.
const Color kAction = hex(0xe8702a);

// ---------------------------------------------------------------- bits
void arrow(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Color c) {
    // Builds a filled arrow from (x0, y0) to the tip (x1, y1); u is the unit direction and p its
    // perpendicular. The shaft is width wide. The barbs reach 2.2 width to each side from a base
    // 2.42 width before the tip, so width 6 gives 13.2 and 14.52. Equal end points make len zero
    // and the directions NaN.
    double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    double ux = dx / len, uy = dy / len, px = -uy, py = ux;
    double head = width * 2.2, shaft = width / 2;
    double hx = x1 - ux * head * 1.1, hy = y1 - uy * head * 1.1;
    cairo_move_to(cr, x0 + px * shaft, y0 + py * shaft);
    cairo_line_to(cr, hx + px * shaft, hy + py * shaft);
    cairo_line_to(cr, hx + px * head, hy + py * head);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, hx - px * head, hy - py * head);
    cairo_line_to(cr, hx - px * shaft, hy - py * shaft);
    cairo_line_to(cr, x0 - px * shaft, y0 - py * shaft);
    cairo_close_path(cr);
    flat(cr, c, 1.6);
}

void keycap(cairo_t* cr, double x, double y, double w, double h, const std::string& label) {
    // The shadow is the same rounded box 3 units lower, drawn first, so only a 3-unit lip shows
    // below the face. The label size is half the key height.
    roundRect(cr, x, y + 3, w, h, 6);
    setColor(cr, hex(0x8c8379));
    cairo_fill(cr);
    roundRect(cr, x, y, w, h, 6);
    flat(cr, hex(0xf4efe6), 1.6);
    TextStyle t;
    t.size = h * 0.5;
    t.color = kPageInk;
    t.wrap = false;
    textBox(cr, label, x + 2, y, w - 4, h - 2, t);
}

// A pointing hand: the cursor the player moves.
void pointer(cairo_t* cr, double x, double y, double s) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The hand is drawn in 30-unit design coordinates with its tip at the origin, then scaled by s
    // / 30. So s 20 draws it at two thirds size, with the tip on (x, y).
    cairo_scale(cr, s / 30.0, s / 30.0);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, 24);
    cairo_line_to(cr, 6, 18);
    cairo_line_to(cr, 11, 28);
    cairo_line_to(cr, 15, 26);
    cairo_line_to(cr, 10, 16);
    cairo_line_to(cr, 18, 16);
    cairo_close_path(cr);
    flat(cr, kWhite, 2);
    cairo_restore(cr);
}

void grassPatch(cairo_t* cr, double x, double y, double w, double h) {
    roundRect(cr, x, y, w, h, 10);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.62, 0.82, 0.98);
    // Stops at 0.55 and 0.56 make the colour change sharply at 55 % of the height, which is y 82.5
    // in a 150-tall picture. The kept path then gets the outline.
    cairo_pattern_add_color_stop_rgb(g, 0.55, 0.82, 0.92, 0.99);
    cairo_pattern_add_color_stop_rgb(g, 0.56, 0.52, 0.76, 0.36);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.40, 0.64, 0.28);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    stroke(cr, 1.5, withAlpha(kInk, 0.8));
}

void road(cairo_t* cr, double x0, double x1, double y, double w) {
    cairo_rectangle(cr, x0, y - w / 2, x1 - x0, w);
    setColor(cr, hex(0xc9a877));
    cairo_fill(cr);
    // Dashes 7 long are placed every 14 units from x0 + 4 while short of x1 - 4. From 20 to 112
    // this gives six, starting at 24 and ending at 94.
    for (double x = x0 + 4; x < x1 - 4; x += 14) {
        cairo_rectangle(cr, x, y - 1, 7, 2);
        setColor(cr, withAlpha(hex(0x8a6a44), 0.8));
        cairo_fill(cr);
    }
    cairo_move_to(cr, x0, y - w / 2);
    cairo_line_to(cr, x1, y - w / 2);
    cairo_move_to(cr, x0, y + w / 2);
    cairo_line_to(cr, x1, y + w / 2);
    stroke(cr, 1.2, darker(hex(0xc9a877), 0.6));
}

void cottage(cairo_t* cr, double cx, double baseY, double s) {
    // Every size is a multiple of s, with baseY as the bottom edge. The roof is drawn after the
    // walls and peaks 1.05 s above the base.
    cairo_rectangle(cr, cx - 0.5 * s, baseY - 0.6 * s, s, 0.6 * s);
    inked(cr, hex(0xf1dcb8), 1.6);
    cairo_move_to(cr, cx - 0.65 * s, baseY - 0.55 * s);
    cairo_line_to(cr, cx, baseY - 1.05 * s);
    cairo_line_to(cr, cx + 0.65 * s, baseY - 0.55 * s);
    cairo_close_path(cr);
    inked(cr, hex(0xc2554b), 1.6);
    cairo_rectangle(cr, cx - 0.12 * s, baseY - 0.32 * s, 0.24 * s, 0.32 * s);
    flat(cr, hex(0x7a4f33), 1.2);
    cairo_rectangle(cr, cx + 0.2 * s, baseY - 0.46 * s, 0.18 * s, 0.16 * s);
    flat(cr, hex(0xbfe6ff), 1.2);
}

void fort(cairo_t* cr, double cx, double baseY, double s) {
    cairo_rectangle(cr, cx - 0.5 * s, baseY - 0.7 * s, s, 0.7 * s);
    inked(cr, hex(0x9b7b5a), 1.6);
    for (int i = 0; i < 4; ++i) {
        // Four merlons 0.16 s wide are spaced 0.28 s apart from the left wall, above the 0.7 s
        // wall.
        cairo_rectangle(cr, cx - 0.5 * s + i * 0.28 * s, baseY - 0.82 * s, 0.16 * s, 0.14 * s);
        flat(cr, hex(0x9b7b5a), 1.2);
    }
    cairo_rectangle(cr, cx - 0.14 * s, baseY - 0.36 * s, 0.28 * s, 0.36 * s);
    flat(cr, hex(0x4a3426), 1.2);
    flagIcon(cr, cx - 0.25 * s, baseY - 1.35 * s, 0.55 * s, hex(0x3aa0e8));
}

void cooldownBar(cairo_t* cr, double x, double y, double w, double frac) {
    roundRect(cr, x, y, w, 10, 4);
    flat(cr, hex(0x3a2f2a), 1.4);
    // frac scales the inset width w - 4; w 90 with frac 0.55 fills 47.3.
    roundRect(cr, x + 2, y + 2, (w - 4) * frac, 6, 3);
    setColor(cr, hex(0x6fd36b));
    cairo_fill(cr);
}

// ---------------------------------------------------------------- pictures
// Each picture draws into the box (0, 0, 130, 150).
using Picture = std::function<void(cairo_t*)>;
// drawPage translates each picture to (14, 14) and clips it to PW by PH + 22, so anything outside
// that box is cut off.
const double PW = 130, PH = 150;

void picWelcome(cairo_t* cr) {
    grassPatch(cr, 0, 0, PW, PH);
    drawFigureAt(cr, grannyLook(0), 36, 140, 78, false, 0.1);
    drawFigureAt(cr, kidLook(0), 98, 140, 66, true, 0.6);
    // Sparks of a friendly quarrel between them.
    star(cr, 67, 50, 11, 5, 5);
    flat(cr, hex(0xffd23a), 1.4);
    TextStyle vs;
    vs.size = 18;
    vs.color = kWhite;
    vs.outline = kInk;
    vs.outlineWidth = 1.5;
    textLine(cr, "VS", 67, 26, vs);
}

void picGoal(cairo_t* cr) {
    grassPatch(cr, 0, 0, PW, PH);
    // The road, cottage and fort share y 112 as their base line. The cottage stands left and the
    // fort right, with the arrow between them.
    road(cr, 20, 112, 112, 14);
    cottage(cr, 26, 112, 34);
    fort(cr, 106, 112, 30);
    arrow(cr, 40, 80, 92, 80, 7, hex(0xffe066));
    drawFigureAt(cr, grannyLook(0), 58, 118, 30, false, 0.2);
}

void picMoney(cairo_t* cr) {
    roundRect(cr, 0, 0, PW, PH, 10);
    flat(cr, hex(0xfbe9b7), 1.5);
    // Coins stack bottom-up, each 11 above the last so later coins overlap earlier ones. There are
    // five at x 44 (y 124 to 80) and three at x 96 under the rising arrow.
    for (int i = 0; i < 5; ++i) {
        ellipse(cr, 44, 124 - i * 11, 24, 8);
        inked(cr, hex(0xf7c531), 1.5);
    }
    coinIcon(cr, 44, 62, 20);
    for (int i = 0; i < 3; ++i) {
        ellipse(cr, 96, 124 - i * 11, 20, 7);
        inked(cr, hex(0xf7c531), 1.5);
    }
    arrow(cr, 98, 86, 98, 22, 9, hex(0x6fd36b));
}

void picCost(cairo_t* cr) {
    roundRect(cr, 0, 0, PW, PH, 10);
    flat(cr, hex(0xe9ddf3), 1.5);
    cairo_save(cr);
    cairo_translate(cr, 20, 14);
    grannyButtonFace(cr, 0, 90, 90, ST_IDLE);
    cairo_restore(cr);
    cooldownBar(cr, 20, 114, 90, 0.55);
    TextStyle t;
    t.size = 12;
    t.color = kPageInk;
    t.wrap = false;
    textBox(cr, "cooling down", 6, 128, PW - 12, 16, t);
}

void picView(cairo_t* cr) {
    roundRect(cr, 0, 0, PW, PH, 10);
    flat(cr, hex(0xd8ecf7), 1.5);
    // The screen with arrows at its edges.
    roundRect(cr, 22, 16, 86, 60, 6);
    flat(cr, hex(0x8fc46a), 1.6);
    // Four arrows run from around the screen centre (65, 46) out to its edges.
    arrow(cr, 50, 46, 26, 46, 6, hex(0xffe066));
    arrow(cr, 80, 46, 104, 46, 6, hex(0xffe066));
    arrow(cr, 65, 36, 65, 19, 6, hex(0xffe066));
    arrow(cr, 65, 56, 65, 73, 6, hex(0xffe066));
    pointer(cr, 96, 36, 20);
    // Arrow keys zoom.
    keycap(cr, 44, 84, 36, 28, "");
    keycap(cr, 44, 116, 36, 28, "");
    arrow(cr, 62, 106, 62, 88, 5, kPageInk);
    arrow(cr, 62, 122, 62, 140, 5, kPageInk);
    TextStyle t;
    t.size = 13;
    t.color = kPageInk;
    t.align = 0;
    t.wrap = false;
    textBox(cr, "zoom", 82, 104, 46, 20, t);
}

void picKids(cairo_t* cr) {
    grassPatch(cr, 0, 0, PW, PH);
    road(cr, 0, PW, 118, 22);
    drawFigureAt(cr, kidLook(0), 30, 126, 40, true, 0.3);
    drawFigureAt(cr, kidLook(1), 70, 126, 40, true, 0.7);
    drawFigureAt(cr, kidLook(2), 108, 126, 40, true, 0.1);
    arrow(cr, 110, 60, 24, 60, 8, hex(0xff8a65));
}

void picSend(cairo_t* cr) {
    roundRect(cr, 0, 0, PW, PH, 10);
    flat(cr, hex(0xffe2c7), 1.5);
    cairo_save(cr);
    cairo_translate(cr, 22, 18);
    // Shows the button face in hover state with the pointer over it.
    grannyButtonFace(cr, 0, 86, 86, ST_HOVER);
    cairo_restore(cr);
    pointer(cr, 86, 60, 40);
    TextStyle t;
    t.size = 15;
    t.color = kAction;
    t.outline = kWhite;
    t.outlineWidth = 1.5;
    t.wrap = false;
    t.size = 18;
    textBox(cr, "CLICK!", 4, 112, 80, 30, t);
}

void picFight(cairo_t* cr) {
    grassPatch(cr, 0, 0, PW, PH);
    road(cr, 0, PW, 120, 22);
    drawFigureAt(cr, grannyLook(0), 32, 128, 48, false, 0.0, true);
    drawFigureAt(cr, kidLook(0), 104, 128, 44, true, 0.5);
    // A cookie in flight.
    cairo_move_to(cr, 48, 84);
    cairo_curve_to(cr, 60, 58, 76, 58, 84, 70);
    const double dash[] = {4, 4};
    // A dashed trail follows the cookie. The dash is reset right after the stroke so the star
    // outline below is drawn solid.
    cairo_set_dash(cr, dash, 2, 0);
    stroke(cr, 1.5, withAlpha(kInk, 0.6));
    cairo_set_dash(cr, nullptr, 0, 0);
    propCookie(cr, 86, 74, 9);
    star(cr, 104, 66, 10, 4, 6);
    flat(cr, hex(0xffe066), 1.2);
}

void picTower(cairo_t* cr) {
    grassPatch(cr, 0, 0, PW, PH);
    // Build spot, then the oven standing on it.
    ellipse(cr, 30, 118, 24, 16);
    inked(cr, hex(0xb8a58c), 2);
    cairo_rectangle(cr, 27, 108, 6, 20);
    cairo_rectangle(cr, 20, 115, 20, 6);
    flat(cr, hex(0xfff3b0), 1.2);
    pointer(cr, 34, 114, 22);
    arrow(cr, 52, 100, 66, 100, 6, hex(0xffe066));
    cairo_save(cr);
    cairo_translate(cr, 60, 52);
    // The tower picture for kind 0, frame 0, drawn at 0.74 scale. Its 100-unit box covers x 60 to
    // 134 and y 52 to 126, so the part past 130 falls outside drawPage's clip.
    cairo_scale(cr, 0.74, 0.74);
    grannyTowerPicture(cr, 0, 0);
    cairo_restore(cr);
    coinIcon(cr, 24, 24, 13);
    TextStyle t;
    t.size = 18;
    t.color = hex(0x7a4a00);
    t.align = -1;
    t.wrap = false;
    // A literal that equals kTowerPrice[0] but does not read it.
    textBox(cr, "100", 40, 12, 60, 24, t);
}

void picLevelUp(cairo_t* cr) {
    roundRect(cr, 0, 0, PW, PH, 10);
    flat(cr, hex(0xdcf2d5), 1.5);
    cairo_save(cr);
    buttonBody(cr, 15, 20, 100, 50, ST_HOVER, hex(0x3fae4f), 12);
    TextStyle t;
    t.size = 15;
    t.color = kWhite;
    t.outline = kInk;
    t.outlineWidth = 1.3;
    t.wrap = false;
    textBox(cr, "LEVEL UP", 15, 20, 100, 44, t);
    cairo_restore(cr);
    star(cr, 112, 22, 9, 3, 4);
    flat(cr, hex(0xfffbe0), 1);
    // Cap and income go up.
    coinIcon(cr, 40, 104, 14);
    arrow(cr, 62, 122, 62, 84, 7, hex(0x6fd36b));
    TextStyle s;
    s.size = 14;
    s.color = kPageInk;
    s.align = -1;
    s.wrap = false;
    textBox(cr, "cap +50", 80, 86, 48, 20, s);
    textBox(cr, "faster", 80, 108, 48, 20, s);
}

void picKeys(cairo_t* cr) {
    roundRect(cr, 0, 0, PW, PH, 10);
    flat(cr, hex(0xe3e8f5), 1.5);
    keycap(cr, 12, 12, 40, 34, "P");
    keycap(cr, 12, 56, 52, 34, "Tab");
    TextStyle t;
    t.size = 14;
    t.color = kPageInk;
    t.align = -1;
    t.wrap = false;
    textBox(cr, "pause", 58, 14, 70, 30, t);
    textBox(cr, "speed x2", 70, 58, 58, 30, t);
    // Three filled stars at x 30, 65 and 100.
    for (int i = 0; i < 3; ++i) starIcon(cr, 30 + i * 35, 122, 15, true);
}

void picReady(cairo_t* cr) {
    grassPatch(cr, 0, 0, PW, PH);
    drawFigureAt(cr, grannyLook(0), 36, 132, 56, false, 0.2);
    drawFigureAt(cr, grannyLook(5), 88, 132, 56, false, 0.7);
    flagIcon(cr, 82, 10, 48, hex(0xff5a5a));
    TextStyle t;
    t.size = 22;
    t.color = kWhite;
    t.outline = kInk;
    t.outlineWidth = 1.6;
    textLine(cr, "GO!", 40, 40, t);
}

// One tutorial page. picture fills the left box, and title and body fill the right column. action
// switches the title to kAction and replaces the page number and click hint with a banner.
struct Page {
    const char* title;
    const char* body;
    bool action;  // waits for a real action instead of a click
    Picture picture;
};

// Entry k is page k + 1. It becomes general_tutorial_(k+1).png, shows k + 1 / 12, and is icon
// column k in the strip. Entries 6 and 8 are the two action pages.
const Page kPages[12] = {
    {"Welcome to Vexmire!",
     "The kids have declared war on the grannies. Lead the grannies and teach those kids some "
     "manners!",
     false, picWelcome},
    {"Your goal",
     "Your cottage is on the left. Send grannies down the road to the kids' fort on the right: "
     "every granny who gets there knocks it down a bit. Guard your own base!",
     false, picGoal},
    {"Money",
     "Money grows by itself over time, up to your money cap. Every kid and kid tower you knock "
     "out pays a bounty too.",
     false, picMoney},
    {"Sending grannies",
     "Each granny costs money. After you send one, her button cools down for a while. Click a "
     "button or press keys 1\xe2\x80\x93" "9.",
     false, picCost},
    {"Looking around",
     "Move the cursor to an edge of the screen to look that way. The up and down arrow keys zoom "
     "in and out.",
     false, picView},
    {"Here come the kids",
     "The kids come along the same road from their fort, heading for your cottage. Stop them "
     "before they get there!",
     false, picKids},
    {"Send a Shooter Granny",
     "A kid is on the way! Click the Shooter Granny's button at the bottom of the screen to send "
     "her.",
     true, picSend},
    {"She fights!",
     "Grannies stop to fight the kids they meet. Your Shooter Granny throws cookies at the "
     "nearest kid in reach.",
     false, picFight},
    {"Build a tower",
     "Here are 100 coins. Click the build spot beside the road, then the Cookie Oven to build "
     "it there.",
     true, picTower},
    {"Level up",
     "The LEVEL UP button raises your money cap and makes money come faster. It blinks when you "
     "can afford it.",
     false, picLevelUp},
    {"Pause, speed and stars",
     "P pauses a battle and Tab switches double speed. Win with a healthy cottage for up to "
     "three stars, and spend them in the shop!",
     false, picKeys},
    {"You are ready!", "That's all there is to it. Click to start level 1. Good luck, granny!",
     false, picReady},
};

void drawPage(cairo_t* cr, int k, double W, double H) {
    const Page& p = kPages[k];
    // The picture box sits at (14, 14), and the text column runs from x 156 to W - 14, which is
    // 230 wide for W 400. The body starts at y 40 and is H - 80 tall. The footer sits at H - 36,
    // which is 164 for H 200.
    panel(cr, 1, 1, W - 2, H - 2, kPaper, 16, 3);
    cairo_save(cr);
    cairo_translate(cr, 14, 14);
    roundRect(cr, 0, 0, PW, PH + 22, 10);
    // The clip consumes the rounded path. The restore below drops both the clip and the
    // translation before the text.
    cairo_clip(cr);
    p.picture(cr);
    cairo_restore(cr);
    double x = 14 + PW + 12, w = W - x - 14;
    TextStyle title;
    title.size = 21;
    title.color = p.action ? kAction : kTitle;
    title.align = -1;
    title.wrap = false;
    textBox(cr, p.title, x, 10, w, 28, title);
    TextStyle body;
    body.size = 15;
    body.bold = false;
    body.color = kPageInk;
    body.align = -1;
    body.lineSpacing = -1;
    textBox(cr, p.body, x, 40, w, H - 40 - 40, body);
    // Footer: how the page moves on.
    double fy = H - 36;
    TextStyle num;
    num.size = 13;
    num.color = withAlpha(kPageInk, 0.75);
    num.align = -1;
    num.wrap = false;
    // Non-action pages put the page number in the footer's first 60 units and the click hint
    // right-aligned in the rest. Action pages replace both with a full-width banner.
    if (!p.action) textBox(cr, std::to_string(k + 1) + " / 12", x, fy, 60, 24, num);
    if (p.action) {
        roundRect(cr, x, fy, w, 24, 12);
        flat(cr, kAction, 1.5);
        TextStyle t;
        t.size = 15;
        t.color = kWhite;
        t.outline = darker(kAction, 0.5);
        t.outlineWidth = 1;
        t.wrap = false;
        textBox(cr, "Your turn: do it now!", x, fy, w, 24, t);
    } else {
        TextStyle t;
        t.size = 13;
        t.color = withAlpha(kPageInk, 0.75);
        t.align = 1;
        t.wrap = false;
        // The last page, k 11, gets the start hint instead.
        textBox(cr, k == 11 ? "Click to start! \xc2\xbb" : "Click to continue \xc2\xbb", x + 60,
                fy, w - 60, 24, t);
    }
}

// Icon of page k in the strip, in a 32 px cell; rows are idle, hover,
// pressed and greyed-out versions.
void pageIcon(cairo_t* cr, int k, int row, double S) {
    // Rows 0-2 map to idle, hover and pressed; any other row gives the locked state.
    State st = row == 0 ? ST_IDLE : row == 1 ? ST_HOVER : row == 2 ? ST_PRESSED : ST_LOCKED;
    static const uint32_t kTint[12] = {0x9b59c6, 0x3d8b4f, 0xf2a12b, 0x7fc4ee, 0x4f9be0, 0xe8702a,
                                       0xff4fa3, 0xc0504d, 0x8d6e4f, 0x3fae4f, 0x4b4b5e, 0xf7d23e};
    cairo_save(cr);
    // The button is tinted per page from kTint, then one glyph is drawn per page. The save and
    // restore keep the glyph's drawing state from reaching the overlay.
    buttonBody(cr, 1, 1, S - 2, S - 2, st, hex(kTint[k]), 7);
    // Glyphs centre on S / 2, mostly 2 units above it, with r = 0.28 S; a 32 cell gives c 16 and r
    // about 9.
    double c = S / 2, r = S * 0.28;
    switch (k) {
        case 0: star(cr, c, c - 2, r, r * 0.45, 5); flat(cr, hex(0xffe066), 1); break;
        case 1: cottage(cr, c, c + r * 0.9, r * 1.6); break;
        case 2: coinIcon(cr, c, c - 2, r); break;
        case 3: propCookie(cr, c, c - 2, r); break;
        case 4: arrow(cr, c - r, c - 2, c + r, c - 2, 4, kWhite); break;
        case 5: propBall(cr, c, c - 2, r); break;
        case 6: pointer(cr, c - 4, c - r - 2, r * 2); break;
        case 7: propPow(cr, c, c - 2, r); break;
        case 8: propCake(cr, c, c - 2, r); break;
        case 9: arrow(cr, c, c + r - 2, c, c - r - 2, 4, hex(0xfff176)); break;
        case 10:
            cairo_rectangle(cr, c - r * 0.7, c - r - 2, r * 0.5, r * 2);
            cairo_rectangle(cr, c + r * 0.2, c - r - 2, r * 0.5, r * 2);
            flat(cr, kWhite, 1);
            break;
        // The default branch draws page 11, the last one.
        default: flagIcon(cr, c - r, c - r - 2, r * 2, hex(0xff5a5a)); break;
    }
    cairo_restore(cr);
    // Locked icons get the idle overlay and then a 45 % alpha cover 2 units shorter than the
    // button.
    buttonOverlay(cr, 1, 1, S - 2, S - 2, st == ST_LOCKED ? ST_IDLE : st, 7);
    if (st == ST_LOCKED) {
        roundRect(cr, 1, 1, S - 2, S - 4, 7);
        cairo_set_source_rgba(cr, 0.3, 0.3, 0.33, 0.45);
        cairo_fill(cr);
    }
}

}  // namespace

// Makes one image per page, with k zero-based, drawn at the canvas cell's width and height.
#define TUTORIAL_PAGE(file, k) \
    ART_IMAGE(file, cv) { drawPage(cv.cr, k, cv.cw, cv.ch); }
TUTORIAL_PAGE("general_tutorial_01.png", 0)
TUTORIAL_PAGE("general_tutorial_02.png", 1)
TUTORIAL_PAGE("general_tutorial_03.png", 2)
TUTORIAL_PAGE("general_tutorial_04.png", 3)
TUTORIAL_PAGE("general_tutorial_05.png", 4)
TUTORIAL_PAGE("general_tutorial_06.png", 5)
TUTORIAL_PAGE("general_tutorial_07.png", 6)
TUTORIAL_PAGE("general_tutorial_08.png", 7)
TUTORIAL_PAGE("general_tutorial_09.png", 8)
TUTORIAL_PAGE("general_tutorial_10.png", 9)
TUTORIAL_PAGE("general_tutorial_11.png", 10)
TUTORIAL_PAGE("general_tutorial_12.png", 11)
#undef TUTORIAL_PAGE

ART_IMAGE("general_tutorial.png", cv) {
    // Each canvas row r renders all 12 icons with r as the state row, so any row past 2 renders
    // locked.
    for (int r = 0; r < cv.rows; ++r)
        for (int k = 0; k < 12; ++k) inCell(cv, k, r, [&] { pageIcon(cv.cr, k, r, cv.cw); }, 0);
}

}  // namespace art
