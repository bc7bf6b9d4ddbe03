// Small battle-interface pieces: wave bar and flags, cooldown bar, coin,
// base gauges and their faces, stars, the cursor and the lock cards.
#include <cmath>

#include "characters.h"
#include "kit.h"
#include "props.h"

namespace art {

// One cell holds the whole bar; the rail is a pill whose corner radius is half its height, and
// roundRect clamps any larger radius anyway.
ART_IMAGE("wave_bar.png", cv) {
    cairo_t* cr = cv.cr;
    inCell(cv, 0, 0, [&] {
        double w = cv.cw, h = cv.ch;
        // Track: a dark groove in a wooden rail; the filling (20 high) runs
        // inside the groove from 10 px to about 1093 px.
        roundRect(cr, 1.5, 1.5, w - 3, h - 3, (h - 3) / 2);
        flat(cr, hex(0x8a5a32), 2.5);
        // The groove is inset 6 px on every side, 4.5 px inside the rail's path. Its radius (h -
        // 12) / 2 keeps it a full pill at any height.
        roundRect(cr, 6, 6, w - 12, h - 12, (h - 12) / 2);
        setColor(cr, hex(0x2c2230));
        cairo_fill_preserve(cr);
        // fill_preserve above keeps the groove path, so this stroke rims it in the rail colour
        // darkened to 55%.
        stroke(cr, 1.5, darker(hex(0x8a5a32), 0.55));
        // Faint ticks every tenth of the way
        for (int i = 1; i < 10; ++i) {
            // Ticks divide the groove's inner width (w - 12) from its left edge at 6. For w = 1100
            // they fall 108.8 px apart, so i = 1 lands at 114.8.
            double x = 6 + i * (w - 12) / 10;
            cairo_move_to(cr, x, 9);
            cairo_line_to(cr, x, h - 9);
        }
        // The nine tick segments form one path and are stroked once here. The width is set
        // directly rather than through stroke(), so no minimum ink width applies and the caps are
        // cairo's defaults.
        setColor(cr, {1, 1, 1, 0.12});
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
}

// Stretched sideways from 0 to over a thousand pixels: the picture only
// changes from top to bottom, so any width looks the same.
ART_IMAGE("wave_filler.png", cv) {
    // This image does not use inCell, so it paints the whole canvas with no cell clip.
    cairo_t* cr = cv.cr;
    double w = cv.cw, h = cv.ch;
    // Both gradient ends sit at x = 0, so every column of pixels is identical. The middle stop
    // falls at half the height.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    Color top = hex(0xffd36b), mid = hex(0xf29a38), bot = hex(0xc4561c);
    cairo_pattern_add_color_stop_rgb(g, 0.0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 0.5, mid.r, mid.g, mid.b);
    cairo_pattern_add_color_stop_rgb(g, 1.0, bot.r, bot.g, bot.b);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // A translucent white band from 18% to 32% of the height gives the filling its shine.
    cairo_rectangle(cr, 0, h * 0.18, w, h * 0.14);
    setColor(cr, {1, 1, 1, 0.45});
    cairo_fill(cr);
    // Two 1.5 px edge strips share one path and are filled once in the bottom colour darkened to
    // 60%.
    cairo_rectangle(cr, 0, 0, w, 1.5);
    cairo_rectangle(cr, 0, h - 1.5, w, 1.5);
    setColor(cr, darker(bot, 0.6));
    cairo_fill(cr);
}

// Row 0 is the ordinary wave flag and row 1 the final one.
ART_IMAGE("wave_flag.png", cv) {
    cairo_t* cr = cv.cr;
    for (int r = 0; r < 2; ++r)
        inCell(cv, 0, r, [&] {
            double w = cv.cw, h = cv.ch;
            bool final = r == 1;
            // Pole down to the bar, cloth at the top.
            cairo_move_to(cr, w * 0.3, 3);
            cairo_line_to(cr, w * 0.3, h - 2);
            stroke(cr, 4, kInk);
            cairo_move_to(cr, w * 0.3, 3);
            cairo_line_to(cr, w * 0.3, h - 2);
            stroke(cr, 2, hex(0xd8c3a0));
            cairo_new_path(cr);
            cairo_move_to(cr, w * 0.3, 4);
            cairo_curve_to(cr, w * 0.55, 1, w * 0.7, 9, w - 2, 6);
            // The final flag's cloth hangs 6 px lower along its whole lower edge than the ordinary
            // one.
            cairo_line_to(cr, w - 2, final ? 26 : 20);
            cairo_curve_to(cr, w * 0.7, final ? 29 : 23, w * 0.55, final ? 21 : 15, w * 0.3,
                           final ? 24 : 18);
            cairo_close_path(cr);
            inked(cr, final ? hex(0xe0312b) : hex(0xf2a12b), 1.5);
            if (final) {
                // Skull-ish face: the boss or the last wave comes here.
                ellipse(cr, w * 0.62, 14, 4.5, 4.5);
                setColor(cr, kWhite);
                cairo_fill(cr);
                ellipse(cr, w * 0.56, 13.5, 1.1, 1.3);
                ellipse(cr, w * 0.68, 13.5, 1.1, 1.3);
                setColor(cr, kInk);
                cairo_fill(cr);
            } else {
                ellipse(cr, w * 0.62, 11.5, 2.6, 2.6);
                setColor(cr, kWhite);
                cairo_fill(cr);
            }
            // The knob is drawn last, so it covers the top end of the pole.
            ellipse(cr, w * 0.3, 3.5, 2.4, 2.4);
            flat(cr, hex(0xffd23a), 1);
        });
}

ART_IMAGE("granny_bar.png", cv) {
    cairo_t* cr = cv.cr;
    double w = cv.cw, h = cv.ch;
    // Frame only: the filling (38 x 8) is drawn over its middle.
    roundRect(cr, 0.5, 0.5, w - 1, h - 1, 3);
    // The dark fill is 85% opaque. After it, a white line at 35% one pixel inside the border gives
    // a bevel.
    setColor(cr, hex(0x2c2230, 0.85));
    cairo_fill_preserve(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    roundRect(cr, 1.5, 1.5, w - 3, h - 3, 2);
    setColor(cr, {1, 1, 1, 0.35});
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

ART_IMAGE("granny_filler.png", cv) {
    cairo_t* cr = cv.cr;
    double w = cv.cw, h = cv.ch;
    // Top-to-bottom green gradient. The 1.5 px strip starting at y = 1 is a highlight along the
    // top.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.62, 0.93, 0.55);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.18, 0.6, 0.25);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_rectangle(cr, 0, 1, w, 1.5);
    setColor(cr, {1, 1, 1, 0.6});
    cairo_fill(cr);
}

ART_IMAGE("granny_coin.png", cv) {
    // The radius is half the cell width minus 1.5, which leaves room for the outline inside the
    // cell clip.
    inCell(cv, 0, 0, [&] { coinIcon(cv.cr, cv.cw / 2.0, cv.ch / 2.0, cv.cw / 2.0 - 1.5); });
}

// Four frames: full, 10-17, 1-9, 0 hit points.
ART_IMAGE("general_base_health.png", cv) {
    cairo_t* cr = cv.cr;
    for (int c = 0; c < 4; ++c)
        inCell(cv, c, 0, [&] {
            // The column c chooses both the fill colour and the fill level. The heart's tip sits
            // at cy + 0.38 s.
            double s = cv.cw, cx = s / 2, cy = s / 2 + 0.5;
            const Color fill[4] = {hex(0x4fc45a), hex(0xf2c12e), hex(0xe8413c), hex(0x6d6d78)};
            // Heart that empties from the top
            auto heart = [&] {
                cairo_new_path(cr);
                cairo_move_to(cr, cx, cy + s * 0.38);
                cairo_curve_to(cr, cx - s * 0.62, cy - s * 0.05, cx - s * 0.3, cy - s * 0.52, cx,
                               cy - s * 0.2);
                cairo_curve_to(cr, cx + s * 0.3, cy - s * 0.52, cx + s * 0.62, cy - s * 0.05, cx,
                               cy + s * 0.38);
                cairo_close_path(cr);
            };
            heart();
            setColor(cr, hex(0x3a2f3f));
            cairo_fill(cr);
            // The filled height is level × 0.8 s, measured up from the tip. For s = 40 and c = 1,
            // top = cy + 15.2 - 19.84 = cy - 4.64. For c = 3 the top sits on the tip, so nothing
            // is filled.
            double level[4] = {1.0, 0.62, 0.3, 0.0};
            // The clip confines the fill rectangle to the heart, and restore drops the clip before
            // the outline is drawn.
            cairo_save(cr);
            heart();
            cairo_clip(cr);
            double top = cy + s * 0.38 - level[c] * s * 0.8;
            cairo_rectangle(cr, 0, top, s, s);
            setColor(cr, fill[c]);
            cairo_fill(cr);
            cairo_restore(cr);
            // The fill consumed the path, so the heart is rebuilt for an outline at least 1.5
            // units or 7% of the cell wide.
            heart();
            stroke(cr, std::max(1.5, s * 0.07));
            // Only the empty frame gets the crack and only the full frame gets the shine; the two
            // middle frames get neither.
            if (c == 3) {
                // Broken: a crack through the middle
                cairo_move_to(cr, cx, cy - s * 0.18);
                cairo_line_to(cr, cx - s * 0.08, cy);
                cairo_line_to(cr, cx + s * 0.06, cy + s * 0.1);
                cairo_line_to(cr, cx, cy + s * 0.34);
                stroke(cr, std::max(1.2, s * 0.06), kWhite);
            } else if (c == 0) {
                ellipse(cr, cx - s * 0.14, cy - s * 0.12, s * 0.07, s * 0.05);
                setColor(cr, {1, 1, 1, 0.7});
                cairo_fill(cr);
            }
        });
}

namespace {
// A ring disc is filled first, then the portrait is clipped to a disc 1 unit smaller. The ring
// outline is stroked again on top, so the portrait's edges sit under it. The scale maps 100
// portrait units onto 0.96 s, shifted 2% right and 6% down.
void faceIcon(Canvas& cv, const Look& L, Color ring) {
    cairo_t* cr = cv.cr;
    inCell(cv, 0, 0, [&] {
        double s = cv.cw;
        ellipse(cr, s / 2, s / 2, s / 2 - 1.5, s / 2 - 1.5);
        flat(cr, ring, 1.5);
        cairo_save(cr);
        ellipse(cr, s / 2, s / 2, s / 2 - 2.5, s / 2 - 2.5);
        cairo_clip(cr);
        cairo_translate(cr, s * 0.02, s * 0.06);
        cairo_scale(cr, s * 0.96 / 100, s * 0.96 / 100);
        drawPortrait(cr, L);
        cairo_restore(cr);
        ellipse(cr, s / 2, s / 2, s / 2 - 1.5, s / 2 - 1.5);
        stroke(cr, 1.5);
    });
}
}  // namespace

// The granny icon uses look 0 and the kid icon uses look 1.
ART_IMAGE("general_granny_icon.png", cv) { faceIcon(cv, grannyLook(0), hex(0xd8c3f0)); }
ART_IMAGE("general_kid_icon.png", cv) { faceIcon(cv, kidLook(1), hex(0xf7c1b8)); }

ART_IMAGE("general_star.png", cv) {
    for (int c = 0; c < 2; ++c)
        inCell(cv, c, 0, [&] {
            double s = cv.cw;
            // Cell 0 is a filled star and cell 1 an empty one. Both are centred 2 units below the
            // cell's middle.
            starIcon(cv.cr, s / 2, s / 2 + 2, s * 0.46, c == 0);
            if (c == 0) {
                // A four-point sparkle: eight vertices alternating 0.1 s and 0.04 s from its
                // centre, offset up and left.
                star(cv.cr, s / 2 - s * 0.1, s / 2 - s * 0.08, s * 0.1, s * 0.04, 4, 0);
                setColor(cv.cr, kWhite);
                cairo_fill(cv.cr);
            }
        });
}

// The hot spot is the top-left corner, so the tip sits exactly there.
ART_IMAGE("cursor.png", cv) {
    cairo_t* cr = cv.cr;
    // The arrow is designed in a 50-unit box and scaled to the canvas width; cw = 32 gives s =
    // 0.64.
    double s = cv.cw / 50.0;
    cairo_scale(cr, s, s);
    cairo_new_path(cr);
    cairo_move_to(cr, 1, 1);
    cairo_line_to(cr, 1, 36);
    cairo_line_to(cr, 10, 28);
    cairo_line_to(cr, 17, 44);
    cairo_line_to(cr, 24, 41);
    cairo_line_to(cr, 17, 26);
    cairo_line_to(cr, 29, 25);
    cairo_close_path(cr);
    inked(cr, hex(0xfff3c4), 2.2);
    // A knitting-yarn trim so it belongs to the grannies
    cairo_move_to(cr, 5, 12);
    cairo_line_to(cr, 5, 26);
    stroke(cr, 2.2, hex(0xe8568f));
}

ART_IMAGE("locked_level.png", cv) {
    cairo_t* cr = cv.cr;
    inCell(cv, 0, 0, [&] {
        double w = cv.cw, h = cv.ch;
        // buttonBody leaves a translation on the context, and this save/restore scopes it. The
        // padlock and text below are therefore shifted up by half the button depth.
        cairo_save(cr);
        buttonBody(cr, 0, 0, w, h, ST_LOCKED, hex(0x5aa0e6), 18);
        padlock(cr, w / 2, h * 0.42, w * 0.55);
        TextStyle t;
        t.size = h * 0.1;
        t.color = hex(0xe6e6e6);
        t.outline = kInk;
        t.outlineWidth = 1.5;
        t.wrap = false;
        // With wrap off, textBox shrinks the size until the single word fits a box from 70% to 84%
        // of the height.
        textBox(cr, "LOCKED", w * 0.1, h * 0.7, w * 0.8, h * 0.14, t);
        cairo_restore(cr);
    });
}

ART_IMAGE("locked_granny.png", cv) {
    cairo_t* cr = cv.cr;
    inCell(cv, 0, 0, [&] {
        double w = cv.cw, h = cv.ch;
        cairo_save(cr);
        // The default radius is used here, 22% of the shorter side, in contrast to 18 on the level
        // card.
        buttonBody(cr, 0, 0, w, h, ST_LOCKED, hex(0x9b59c6));
        // Silhouette of a granny behind the lock
        cairo_save(cr);
        // The portrait's 100 units map onto 72% of the cell, starting 14% from the left, so it is
        // centred horizontally (14 + 72 + 14).
        cairo_translate(cr, w * 0.14, h * 0.02);
        cairo_scale(cr, w * 0.72 / 100, h * 0.72 / 100);
        // The portrait is drawn into a group and used only as a mask, so just its alpha shape
        // shows, painted in translucent dark violet.
        cairo_push_group(cr);
        drawPortrait(cr, grannyLook(0));
        cairo_pattern_t* shape = cairo_pop_group(cr);
        setColor(cr, {0.22, 0.2, 0.26, 0.55});
        cairo_mask(cr, shape);
        cairo_pattern_destroy(shape);
        cairo_restore(cr);
        // The padlock is drawn after the inner restore: it keeps the button's shift but not the
        // portrait's scale.
        padlock(cr, w / 2, h * 0.42, w * 0.5);
        cairo_restore(cr);
    });
}

}  // namespace art
