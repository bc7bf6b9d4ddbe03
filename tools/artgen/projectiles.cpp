// Props and the projectile sprites. A projectile is shown 10 x 10 (drawn
// 20 x 20 for zoom), so each is one bold silhouette and at most two details.
#include <cmath>

#include "kit.h"
#include "props.h"

namespace art {

// The base width is 16% of r with a floor of 0.8, and it is then passed to inkWidth with 1.0. For
// a projectile cell 20 wide, r is 8 and the base is 1.28. At r 4 the product 0.64 is raised to
// 0.8. Props call this again wherever they need a width, so one r always gives one outline weight.
double propLine(cairo_t* cr, double r) { return inkWidth(cr, std::max(0.8, r * 0.16), 1.0); }

void propCookie(cairo_t* cr, double x, double y, double r) {
    ellipse(cr, x, y, r, r * 0.95);
    inked(cr, hex(0xd4944a), propLine(cr, r));
    Color chip = hex(0x4a2a16);
    // Chip centres are fractions of r, so they scale with the cookie. Each chip is filled without
    // an outline and after the dough, so it sits on top.
    const double pts[][2] = {{-0.35, -0.3}, {0.3, -0.2}, {-0.05, 0.35}, {0.4, 0.35}, {-0.45, 0.25}};
    for (auto& p : pts) {
        ellipse(cr, x + p[0] * r, y + p[1] * r, r * 0.15, r * 0.13);
        setColor(cr, chip);
        cairo_fill(cr);
    }
}

void propBall(cairo_t* cr, double x, double y, double r) {
    ellipse(cr, x, y, r, r);
    inked(cr, hex(0xe8413c), propLine(cr, r));
    // The stripe is clipped to the ball's circle so its square ends cannot spill past the body.
    // The restore drops the clip before the outline is drawn again.
    cairo_save(cr);
    ellipse(cr, x, y, r, r);
    cairo_clip(cr);
    cairo_rectangle(cr, x - r, y - r * 0.22, 2 * r, r * 0.44);
    setColor(cr, hex(0xfff3a8));
    cairo_fill(cr);
    cairo_restore(cr);
    // The outline is stroked a second time because the stripe fill covered the inner half of the
    // first outline across the band.
    ellipse(cr, x, y, r, r);
    stroke(cr, propLine(cr, r));
    ellipse(cr, x - r * 0.35, y - r * 0.45, r * 0.2, r * 0.14);
    setColor(cr, {1, 1, 1, 0.8});
    cairo_fill(cr);
}

void propNinjaStar(cairo_t* cr, double x, double y, double r) {
    star(cr, x, y, r, r * 0.35, 4, -kPi / 4);
    inked(cr, hex(0xb9c3cf), propLine(cr, r));
    // The centre hole is filled after the blade so it sits on top of it.
    ellipse(cr, x, y, r * 0.16, r * 0.16);
    setColor(cr, kInk);
    cairo_fill(cr);
}

void propBook(cairo_t* cr, double x, double y, double r) {
    roundRect(cr, x - r * 0.85, y - r * 0.7, r * 1.7, r * 1.4, r * 0.12);
    inked(cr, hex(0x2f6fd0), propLine(cr, r));
    // The page strip starts one outline width right of the cover's left edge, so that outline
    // stays visible. It ends at x + 0.65r plus one outline width, inside the cover's right edge at
    // x + 0.85r.
    cairo_rectangle(cr, x - r * 0.85 + propLine(cr, r), y + r * 0.32, r * 1.5, r * 0.28);
    setColor(cr, kWhite);
    cairo_fill(cr);
    // The spine runs from the cover top down to y + 0.3r, just above the page strip at y + 0.32r.
    cairo_move_to(cr, x - r * 0.5, y - r * 0.7);
    cairo_line_to(cr, x - r * 0.5, y + r * 0.3);
    stroke(cr, propLine(cr, r) * 0.8);
}

void propCat(cairo_t* cr, double x, double y, double r, bool flying) {
    Color fur = hex(0xf29a38);
    double lw = propLine(cr, r);
    // Only the flying pose draws a body and tail. Otherwise the cat is just its head and ears.
    if (flying) {
        // Body stretched out behind the head, tail up
        ellipse(cr, x - r * 0.35, y + r * 0.1, r * 0.62, r * 0.42);
        inked(cr, fur, lw);
        cairo_move_to(cr, x - r * 0.9, y + r * 0.0);
        cairo_curve_to(cr, x - r * 1.1, y - r * 0.4, x - r * 0.8, y - r * 0.8, x - r * 0.95, y - r * 0.95);
        // The tail is stroked twice along the same curve: 2.4 outline widths in ink, then one
        // width in fur. This leaves 0.7 of a width of ink showing on each side.
        stroke(cr, lw * 2.4, kInk);
        cairo_move_to(cr, x - r * 0.9, y + r * 0.0);
        cairo_curve_to(cr, x - r * 1.1, y - r * 0.4, x - r * 0.8, y - r * 0.8, x - r * 0.95, y - r * 0.95);
        stroke(cr, lw * 1.0, fur);
    }
    // Flying moves the head 0.35r right and 0.1r up, ahead of the body, and shrinks it from 0.8r
    // to 0.55r. In the projectile cell (r 7.5) the standing head radius is 6.
    double hx = flying ? x + r * 0.35 : x, hy = flying ? y - r * 0.1 : y;
    double hr = flying ? r * 0.55 : r * 0.8;
    // Ears
    for (int sgn : {-1, 1}) {
        // Each ear is a triangle, mirrored left and right by sgn. Ears are drawn before the head
        // so the head ellipse covers their bases.
        cairo_move_to(cr, hx + sgn * hr * 0.85, hy - hr * 0.1);
        cairo_line_to(cr, hx + sgn * hr * 0.75, hy - hr * 1.15);
        cairo_line_to(cr, hx + sgn * hr * 0.15, hy - hr * 0.65);
        cairo_close_path(cr);
        inked(cr, fur, lw);
    }
    ellipse(cr, hx, hy, hr, hr * 0.82);
    inked(cr, fur, lw);
    // Eyes and nose are drawn only when hr times deviceScale(cr) reaches 3.5. Below that they are
    // skipped entirely.
    if (hr * deviceScale(cr) >= 3.5) {
        for (int sgn : {-1, 1}) {
            ellipse(cr, hx + sgn * hr * 0.38, hy - hr * 0.05, hr * 0.13, hr * 0.2);
            setColor(cr, kInk);
            cairo_fill(cr);
        }
        ellipse(cr, hx, hy + hr * 0.28, hr * 0.12, hr * 0.08);
        setColor(cr, hex(0xe85f7a));
        cairo_fill(cr);
    }
}

void propZzz(cairo_t* cr, double x, double y, double r) {
    TextStyle t;
    // The glyph size is 2.1r and textLine is given y + 0.55r. The outline width keeps the same 0.8
    // floor as propLine but does not go through inkWidth.
    t.size = r * 2.1;
    t.color = hex(0x7fb2ff);
    t.outline = kInk;
    t.outlineWidth = std::max(0.8, r * 0.14);
    textLine(cr, "z", x, y + r * 0.55, t);
}

void propToiletRoll(cairo_t* cr, double x, double y, double r) {
    double lw = propLine(cr, r);
    // Draw order matters: roll body first, then the end face at its right edge over the body, then
    // the core hole on that face.
    roundRect(cr, x - r * 0.8, y - r * 0.6, r * 1.35, r * 1.2, r * 0.2);
    inked(cr, hex(0xf7f7f2), lw);
    ellipse(cr, x + r * 0.55, y, r * 0.32, r * 0.6);
    flat(cr, hex(0xe6e2d8), lw);
    ellipse(cr, x + r * 0.55, y, r * 0.12, r * 0.22);
    setColor(cr, hex(0x8b6a48));
    cairo_fill(cr);
}

void propDentures(cairo_t* cr, double x, double y, double r) {
    double lw = propLine(cr, r);
    // Pink gums with a row of white teeth, top and bottom
    for (int sgn : {-1, 1}) {
        // sgn -1 draws the upper gum from y - 0.75r to y - 0.15r, and sgn +1 the lower one from y
        // + 0.15r to y + 0.75r, leaving a 0.3r gap between them.
        roundRect(cr, x - r * 0.9, y + (sgn < 0 ? -r * 0.75 : r * 0.15), r * 1.8, r * 0.6, r * 0.28);
        inked(cr, hex(0xf07a95), lw);
        int n = 4;
        for (int i = 0; i < n; ++i) {
            // The teeth are spread evenly over 1.4r. With n 4 and r 8, their centres are x - 5.6,
            // x - 1.87, x + 1.87 and x + 5.6. n must stay above 1 or the spacing divides by zero.
            double tx = x - r * 0.7 + i * r * 1.4 / (n - 1);
            // Upper teeth hang from y - 0.35r to just above y, and lower ones stand from just
            // below y. Each row therefore overlaps its gum's inner edge and reaches into the gap.
            roundRect(cr, tx - r * 0.17, sgn < 0 ? y - r * 0.35 : y + r * 0.02, r * 0.34, r * 0.33,
                      r * 0.08);
            flat(cr, kWhite, lw * 0.6);
        }
    }
}

void propPillow(cairo_t* cr, double x, double y, double r, Color c) {
    cairo_new_path(cr);
    // Corners sit at (±r, ±0.65r). The top and bottom edges bow inward to ±0.45r and the sides to
    // ±0.8r.
    cairo_move_to(cr, x - r, y - r * 0.65);
    cairo_curve_to(cr, x - r * 0.3, y - r * 0.45, x + r * 0.3, y - r * 0.45, x + r, y - r * 0.65);
    cairo_curve_to(cr, x + r * 0.8, y, x + r * 0.8, y, x + r, y + r * 0.65);
    cairo_curve_to(cr, x + r * 0.3, y + r * 0.45, x - r * 0.3, y + r * 0.45, x - r, y + r * 0.65);
    cairo_curve_to(cr, x - r * 0.8, y, x - r * 0.8, y, x - r, y - r * 0.65);
    cairo_close_path(cr);
    inked(cr, c, propLine(cr, r));
}

void propCake(cairo_t* cr, double x, double y, double r) {
    double lw = propLine(cr, r);
    roundRect(cr, x - r * 0.9, y - r * 0.2, r * 1.8, r * 0.95, r * 0.12);
    inked(cr, hex(0xf3c9e0), lw);
    cairo_new_path(cr);
    // The white icing is a dome over the cake top from -0.95r to 0.95r. Two wavy curves then
    // return, dipping to y + 0.08r at the centre as drips over the pink body.
    cairo_move_to(cr, x - r * 0.95, y - r * 0.2);
    cairo_curve_to(cr, x - r * 0.9, y - r * 0.65, x + r * 0.9, y - r * 0.65, x + r * 0.95, y - r * 0.2);
    cairo_curve_to(cr, x + r * 0.5, y + r * 0.1, x + r * 0.3, y - r * 0.1, x, y + r * 0.08);
    cairo_curve_to(cr, x - r * 0.3, y - r * 0.1, x - r * 0.5, y + r * 0.1, x - r * 0.95, y - r * 0.2);
    cairo_close_path(cr);
    inked(cr, kWhite, lw);
    // The cherry is centred at y - 0.62r, on the peak of the dome.
    ellipse(cr, x, y - r * 0.62, r * 0.2, r * 0.2);
    flat(cr, hex(0xe02b3a), lw * 0.7);
}

void propToyCar(cairo_t* cr, double x, double y, double r) {
    double lw = propLine(cr, r);
    cairo_new_path(cr);
    // Eight points trace the body: a flat bottom at y + 0.35r, bonnet and boot near y - 0.1r, and
    // the cabin roof at y - 0.6r.
    cairo_move_to(cr, x - r, y + r * 0.35);
    cairo_line_to(cr, x - r, y - r * 0.05);
    cairo_line_to(cr, x - r * 0.45, y - r * 0.15);
    cairo_line_to(cr, x - r * 0.25, y - r * 0.6);
    cairo_line_to(cr, x + r * 0.4, y - r * 0.6);
    cairo_line_to(cr, x + r * 0.65, y - r * 0.15);
    cairo_line_to(cr, x + r, y - r * 0.05);
    cairo_line_to(cr, x + r, y + r * 0.35);
    cairo_close_path(cr);
    inked(cr, hex(0xe53935), lw);
    cairo_rectangle(cr, x - r * 0.15, y - r * 0.5, r * 0.45, r * 0.3);
    setColor(cr, hex(0xbfe9ff));
    cairo_fill(cr);
    // The wheels go last. They are centred at y + 0.4r, below the body's bottom edge, so they
    // overlap it.
    for (double wx : {-0.55, 0.55}) {
        ellipse(cr, x + wx * r, y + r * 0.4, r * 0.26, r * 0.26);
        flat(cr, hex(0x333333), lw * 0.8);
    }
}

void propBroccoli(cairo_t* cr, double x, double y, double r) {
    double lw = propLine(cr, r);
    cairo_new_path(cr);
    // The stalk is drawn first so the crown covers its top end.
    cairo_move_to(cr, x - r * 0.22, y);
    cairo_line_to(cr, x - r * 0.15, y + r * 0.95);
    cairo_line_to(cr, x + r * 0.25, y + r * 0.95);
    cairo_line_to(cr, x + r * 0.22, y);
    cairo_close_path(cr);
    inked(cr, hex(0xc8ea8a), lw);
    // One outline around the whole crown: separate outlines per floret turn
    // into a dark knot at shot size.
    const double b[][3] = {{-0.5, -0.15, 0.42}, {0.5, -0.15, 0.42}, {0, -0.5, 0.48}, {0, 0.0, 0.4}};
    cairo_new_path(cr);
    for (auto& p : b) {
        // Each floret circle is its own sub-path, so no joining line is drawn from one arc to the
        // next.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + p[0] * r, y + p[1] * r, p[2] * r, 0, 2 * kPi);
    }
    // With the winding rule, the overlaps between these same-direction circles stay filled. The
    // union is stroked at twice the outline width and then filled. The fill hides every stroke
    // inside the crown and the inner half of the edge, leaving one line of width lw around it.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setColor(cr, kInk);
    cairo_set_line_width(cr, lw * 2);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0x58c04a));
    cairo_fill(cr);
    ellipse(cr, x - r * 0.15, y - r * 0.5, r * 0.18, r * 0.14);
    setColor(cr, hex(0x9be07f));
    cairo_fill(cr);
}

void propFart(cairo_t* cr, double x, double y, double r) {
    double lw = propLine(cr, r);
    // Each puff is an x offset, y offset and radius in units of r. The puffs are outlined as one
    // shape with the same stroke-then-fill step used for the broccoli crown.
    const double b[][3] = {{-0.45, 0.2, 0.5}, {0.4, 0.25, 0.5}, {0, -0.25, 0.6}, {0, 0.35, 0.45}};
    cairo_new_path(cr);
    for (auto& p : b) ellipse(cr, x + p[0] * r, y + p[1] * r, p[2] * r, p[2] * r);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setColor(cr, kInk);
    cairo_set_line_width(cr, lw * 2);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xa7c957));
    cairo_fill(cr);
    // A translucent white highlight on the upper left.
    ellipse(cr, x - r * 0.2, y - r * 0.35, r * 0.18, r * 0.12);
    setColor(cr, {1, 1, 1, 0.5});
    cairo_fill(cr);
}

void propBone(cairo_t* cr, double x, double y, double r) {
    double lw = propLine(cr, r);
    cairo_new_path(cr);
    // Two knobs at each end (centres 0.22r above and below) and the shaft rectangle go into one
    // path. It is stroked at twice the width and then filled, as with the broccoli crown.
    for (int sgn : {-1, 1}) {
        ellipse(cr, x + sgn * r * 0.7, y - r * 0.22, r * 0.28, r * 0.28);
        ellipse(cr, x + sgn * r * 0.7, y + r * 0.22, r * 0.28, r * 0.28);
    }
    cairo_rectangle(cr, x - r * 0.7, y - r * 0.2, r * 1.4, r * 0.4);
    setColor(cr, kInk);
    cairo_set_line_width(cr, lw * 2);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xfaf3dc));
    cairo_fill(cr);
}

void propMud(cairo_t* cr, double x, double y, double r) {
    double lw = propLine(cr, r);
    cairo_new_path(cr);
    // Ten points alternate between radius 0.95r and 0.62r. Point 0 is at angle 0 and 0.95r, point
    // 1 at 36 degrees and 0.62r, which gives a five-lobed splat. On an empty path the first
    // line_to acts as a move_to.
    for (int i = 0; i < 10; ++i) {
        double a = i * 2 * kPi / 10;
        double rr = r * ((i % 2) ? 0.62 : 0.95);
        cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
    }
    cairo_close_path(cr);
    inked(cr, hex(0x7a4f2a), lw);
    ellipse(cr, x - r * 0.2, y - r * 0.2, r * 0.2, r * 0.14);
    setColor(cr, {1, 1, 1, 0.35});
    cairo_fill(cr);
}

void propStun(cairo_t* cr, double x, double y, double r) {
    // A six-point outer star, then a smaller six-point star in white over its centre.
    star(cr, x, y, r, r * 0.45, 6);
    inked(cr, hex(0xffe23a), propLine(cr, r));
    star(cr, x, y, r * 0.45, r * 0.2, 6);
    setColor(cr, kWhite);
    cairo_fill(cr);
}

void propHeal(cairo_t* cr, double x, double y, double r) {
    cairo_new_path(cr);
    // The heart starts at its bottom tip (x, y + 0.9r), swings out through the left lobe into the
    // notch at y - 0.45r, then mirrors back down to the tip.
    cairo_move_to(cr, x, y + r * 0.9);
    cairo_curve_to(cr, x - r * 1.3, y - r * 0.1, x - r * 0.6, y - r * 1.05, x, y - r * 0.45);
    cairo_curve_to(cr, x + r * 0.6, y - r * 1.05, x + r * 1.3, y - r * 0.1, x, y + r * 0.9);
    cairo_close_path(cr);
    inked(cr, hex(0xff5b7f), propLine(cr, r));
    // The two bars share one path and are filled together as a single white cross.
    cairo_rectangle(cr, x - r * 0.1, y - r * 0.4, r * 0.2, r * 0.7);
    cairo_rectangle(cr, x - r * 0.35, y - r * 0.15, r * 0.7, r * 0.2);
    setColor(cr, kWhite);
    cairo_fill(cr);
}

void propPow(cairo_t* cr, double x, double y, double r) {
    star(cr, x, y, r, r * 0.5, 8, -kPi / 2 + 0.2);
    inked(cr, hex(0xffb02e), propLine(cr, r));
    // The inner star uses the same point count and rotation, so its points line up with the outer
    // ones.
    star(cr, x, y, r * 0.5, r * 0.26, 8, -kPi / 2 + 0.2);
    setColor(cr, hex(0xfff6c2));
    cairo_fill(cr);
}

void propRollingPin(cairo_t* cr, double x, double y, double r) {
    double lw = propLine(cr, r);
    cairo_save(cr);
    // The pin is built upright in local coordinates, and the whole frame is rotated -0.9 radian
    // about (x, y). The restore returns the caller's matrix.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -0.9);
    roundRect(cr, -r * 0.3, -r * 1.0, r * 0.6, r * 1.6, r * 0.25);
    inked(cr, hex(0xd9a86a), lw);
    // There is a single handle at the top end. It overlaps the body by 0.05r so no gap shows.
    roundRect(cr, -r * 0.14, -r * 1.35, r * 0.28, r * 0.4, r * 0.1);
    flat(cr, hex(0xa8743d), lw);
    cairo_restore(cr);
}

void propMegaphone(cairo_t* cr, double x, double y, double r) {
    double lw = propLine(cr, r);
    cairo_new_path(cr);
    // The cone is narrow at the left (±0.22r) and wide at the right (±0.75r). The mouth ellipse
    // then sits on the wide end.
    cairo_move_to(cr, x - r * 0.6, y - r * 0.22);
    cairo_line_to(cr, x + r * 0.8, y - r * 0.75);
    cairo_line_to(cr, x + r * 0.8, y + r * 0.75);
    cairo_line_to(cr, x - r * 0.6, y + r * 0.22);
    cairo_close_path(cr);
    inked(cr, hex(0xf04a3c), lw);
    ellipse(cr, x + r * 0.8, y, r * 0.2, r * 0.75);
    flat(cr, hex(0xffe9a8), lw);
}

void propHandbag(cairo_t* cr, double x, double y, double r) {
    double lw = propLine(cr, r);
    cairo_new_path(cr);
    // In cairo's y-down space, angles pi to 2 pi run over the top of the circle, so this is the
    // upper half as a handle. It is drawn before the bag so the bag covers its ends.
    cairo_arc(cr, x, y - r * 0.2, r * 0.45, kPi, 2 * kPi);
    stroke(cr, lw * 1.6);
    roundRect(cr, x - r * 0.75, y - r * 0.25, r * 1.5, r * 0.95, r * 0.2);
    inked(cr, hex(0xe8388f), lw);
}

void propSlingshot(cairo_t* cr, double x, double y, double r) {
    double lw = propLine(cr, r);
    cairo_new_path(cr);
    // The Y is two sub-paths that share the fork point at y + 0.1r. It is stroked thick in ink
    // (0.45r) and then again in wood at max(lw, 0.22r), leaving an ink border. For r 8 that is 3.6
    // units of ink under 1.76 of wood.
    cairo_move_to(cr, x, y + r);
    cairo_line_to(cr, x, y + r * 0.1);
    cairo_line_to(cr, x - r * 0.55, y - r * 0.8);
    cairo_move_to(cr, x, y + r * 0.1);
    cairo_line_to(cr, x + r * 0.55, y - r * 0.8);
    stroke(cr, r * 0.45, kInk);
    cairo_move_to(cr, x, y + r);
    cairo_line_to(cr, x, y + r * 0.1);
    cairo_line_to(cr, x - r * 0.55, y - r * 0.8);
    cairo_move_to(cr, x, y + r * 0.1);
    cairo_line_to(cr, x + r * 0.55, y - r * 0.8);
    stroke(cr, std::max(lw, r * 0.22), hex(0xa0672e));
}

namespace {
// A projectile cell: the prop fills the 20 px cell less a 1 px margin.
void projectile(Canvas& cv, void (*fn)(cairo_t*, double, double, double)) {
    // twoPixels lives to the end of the function, so it spans all the drawing done inside inCell.
    MinInk twoPixels(2);
    // The prop is centred in the cell with radius cw / 2 - 2, which is r 8 for a cell 20 wide.
    inCell(cv, 0, 0, [&] { fn(cv.cr, cv.cw / 2.0, cv.ch / 2.0, cv.cw / 2.0 - 2); });
}
}  // namespace

// Melee shots use the pow burst.
ART_IMAGE("projectile_melee.png", cv) { projectile(cv, propPow); }
ART_IMAGE("projectile_cookie.png", cv) { projectile(cv, propCookie); }
ART_IMAGE("projectile_ball.png", cv) { projectile(cv, propBall); }
ART_IMAGE("projectile_ninja_star.png", cv) { projectile(cv, propNinjaStar); }
ART_IMAGE("projectile_book.png", cv) { projectile(cv, propBook); }
ART_IMAGE("projectile_crazy_cat.png", cv) {
    MinInk twoPixels(2);
    // At shot size (10 units) a stretched-out body is an orange smear; the
    // round head with its two ears still says "cat".
    inCell(cv, 0, 0, [&] { propCat(cv.cr, cv.cw / 2.0, cv.ch / 2.0 + 1.5, cv.cw / 2.0 - 2.5, false); });
}
ART_IMAGE("projectile_sleepy.png", cv) { projectile(cv, propZzz); }
ART_IMAGE("projectile_toilet_roll.png", cv) { projectile(cv, propToiletRoll); }
ART_IMAGE("projectile_dentures.png", cv) { projectile(cv, propDentures); }
// The pillow is called directly rather than through projectile because propPillow takes a fifth
// Color argument and does not match that function pointer type. Its default colour applies.
ART_IMAGE("projectile_pillow.png", cv) {
    MinInk twoPixels(2);
    inCell(cv, 0, 0, [&] { propPillow(cv.cr, cv.cw / 2.0, cv.ch / 2.0, cv.cw / 2.0 - 2); });
}
ART_IMAGE("projectile_cake.png", cv) { projectile(cv, propCake); }
ART_IMAGE("projectile_toy_car.png", cv) { projectile(cv, propToyCar); }
ART_IMAGE("projectile_broccoli.png", cv) { projectile(cv, propBroccoli); }
ART_IMAGE("projectile_fart.png", cv) { projectile(cv, propFart); }
ART_IMAGE("projectile_bone.png", cv) { projectile(cv, propBone); }
ART_IMAGE("projectile_mud.png", cv) { projectile(cv, propMud); }
ART_IMAGE("projectile_stun.png", cv) { projectile(cv, propStun); }
ART_IMAGE("projectile_heal.png", cv) { projectile(cv, propHeal); }

}  // namespace art
