// Granny and kid towers: one row per kind, columns 0-2 the firing loop
// (column 0 doubles as the resting picture), column 3 the damaged tower.
#include <cmath>

#include "kit.h"
#include "props.h"

namespace art {

namespace {

const double LW = 2.5;  // outline in the 100-unit tower box

// Draws a cloud of three ellipses sized by r around (x, y): two side by side and a larger one
// raised 0.4 r. They are built as one path, so a single outline and fill cover all three.
void puff(cairo_t* cr, double x, double y, double r, Color c) {
    cairo_new_path(cr);
    ellipse(cr, x - r * 0.5, y, r * 0.7, r * 0.7);
    ellipse(cr, x + r * 0.5, y, r * 0.7, r * 0.7);
    ellipse(cr, x, y - r * 0.4, r * 0.8, r * 0.8);
    setColor(cr, kInk);
    cairo_set_line_width(cr, inkWidth(cr, LW * 1.6));
    // The ink is stroked first and the path kept, so the fill paints over the inner half of every
    // ink line. This hides the lines where the ellipses overlap and leaves only the outer edge
    // inked.
    cairo_stroke_preserve(cr);
    setColor(cr, c);
    cairo_fill(cr);
}

// A comic sound word over a firing frame: bold fill with an ink outline.
void soundWord(cairo_t* cr, const char* word, double x, double y, double size, Color fill) {
    TextStyle t;
    t.size = size;
    t.color = fill;
    t.outline = kInk;
    t.outlineWidth = 2;
    textLine(cr, word, x, y, t);
}

void motionLines(cairo_t* cr, double x, double y, double len, int n) {
    // Lines sit 6 units apart, centred on y: n = 3 gives offsets -6, 0 and +6. Each runs from x
    // back to x - len, so a negative len draws to the right. All of them are stroked once at the
    // end.
    for (int i = 0; i < n; ++i) {
        double yy = y + (i - (n - 1) / 2.0) * 6;
        cairo_move_to(cr, x, yy);
        cairo_line_to(cr, x - len, yy);
    }
    stroke(cr, 2.0, kInk);
}

// ---------------------------------------------------------------- grannies
void cookieOven(cairo_t* cr, int f) {
    // f is 0 at rest and 1 or 2 while firing. Parts are drawn back to front: the pipe goes before
    // the body, which hides its lowest 4 units, and the fired cookie comes last.
    groundShadow(cr, 50, 92, 38, 6);
    // Stove pipe
    cairo_rectangle(cr, 64, 10, 10, 24);
    inked(cr, hex(0x6d6d78), LW);
    // Steam climbs and grows from frame 1: y 6 with size 8 at f = 1, and y 4 with size 10 at f =
    // 2.
    if (f >= 1) puff(cr, 70, 8 - f * 2, 6 + f * 2, hex(0xf0f0f4));
    // Body
    roundRect(cr, 18, 30, 64, 60, 8);
    inked(cr, hex(0xf1e2c4), LW);
    // Knobs
    for (int i = 0; i < 3; ++i) {
        ellipse(cr, 32 + i * 18, 38, 3.5, 3.5);
        flat(cr, hex(0xd9574a), LW * 0.7);
    }
    // Door window glow
    Color glow = f == 0 ? hex(0xf2a33a) : (f == 1 ? hex(0xffc34d) : hex(0xffe27a));
    roundRect(cr, 28, 48, 44, 32, 6);
    inked(cr, hex(0x4a3426), LW);
    roundRect(cr, 33, 53, 34, 22, 4);
    setColor(cr, glow);
    cairo_fill(cr);
    propCookie(cr, 45, 66, 6);
    if (f < 2) propCookie(cr, 58, 62, 5);
    // Handle
    cairo_move_to(cr, 36, 45);
    cairo_line_to(cr, 64, 45);
    stroke(cr, 3, hex(0x9a9aa6));
    // On frame 2 the window keeps one cookie, and a bigger one is drawn at (86, 40). Its motion
    // lines run from x 74 back to 62 at y 34, 40 and 46.
    if (f == 2) {
        propCookie(cr, 86, 40, 8);
        motionLines(cr, 74, 40, 12, 3);
    }
}

void denturesTower(cairo_t* cr, int f) {
    groundShadow(cr, 50, 92, 34, 6);
    // Spring pedestal
    cairo_rectangle(cr, 32, 80, 36, 10);
    inked(cr, hex(0x8a5a32), LW);
    cairo_new_path(cr);
    // The zigzag visits nine points, with x alternating 42 and 58, climbing 3.2 per step from y 80
    // to 54.4. A line_to on the empty path acts as the first move_to. The same points are traced
    // again for a thinner stroke on top, which gives an outlined wire.
    for (int i = 0; i <= 8; ++i) cairo_line_to(cr, 50 + ((i % 2) ? 8 : -8), 80 - i * 3.2);
    stroke(cr, 3.5, kInk);
    cairo_new_path(cr);
    for (int i = 0; i <= 8; ++i) cairo_line_to(cr, 50 + ((i % 2) ? 8 : -8), 80 - i * 3.2);
    stroke(cr, 1.8, hex(0xc9ced6));
    double open = f * 9.0;
    Color gum = hex(0xf07a95);
    // Lower jaw
    roundRect(cr, 14, 46, 72, 14, 7);
    inked(cr, gum, LW);
    for (int i = 0; i < 6; ++i) {
        roundRect(cr, 19 + i * 10.5, 40, 9, 9, 2);
        flat(cr, kWhite, LW * 0.7);
    }
    // Upper jaw tilts open
    cairo_save(cr);
    cairo_translate(cr, 14, 40);
    // Translating, rotating and translating back pivots the upper jaw about (14, 40). open grows 9
    // per frame, so the angle is 0, -0.315 and -0.63 rad. A negative angle turns counter-clockwise
    // on screen and lifts the right end. The restore below keeps CHOMP unrotated.
    cairo_rotate(cr, -open * 0.035);
    cairo_translate(cr, -14, -40);
    roundRect(cr, 14, 20, 72, 15, 7);
    inked(cr, gum, LW);
    for (int i = 0; i < 6; ++i) {
        roundRect(cr, 19 + i * 10.5, 31, 9, 9, 2);
        flat(cr, kWhite, LW * 0.7);
    }
    cairo_restore(cr);
    if (f == 2) {
        soundWord(cr, "CHOMP", 52, 16, 14, hex(0xffe23a));
    }
}

void veggieCart(cairo_t* cr, int f) {
    groundShadow(cr, 50, 92, 38, 6);
    // Crate
    cairo_rectangle(cr, 16, 52, 68, 34);
    inked(cr, hex(0xc98a4b), LW);
    for (int i = 1; i < 3; ++i) {
        cairo_move_to(cr, 16, 52 + i * 11.3);
        cairo_line_to(cr, 84, 52 + i * 11.3);
    }
    stroke(cr, 1.4, darker(hex(0xc98a4b), 0.6));
    // Veggies heaped on top
    propBroccoli(cr, 30, 44, 11);
    // Carrot
    cairo_new_path(cr);
    cairo_move_to(cr, 48, 50);
    cairo_line_to(cr, 60, 22);
    cairo_line_to(cr, 68, 50);
    cairo_close_path(cr);
    inked(cr, hex(0xf28c28), LW);
    cairo_move_to(cr, 60, 22);
    cairo_line_to(cr, 56, 13);
    cairo_move_to(cr, 60, 22);
    cairo_line_to(cr, 64, 12);
    stroke(cr, 3, hex(0x3f9b3a));
    propBroccoli(cr, 76, 46, 9);
    // Poison bubbles rise with the frames
    for (int i = 0; i < 3; ++i) {
        // Heights step with (f + i) % 3, so the bubbles are staggered. Each rises 11 per frame and
        // then wraps back to 36: at f = 0 they sit at 36, 25 and 14, and at f = 1 at 25, 14 and
        // 36.
        double y = 36 - ((f + i) % 3) * 11;
        double x = 40 + i * 14;
        ellipse(cr, x, y, 4 + i, 4 + i);
        setColor(cr, hex(0x9be34a, 0.85));
        cairo_fill_preserve(cr);
        stroke(cr, 1.6, darker(hex(0x5aa02c), 0.8));
    }
    if (f == 2) {
        // A skull-ish stink cloud
        puff(cr, 82, 22, 9, hex(0xb6e36a));
    }
}

void puppyKennel(cairo_t* cr, int f) {
    groundShadow(cr, 50, 92, 38, 6);
    // Kennel
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 44);
    cairo_line_to(cr, 50, 14);
    cairo_line_to(cr, 86, 44);
    cairo_close_path(cr);
    inked(cr, hex(0xd9574a), LW);
    cairo_rectangle(cr, 20, 44, 60, 44);
    inked(cr, hex(0x5a8ed8), LW);
    // Door
    cairo_new_path(cr);
    cairo_move_to(cr, 36, 88);
    cairo_line_to(cr, 36, 64);
    cairo_arc(cr, 50, 64, 14, kPi, 2 * kPi);
    cairo_line_to(cr, 64, 88);
    cairo_close_path(cr);
    flat(cr, hex(0x2a2230), LW);
    // Puppy head: further out each frame
    double px = 50 + f * 8, py = 70 - f * 2;
    Color fur = hex(0xf3e1c0);
    // The head centre moves 8 right and 2 up per frame: (50, 70), (58, 68), (66, 66). The ear is
    // drawn first so the head covers part of it.
    ellipse(cr, px - 9, py - 4, 5, 9);  // ear
    inked(cr, hex(0x8a5a32), LW);
    ellipse(cr, px, py, 11, 10);
    inked(cr, fur, LW);
    ellipse(cr, px + 9, py + 3, 6, 5);  // snout
    inked(cr, fur, LW);
    ellipse(cr, px + 13, py + 1, 2.5, 2.2);
    setColor(cr, kInk);
    cairo_fill(cr);
    ellipse(cr, px + 2, py - 3, 2, 2.4);
    cairo_fill(cr);
    if (f == 2) {
        // Bark
        cairo_new_path(cr);
        cairo_arc(cr, px + 14, py + 2, 12, -0.6, 0.6);
        // The new sub-path stops cairo from joining the first arc's end to the second arc's start
        // with a straight line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, px + 14, py + 2, 18, -0.6, 0.6);
        stroke(cr, 2.2, kInk);
        soundWord(cr, "WOOF!", 74, 14, 13, kWhite);
    }
    // Bone sign on the roof
    propBone(cr, 50, 33, 7);
}

void cakeTower(cairo_t* cr, int f) {
    groundShadow(cr, 50, 92, 36, 6);
    // Stand
    cairo_rectangle(cr, 44, 80, 12, 10);
    inked(cr, hex(0xc9ced6), LW);
    ellipse(cr, 50, 80, 34, 5);
    inked(cr, hex(0xe6e9ee), LW);
    // Tiers
    const double tiers[][3] = {{22, 58, 22}, {30, 40, 18}, {38, 26, 14}};
    // Each tiers row is {x, top y, height}. Width is 100 - 2 x, so every tier is centred on 50;
    // the bottom tier spans 22 to 78.
    const Color tierC[] = {hex(0xf7b6d2), hex(0xfff1c9), hex(0xbfe3ff)};
    // The cake winds up: the top tiers hop higher each frame before the burst.
    const double hop[3] = {0, f * 1.5, f * 3.0};
    // The glow is painted before the tiers so they cover it. Its alpha falls from 0.85 at radius 2
    // to 0 at radius 26 around (50, 16). The pattern can be destroyed after the fill because the
    // context keeps its own reference to its source.
    if (f >= 1) {
        cairo_pattern_t* g = cairo_pattern_create_radial(50, 16, 2, 50, 16, 26);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.9, 0.4, 0.85);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.4, 0);
        cairo_set_source(cr, g);
        cairo_arc(cr, 50, 16, 26, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    for (int i = 0; i < 3; ++i) {
        // The hop lifts the middle tier 1.5 and the top tier 3 units per frame, so at f = 2 the
        // tiers sit 0, 3 and 6 units higher.
        double x = tiers[i][0], y = tiers[i][1] - hop[i], h = tiers[i][2];
        roundRect(cr, x, y, 100 - 2 * x, h, 4);
        inked(cr, tierC[i], LW);
        // Icing drips
        cairo_new_path(cr);
        cairo_move_to(cr, x, y + 4);
        for (int d = 0; d < 5; ++d) {
            // The icing runs along y + 4 with a 6-wide dip under each of five evenly spaced
            // centres, then closes back along the top y. For the bottom tier (x 22, width 56) the
            // centres are 27.6, 38.8, 50, 61.2 and 72.4.
            double dx = x + (d + 0.5) * (100 - 2 * x) / 5;
            cairo_line_to(cr, dx - 3, y + 4);
            cairo_curve_to(cr, dx - 3, y + 9, dx + 3, y + 9, dx + 3, y + 4);
        }
        cairo_line_to(cr, 100 - x, y + 4);
        cairo_line_to(cr, 100 - x, y);
        cairo_line_to(cr, x, y);
        cairo_close_path(cr);
        flat(cr, kWhite, LW * 0.6);
    }
    // Candles with growing flames
    for (int i = 0; i < 3; ++i) {
        double x = 42 + i * 8;
        // A candle's base, 26 - hop[2], equals the top tier's top, so the candles ride the tier as
        // it hops.
        double cy = 18 - hop[2];
        cairo_rectangle(cr, x - 1.8, cy, 3.6, 8);
        flat(cr, i == 1 ? hex(0xe8413c) : hex(0x5a8ed8), LW * 0.6);
        // Flame height is 4, 6 and 8 for f 0-2. Two mirrored curves run from the tip at cy - fh -
        // 2 down to cy - 1 and back.
        double fh = 4 + f * 2;
        cairo_new_path(cr);
        cairo_move_to(cr, x, cy - fh - 2);
        cairo_curve_to(cr, x + 3, cy - 2 - fh / 2, x + 3, cy - 1, x, cy - 1);
        cairo_curve_to(cr, x - 3, cy - 1, x - 3, cy - 2 - fh / 2, x, cy - fh - 2);
        flat(cr, hex(0xffc531), LW * 0.5);
    }
    if (f == 2) {
        propStun(cr, 84, 18, 10);
        propStun(cr, 16, 22, 7);
    }
}

// ---------------------------------------------------------------- kids
void slingshotTower(cairo_t* cr, int f) {
    groundShadow(cr, 50, 92, 30, 6);
    propSlingshot(cr, 46, 52, 42);
    // Band and pouch: pulled back on frame 1
    double pullX = 46, pullY = f == 1 ? 42 : 24;
    // The band is one polyline through the pouch. The pouch sits at (46, 24) on frames 0 and 2 and
    // is pulled back to (46, 42) on frame 1.
    cairo_move_to(cr, 23, 18);
    cairo_line_to(cr, pullX, pullY);
    cairo_line_to(cr, 69, 18);
    stroke(cr, 2.5, hex(0x8a2e2e));
    if (f < 2) propToiletRoll(cr, pullX, pullY, 6);
    if (f == 2) {
        propToiletRoll(cr, 12, 24, 7);  // kids shoot to the left
        cairo_move_to(cr, 22, 20);
        cairo_line_to(cr, 34, 20);
        cairo_move_to(cr, 22, 28);
        cairo_line_to(cr, 34, 28);
        stroke(cr, 2, kInk);
    }
}

void pillowFort(cairo_t* cr, int f) {
    groundShadow(cr, 50, 92, 38, 6);
    const double p[][3] = {{30, 78, 18}, {70, 78, 18}, {50, 78, 18}, {38, 58, 17}, {62, 58, 17},
                           {50, 40, 16}};
    for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        // Only the top pillow, index 5, lifts 3 units per frame. The lift is in the first
        // translate only, so the whole pillow shifts up while still rotating about its own centre.
        // Odd indices turn 0.12 rad and even ones -0.1 rad.
        cairo_translate(cr, p[i][0], p[i][1] - (i == 5 ? f * 3 : 0));
        cairo_rotate(cr, (i % 2 ? 0.12 : -0.1));
        cairo_translate(cr, -p[i][0], -p[i][1]);
        cairo_new_path(cr);
        static const Color colours[6] = {hex(0xbfe0ff), hex(0xffd1e8), hex(0xfff1a8),
                                         hex(0xd9c9ff), hex(0xc9f2d0), hex(0xffffff)};
        propPillow(cr, p[i][0], p[i][1], p[i][2], colours[i]);
        cairo_restore(cr);
    }
    // Feathers
    for (int i = 0; i < f * 2; ++i) {
        // There are 2 f feathers, so none at rest and four at f = 2. They step 16 right and 3 up
        // from (20, 22).
        double x = 20 + i * 16, y = 22 - i * 3;
        ellipse(cr, x, y, 5, 2);
        flat(cr, kWhite, 1.6);
    }
}

void whoopeeCushion(cairo_t* cr, int f) {
    groundShadow(cr, 50, 92, 38, 6);
    // squash is 1, 0.75 and 0.55 for f 0-2. The body's centre y and its vertical size both scale
    // with it, giving centre 74.8 and vertical size 13.2 at f = 2, so the cushion flattens toward
    // the ground.
    double squash = f == 0 ? 1.0 : (f == 1 ? 0.75 : 0.55);
    ellipse(cr, 50, 88 - 24 * squash, 34, 24 * squash);
    inked(cr, hex(0xf06292), LW);
    // Nozzle on the left (kids' side faces left)
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 82 - 10 * squash);
    cairo_line_to(cr, 8, 76 - 6 * squash);
    cairo_line_to(cr, 8, 88 - 6 * squash);
    cairo_line_to(cr, 20, 88 - 4 * squash);
    cairo_close_path(cr);
    inked(cr, hex(0xe04a7c), LW);
    // The gas puff drifts left and up and grows: (10, 52) with size 10, then (8, 46) with size 13.
    if (f >= 1) puff(cr, 12 - f * 2, 58 - f * 6, 7 + f * 3, hex(0xa7c957));
    if (f == 2) {
        soundWord(cr, "PFFT!", 60, 28, 14, hex(0xffe23a));
    }
}

void mudBucket(cairo_t* cr, int f) {
    groundShadow(cr, 50, 92, 38, 6);
    // Puddle
    ellipse(cr, 50, 84, 40, 8);
    flat(cr, hex(0x6b4424), LW);
    // Bucket
    cairo_new_path(cr);
    cairo_move_to(cr, 30, 46);
    cairo_line_to(cr, 70, 46);
    cairo_line_to(cr, 64, 84);
    cairo_line_to(cr, 36, 84);
    cairo_close_path(cr);
    inked(cr, hex(0x3d7be0), LW);
    ellipse(cr, 50, 46, 20, 5);
    flat(cr, hex(0x7a4f2a), LW);
    // Clearing the path makes the arc start at (30, 46) with no line from an earlier point. It
    // then runs over the top, peaking at (50, 26), and ends at (70, 46).
    cairo_new_path(cr);
    cairo_arc(cr, 50, 46, 20, kPi, 2 * kPi);
    stroke(cr, 2, kInk);
    // Mud blobs flung up and to the left
    for (int i = 0; i < f + 1; ++i) propMud(cr, 40 - i * 12, 38 - i * 10 - f * 3, 5 + i);
}

void toyCarRamp(cairo_t* cr, int f) {
    groundShadow(cr, 50, 92, 38, 6);
    // Ramp rising to the left
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 60);
    cairo_line_to(cr, 90, 86);
    cairo_line_to(cr, 10, 86);
    cairo_close_path(cr);
    inked(cr, hex(0xf2c12e), LW);
    // Posts stand at x 30, 50 and 70 and reach the slope, which drops 26 over 80 from (10, 60);
    // the first post therefore reaches y 66.5.
    for (int i = 1; i < 4; ++i) {
        cairo_move_to(cr, 10 + i * 20, 86);
        cairo_line_to(cr, 10 + i * 20, 60 + (i * 20) * 26.0 / 80);
    }
    stroke(cr, 1.4, darker(hex(0xf2c12e), 0.6));
    // Car climbs the ramp, then leaps
    double cx = f == 0 ? 70 : (f == 1 ? 46 : 22), cy = f == 0 ? 68 : (f == 1 ? 58 : 34);
    // The car anchor per frame is (70, 68), (46, 58) and (22, 34). The car is rotated 0.31 rad on
    // the ramp or 0.15 in the leap, then mirrored by scale(-1, 1) so it faces left.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, f == 2 ? 0.15 : 0.31);
    cairo_scale(cr, -1, 1);
    propToyCar(cr, 0, 0, 20);
    cairo_restore(cr);
    // A negative length runs the lines right, from x 46 to 56.
    if (f == 2) motionLines(cr, 46, 44, -10, 3);
}

void damage(cairo_t* cr) {
    // Soot, cracks, a plaster and a smoke puff on the resting picture.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    // ATOP paints soot only where the tower already has pixels and keeps their alpha, so painting
    // the whole area leaves the transparent background untouched. This works because towerSheet
    // calls it inside a group holding only the tower.
    cairo_pattern_t* g = cairo_pattern_create_radial(44, 64, 4, 44, 64, 40);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.1, 0.08, 0.08, 0.45);
    // Alpha is 0.45 near (44, 64) and 0.15 at radius 40. A gradient's default pad extend holds
    // 0.15 beyond that radius.
    cairo_pattern_add_color_stop_rgba(g, 1, 0.1, 0.08, 0.08, 0.15);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // The operator goes back to OVER before the cracks, plaster and puffs; under ATOP they would
    // show only over tower pixels.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_new_path(cr);
    cairo_move_to(cr, 34, 40);
    cairo_line_to(cr, 42, 52);
    cairo_line_to(cr, 36, 60);
    cairo_line_to(cr, 46, 72);
    cairo_move_to(cr, 62, 58);
    cairo_line_to(cr, 56, 66);
    cairo_line_to(cr, 64, 76);
    stroke(cr, 2.4, kInk);
    // Plaster cross
    cairo_save(cr);
    cairo_translate(cr, 66, 44);
    // Two 22 by 7 strips cross at +0.6 and -0.6 rad about (66, 44). The inner save and restore
    // undo each rotation, so the second strip is not turned by both angles.
    for (double a : {0.6, -0.6}) {
        cairo_save(cr);
        cairo_rotate(cr, a);
        roundRect(cr, -11, -3.5, 22, 7, 2);
        flat(cr, hex(0xf5d0a0), 1.6);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    puff(cr, 30, 22, 9, hex(0x8d8d96));
    puff(cr, 44, 12, 6, hex(0xa9a9b2));
}

using TowerFn = void (*)(cairo_t*, int);

void towerSheet(Canvas& cv, const TowerFn* kinds) {
    // Fills a 5 by 4 grid. Row k draws kinds[k]; columns 0-2 pass the column as the frame, and
    // column 3 draws the damaged picture. kinds needs at least five entries.
    MinInk twoPixels(2);
    for (int k = 0; k < 5; ++k)
        for (int col = 0; col < 4; ++col)
            inCell(cv, col, k, [&] {
                cairo_t* cr = cv.cr;
                // The drawings use a 100-unit box, so scaling by the cell width over 100 fits
                // them; a 64-wide cell gives 0.64.
                double s = cv.cw / 100.0;
                cairo_scale(cr, s, s);
                if (col == 3) {
                    // Damaged: the resting tower, tilted, then scarred.
                    cairo_push_group(cr);
                    cairo_save(cr);
                    // The tower tilts by -0.08 rad about (50, 90), near its base, so the base
                    // stays put.
                    cairo_translate(cr, 50, 90);
                    cairo_rotate(cr, -0.08);
                    cairo_translate(cr, -50, -90);
                    kinds[k](cr, 0);
                    cairo_restore(cr);
                    damage(cr);
                    cairo_pop_group_to_source(cr);
                    cairo_paint(cr);
                } else {
                    kinds[k](cr, col);
                }
            });
}

}  // namespace

// Indexed by kind in the same order as grannyTowerPicture's table.
const int kTowerPrice[5] = {100, 200, 150, 150, 200};
const char* kTowerName[5] = {"Cookie Oven", "Denture Chomper", "Veggie Crate", "Puppy Kennel",
                             "Party Cake"};

void grannyTowerPicture(cairo_t* cr, int kind, int frame) {
    static const TowerFn kinds[5] = {cookieOven, denturesTower, veggieCart, puppyKennel, cakeTower};
    // kind indexes the table directly, so it must be 0-4. frame passes through as f: 0 at rest,
    // 1-2 firing. The kid version below follows the same rules.
    kinds[kind](cr, frame);
}
void kidTowerPicture(cairo_t* cr, int kind, int frame) {
    static const TowerFn kinds[5] = {slingshotTower, pillowFort, whoopeeCushion, mudBucket, toyCarRamp};
    kinds[kind](cr, frame);
}

ART_IMAGE("granny_towers.png", cv) {
    static const TowerFn kinds[5] = {cookieOven, denturesTower, veggieCart, puppyKennel, cakeTower};
    // The table order matches grannyTowerPicture, so sheet row k shows kind k. kid_towers.png
    // pairs with kidTowerPicture in the same way.
    towerSheet(cv, kinds);
}

ART_IMAGE("kid_towers.png", cv) {
    static const TowerFn kinds[5] = {slingshotTower, pillowFort, whoopeeCushion, mudBucket, toyCarRamp};
    towerSheet(cv, kinds);
}

}  // namespace art
