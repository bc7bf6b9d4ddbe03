// Grannies and kids: the walk-cycle sheets (one row per kind, eight frames)
// and the granny portraits of the soldier buttons.
#include <cmath>
#include <cstdio>

#include "characters.h"
#include "props.h"

namespace art {

namespace {
// A headband across the hair (head-local units, radius 13), clipped to the
// head so it wraps round it instead of floating; tails fly out behind.
void headband(cairo_t* cr, Color c, bool tails) {
    // The tail ribbons are stroked twice along the same two segments: a 5-unit ink pass first,
    // then a 2.6-unit colour pass on top, which leaves an ink rim of (5 - 2.6) / 2 = 1.2 units on
    // each side. Swapping the order would hide the colour under the ink.
    if (tails) {
        cairo_move_to(cr, -12, -7);
        cairo_line_to(cr, -22, -3);
        cairo_move_to(cr, -12, -7);
        cairo_line_to(cr, -20, 2);
        stroke(cr, 5, kInk);
        cairo_move_to(cr, -12, -7);
        cairo_line_to(cr, -22, -3);
        cairo_move_to(cr, -12, -7);
        cairo_line_to(cr, -20, 2);
        cairo_set_line_width(cr, 2.6);
        setColor(cr, c);
        cairo_stroke(cr);
    }
    // The save lets the restore below drop the clip again, so later head parts are not cut to this
    // ellipse. The clip is centred at (-1.5, -1.5) and is a little larger than the radius-13 head.
    cairo_save(cr);
    ellipse(cr, -1.5, -1.5, 14, 13.5);
    cairo_clip(cr);
    cairo_new_path(cr);
    // The band curve runs from x -16 to 16, past the clip on both sides, so its ends are trimmed
    // exactly at the head outline. It is outlined the same way as the tails: 6.5 ink under 4
    // colour, a 1.25-unit rim.
    cairo_move_to(cr, -16, -4);
    cairo_curve_to(cr, -8, -10, 6, -11, 16, -6);
    stroke(cr, 6.5, kInk);
    cairo_move_to(cr, -16, -4);
    cairo_curve_to(cr, -8, -10, 6, -11, 16, -6);
    cairo_set_line_width(cr, 4);
    setColor(cr, c);
    cairo_stroke(cr);
    cairo_restore(cr);
}
}  // namespace

// Sets the looks shared by every granny (granny flag, pale hair, glasses), then each case
// overrides some of them. A kind outside 0..8 falls to the default case and keeps only these
// shared looks. The case order is the same kind index used by kGrannyPrice, kGrannyName and
// kGrannyColor below.
Look grannyLook(int kind) {
    Look L;
    L.granny = true;
    L.hair = hex(0xe4e4ea);
    L.glasses = true;
    switch (kind) {
        case 0:  // Shooter: bakes and throws cookies
            L.top = hex(0x9b59c6);
            L.bottom = hex(0xfbf3e4);
            // Setting handItem also makes drawSoldierCell set P.armForward, so every kind given an
            // item holds one arm out. Speed (2) and Bruiser (5) have no item and keep both arms
            // swinging.
            L.handItem = [](cairo_t* cr, double x, double y) { propCookie(cr, x + 3, y - 3, 5.5); };
            break;
        case 1:  // Tank: tough, wide, rolling pin
            L.top = hex(0x3d8b4f);
            L.bottom = hex(0x2a5e36);
            L.girth = 1.3;
            L.hair_style = 1;
            L.hair = hex(0xc9c9d2);
            L.headExtra = [](cairo_t* cr) {  // sunglasses
                roundRect(cr, -3, -3, 16, 5.5, 2);
                setColor(cr, hex(0x1a1a22));
                cairo_fill(cr);
            };
            L.handItem = [](cairo_t* cr, double x, double y) { propRollingPin(cr, x + 2, y - 5, 7); };
            // drawSoldierCell copies this straight into Pose::armSwing, so the Tank's arms stay
            // still while it walks.
            L.armSwing = 0;
            break;
        case 2:  // Speed: tracksuit and headband
            L.top = hex(0xf2a12b);
            L.bottom = hex(0xd97b14);
            L.shoes = hex(0xe8413c);
            L.hair_style = 0;
            L.headExtra = [](cairo_t* cr) { headband(cr, hex(0xe8413c), false); };
            break;
        case 3:  // Saboteur: ninja
            L.top = hex(0x2b2b36);
            L.bottom = hex(0x1c1c24);
            L.hair = hex(0x2b2b36);
            L.mask = true;
            // The ninja turns the shared glasses default back off, and Bruiser and Stun do the
            // same. Only Saboteur also sets the mask flag.
            L.glasses = false;
            L.shoes = hex(0x1c1c24);
            // Saboteur, Bruiser and the kids' Bruiser pass tails = true and get flying ribbons.
            // Speed at 334 passes false and gets a plain band.
            L.headExtra = [](cairo_t* cr) { headband(cr, hex(0xe03131), true); };
            L.handItem = [](cairo_t* cr, double x, double y) { propNinjaStar(cr, x + 3, y - 2, 5.5); };
            break;
        case 4:  // Slow: the cat lady, a cat on her arm
            L.top = hex(0xe877a6);
            L.bottom = hex(0xb84f7c);
            L.hair_style = 1;
            L.handItem = [](cairo_t* cr, double x, double y) { propCat(cr, x + 3, y - 4, 7, false); };
            break;
        case 5:  // Bruiser: kung-fu gi, black belt
            L.top = hex(0xf4f1ea);
            L.bottom = hex(0x222222);
            L.glasses = false;
            L.headExtra = [](cairo_t* cr) { headband(cr, hex(0xe03131), true); };
            break;
        case 6:  // Stun: sassy, big curls, handbag
            L.top = hex(0xff4fa3);
            L.bottom = hex(0x2c2c2c);
            L.hair = hex(0xc7a6ff);
            L.hair_style = 1;
            L.glasses = false;
            L.headExtra = [](cairo_t* cr) {  // cat-eye shades
                cairo_new_path(cr);
                cairo_move_to(cr, -3, -3);
                cairo_line_to(cr, 14, -4);
                cairo_line_to(cr, 12, 2.5);
                cairo_line_to(cr, -2, 2.5);
                cairo_close_path(cr);
                setColor(cr, hex(0x16161c));
                cairo_fill(cr);
            };
            L.handItem = [](cairo_t* cr, double x, double y) { propHandbag(cr, x + 1, y + 4, 6); };
            break;
        case 7:  // Heal: nurse
            L.top = hex(0xf7f7fb);
            L.bottom = hex(0x7fc4ee);
            L.headExtra = [](cairo_t* cr) {
                roundRect(cr, -9, -19, 16, 8, 2);
                setColor(cr, kWhite);
                cairo_fill_preserve(cr);
                cairo_set_line_width(cr, 2);
                setColor(cr, kInk);
                cairo_stroke(cr);
                cairo_rectangle(cr, -2.5, -18, 3, 6);
                cairo_rectangle(cr, -4.5, -16.5, 7, 3);
                setColor(cr, hex(0xe03131));
                cairo_fill(cr);
            };
            L.handItem = [](cairo_t* cr, double x, double y) { propHeal(cr, x + 3, y - 3, 5.5); };
            break;
        case 8:  // Buff: cheers the others on with a megaphone
            L.top = hex(0xf7d23e);
            L.bottom = hex(0x2f6fd0);
            L.hair_style = 0;
            L.handItem = [](cairo_t* cr, double x, double y) { propMegaphone(cr, x + 5, y - 2, 6.5); };
            break;
        default:
            break;
    }
    return L;
}

// Kid defaults: no dress, a skin tone, brown hair and dark shoes, which each case may override.
// There are ten kinds, one more than the grannies, and case 9 is the boss. drawSoldierCell gives
// that boss a wider frame.
Look kidLook(int kind) {
    Look L;
    L.granny = false;
    L.dress = false;
    L.skin = hex(0xf5cfa8);
    L.hair = hex(0x6b4226);
    L.shoes = hex(0x2d2d2d);
    switch (kind) {
        case 0:  // Shooter: clown, throws balls
            L.top = hex(0xf7d23e);
            L.bottom = hex(0x3d7be0);
            L.hair = hex(0xff5a3c);
            L.hair_style = 2;
            L.shoes = hex(0xe8413c);
            L.headExtra = [](cairo_t* cr) {
                ellipse(cr, 13, 3, 3.6, 3.6);  // red nose
                flat(cr, hex(0xe8202a), 1.5);
            };
            L.handItem = [](cairo_t* cr, double x, double y) { propBall(cr, x + 3, y - 3, 5); };
            break;
        case 1:  // Tank: the big bully
            L.top = hex(0xc62f2f);
            L.bottom = hex(0x34495e);
            L.girth = 1.3;
            L.hat = hex(0x222a36);
            L.hair = hex(0x3b2a1e);
            L.armSwing = 0.6;
            break;
        case 2:  // Speed: runner
            L.top = hex(0x27ae60);
            L.bottom = hex(0xf2f2f2);
            L.hair = hex(0xe9c46a);
            L.hair_style = 1;
            L.shoes = hex(0xf2f2f2);
            break;
        case 3:  // Saboteur: the nerd with books
            L.top = hex(0x7e6bc4);
            L.bottom = hex(0x6b5a3a);
            L.glasses = true;
            L.hair = hex(0x2e2016);
            L.handItem = [](cairo_t* cr, double x, double y) { propBook(cr, x + 3, y - 2, 5.5); };
            break;
        case 4:  // Slow: sleepy, pyjamas and nightcap
            L.top = hex(0x8fc5f0);
            L.bottom = hex(0x8fc5f0);
            L.hair = hex(0xa86f3c);
            L.headExtra = [](cairo_t* cr) {
                // Floppy nightcap with a pompom hanging behind
                cairo_new_path(cr);
                cairo_move_to(cr, -14, -2);
                cairo_curve_to(cr, -12, -17, 9, -19, 14, -5);
                cairo_curve_to(cr, 6, -20, -8, -26, -22, -18);
                cairo_curve_to(cr, -18, -12, -16, -6, -14, -2);
                cairo_close_path(cr);
                inked(cr, hex(0x5c7fd6), 2.5);
                cairo_move_to(cr, -14, -2);
                cairo_curve_to(cr, -12, -17, 9, -19, 14, -5);
                stroke(cr, 4, kWhite);
                ellipse(cr, -22, -17, 3.6, 3.6);
                flat(cr, kWhite, 2);
                // Closed eyes: lids over the eyes
                for (double ex : {6.5, 0.65}) {
                    ellipse(cr, ex, 0.3, 3.0, 3.4);
                    setColor(cr, hex(0xf5cfa8));
                    cairo_fill(cr);
                    cairo_new_path(cr);
                    // The arc goes from 0.15π to 0.85π, passing π/2. In cairo's y-down space that
                    // is the lower part of the circle, so the lid bows downward like a shut eye.
                    cairo_arc(cr, ex, -0.2, 2.4, 0.15 * kPi, 0.85 * kPi);
                    cairo_set_line_width(cr, 1.8);
                    setColor(cr, kInk);
                    cairo_stroke(cr);
                }
            };
            // This becomes P.stride, shortening the sleepy kid's steps. drawSoldierCell also gives
            // this kind a bounce of 0.4.
            L.strideScale = 0.6;
            break;
        case 5:  // Bruiser: bully in a tank top with a bandana
            L.top = hex(0x2d2d2d);
            L.bottom = hex(0x5a6b7c);
            L.girth = 1.2;
            L.hair = hex(0x1e1a16);
            L.hair_style = 1;
            L.headExtra = [](cairo_t* cr) { headband(cr, hex(0x2f6fd0), true); };
            break;
        case 6:  // Stun: propeller cap and a ray gun
            L.top = hex(0x16a8a0);
            L.bottom = hex(0x34495e);
            L.hat = hex(0xf7d23e);
            L.headExtra = [](cairo_t* cr) {
                cairo_move_to(cr, -1, -17);
                cairo_line_to(cr, -1, -22);
                cairo_set_line_width(cr, 2);
                setColor(cr, kInk);
                cairo_stroke(cr);
                ellipse(cr, -6, -23, 5, 1.8);
                flat(cr, hex(0xe8413c), 1.5);
                ellipse(cr, 4, -23, 5, 1.8);
                flat(cr, hex(0x3d7be0), 1.5);
            };
            L.handItem = [](cairo_t* cr, double x, double y) { propStun(cr, x + 4, y - 2, 5); };
            break;
        case 7:  // Heal: band-aids and a lollipop
            L.top = hex(0xff9ec7);
            L.bottom = hex(0xf4f1ea);
            L.hair = hex(0xd9a441);
            L.hair_style = 2;
            L.handItem = [](cairo_t* cr, double x, double y) { propHeal(cr, x + 3, y - 3, 5); };
            break;
        case 8:  // Buff: drum major with a megaphone
            L.top = hex(0xe8413c);
            L.bottom = hex(0x1f3a93);
            L.hat = hex(0x1f3a93);
            L.handItem = [](cairo_t* cr, double x, double y) { propMegaphone(cr, x + 5, y - 2, 6); };
            break;
        case 9:  // Boss: Big Bob
            L.top = hex(0x8e44ad);
            L.bottom = hex(0x2c3e50);
            L.girth = 1.55;
            L.height = 1.1;
            L.hat = hex(0xc0392b);
            L.hair = hex(0x3b2a1e);
            L.chestExtra = [](cairo_t* cr, double x, double y) {
                TextStyle t;
                t.size = 13;
                t.color = hex(0xffd23a);
                t.outline = kInk;
                t.outlineWidth = 1.6;
                // Kids are drawn mirrored: mirror the letter back.
                cairo_save(cr);
                // The flip at 533 happens about x + 3, so the mirrored "B" still lands at the same
                // place on the chest.
                cairo_translate(cr, x + 3, y);
                cairo_scale(cr, -1, 1);
                textLine(cr, "B", 0, 6, t);
                cairo_restore(cr);
            };
            L.handItem = [](cairo_t* cr, double x, double y) {  // giant lollipop club
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x + 4, y - 16);
                stroke(cr, 2.6, kInk);
                ellipse(cr, x + 5, y - 20, 7, 7);
                inked(cr, hex(0xff6fb5), 2.5);
                // Clearing the path first keeps cairo_arc from drawing a line in from any leftover
                // current point. The arc covers 0 to 1.6π, about 288°, and is left open to read as
                // a swirl.
                cairo_new_path(cr);
                cairo_arc(cr, x + 5, y - 20, 3.5, 0, 1.6 * kPi);
                stroke(cr, 1.6, kWhite);
            };
            L.headExtra = [](cairo_t* cr) {  // angry brows
                cairo_move_to(cr, -1, -5);
                cairo_line_to(cr, 5, -2.5);
                cairo_move_to(cr, 8, -2.5);
                cairo_line_to(cr, 13, -5);
                cairo_set_line_width(cr, 2.2);
                setColor(cr, kInk);
                cairo_stroke(cr);
            };
            break;
        default:
            break;
    }
    return L;
}

// Draws one walk frame into a cell. The frame number becomes the pose phase by dividing by 8, so
// frame 3 gives 0.375, and frames 0..7 cover one cycle in eighths. Per-kind pose tweaks are keyed
// on both the kind and the granny flag, because the two sides reuse kind numbers.
void drawSoldierCell(cairo_t* cr, const Look& L, int frame, double cellW, bool faceLeft, int kind,
                     bool granny) {
    Pose P;
    P.phase = frame / 8.0;
    P.armSwing = L.armSwing;
    P.stride = L.strideScale;
    if (L.handItem) P.armForward = true;
    // Both runners (kind 2) sprint. The granny leans a little further (0.22 against 0.2), and the
    // granny Bruiser gets only a slight forward lean.
    if (granny && kind == 2) {
        P.run = true;
        P.lean = 0.22;
    }
    if (!granny && kind == 2) {
        P.run = true;
        P.lean = 0.2;
    }
    if (!granny && kind == 4) P.bounce = 0.4;
    if (granny && kind == 5) P.lean = 0.08;
    cairo_save(cr);
    // The rig box is 100 units with the figure in about x 20..80, y 8..94:
    // frame that part so the figure fills the cell (the boss a bit more).
    double span = (!granny && kind == 9) ? 88.0 : 86.0;
    // Worked example: the description card passes cellW 106, so sc = 104 / 86 ≈ 1.21. The anchor
    // (cellW/2, cellW - 1) uses cellW for the height as well, so the cell is treated as square.
    double sc = (cellW - 2) / span;
    cairo_translate(cr, cellW / 2, cellW - 1);
    cairo_scale(cr, sc, sc);
    // The mirror comes after the scale but before the shift to rig point (50, 95). The flip
    // therefore happens about the cell's centre line, and the figure's feet stay at the bottom
    // centre either way.
    if (faceLeft) cairo_scale(cr, -1, 1);
    cairo_translate(cr, -50, -95);
    drawFigure(cr, L, P);
    cairo_restore(cr);
}

namespace {
// Sheet layout: column f is the walk frame (eight per row), and row k is the kind, giving 8 × 9
// for grannies and 8 × 10 for kids. Kids are drawn facing left (faceLeft = !granny), which is why
// the boss's chest letter is mirrored back.
void soldierSheet(Canvas& cv, bool granny) {
    MinInk twoPixels(2);
    int kinds = granny ? 9 : 10;
    for (int k = 0; k < kinds; ++k) {
        Look L = granny ? grannyLook(k) : kidLook(k);
        for (int f = 0; f < 8; ++f)
            inCell(cv, f, k, [&] { drawSoldierCell(cv.cr, L, f, cv.cw, !granny, k, granny); });
    }
}
}  // namespace

// Both sheets come from the same routine; only the granny flag differs.
ART_IMAGE("granny_textures.png", cv) { soldierSheet(cv, true); }
ART_IMAGE("kid_textures.png", cv) { soldierSheet(cv, false); }

// Prices are indexed by granny kind. The same values show on the portrait buttons and on the
// description cards' Price row, so the order must match grannyLook's cases.
const int kGrannyPrice[9] = {10, 20, 20, 35, 50, 100, 75, 80, 90};
const char* kGrannyName[9] = {"Shooter", "Tank", "Speed", "Saboteur", "Slow",
                              "Bruiser", "Stun",  "Heal",  "Buff"};
// These are the button body and card banner colours, per kind. Several equal that kind's top
// colour in grannyLook (Shooter 0x9b59c6, Tank 0x3d8b4f), but Saboteur's does not.
const Color kGrannyColor[9] = {hex(0x9b59c6), hex(0x3d8b4f), hex(0xf2a12b),
                               hex(0x4b4b5e), hex(0xe877a6), hex(0xc8b89a),
                               hex(0xff4fa3), hex(0x7fc4ee), hex(0xf7d23e)};

// Portrait button: head and shoulders, hotkey in the top-left, price along
// the bottom.
void grannyButtonFace(cairo_t* cr, int kind, double w, double h, State st) {
    // The outer save pairs with the restore at the end, so the caller's state is unchanged
    // whatever the button state is.
    cairo_save(cr);
    buttonBody(cr, 0, 0, w, h, st, kGrannyColor[kind]);
    // All insets and text sizes scale with the shorter side. For an 80 × 100 button, r = 80, the
    // hotkey is size 24, the price is size 19.2 and the outline is max(1, 2.8) = 2.8.
    double r = std::min(w, h);
    cairo_save(cr);
    // The portrait is clipped to an inset rounded box. It is drawn in a 100-unit space scaled to
    // 66% of the button, starting 17% in from the left and 10% down; at w = 80 it spans x
    // 13.6..66.4.
    roundRect(cr, r * 0.08, r * 0.06, w - r * 0.16, h - r * 0.2, r * 0.16);
    cairo_clip(cr);
    cairo_translate(cr, w * 0.17, h * 0.1);
    cairo_scale(cr, w * 0.66 / 100, h * 0.66 / 100);
    drawPortrait(cr, grannyLook(kind));
    cairo_restore(cr);
    TextStyle t;
    t.size = r * 0.3;
    t.color = kWhite;
    t.outline = kInk;
    t.outlineWidth = std::max(1.0, r * 0.035);
    t.align = -1;
    // Hotkeys are numbered from 1, so kinds 0..8 show "1".."9".
    textLine(cr, std::to_string(kind + 1), r * 0.1, r * 0.3, t);
    t.align = 0;
    t.size = r * 0.24;
    // Locked buttons grey their price instead of the gold used otherwise.
    t.color = st == ST_LOCKED ? hex(0xd0d0d0) : hex(0xffe680);
    textLine(cr, "$" + std::to_string(kGrannyPrice[kind]), w / 2, h * 0.86, t);
    if (st == ST_LOCKED) {
        // Cooling down or too dear: greyed, with the padlock up in the
        // corner so the price stays readable.
        roundRect(cr, 2, 2, w - 4, h - 4 - r * 0.07, r * 0.22);
        cairo_set_source_rgba(cr, 0.25, 0.25, 0.3, 0.3);
        cairo_fill(cr);
        padlock(cr, w - r * 0.24, r * 0.26, r * 0.36);
    }
    cairo_restore(cr);
}

// Rows are granny kinds and columns are the four button states. The column index is cast directly
// to State, so the column order follows the enum's values 0..3.
ART_IMAGE("granny_buttons.png", cv) {
    for (int k = 0; k < 9; ++k)
        for (int s = 0; s < 4; ++s)
            inCell(cv, s, k, [&] { grannyButtonFace(cv.cr, k, cv.cw, cv.ch, State(s)); }, 0);
}

}  // namespace art
