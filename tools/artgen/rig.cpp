// The character rig: one parametric cartoon figure for every granny and kid.
// Drawn in a 100 x 100 box, feet on y 92, facing +x; poses come from the
// walk phase so the eight frames of a cycle loop cleanly.
#include <cmath>

#include "kit.h"

namespace art {

namespace {

const double kLine = 3.0;  // outline width in rig units (2 px in a 68 px cell)

// Draws one round-capped segment as a coloured strip with an ink border. The ink stroke goes first
// at w + 2·kLine (passed through inkWidth), then the colour at w on the same line, so kLine of ink
// shows on each side. For a granny leg, w 6.5 gives 12.5 before inkWidth. The round cap stays set
// on the context after return.
void limb(cairo_t* cr, double x1, double y1, double x2, double y2, double w, Color c) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    setColor(cr, kInk);
    cairo_set_line_width(cr, inkWidth(cr, w + 2 * kLine, 2));
    cairo_stroke(cr);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    setColor(cr, c);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}

void shoe(cairo_t* cr, double x, double y, Color c, bool kid) {
    // Kid shoes reach half a unit further at the toe.
    double w = kid ? 7.5 : 7.0;
    cairo_new_path(cr);
    // The heel starts at (x - 4, y - 4) and the upper curves forward to the toe at x + w + 3. The
    // flat sole then runs back to x - 5 at y + 1.5, so the toe always points +x.
    cairo_move_to(cr, x - 4, y - 4);
    cairo_curve_to(cr, x + 2, y - 6, x + w + 3, y - 3, x + w + 3, y + 1);
    cairo_line_to(cr, x - 5, y + 1.5);
    cairo_close_path(cr);
    inked(cr, c, kLine);
}

// Head at (cx, cy) radius r, facing +x.
void head(cairo_t* cr, const Look& L, double cx, double cy, double r) {
    Color hairDark = darker(L.hair, 0.8);
    // Hair behind the face
    if (L.granny) {
        // hair_style is read per branch: grannies use 0 and 1 here, kids use 1 and 2. Any other
        // kid value falls through to the default fringe.
        if (L.hair_style == 0) {  // bun
            ellipse(cr, cx - r * 0.75, cy - r * 0.8, r * 0.45, r * 0.42);
            inked(cr, L.hair, kLine);
        }
        if (L.hair_style == 1) {  // big curls
            for (int i = 0; i < 5; ++i) {
                // Five curls sit at 0.55 pi to 1.67 pi in steps of 0.28 pi. In y-down space that
                // runs from below and behind the head, round the back, to the top front.
                double a = kPi * (0.55 + i * 0.28);
                ellipse(cr, cx - r * 0.1 + std::cos(a) * r * 0.95, cy - r * 0.1 + std::sin(a) * r * 0.85,
                        r * 0.42, r * 0.42);
                inked(cr, L.hair, kLine);
            }
        }
        // The main hair mass sits behind and above the face, offset back by 0.12r.
        ellipse(cr, cx - r * 0.12, cy - r * 0.12, r * 1.02, r * 0.98);
        flat(cr, L.hair, kLine);
        // One soft shade at the back of the head
        cairo_save(cr);
        // The shade is clipped to an ellipse slightly smaller than the hair, so it stays inside
        // the hair outline. The restore removes the clip.
        ellipse(cr, cx - r * 0.12, cy - r * 0.12, r * 0.98, r * 0.94);
        cairo_clip(cr);
        ellipse(cr, cx - r * 0.75, cy + r * 0.2, r * 0.55, r * 0.7);
        setColor(cr, withAlpha(darker(L.hair, 0.75), 0.6));
        cairo_fill(cr);
        cairo_restore(cr);
    } else {
        if (L.hair_style == 2) {  // pigtails
            // The pigtail hangs off the back at -r. It is drawn before the hair so the hair covers
            // its join.
            ellipse(cr, cx - r * 1.0, cy + r * 0.1, r * 0.35, r * 0.5);
            inked(cr, L.hair, kLine);
        }
        ellipse(cr, cx - r * 0.1, cy - r * 0.15, r * 1.0, r * 0.95);
        inked(cr, L.hair, kLine);
    }
    // Inside the head outline every line stays fine, or the face fills up
    // with ink at 34 px.
    MinInk fine(1);
    // Face: a light outline, the hair around it already carries the
    // silhouette.
    ellipse(cr, cx + r * 0.12, cy + r * 0.08, r * 0.86, r * 0.88);
    flat(cr, L.skin, kLine * 0.55);
    // Hair fringe over the forehead
    if (!L.mask) {
        cairo_new_path(cr);
        if (L.granny) {
            // Neat grey hair swept back: a thin fringe keeps the face open.
            cairo_move_to(cr, cx - r * 0.5, cy - r * 0.3);
            cairo_curve_to(cr, cx - r * 0.3, cy - r * 1.05, cx + r * 0.7, cy - r * 1.05, cx + r * 0.9,
                           cy - r * 0.42);
            cairo_curve_to(cr, cx + r * 0.55, cy - r * 0.68, cx + r * 0.1, cy - r * 0.72, cx - r * 0.5,
                           cy - r * 0.3);
        } else if (L.hair_style == 1) {  // spiky
            cairo_move_to(cr, cx - r * 0.75, cy - r * 0.2);
            for (int i = 0; i <= 5; ++i) {
                double x = cx - r * 0.7 + i * r * 0.32;
                cairo_line_to(cr, x + r * 0.05, cy - r * (1.35 + 0.12 * (i % 2)));
                cairo_line_to(cr, x + r * 0.2, cy - r * 0.6);
            }
            cairo_line_to(cr, cx + r * 0.95, cy - r * 0.3);
            cairo_curve_to(cr, cx + r * 0.5, cy - r * 0.55, cx, cy - r * 0.5, cx - r * 0.75, cy - r * 0.2);
        } else {
            cairo_move_to(cr, cx - r * 0.6, cy - r * 0.1);
            cairo_curve_to(cr, cx - r * 0.4, cy - r * 1.1, cx + r * 0.7, cy - r * 1.15, cx + r * 0.98,
                           cy - r * 0.2);
            cairo_curve_to(cr, cx + r * 0.6, cy - r * 0.35, cx + r * 0.35, cy - r * 0.65, cx + r * 0.2,
                           cy - r * 0.45);
            cairo_curve_to(cr, cx, cy - r * 0.35, cx - r * 0.3, cy - r * 0.3, cx - r * 0.6, cy - r * 0.1);
        }
        cairo_close_path(cr);
        flat(cr, L.granny ? L.hair : hairDark, kLine * 0.8);
    }
    // ex1 is the near eye toward the front of the face, and ex2 the far eye nearer the back.
    double ex1 = cx + r * 0.5, ex2 = cx + r * 0.05, ey = cy + r * 0.02;
    if (L.mask) {
        // Ninja mask: dark hood with an eye slit
        cairo_save(cr);
        ellipse(cr, cx + r * 0.12, cy + r * 0.08, r * 0.86, r * 0.88);
        cairo_clip(cr);
        // Inside the face clip, one rectangle covers everything above cy - 0.25r and another
        // everything below cy + 0.3r. This leaves a 0.55r slit around the eyes at ey, which is cy
        // + 0.02r.
        cairo_rectangle(cr, cx - r * 2, cy - r * 2, r * 4, r * 1.75);
        cairo_rectangle(cr, cx - r * 2, cy + r * 0.3, r * 4, r * 2);
        setColor(cr, hex(0x26262e));
        cairo_fill(cr);
        cairo_restore(cr);
        // The hood fill covered the inner half of the face outline, so the outline is stroked
        // again.
        ellipse(cr, cx + r * 0.12, cy + r * 0.08, r * 0.86, r * 0.88);
        stroke(cr, kLine);
    }
    if (L.granny) {
        // Small kind eyes, closed-ish smile lines
        ellipse(cr, ex1, ey, r * 0.1, r * 0.14);
        ellipse(cr, ex2, ey, r * 0.09, r * 0.13);
        setColor(cr, kInk);
        cairo_fill(cr);
    } else {
        // Kid eyes are white with a pupil moved 0.06r forward, toward the facing direction.
        for (double ex : {ex1, ex2}) {
            ellipse(cr, ex, ey, r * 0.17, r * 0.21);
            flat(cr, kWhite, kLine * 0.5);
            ellipse(cr, ex + r * 0.06, ey + r * 0.02, r * 0.09, r * 0.12);
            setColor(cr, kInk);
            cairo_fill(cr);
        }
    }
    if (L.glasses) {
        // Seen from the side: the near lens round, the far one a sliver.
        ellipse(cr, ex1, ey, r * 0.25, r * 0.23);
        cairo_set_source_rgba(cr, 0.85, 0.95, 1, 0.45);
        cairo_fill_preserve(cr);
        stroke(cr, kLine * 0.5);
        cairo_move_to(cr, ex2 + r * 0.05, ey - r * 0.02);
        cairo_line_to(cr, ex1 - r * 0.25, ey - r * 0.02);
        stroke(cr, kLine * 0.4);
    }
    if (!L.mask) {
        // Nose, cheek and mouth
        ellipse(cr, cx + r * 0.98, cy + r * 0.25, r * 0.17, r * 0.16);
        flat(cr, darker(L.skin, 0.92), kLine * 0.6);
        ellipse(cr, cx + r * 0.3, cy + r * 0.45, r * 0.18, r * 0.11);
        cairo_set_source_rgba(cr, 0.95, 0.4, 0.45, 0.55);
        cairo_fill(cr);
        cairo_new_path(cr);
        // An arc from 0.25 pi to 0.85 pi lies below its centre in y-down space, so it reads as a
        // smile.
        cairo_arc(cr, cx + r * 0.62, cy + r * 0.42, r * 0.24, 0.25 * kPi, 0.85 * kPi);
        stroke(cr, kLine * 0.6);
    }
    // A hat colour with zero alpha means no hat is drawn.
    if (L.hat.a > 0) {
        // Cap with its peak forward
        cairo_new_path(cr);
        cairo_move_to(cr, cx - r * 0.9, cy - r * 0.3);
        cairo_curve_to(cr, cx - r * 0.9, cy - r * 1.35, cx + r * 0.85, cy - r * 1.35, cx + r * 0.85,
                       cy - r * 0.35);
        cairo_close_path(cr);
        inked(cr, L.hat, kLine);
        cairo_move_to(cr, cx + r * 0.5, cy - r * 0.42);
        // The peak is a triangle reaching 1.45r forward, past the face, in a darker shade of the
        // hat.
        cairo_line_to(cr, cx + r * 1.45, cy - r * 0.3);
        cairo_line_to(cr, cx + r * 0.55, cy - r * 0.25);
        cairo_close_path(cr);
        inked(cr, darker(L.hat, 0.8), kLine * 0.8);
    }
    if (L.headExtra) {
        cairo_save(cr);
        // Extras are drawn in head-local units: the origin is the head centre and the scale makes
        // the head radius read as 13. A kid of height 1 has r 14.5, so the scale is about 1.12.
        // save/restore keeps the extra's transforms and state from leaking out.
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, r / 13.0, r / 13.0);
        L.headExtra(cr);
        cairo_restore(cr);
    }
}

}  // namespace

// Layers are drawn back to front: shadow, far arm and back extra, legs, body, chest extra, near
// arm with its item, then the head. Arms, body and head lean about the hip and take the full bob.
// Legs take only 0.3 of the bob and never lean.
void drawFigure(cairo_t* cr, const Look& L, const Pose& P) {
    // A phase step of 1 completes one walk cycle, so eight frames at eighths of a phase loop
    // without a jump.
    const double s = std::sin(2 * kPi * P.phase);
    const double c = std::cos(2 * kPi * P.phase);
    const double stride = (P.run ? 0.75 : 0.5) * P.stride;
    // Worked example: at phase 0.25, s is 1 and c is 0, so the legs are at full stride and bob
    // reaches 2.2 × bounce. At phase 0 and 0.5, bob is zero.
    const double bob = (1.0 - std::fabs(c)) * 2.2 * P.bounce;  // lowest at full stride
    const double cx = 50;
    const bool kid = !L.granny;
    const double legLen = kid ? 19 : 18;
    // The hip is placed so a straight leg ends 2 above the ground. For a kid at rest, hipY is 71,
    // the foot 90, and the shoe is drawn at 91 with its sole at 92.5.
    const double hipY = 92 - legLen - 2 + bob * 0.3;
    const double legW = kid ? 7 : 6.5;
    const double gw = L.girth;

    groundShadow(cr, cx, 92, 18 * gw, 3.5);

    // Leg angle is measured from straight down: sin moves the foot along x, cos along y, and lift
    // raises it.
    auto legEnd = [&](double ang, double lift, double& fx, double& fy) {
        fx = cx + std::sin(ang) * legLen;
        fy = hipY + std::cos(ang) * legLen - lift;
    };
    // Near leg swings with +s, far leg with -s; the leg moving forward lifts.
    double nearAng = stride * s, farAng = -stride * s;
    // The near angle grows while c is positive, so that leg is swinging forward and gets the lift.
    // The far leg lifts in the other half of the cycle. Running lifts 6 instead of 3.5.
    double nearLift = std::max(0.0, c) * (P.run ? 6 : 3.5) * P.stride;
    double farLift = std::max(0.0, -c) * (P.run ? 6 : 3.5) * P.stride;

    cairo_save(cr);
    cairo_translate(cr, 0, bob);
    // Lean rotates about the hip: translate to it, rotate, translate back.
    cairo_translate(cr, cx, hipY);
    cairo_rotate(cr, P.lean);
    cairo_translate(cr, -cx, -hipY);

    const double shoulderY = kid ? 47 : 44;
    const double armLen = kid ? 17 : 19;
    double armSwing = 0.65 * P.armSwing * (P.run ? 1.4 : 1.0);
    // The far arm follows +s while the far leg follows -s, so each arm swings against the leg on
    // its own side.
    double farArm = stride * s * armSwing * 1.6;   // opposite to the far leg
    double nearArm = -stride * s * armSwing * 1.6;
    // A forward arm overrides the swing. At 1.2 radian from straight down, the hand sits about
    // 0.93 armLen ahead of the shoulder and 0.36 armLen below it, with a small wobble from s.
    if (P.armForward) nearArm = 1.2 + 0.08 * s;

    // Far arm (behind everything)
    {
        double hx = cx - 2 + std::sin(farArm) * armLen, hy = shoulderY + std::cos(farArm) * armLen;
        // The far arm and hand are a shade darker so they read as behind the body.
        limb(cr, cx - 2, shoulderY, hx, hy, kid ? 5.5 : 5.5, darker(L.top, 0.8));
        ellipse(cr, hx, hy, 3.6, 3.6);
        flat(cr, darker(L.skin, 0.85), kLine * 0.8);
    }
    if (L.backExtra) L.backExtra(cr);
    // Restored here so the legs drawn next are not leaned and are painted over the far arm.
    cairo_restore(cr);

    // Legs (not leaning)
    cairo_save(cr);
    cairo_translate(cr, 0, bob * 0.3);
    {
        double fx, fy;
        legEnd(farAng, farLift, fx, fy);
        // Grannies get a fixed stocking colour on both legs; kids get bare skin. The far leg is
        // darkened and set 2 units back.
        limb(cr, cx - 2, hipY, fx - 2, fy, legW, darker(kid ? L.skin : hex(0xe9d6c0), 0.8));
        shoe(cr, fx - 2, fy + 1, darker(L.shoes, 0.8), kid);
        legEnd(nearAng, nearLift, fx, fy);
        limb(cr, cx + 2, hipY, fx + 2, fy, legW, kid ? L.skin : hex(0xe9d6c0));
        shoe(cr, fx + 2, fy + 1, L.shoes, kid);
    }
    cairo_restore(cr);

    cairo_save(cr);
    cairo_translate(cr, 0, bob);
    cairo_translate(cr, cx, hipY);
    cairo_rotate(cr, P.lean);
    cairo_translate(cr, -cx, -hipY);
    // Body
    if (L.dress) {
        // sway moves the hem corners with s, so the skirt swings with the stride.
        double sway = s * 1.5;
        double top = shoulderY - 4, hem = hipY + 3;
        double sw = 11 * gw, hw = 17 * gw;
        // The dress outline: filled, then clipped for the apron band, then inked.
        auto dressPath = [&] {
            cairo_new_path(cr);
            cairo_move_to(cr, cx - sw, top + 3);
            cairo_curve_to(cr, cx - sw, top - 1, cx + sw, top - 1, cx + sw, top + 3);
            cairo_curve_to(cr, cx + sw + 2, top + 12, cx + hw - 1 + sway, hem - 6, cx + hw + sway, hem);
            cairo_curve_to(cr, cx + hw * 0.4, hem + 3, cx - hw * 0.4, hem + 3, cx - hw + sway, hem);
            cairo_curve_to(cr, cx - hw + 1 + sway, hem - 6, cx - sw - 2, top + 12, cx - sw, top + 3);
            cairo_close_path(cr);
        };
        dressPath();
        inked(cr, L.top, kLine);
        // Apron / dress band in the bottom colour
        cairo_save(cr);
        dressPath();
        cairo_clip(cr);
        // The band covers 6 units above and below the hem and is clipped to the dress. The dress
        // outline is then stroked again because the band covered its inner half.
        cairo_rectangle(cr, cx - 30, hem - 6, 60, 12);
        setColor(cr, L.bottom);
        cairo_fill(cr);
        cairo_move_to(cr, cx - 30, hem - 6);
        cairo_line_to(cr, cx + 30, hem - 6);
        stroke(cr, kLine * 0.6);
        cairo_restore(cr);
        dressPath();
        stroke(cr, kLine);
    } else {
        double bw = 12.5 * gw;
        // Shorts, then the shirt over them
        roundRect(cr, cx - bw + 1, hipY - 8, 2 * bw - 2, 11, 3);
        inked(cr, L.bottom, kLine);
        // A girth of 1.4 or more swaps the boxy shirt for a round belly ellipse between shoulder
        // and hip.
        if (L.girth >= 1.4) {
            // A round belly for the big ones
            ellipse(cr, cx, (shoulderY + hipY) / 2 - 1, bw + 1, (hipY - shoulderY) / 2 + 5);
        } else {
            roundRect(cr, cx - bw, shoulderY - 4, 2 * bw, hipY - shoulderY + 1, 6);
        }
        inked(cr, L.top, kLine);
    }
    if (L.chestExtra) L.chestExtra(cr, cx, (shoulderY + hipY) / 2);
    // Near arm
    {
        double sx = cx + 3, sy = shoulderY;
        double hx = sx + std::sin(nearArm) * armLen, hy = sy + std::cos(nearArm) * armLen;
        limb(cr, sx, sy, hx, hy, 5.5, L.top);
        // The item is drawn after the arm and before the hand circle, so the hand covers its grip.
        // save/restore keeps its state changes local.
        if (L.handItem) {
            cairo_save(cr);
            L.handItem(cr, hx, hy);
            cairo_restore(cr);
        }
        ellipse(cr, hx, hy, 3.8, 3.8);
        flat(cr, L.skin, kLine * 0.8);
    }
    // Head
    double hr = (kid ? 14.5 : 12.5) * L.height;
    double hy = shoulderY - 4 - hr * 0.82;
    head(cr, L, cx + 2, hy, hr);
    cairo_restore(cr);
}

void drawPortrait(cairo_t* cr, const Look& L) {
    // Shoulders
    cairo_new_path(cr);
    // A rounded bust runs from (14, 100) up to a crown near y 77.5 and back down to (86, 100). A
    // large head of radius 27 is then centred at (50, 48).
    cairo_move_to(cr, 14, 100);
    cairo_curve_to(cr, 14, 70, 86, 70, 86, 100);
    cairo_close_path(cr);
    inked(cr, L.top, kLine);
    head(cr, L, 50, 48, 27);
}

void drawFigureAt(cairo_t* cr, const Look& L, double cx, double feetY, double size,
                  bool faceLeft, double phase, bool armForward) {
    cairo_save(cr);
    cairo_translate(cr, cx, feetY);
    // Maps the rig's point (50, 94) onto (cx, feetY) and 86 rig units onto size. A negative x
    // scale mirrors the figure to face left. For size 68 the scale is about 0.79.
    double s = size / 86.0;
    cairo_scale(cr, faceLeft ? -s : s, s);
    cairo_translate(cr, -50, -94);
    Pose P;
    P.phase = phase;
    // Any figure holding an item has its near arm forward, whatever armForward says.
    P.armForward = armForward || bool(L.handItem);
    drawFigure(cr, L, P);
    cairo_restore(cr);
}

}  // namespace art
