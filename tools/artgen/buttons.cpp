// Every button strip: one column per interaction state (idle, hover,
// pressed, locked, and for six-column shop strips bought and spare).
#include <cmath>
#include <string>

#include "characters.h"
#include "kit.h"
#include "props.h"

namespace art {

namespace {

// The palette shared by the strips below; rows pick one of these as the base colour that
// buttonBody tints per state.
const Color kBlue = hex(0x4f8fe0);
const Color kGreen = hex(0x4fb35a);
const Color kRed = hex(0xe0574f);
const Color kOrange = hex(0xf29a38);
const Color kPurple = hex(0x9b6bd6);
const Color kTeal = hex(0x2fb3a6);

// Builds the white, ink-outlined caption style used by every label. The outline grows with the
// text but never drops below 1: size 36 gives 3.24, while size 8 would give 0.72 and is raised to
// 1. Wrapping is off, so each caption is laid out as a single line.
TextStyle labelStyle(double size) {
    TextStyle t;
    t.size = size;
    t.color = kWhite;
    t.outline = kInk;
    t.outlineWidth = std::max(1.0, size * 0.09);
    t.wrap = false;
    return t;
}

// A button face with a text label, optionally an icon drawn left of it.
void labelButton(cairo_t* cr, double w, double h, State st, Color base, const std::string& label,
                 double textSize, const std::function<void(double, double, double)>& icon = nullptr) {
    // Body and label sit inside one save/restore so that state changes made by the icon or textBox
    // stay local. buttonOverlay runs after the restore, on top of the finished face.
    cairo_save(cr);
    buttonBody(cr, 0, 0, w, h, st, base);
    // Without an icon, the label box starts 8% in and is 84% wide, leaving an equal 8% margin on
    // the right.
    double tx = w * 0.08, tw = w * 0.84;
    if (icon) {
        // The icon is half the face height, centred so that its left edge lands at 8% of the
        // width. The label then starts just past it and keeps a 6% right margin. For example,
        // w=300 and h=80 give s=40, an icon centre of (44, 37.6), tx=70 and tw=212.
        double s = h * 0.5;
        icon(w * 0.08 + s / 2, h * 0.47, s);
        tx = w * 0.1 + s;
        tw = w - tx - w * 0.06;
    }
    TextStyle t = labelStyle(textSize);
    // Locked faces keep the outline but use a dimmer fill for the label.
    if (st == ST_LOCKED) t.color = hex(0xdddddd);
    // The label is boxed between 10% and 84% of the height, which leaves room at the bottom of the
    // face.
    textBox(cr, label, tx, h * 0.1, tw, h * 0.74, t);
    cairo_restore(cr);
    buttonOverlay(cr, 0, 0, w, h, st);
}

// An icon-only square button.
void iconButton(cairo_t* cr, double w, double h, State st, Color base,
                const std::function<void(double cx, double cy, double s)>& icon) {
    // The icon is centred horizontally and sits slightly above the middle (46% of the height), so
    // it balances the body's lower edge. Its size is 62% of the shorter side; a 100 x 80 cell
    // gives s = 49.6.
    cairo_save(cr);
    buttonBody(cr, 0, 0, w, h, st, base);
    icon(w / 2, h * 0.46, std::min(w, h) * 0.62);
    cairo_restore(cr);
    buttonOverlay(cr, 0, 0, w, h, st);
}

// Fills every column of one canvas row, and the state index is the column number modulo `states`.
// With 4 states and 6 columns, the states run 0,1,2,3,0,1. The face callback draws in cell-local
// coordinates set up by inCell.
void stateStrip(Canvas& cv, int row, int states,
                const std::function<void(State)>& face) {
    for (int c = 0; c < cv.cols; ++c)
        inCell(cv, c, row, [&] { face(State(c % states)); });
}

// ---------------------------------------------------------------- icons
void iconPause(cairo_t* cr, double cx, double cy, double s) {
    // Two rounded bars, each 0.24s wide and 0.76s tall, with their centres 0.22s either side of
    // cx.
    for (double dx : {-0.22, 0.22}) {
        roundRect(cr, cx + dx * s - s * 0.12, cy - s * 0.38, s * 0.24, s * 0.76, s * 0.06);
        flat(cr, kWhite, std::max(1.5, s * 0.06));
    }
}
// Draws `arrows` triangles side by side, each 0.42s wide, with the group centred on cx. For
// example, arrows=2 and s=50 give w=21 and x0=cx-21, so the triangles start at cx-21 and at cx.
// Each triangle begins a new path, so flat fills and outlines it on its own.
void iconPlay(cairo_t* cr, double cx, double cy, double s, int arrows) {
    double w = s * 0.42;
    double x0 = cx - w * arrows / 2;
    for (int i = 0; i < arrows; ++i) {
        cairo_new_path(cr);
        double x = x0 + i * w;
        cairo_move_to(cr, x, cy - s * 0.3);
        cairo_line_to(cr, x + w, cy);
        cairo_line_to(cr, x, cy + s * 0.3);
        cairo_close_path(cr);
        flat(cr, kWhite, std::max(1.5, s * 0.06));
    }
}
void iconArrowBack(cairo_t* cr, double cx, double cy, double s) {
    // A closed seven-point outline: the tip is at the far left, the head spans ±0.38s, and the
    // shaft is 0.3s thick.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.45, cy);
    cairo_line_to(cr, cx - s * 0.02, cy - s * 0.38);
    cairo_line_to(cr, cx - s * 0.02, cy - s * 0.15);
    cairo_line_to(cr, cx + s * 0.42, cy - s * 0.15);
    cairo_line_to(cr, cx + s * 0.42, cy + s * 0.15);
    cairo_line_to(cr, cx - s * 0.02, cy + s * 0.15);
    cairo_line_to(cr, cx - s * 0.02, cy + s * 0.38);
    cairo_close_path(cr);
    flat(cr, kWhite, std::max(1.5, s * 0.07));
}
void iconRetry(cairo_t* cr, double cx, double cy, double s) {
    // The arc runs from -0.35π to 1.45π, which is 1.8π or 324°. This leaves a gap at the top right
    // where the arrowhead sits.
    double r = s * 0.32;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, -kPi * 0.35, kPi * 1.45);
    // The same arc is stroked twice, first wide in ink and then narrower in white, so the ring
    // gets a dark outline. Because stroke ends the path, the second arc starts fresh.
    stroke(cr, s * 0.2, kInk);
    cairo_arc(cr, cx, cy, r, -kPi * 0.35, kPi * 1.45);
    stroke(cr, s * 0.11, kWhite);
    // The arrowhead is anchored at the arc's start point, which is the same angle used in
    // cairo_arc.
    double ax = cx + r * std::cos(-kPi * 0.35), ay = cy + r * std::sin(-kPi * 0.35);
    cairo_move_to(cr, ax + s * 0.2, ay - s * 0.02);
    cairo_line_to(cr, ax - s * 0.06, ay - s * 0.2);
    cairo_line_to(cr, ax - s * 0.02, ay + s * 0.16);
    cairo_close_path(cr);
    flat(cr, kWhite, std::max(1.2, s * 0.05));
}
void iconGrid(cairo_t* cr, double cx, double cy, double s) {
    // A 2 x 3 grid of tiles, each 0.26s x 0.28s, stepped 0.32s across and 0.34s down from the
    // top-left at (cx-0.45s, cy-0.3s).
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            roundRect(cr, cx - s * 0.45 + c * s * 0.32, cy - s * 0.3 + r * s * 0.34, s * 0.26,
                      s * 0.28, s * 0.05);
            flat(cr, kWhite, std::max(1.2, s * 0.05));
        }
}
void iconCart(cairo_t* cr, double cx, double cy, double s) {
    double lw = std::max(1.2, s * 0.06);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.48, cy - s * 0.32);
    cairo_line_to(cr, cx - s * 0.32, cy - s * 0.32);
    cairo_line_to(cr, cx - s * 0.2, cy + s * 0.15);
    cairo_line_to(cr, cx + s * 0.36, cy + s * 0.15);
    cairo_line_to(cr, cx + s * 0.46, cy - s * 0.2);
    cairo_line_to(cr, cx - s * 0.28, cy - s * 0.2);
    // The handle and basket polyline is stroked wide in ink, then traced again and stroked
    // narrower in white, giving an outlined line.
    stroke(cr, s * 0.14, kInk);
    cairo_move_to(cr, cx - s * 0.48, cy - s * 0.32);
    cairo_line_to(cr, cx - s * 0.32, cy - s * 0.32);
    cairo_line_to(cr, cx - s * 0.2, cy + s * 0.15);
    cairo_line_to(cr, cx + s * 0.36, cy + s * 0.15);
    cairo_line_to(cr, cx + s * 0.46, cy - s * 0.2);
    cairo_line_to(cr, cx - s * 0.28, cy - s * 0.2);
    stroke(cr, s * 0.07, kWhite);
    // Two wheels below the basket, at -0.12s and +0.28s from cx.
    for (double wx : {-0.12, 0.28}) {
        ellipse(cr, cx + wx * s, cy + s * 0.3, s * 0.08, s * 0.08);
        flat(cr, kWhite, lw);
    }
    // A filled star floats above the basket.
    starIcon(cr, cx + s * 0.1, cy - s * 0.42, s * 0.2, true);
}
void iconBin(cairo_t* cr, double cx, double cy, double s) {
    double lw = std::max(1.2, s * 0.06);
    cairo_new_path(cr);
    // The can body is a trapezoid, 0.6s wide at the top and narrowing to 0.48s at the bottom.
    cairo_move_to(cr, cx - s * 0.3, cy - s * 0.22);
    cairo_line_to(cr, cx + s * 0.3, cy - s * 0.22);
    cairo_line_to(cr, cx + s * 0.24, cy + s * 0.42);
    cairo_line_to(cr, cx - s * 0.24, cy + s * 0.42);
    cairo_close_path(cr);
    flat(cr, kWhite, lw);
    // The three slot lines are collected into one path and stroked together in ink across the
    // white body.
    for (double dx : {-0.11, 0.0, 0.11}) {
        cairo_move_to(cr, cx + dx * s, cy - s * 0.1);
        cairo_line_to(cr, cx + dx * s, cy + s * 0.32);
    }
    stroke(cr, lw, kInk);
    // Lid bar first, then the small handle on top of it, so the handle overlaps the lid.
    roundRect(cr, cx - s * 0.38, cy - s * 0.36, s * 0.76, s * 0.12, s * 0.04);
    flat(cr, kWhite, lw);
    roundRect(cr, cx - s * 0.1, cy - s * 0.46, s * 0.2, s * 0.1, s * 0.03);
    flat(cr, kWhite, lw);
}
void iconNote(cairo_t* cr, double cx, double cy, double s) {
    double lw = std::max(1.2, s * 0.06);
    cairo_new_path(cr);
    // The stems and beam of a pair of joined notes, outlined by a wide ink stroke under a narrower
    // white one.
    cairo_move_to(cr, cx - s * 0.12, cy + s * 0.26);
    cairo_line_to(cr, cx - s * 0.12, cy - s * 0.36);
    cairo_line_to(cr, cx + s * 0.3, cy - s * 0.44);
    cairo_line_to(cr, cx + s * 0.3, cy + s * 0.16);
    stroke(cr, s * 0.16, kInk);
    cairo_move_to(cr, cx - s * 0.12, cy + s * 0.26);
    cairo_line_to(cr, cx - s * 0.12, cy - s * 0.36);
    cairo_line_to(cr, cx + s * 0.3, cy - s * 0.44);
    cairo_line_to(cr, cx + s * 0.3, cy + s * 0.16);
    stroke(cr, s * 0.07, kWhite);
    // Note heads are slightly flattened ellipses at the foot of each stem.
    ellipse(cr, cx - s * 0.24, cy + s * 0.28, s * 0.15, s * 0.11);
    flat(cr, kWhite, lw);
    ellipse(cr, cx + s * 0.18, cy + s * 0.18, s * 0.15, s * 0.11);
    flat(cr, kWhite, lw);
}
void iconSpeaker(cairo_t* cr, double cx, double cy, double s, bool waves) {
    double lw = std::max(1.2, s * 0.06);
    cairo_new_path(cr);
    // Speaker box and cone as one closed six-point shape, with the cone opening to the right.
    cairo_move_to(cr, cx - s * 0.42, cy - s * 0.13);
    cairo_line_to(cr, cx - s * 0.24, cy - s * 0.13);
    cairo_line_to(cr, cx + s * 0.02, cy - s * 0.36);
    cairo_line_to(cr, cx + s * 0.02, cy + s * 0.36);
    cairo_line_to(cr, cx - s * 0.24, cy + s * 0.13);
    cairo_line_to(cr, cx - s * 0.42, cy + s * 0.13);
    cairo_close_path(cr);
    flat(cr, kWhite, lw);
    // When waves are on, two arcs of radius 0.2s and 0.34s span ±0.8 rad, each outlined in ink
    // under white.
    if (waves)
        for (double r : {0.2, 0.34}) {
            cairo_new_path(cr);
            cairo_arc(cr, cx + s * 0.04, cy, r * s, -0.8, 0.8);
            stroke(cr, s * 0.13, kInk);
            cairo_arc(cr, cx + s * 0.04, cy, r * s, -0.8, 0.8);
            stroke(cr, s * 0.06, kWhite);
        }
}
void mutedCross(cairo_t* cr, double cx, double cy, double s) {
    // A red cross placed at the lower right of the icon, so it overlaps the picture without hiding
    // all of it.
    cross(cr, cx + s * 0.28, cy + s * 0.22, s * 0.34, hex(0xe0312b));
}
void iconScreen(cairo_t* cr, double cx, double cy, double s, bool full) {
    double lw = std::max(1.2, s * 0.06);
    // The monitor face is 0.9s x 0.6s. A stand is added at the end for both variants.
    roundRect(cr, cx - s * 0.45, cy - s * 0.32, s * 0.9, s * 0.6, s * 0.06);
    flat(cr, hex(0x2a3448), lw);
    if (full) {
        // Corner brackets: the picture fills the whole screen
        for (int sx : {-1, 1})
            for (int sy : {-1, 1}) {
                // Each corner gets an L whose horizontal arm runs 0.16s toward the centre and
                // whose vertical arm runs 0.12s toward the centre. The signs sx and sy mirror it
                // into all four corners. All eight arms are stroked at once after the loop.
                double x = cx + sx * s * 0.34, y = cy - s * 0.02 + sy * s * 0.2;
                cairo_move_to(cr, x - sx * s * 0.16, y);
                cairo_line_to(cr, x, y);
                cairo_line_to(cr, x, y - sy * s * 0.12);
            }
        stroke(cr, s * 0.08, kWhite);
    } else {
        // A small window inside the screen
        roundRect(cr, cx - s * 0.22, cy - s * 0.16, s * 0.44, s * 0.3, s * 0.03);
        // In the windowed variant, the inner window is filled first and then its top 0.07s is
        // painted as a title bar.
        flat(cr, hex(0xbfe6ff), lw * 0.7);
        cairo_rectangle(cr, cx - s * 0.22, cy - s * 0.16, s * 0.44, s * 0.07);
        setColor(cr, hex(0x4f8fe0));
        cairo_fill(cr);
    }
    // The stand is drawn after either variant so it appears beneath the screen in both.
    cairo_rectangle(cr, cx - s * 0.12, cy + s * 0.28, s * 0.24, s * 0.12);
    flat(cr, hex(0x2a3448), lw * 0.7);
}

}  // namespace

// ---------------------------------------------------------------- menus
ART_IMAGE("buttons_main_menu.png", cv) {
    // Labels and colours are indexed by row, so row r is one complete four-state strip.
    const char* labels[4] = {"PLAY", "OPTIONS", "CREDITS", "QUIT"};
    const Color colors[4] = {kGreen, kBlue, kPurple, kRed};
    for (int r = 0; r < 4; ++r)
        stateStrip(cv, r, 4, [&](State s) {
            // The label height is 36% of the cell height, and no icon is used.
            labelButton(cv.cr, cv.cw, cv.ch, s, colors[r], labels[r], cv.ch * 0.36);
        });
}

ART_IMAGE("level_buttons.png", cv) {
    cairo_t* cr = cv.cr;
    // Ten rows, one per level, with twelve columns each. A column gives state c % 3 (three states,
    // no locked) and star count c / 3, from 0 to 3. For example, c=7 gives state 1 with 2 stars.
    for (int lvl = 1; lvl <= 10; ++lvl)
        for (int c = 0; c < 12; ++c)
            inCell(cv, c, lvl - 1, [&] {
                State s = State(c % 3);
                int stars = c / 3;
                double w = cv.cw, h = cv.ch;
                cairo_save(cr);
                // Levels 1–5 and levels 6–10 use two different base colours.
                Color base = lvl <= 5 ? hex(0x5aa0e6) : hex(0xe08a3c);
                buttonBody(cr, 0, 0, w, h, s, base, 18);
                // Number plaque below the caption, neither touching it nor
                // the card's top edge.
                ellipse(cr, w / 2, h * 0.39, w * 0.29, w * 0.29);
                // The plaque is a circle of radius 0.29w centred at 0.39h, filled with paper.
                flat(cr, kPaper, 2.5);
                TextStyle t = labelStyle(h * 0.25);
                // The number takes a darkened base colour and an all-zero outline colour in place
                // of the white-on-ink label look.
                t.color = darker(base, 0.6);
                t.outline = {0, 0, 0, 0};
                // The box spans 0.24h to 0.54h, so it is centred on the plaque's 0.39h.
                textBox(cr, std::to_string(lvl), w * 0.2, h * 0.39 - h * 0.15, w * 0.6, h * 0.3, t);
                TextStyle cap = labelStyle(h * 0.09);
                textBox(cr, "LEVEL", w * 0.1, h * 0.06, w * 0.8, h * 0.11, cap);
                for (int k = 0; k < 3; ++k) {
                    // Stars sit at 0.24w, 0.50w and 0.76w. The middle one is raised to 0.72h while
                    // the outer ones sit at 0.76h, forming a shallow arc. Stars with an index
                    // below `stars` are drawn filled.
                    double sx = w * (0.24 + 0.26 * k), sy = h * (k == 1 ? 0.72 : 0.76);
                    starIcon(cr, sx, sy, w * 0.13, k < stars);
                }
                cairo_restore(cr);
            });
}

ART_IMAGE("button_player_data.png", cv) {
    cairo_t* cr = cv.cr;
    // Row 0 is the empty "new player" slot; rows 1–3 are numbered player slots. All four rows have
    // four states.
    for (int r = 0; r < 4; ++r)
        stateStrip(cv, r, 4, [&](State s) {
            double w = cv.cw, h = cv.ch;
            cairo_save(cr);
            // Row 0 uses a separate base colour, while rows 1, 2 and 3 use purple, teal and
            // orange.
            Color base = r == 0 ? hex(0x9aa5b5) : (r == 1 ? kPurple : (r == 2 ? kTeal : kOrange));
            buttonBody(cr, 0, 0, w, h, s, base, 26);
            // Title
            TextStyle t = labelStyle(34);
            textBox(cr, r == 0 ? "NEW PLAYER" : "PLAYER " + std::to_string(r), 20, 14, w - 40, 50, t);
            // Portrait in a frame, or a big plus for the empty slot
            roundRect(cr, w * 0.27, 74, w * 0.46, 120, 16);
            flat(cr, kPaper, 3);
            if (r == 0) {
                // The plus is two overlapping rectangles. Stroking first and filling afterwards
                // lets the fill cover the ink where the bars cross, so the plus reads as one
                // shape.
                cairo_rectangle(cr, w / 2 - 10, 100, 20, 68);
                cairo_rectangle(cr, w / 2 - 34, 124, 68, 20);
                setColor(cr, kInk);
                cairo_set_line_width(cr, 6);
                cairo_stroke_preserve(cr);
                setColor(cr, hex(0x7bc96f));
                cairo_fill(cr);
            } else {
                // The portrait is clipped to the frame, shifted 4 px inside it and scaled 1.3x.
                // The restore drops the clip again. Rows 1, 2 and 3 pass looks 0, 7 and 6.
                cairo_save(cr);
                roundRect(cr, w * 0.27, 74, w * 0.46, 120, 16);
                cairo_clip(cr);
                cairo_translate(cr, w * 0.27 + 4, 78);
                cairo_scale(cr, 1.3, 1.3);
                drawPortrait(cr, grannyLook(r == 1 ? 0 : (r == 2 ? 7 : 6)));
                cairo_restore(cr);
                // The frame outline is stroked again after the restore because the portrait has
                // painted over its border.
                roundRect(cr, w * 0.27, 74, w * 0.46, 120, 16);
                stroke(cr, 3);
            }
            // Calm band for the printed "n / 30" and "n / 10": icons just
            // left of where the numbers start (73 px and 213 px from the left,
            // baseline 43 px above the bottom).
            double bandY = h - 78;
            // The band is 50 px tall, running from h-78 to h-28, with 16 px of inset on each side.
            roundRect(cr, 16, bandY, w - 32, 50, 12);
            // The band colour follows the state's tint (stateColor) and is then darkened, so it
            // changes with hover and pressed like the rest of the face.
            setColor(cr, darker(stateColor(base, s), 0.55));
            cairo_fill_preserve(cr);
            stroke(cr, 2.5);
            // A star sits before the first figure and a red flag before the second.
            starIcon(cr, 50, h - 50, 15, true);
            flagIcon(cr, 166, h - 70, 36, hex(0xe0574f));
            cairo_restore(cr);
            buttonOverlay(cr, 0, 0, w, h, s);
        });
}

ART_IMAGE("button_delete_player.png", cv) {
    // All four rows draw the same red bin button.
    for (int r = 0; r < 4; ++r)
        stateStrip(cv, r, 4, [&](State s) {
            iconButton(cv.cr, cv.cw, cv.ch, s, kRed,
                       [&](double x, double y, double sz) { iconBin(cv.cr, x, y, sz); });
        });
}

ART_IMAGE("button_back.png", cv) {
    // A single row holding one four-state strip.
    stateStrip(cv, 0, 4, [&](State s) {
        iconButton(cv.cr, cv.cw, cv.ch, s, kOrange,
                   [&](double x, double y, double sz) { iconArrowBack(cv.cr, x, y, sz); });
    });
}

ART_IMAGE("button_shop.png", cv) {
    stateStrip(cv, 0, 4, [&](State s) {
        // The label is half the cell height, with the cart icon to its left.
        labelButton(cv.cr, cv.cw, cv.ch, s, kGreen, "SHOP", cv.ch * 0.5,
                    [&](double x, double y, double sz) { iconCart(cv.cr, x, y, sz); });
    });
}

// ---------------------------------------------------------------- options
ART_IMAGE("button_adjust_volume.png", cv) {
    cairo_t* cr = cv.cr;
    // Four rows of six columns, where the state is c % 3. Rows 0 and 3 draw minus, row 1 draws
    // plus, and row 2 draws the screen icon on teal. In row 2, columns 0–2 show the windowed
    // screen and columns 3–5 the full one.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 6; ++c)
            inCell(cv, c, r, [&] {
                State s = State(c % 3);
                iconButton(cr, cv.cw, cv.ch, s, r == 2 ? kTeal : kBlue, [&](double x, double y, double sz) {
                    if (r == 0 || r == 1 || r == 3) {
                        // minus / plus
                        bool plus = r == 1;
                        // The horizontal bar is always drawn; plus adds a vertical bar of the same
                        // size.
                        cairo_rectangle(cr, x - sz * 0.36, y - sz * 0.1, sz * 0.72, sz * 0.2);
                        if (plus) cairo_rectangle(cr, x - sz * 0.1, y - sz * 0.36, sz * 0.2, sz * 0.72);
                        // Both bars share one path, so the winding fill covers their overlap.
                        // Because the fill comes after the ink stroke, it also hides the stroke
                        // lines inside the crossing.
                        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
                        setColor(cr, kInk);
                        cairo_set_line_width(cr, sz * 0.1);
                        cairo_stroke_preserve(cr);
                        setColor(cr, kWhite);
                        cairo_fill(cr);
                    } else {
                        iconScreen(cr, x, y, sz, c >= 3);
                    }
                });
            });
}

ART_IMAGE("button_bgm_sfx.png", cv) {
    cairo_t* cr = cv.cr;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 6; ++c)
            inCell(cv, c, r, [&] {
                State s = State(c % 3);
                // In each row, columns 3–5 repeat states 0–2 as the muted variant. That variant
                // uses a different base, draws the speaker without waves and adds the red cross.
                bool muted = c >= 3;
                iconButton(cr, cv.cw, cv.ch, s, muted ? hex(0x8d96a8) : kPurple,
                           [&](double x, double y, double sz) {
                               // Row 0 draws the note icon and row 1 the speaker.
                               if (r == 0)
                                   iconNote(cr, x, y, sz);
                               else
                                   iconSpeaker(cr, x, y, sz, !muted);
                               if (muted) mutedCross(cr, x, y, sz);
                           });
            });
}

ART_IMAGE("button_adjust_volume_bar.png", cv) {
    cairo_t* cr = cv.cr;
    // Six columns for levels 0 to 5; column c lights the first c segments. No buttonBody or state
    // is involved here.
    for (int c = 0; c < 6; ++c)
        inCell(cv, c, 0, [&] {
            double w = cv.cw, h = cv.ch;
            roundRect(cr, 3, h * 0.22, w - 6, h * 0.56, h * 0.2);
            flat(cr, hex(0x3a2f4a), 3);
            for (int k = 0; k < 5; ++k) {
                // The five segments share the width left after 20 px of padding on each side. Each
                // is inset 3 px and grows 0.06h taller per step. For example, w=240 gives sw=40,
                // segments starting at 20, 60, and so on, each drawn 34 px wide.
                double sw = (w - 40) / 5;
                double x = 20 + k * sw;
                double sh = h * (0.2 + 0.06 * k);
                roundRect(cr, x + 3, h * 0.5 - sh / 2, sw - 6, sh, 5);
                if (k < c) {
                    // Lit segments blend from the first colour at k=0 to the second at k=4.
                    Color col = mix(hex(0x6fd36a), hex(0xf2c12e), k / 4.0);
                    inked(cr, col, 2.5);
                } else {
                    // Unlit segments are a dark fill with a darker outline.
                    setColor(cr, hex(0x5b5068));
                    cairo_fill_preserve(cr);
                    stroke(cr, 2, hex(0x2a2236));
                }
            }
        });
}

ART_IMAGE("general_fullscreen.png", cv) {
    // Plain caption art with no states: a single cell holding a cream label with a heavier 3.5 px
    // outline.
    inCell(cv, 0, 0, [&] {
        TextStyle t = labelStyle(36);
        t.color = hex(0xfff1c9);
        t.outlineWidth = 3.5;
        textBox(cv.cr, "FULL SCREEN", 4, 4, cv.cw - 8, cv.ch - 8, t);
    });
}

// ---------------------------------------------------------------- battle
ART_IMAGE("button_pause.png", cv) {
    stateStrip(cv, 0, 4, [&](State s) {
        // A single four-state strip.
        iconButton(cv.cr, cv.cw, cv.ch, s, kBlue,
                   [&](double x, double y, double sz) { iconPause(cv.cr, x, y, sz); });
    });
}

ART_IMAGE("button_time_adjust.png", cv) {
    cairo_t* cr = cv.cr;
    for (int c = 0; c < 6; ++c)
        inCell(cv, c, 0, [&] {
            // Columns 0–2 are normal speed and columns 3–5 are fast. Fast uses the orange base,
            // two arrows and a yellow "×2".
            bool fast = c >= 3;
            iconButton(cr, cv.cw, cv.ch, State(c % 3), fast ? kOrange : kGreen,
                       [&](double x, double y, double sz) {
                           // The play arrows are shrunk and pushed up and to the left, leaving the
                           // lower right for the multiplier text.
                           iconPlay(cr, x - sz * 0.22, y - sz * 0.18, sz * 0.6, fast ? 2 : 1);
                           TextStyle t = labelStyle(sz * 0.62);
                           t.color = fast ? hex(0xfff176) : kWhite;
                           textLine(cr, fast ? "×2" : "×1", x + sz * 0.2, y + sz * 0.55, t);
                       });
        });
}

ART_IMAGE("button_level_up.png", cv) {
    cairo_t* cr = cv.cr;
    // There are only four columns. Column 1 is drawn as ST_HOVER, and columns 0, 2 and 3 cast
    // their own index to State.
    for (int c = 0; c < 4; ++c)
        inCell(cv, c, 0, [&] {
            // Columns: idle, bright (the blink), pressed, locked.
            State s = c == 1 ? ST_HOVER : State(c);
            double w = cv.cw, h = cv.ch;
            cairo_save(cr);
            buttonBody(cr, 0, 0, w, h, s, hex(0x3fae4f), 12);
            // In a battle the price is printed from 40 px in, on a baseline
            // 40 px down (about x 40..85, y 22..40); the tutorial places the
            // button 10 px further right and 15 px higher, so its price
            // (x 30..75, y 37..55) hangs over the bottom edge. A calm dark
            // plate under both, down to the face's edge, the label along the
            // top and the arrow at the left.
            roundRect(cr, 28, 17, w - 33, 28, 6);
            // The plate follows the state tint, darkened, in the same way as the player-data band.
            setColor(cr, darker(stateColor(hex(0x3fae4f), s), 0.45));
            cairo_fill(cr);
            // An up arrow centred at (15, 29). The head spans 22 px with its tip at y 18, and the
            // shaft is 8 px wide, reaching down to y 40.
            double ax = 15, ay = 29;
            cairo_new_path(cr);
            cairo_move_to(cr, ax, ay - 11);
            cairo_line_to(cr, ax + 11, ay);
            cairo_line_to(cr, ax + 4, ay);
            cairo_line_to(cr, ax + 4, ay + 11);
            cairo_line_to(cr, ax - 4, ay + 11);
            cairo_line_to(cr, ax - 4, ay);
            cairo_line_to(cr, ax - 11, ay);
            cairo_close_path(cr);
            // Locked faces draw the arrow in grey instead of yellow.
            flat(cr, s == ST_LOCKED ? hex(0xcfcfcf) : hex(0xfff176), 1.6);
            TextStyle t = labelStyle(12);
            textBox(cr, "LEVEL UP", 6, 3, w - 12, 14, t);
            cairo_restore(cr);
            // The sparkle is drawn after the restore and only on the blink column, at the
            // top-right corner.
            if (c == 1) {
                // Sparkles make the blink frame pop.
                star(cr, w - 8, 8, 6, 2, 4);
                flat(cr, hex(0xfffbe0), 1);
            }
            // Locked gets a translucent veil in place of buttonOverlay. It stops 8 px short of the
            // bottom edge.
            if (s == ST_LOCKED) {
                roundRect(cr, 2, 2, w - 4, h - 8, 12);
                cairo_set_source_rgba(cr, 0.25, 0.25, 0.3, 0.3);
                cairo_fill(cr);
            }
        });
}

ART_IMAGE("button_tower.png", cv) {
    cairo_t* cr = cv.cr;
    // Six rows of four-state strips. Rows 0–4 show tower pictures on a shared base; row 5 is the
    // red cancel button with a white cross.
    for (int r = 0; r < 6; ++r)
        stateStrip(cv, r, 4, [&](State s) {
            double w = cv.cw, h = cv.ch;
            cairo_save(cr);
            buttonBody(cr, 0, 0, w, h, s, r == 5 ? kRed : hex(0xf2d16b), w * 0.3);
            if (r == 5) {
                cross(cr, w / 2, h * 0.46, w * 0.36, kWhite);
            } else {
                cairo_save(cr);
                cairo_translate(cr, w * 0.1, h * 0.04);
                // The tower picture is drawn in a 100 x 100 unit box. It is scaled to 80% of the
                // cell on each axis and offset by 0.1w and 0.04h, which leaves more room below
                // than above.
                cairo_scale(cr, w * 0.8 / 100, h * 0.8 / 100);
                grannyTowerPicture(cr, r, 0);
                cairo_restore(cr);
            }
            cairo_restore(cr);
            buttonOverlay(cr, 0, 0, w, h, s);
        });
}

// ---------------------------------------------------------------- overlays
ART_IMAGE("button_end_game.png", cv) {
    cairo_t* cr = cv.cr;
    for (int r = 0; r < 4; ++r)
        stateStrip(cv, r, 4, [&](State s) {
            // Rows 0 and 1 show the grid and retry icons. Rows 2 and 3 both fall into the last
            // branch and draw the same green cart button.
            Color base = r == 0 ? kBlue : (r == 1 ? kOrange : kGreen);
            iconButton(cr, cv.cw, cv.ch, s, base, [&](double x, double y, double sz) {
                if (r == 0) iconGrid(cr, x, y, sz);
                else if (r == 1) iconRetry(cr, x, y, sz);
                else iconCart(cr, x, y, sz);
            });
        });
}

// The main menu's quit question: its 100 x 100 buttons stand in the card's
// bottom corners, so each is drawn 68 x 68 in the middle of its cell and
// sits on the card's footer, clear of its rim and of the menu behind.
ART_IMAGE("button_quit.png", cv) {
    // The inset is 16% of the cell width and is applied on both axes. A 100 x 100 cell gives an
    // inset of 16 and a 68 x 68 face.
    const double inset = cv.cw * 0.16;
    for (int r = 0; r < 2; ++r)
        stateStrip(cv, r, 4, [&](State s) {
            double w = cv.cw - 2 * inset, h = cv.ch - 2 * inset;
            cairo_save(cv.cr);
            // The face is translated rather than resized in place, because labelButton always
            // draws from (0, 0).
            cairo_translate(cv.cr, inset, inset);
            // Row 0 is a red YES and row 1 a green NO. This is the reverse of the colours in
            // button_yn.
            labelButton(cv.cr, w, h, s, r == 0 ? kRed : kGreen, r == 0 ? "YES" : "NO", h * 0.36);
            cairo_restore(cv.cr);
        });
}

ART_IMAGE("button_yn.png", cv) {
    for (int r = 0; r < 2; ++r)
        stateStrip(cv, r, 4, [&](State s) {
            // Full-cell faces, with row 0 as a green YES and row 1 as a red NO.
            labelButton(cv.cr, cv.cw, cv.ch, s, r == 0 ? kGreen : kRed, r == 0 ? "YES" : "NO",
                        cv.ch * 0.34);
        });
}

ART_IMAGE("button_state_pause.png", cv) {
    cairo_t* cr = cv.cr;
    // Rows 2 and 3 are identical red QUIT faces with the grid icon.
    const char* labels[4] = {"RESUME", "RESTART", "QUIT", "QUIT"};
    const Color colors[4] = {kGreen, kOrange, kRed, kRed};
    for (int r = 0; r < 4; ++r)
        stateStrip(cv, r, 4, [&](State s) {
            labelButton(cr, cv.cw, cv.ch, s, colors[r], labels[r], cv.ch * 0.34,
                        [&](double x, double y, double sz) {
                            // RESUME draws a single play arrow at 90% size, RESTART uses the retry
                            // ring, and both QUIT rows use the grid.
                            if (r == 0) iconPlay(cr, x, y, sz * 0.9, 1);
                            else if (r == 1) iconRetry(cr, x, y, sz);
                            else iconGrid(cr, x, y, sz);
                        });
        });
}

ART_IMAGE("button_end_game_next_level.png", cv) {
    stateStrip(cv, 0, 4, [&](State s) {
        // Two play arrows at 110% of the icon size precede the label.
        labelButton(cv.cr, cv.cw, cv.ch, s, kGreen, "NEXT LEVEL", cv.ch * 0.5,
                    [&](double x, double y, double sz) { iconPlay(cv.cr, x, y, sz * 1.1, 2); });
    });
}

// ---------------------------------------------------------------- shop
ART_IMAGE("button_upgrade.png", cv) {
    cairo_t* cr = cv.cr;
    // Per row: the step, and the kind shown when the row sells one kind's
    // upgrade only (-1: shared by several kinds, -2: the money rate).
    struct RowInfo {
        // Price in stars, and also the badge: 1 prints "I" and anything else prints "II".
        int step;
        int kind;
    };
    // Twelve rows. Step 1 and step 2 select the base colour, while kind selects the picture: a
    // portrait index, the coin for -2, or the generic arrow for -1.
    const RowInfo rows[12] = {{1, -1}, {1, -1}, {1, 3}, {2, 0}, {2, 1},  {2, -1},
                              {2, 7},  {2, -1}, {2, -2}, {1, -2}, {2, 8}, {1, -1}};
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 6; ++c)
            inCell(cv, c, r, [&] {
                // Columns 0–4 use states 0–4 in order, and column 5 repeats the idle state.
                State s = State(c == 5 ? 0 : c);
                double w = cv.cw, h = cv.ch;
                const RowInfo& ri = rows[r];
                Color base = ri.step == 1 ? hex(0x5aa0e6) : hex(0xb06be0);
                cairo_save(cr);
                buttonBody(cr, 0, 0, w, h, s, base, 14);
                // Picture: the kind's face, a coin for money, or the roman step.
                if (ri.kind >= 0) {
                    cairo_save(cr);
                    // The portrait is clipped to the upper 58% of the face, so the price row below
                    // stays clear.
                    roundRect(cr, 8, 6, w - 16, h * 0.58, 10);
                    cairo_clip(cr);
                    cairo_translate(cr, w * 0.2, 2);
                    // The scale is uniform and based on width alone, so a 100-unit portrait spans
                    // 60% of the width. For example, w=150 gives a scale of 0.9.
                    cairo_scale(cr, w * 0.6 / 100, w * 0.6 / 100);
                    drawPortrait(cr, grannyLook(ri.kind));
                    cairo_restore(cr);
                } else if (ri.kind == -2) {
                    // The money rate is shown as a coin with a small rising triangle to its right.
                    coinIcon(cr, w * 0.4, h * 0.3, h * 0.2);
                    cairo_new_path(cr);
                    cairo_move_to(cr, w * 0.72, h * 0.16);
                    cairo_line_to(cr, w * 0.84, h * 0.3);
                    cairo_line_to(cr, w * 0.6, h * 0.3);
                    cairo_close_path(cr);
                    flat(cr, hex(0x7be36a), 1.6);
                } else {
                    cairo_new_path(cr);
                    // Rows shared by several kinds get a generic up arrow, whose head spans 0.32w
                    // and whose shaft reaches 0.46h.
                    cairo_move_to(cr, w * 0.5, h * 0.08);
                    cairo_line_to(cr, w * 0.68, h * 0.3);
                    cairo_line_to(cr, w * 0.57, h * 0.3);
                    cairo_line_to(cr, w * 0.57, h * 0.46);
                    cairo_line_to(cr, w * 0.43, h * 0.46);
                    cairo_line_to(cr, w * 0.43, h * 0.3);
                    cairo_line_to(cr, w * 0.32, h * 0.3);
                    cairo_close_path(cr);
                    flat(cr, hex(0xfff176), 2);
                }
                // Step badge and star price along the bottom
                auto priceRow = [&] {
                    TextStyle t = labelStyle(h * 0.24);
                    textLine(cr, ri.step == 1 ? "I" : "II", w * 0.28, h * 0.84, t);
                    starIcon(cr, w * 0.62, h * 0.75, h * 0.1, true);
                    TextStyle p = labelStyle(h * 0.2);
                    p.color = hex(0xffe680);
                    textLine(cr, std::to_string(ri.step), w * 0.8, h * 0.83, p);
                };
                priceRow();
                cairo_restore(cr);
                // Every state except locked gets the normal overlay and stops here. Locked skips
                // buttonOverlay entirely.
                if (s != ST_LOCKED) {
                    buttonOverlay(cr, 0, 0, w, h, s);
                    return;
                }
                // Locked: the grey veil, a small padlock in the top corner,
                // and the step and its star price again over the veil, so
                // the price reads before the step can be bought.
                roundRect(cr, 2, 2, w - 4, h - 4 - h * 0.07, 14);
                cairo_set_source_rgba(cr, 0.25, 0.25, 0.3, 0.35);
                cairo_fill(cr);
                priceRow();
                // The padlock is 34% of the shorter side, tucked into the top-right corner with a
                // 4 px margin.
                const double ls = std::min(w, h) * 0.34;
                padlock(cr, w - ls * 0.45 - 4, ls * 0.55 + 4, ls);
            });
}

}  // namespace art
