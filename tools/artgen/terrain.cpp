// The battlefield: grass, the road tiles, the two bases and the tower plots.
#include <cmath>

#include "kit.h"
#include "props.h"

namespace art {

namespace {

const Color kGrass = hex(0x74b84a);
const Color kDirt = hex(0xd8b27a);

// Both road tiles are strokes along one centre line with the same widths,
// so every cut across the road has the same profile and the tiles join
// under any quarter turn.
void roadStrokes(cairo_t* cr, const std::function<void()>& centreLine, double s) {
    struct Band {
        double w;
        Color c;
    };
    const Band bands[] = {
        {124 * s, withAlpha(darker(kGrass, 0.55), 0.55)},  // soft grass shadow at the verge
        {118 * s, kInk},                                     // outline
        {112 * s, hex(0xa88454)},                            // packed verge
        {98 * s, kDirt},                                     // road surface
        {56 * s, hex(0xe2c08c)},                             // worn middle
        {26 * s, hex(0xe8c997)},
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (const Band& b : bands) {
        centreLine();
        setColor(cr, b.c);
        cairo_set_line_width(cr, b.w);
        cairo_stroke(cr);
    }
}

// Pebbles scattered over the surface; kept clear of the tile edges so no
// pebble is cut where tiles meet.
void pebbles(cairo_t* cr, double size, uint32_t seed,
             const std::function<bool(double, double)>& onRoad) {
    for (int i = 0; i < 60; ++i) {
        double x = 8 + frand(seed) * (size - 16), y = 8 + frand(seed) * (size - 16);
        double r = 1.5 + frand(seed) * 2.5;
        if (!onRoad(x, y)) continue;
        ellipse(cr, x, y, r, r * 0.8);
        Color c = frand(seed) < 0.5 ? hex(0xb08e5e) : hex(0xf0dcb4);
        setColor(cr, c);
        cairo_fill(cr);
    }
}

}  // namespace

ART_IMAGE("path.png", cv) {
    cairo_t* cr = cv.cr;
    const double S = cv.cw;  // 200
    const double s = S / 200.0;
    const double half = 49 * s;  // half of the surface width (98)
    // Row 0: straight, top to bottom. No margin here: the road must reach
    // the tile edges to join its neighbours.
    inCell(cv, 0, 0, [&] {
        roadStrokes(cr, [&] {
            cairo_move_to(cr, S / 2, -10);
            cairo_line_to(cr, S / 2, S + 10);
        }, s);
        pebbles(cr, S, 11, [&](double x, double) { return std::fabs(x - S / 2) < half - 6 * s; });
    }, 0);
    // Row 1: corner joining the bottom edge and the right edge: arcs round
    // the bottom-right corner through the two edge midpoints.
    inCell(cv, 0, 1, [&] {
        roadStrokes(cr, [&] {
            cairo_new_path(cr);
            cairo_move_to(cr, S / 2, S + 10);
            cairo_line_to(cr, S / 2, S);
            cairo_arc(cr, S, S, S / 2, kPi, 1.5 * kPi);
            cairo_line_to(cr, S + 10, S / 2);
        }, s);
        pebbles(cr, S, 23, [&](double x, double y) {
            return std::fabs(std::hypot(x - S, y - S) - S / 2) < half - 6 * s;
        });
    }, 0);
}

ART_IMAGE("Grass.png", cv) {
    cairo_t* cr = cv.cr;
    const double W = cv.cw, H = cv.ch;
    uint32_t seed = 1234567;
    // Broad patches of lighter and darker green break up any regularity.
    // They are soft, so they are painted small and scaled up smoothly.
    {
        const double k = 8;  // patch layer at 1/8 resolution
        int lw = int(std::ceil(W / k)), lh = int(std::ceil(H / k));
        cairo_surface_t* low = cairo_image_surface_create(CAIRO_FORMAT_RGB24, lw, lh);
        cairo_t* lc = cairo_create(low);
        setColor(lc, kGrass);
        cairo_paint(lc);
        for (int i = 0; i < 420; ++i) {
            double x = frand(seed) * W / k, y = frand(seed) * H / k;
            double r = (40 + frand(seed) * 160) / k;
            double t = frand(seed);
            Color c = t < 0.5 ? hex(0x8cc85a) : hex(0x5f9e3c);
            cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
            cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.35);
            cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
            cairo_set_source(lc, g);
            cairo_arc(lc, x, y, r, 0, 2 * kPi);
            cairo_fill(lc);
            cairo_pattern_destroy(g);
        }
        cairo_destroy(lc);
        cairo_save(cr);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, low, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(low);
    }
    // Tufts: three short blades each.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 9000; ++i) {
        double x = frand(seed) * W, y = frand(seed) * H;
        double h = 5 + frand(seed) * 7;
        double tone = frand(seed);
        Color c = tone < 0.5 ? hex(0x4f8a31) : (tone < 0.85 ? hex(0x93d160) : hex(0x3f7428));
        setColor(cr, c);
        cairo_set_line_width(cr, 1.6);
        for (int b = -1; b <= 1; ++b) {
            cairo_move_to(cr, x + b * 2, y);
            cairo_line_to(cr, x + b * 4.5, y - h * (b == 0 ? 1.0 : 0.7));
        }
        cairo_stroke(cr);
    }
    // A few flowers and pebbles.
    for (int i = 0; i < 380; ++i) {
        double x = frand(seed) * W, y = frand(seed) * H;
        double t = frand(seed);
        if (t < 0.7) {
            Color petal = t < 0.25 ? kWhite : (t < 0.5 ? hex(0xffe25a) : hex(0xf59ac8));
            for (int p = 0; p < 5; ++p) {
                double a = p * 2 * kPi / 5;
                ellipse(cr, x + 3 * std::cos(a), y + 3 * std::sin(a), 2.4, 2.4);
            }
            setColor(cr, petal);
            cairo_fill(cr);
            ellipse(cr, x, y, 1.8, 1.8);
            setColor(cr, hex(0xf0a020));
            cairo_fill(cr);
        } else {
            ellipse(cr, x, y, 4 + 3 * frand(seed), 3 + 2 * frand(seed));
            setColor(cr, hex(0xa7a39a));
            cairo_fill_preserve(cr);
            setColor(cr, withAlpha(kInk, 0.5));
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
    }
}

// ---------------------------------------------------------------- bases
ART_IMAGE("granny_base.png", cv) {
    cairo_t* cr = cv.cr;
    inCell(cv, 0, 0, [&] {
        double S = cv.cw / 100.0;
        cairo_scale(cr, S, S);
        const double lw = 1.6;
        groundShadow(cr, 50, 88, 44, 8);
        // Garden fence behind
        for (int i = 0; i < 11; ++i) {
            double x = 8 + i * 8.4;
            cairo_new_path(cr);
            cairo_move_to(cr, x - 2.5, 88);
            cairo_line_to(cr, x - 2.5, 74);
            cairo_line_to(cr, x, 71);
            cairo_line_to(cr, x + 2.5, 74);
            cairo_line_to(cr, x + 2.5, 88);
            cairo_close_path(cr);
            inked(cr, hex(0xf6f1e4), lw * 0.7);
        }
        // Chimney with smoke
        cairo_rectangle(cr, 64, 16, 9, 18);
        inked(cr, hex(0xb5523b), lw);
        for (int i = 0; i < 3; ++i) {
            ellipse(cr, 70 + i * 4, 11 - i * 4, 4 + i, 3.5 + i);
            setColor(cr, {0.95, 0.95, 0.97, 0.8 - i * 0.2});
            cairo_fill(cr);
        }
        // Walls
        cairo_rectangle(cr, 20, 44, 60, 42);
        inked(cr, hex(0xf3dcb2), lw);
        // Timber beams
        for (double x : {20.0, 50.0, 80.0}) {
            cairo_move_to(cr, x, 44);
            cairo_line_to(cr, x, 86);
        }
        cairo_move_to(cr, 20, 62);
        cairo_line_to(cr, 80, 62);
        stroke(cr, 2.2, hex(0x7a4b2a));
        // Roof (thatch)
        cairo_new_path(cr);
        cairo_move_to(cr, 12, 48);
        cairo_line_to(cr, 50, 14);
        cairo_line_to(cr, 88, 48);
        cairo_curve_to(cr, 70, 52, 30, 52, 12, 48);
        cairo_close_path(cr);
        inked(cr, hex(0xd9574a), lw);
        for (int i = 1; i < 5; ++i) {
            double y = 14 + i * 7.5;
            double half = (y - 14) * 38 / 34;
            cairo_move_to(cr, 50 - half, y);
            cairo_line_to(cr, 50 + half, y);
        }
        stroke(cr, 0.9, darker(hex(0xd9574a), 0.7));
        // Door with heart
        roundRect(cr, 43, 66, 14, 20, 6);
        inked(cr, hex(0x8e5bb5), lw);
        propHeal(cr, 50, 73, 3);
        // Windows with curtains and flower boxes
        for (double x : {27.0, 61.0}) {
            cairo_rectangle(cr, x, 66, 12, 11);
            inked(cr, hex(0xbfe6ff), lw);
            cairo_move_to(cr, x + 6, 66);
            cairo_line_to(cr, x + 6, 77);
            cairo_move_to(cr, x, 71.5);
            cairo_line_to(cr, x + 12, 71.5);
            stroke(cr, 1.0);
            cairo_rectangle(cr, x - 1, 77, 14, 4);
            inked(cr, hex(0x8a5a32), lw * 0.8);
            for (int f = 0; f < 3; ++f) {
                ellipse(cr, x + 2 + f * 4, 76, 1.8, 1.8);
                setColor(cr, f == 1 ? hex(0xffe25a) : hex(0xf06292));
                cairo_fill(cr);
            }
        }
        // Round attic window
        ellipse(cr, 50, 36, 5, 5);
        inked(cr, hex(0xbfe6ff), lw);
        // Rocking chair hint: a cat on the step
        propCat(cr, 33, 87, 3.5, false);
    });
}

ART_IMAGE("kids_base.png", cv) {
    cairo_t* cr = cv.cr;
    inCell(cv, 0, 0, [&] {
        double S = cv.cw / 100.0;
        cairo_scale(cr, S, S);
        const double lw = 1.6;
        groundShadow(cr, 50, 88, 44, 8);
        // Stilts
        for (double x : {24.0, 46.0, 70.0}) {
            cairo_rectangle(cr, x, 50, 5, 38);
            inked(cr, hex(0x8a5a32), lw);
        }
        // Slide on the right
        cairo_new_path(cr);
        cairo_move_to(cr, 78, 52);
        cairo_curve_to(cr, 86, 62, 88, 76, 96, 86);
        cairo_line_to(cr, 90, 88);
        cairo_curve_to(cr, 84, 78, 80, 66, 72, 56);
        cairo_close_path(cr);
        inked(cr, hex(0xf2c12e), lw);
        // Fort box of planks
        cairo_rectangle(cr, 14, 32, 68, 24);
        inked(cr, hex(0xc98a4b), lw);
        for (int i = 1; i < 3; ++i) {
            cairo_move_to(cr, 14, 32 + i * 8);
            cairo_line_to(cr, 82, 32 + i * 8);
        }
        stroke(cr, 0.9, darker(hex(0xc98a4b), 0.65));
        // Battlements
        for (int i = 0; i < 6; ++i) {
            cairo_rectangle(cr, 14 + i * 12.4, 25, 7, 8);
            inked(cr, hex(0xc98a4b), lw);
        }
        // Window with a cheeky face
        roundRect(cr, 38, 38, 18, 13, 3);
        inked(cr, hex(0x3a2a1c), lw);
        ellipse(cr, 47, 45, 5, 5);
        flat(cr, hex(0xf5cfa8), lw * 0.6);
        cairo_move_to(cr, 45, 46.8);
        cairo_line_to(cr, 49, 46.8);
        stroke(cr, 0.8);
        // Flag: skull-and-lollipop pirate flag
        cairo_move_to(cr, 22, 25);
        cairo_line_to(cr, 22, 4);
        stroke(cr, 1.6);
        cairo_new_path(cr);
        cairo_move_to(cr, 22, 5);
        cairo_curve_to(cr, 30, 2, 34, 9, 42, 6);
        cairo_line_to(cr, 42, 18);
        cairo_curve_to(cr, 34, 21, 30, 14, 22, 17);
        cairo_close_path(cr);
        inked(cr, hex(0x2b2b36), lw);
        ellipse(cr, 32, 11, 3, 3);
        setColor(cr, kWhite);
        cairo_fill(cr);
        // Sign "KEEP OUT"
        cairo_save(cr);
        cairo_translate(cr, 20, 70);
        cairo_rotate(cr, -0.12);
        cairo_rectangle(cr, -13, -5, 30, 10);
        inked(cr, hex(0xf6f1e4), lw * 0.8);
        TextStyle t;
        t.size = 5;
        t.color = hex(0xd32f2f);
        t.wrap = false;
        textBox(cr, "NO GRANNIES", -12, -4.5, 28, 9, t);
        cairo_restore(cr);
        // Ball and toy on the ground
        propBall(cr, 60, 86, 3.5);
    });
}

// ---------------------------------------------------------------- plots
ART_IMAGE("button_tower_node.png", cv) {
    cairo_t* cr = cv.cr;
    for (int st = 0; st < 4; ++st)
        inCell(cv, st, 0, [&] {
            double S = cv.cw / 100.0;
            cairo_scale(cr, S, S);
            State s = State(st);
            // A round stone plot with a hammer sign: "build here".
            double push = s == ST_PRESSED ? 3 : 0;
            ellipse(cr, 50, 56, 44, 36);
            setColor(cr, {0, 0, 0, 0.25});
            cairo_fill(cr);
            ellipse(cr, 50, 50 + push, 44, 36);
            inked(cr, stateColor(hex(0xb8a58c), s), 4);
            ellipse(cr, 50, 50 + push, 32, 25);
            setColor(cr, stateColor(hex(0x8d6e4f), s));
            cairo_fill_preserve(cr);
            stroke(cr, 2.5, darker(hex(0x8d6e4f), 0.6));
            if (s == ST_HOVER) {
                ellipse(cr, 50, 50, 46, 38);
                cairo_set_source_rgba(cr, 1, 0.95, 0.5, 0.9);
                cairo_set_line_width(cr, 5);
                cairo_stroke(cr);
            }
            // Plus sign
            Color plus = s == ST_LOCKED ? hex(0x9a9a9a) : hex(0xfff3b0);
            cairo_rectangle(cr, 44, 30 + push, 12, 40);
            cairo_rectangle(cr, 30, 44 + push, 40, 12);
            setColor(cr, kInk);
            cairo_set_line_width(cr, 7);
            cairo_stroke_preserve(cr);
            setColor(cr, plus);
            cairo_fill(cr);
            if (s == ST_LOCKED) padlock(cr, 72, 70, 30);
        });
}

ART_IMAGE("general_ring.png", cv) {
    cairo_t* cr = cv.cr;
    inCell(cv, 0, 0, [&] {
        // The ring is drawn after the tower choices and the close button
        // (27.5 units square at (+-15, +-30), (+-40, 0) from the node), whose
        // nearest opaque edge is 18 units out: a ring any wider would cut
        // across them. It hugs the build spot's plate instead, ending at
        // 17.5 units.
        const double k = cv.cw / 75.0;  // pixels per unit
        const double c = cv.cw / 2.0, r = 15.5 * k;
        cairo_arc(cr, c, c, r, 0, 2 * kPi);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 4 * k);
        cairo_stroke(cr);
        cairo_arc(cr, c, c, r, 0, 2 * kPi);
        setColor(cr, hex(0xfff3b0));
        cairo_set_line_width(cr, 2.5 * k);
        cairo_stroke(cr);
        // Dashes to read as a selection ring
        cairo_arc(cr, c, c, r, 0, 2 * kPi);
        double dash[] = {3 * k, 3 * k};
        cairo_set_dash(cr, dash, 2, 0);
        setColor(cr, hex(0xf2a12b));
        cairo_set_line_width(cr, 1.5 * k);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
    });
}

ART_IMAGE("Kid_Tower_Node.png", cv) {
    cairo_t* cr = cv.cr;
    for (int col = 0; col < 2; ++col)
        inCell(cv, col, 0, [&] {
            double S = cv.cw / 100.0;
            cairo_scale(cr, S, S);
            // A sandpit plot framed by planks; column 1 churned up.
            roundRect(cr, 14, 24, 72, 56, 8);
            inked(cr, hex(0xa0672e), 2);
            roundRect(cr, 22, 32, 56, 40, 5);
            setColor(cr, col == 0 ? hex(0xf0d89a) : hex(0xcdb076));
            cairo_fill_preserve(cr);
            stroke(cr, 1.2, darker(hex(0xa0672e), 0.7));
            for (double x : {14.0, 50.0, 86.0}) {
                ellipse(cr, x, 24, 2, 2);
                ellipse(cr, x, 80, 2, 2);
            }
            setColor(cr, kInk);
            cairo_fill(cr);
            // Toys in the corners, clear of the tower standing in the middle
            cairo_new_path(cr);
            cairo_move_to(cr, 63, 36);
            cairo_line_to(cr, 75, 36);
            cairo_line_to(cr, 73, 46);
            cairo_line_to(cr, 65, 46);
            cairo_close_path(cr);
            inked(cr, hex(0xe8413c), 1.4);
            cairo_new_path(cr);
            cairo_arc(cr, 69, 36, 6, kPi, 2 * kPi);
            stroke(cr, 1.2);
            cairo_move_to(cr, 27, 58);
            cairo_line_to(cr, 35, 66);
            stroke(cr, 2.4, hex(0x3d7be0));
            cairo_new_path(cr);
            cairo_move_to(cr, 33, 64);
            cairo_line_to(cr, 40, 62);
            cairo_line_to(cr, 42, 69);
            cairo_line_to(cr, 37, 71);
            cairo_close_path(cr);
            inked(cr, hex(0x3d7be0), 1.2);
            ellipse(cr, 30, 40, 3.5, 2.5);
            ellipse(cr, 72, 66, 4, 2.5);
            setColor(cr, hex(0xd8bd80));
            cairo_fill(cr);
            if (col == 1) propMud(cr, 40, 58, 8);
        });
}

}  // namespace art
