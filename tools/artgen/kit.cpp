/*
 * Drawing toolkit shared by the art images: colour arithmetic, path builders, inked fills and
 * strokes with a minimum device line width, Pango text fitting that checks each glyph run's
 * family, button and icon primitives, cell clipping for sprite sheets, and a name-to-drawer
 * registry. Most helpers build a path and then either consume it with a fill or stroke or preserve
 * it, so callers rebuild paths between consuming calls. The line-width floor is thread-local state
 * set by MinInk scopes and read by inkWidth. Font fallbacks found while painting text are counted
 * in an atomic that faceErrors reads.
 */
#include "kit.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>

namespace art {

const Color kInk = {0.13, 0.09, 0.10, 1};
const Color kWhite = {1, 1, 1, 1};
const Color kPaper = {0.99, 0.95, 0.84, 1};
// Every layout requests this family, and checkFace compares each run's resolved family against it.
const char* kFace = "Comic Neue";
// Counts text runs that were rendered in some other family.
std::atomic<int> gFaceErrors{0};

// ---------------------------------------------------------------- colours
Color hex(uint32_t rgb, double a) {
    // Unpacks 0xRRGGBB bytes into 0..1 channels. For example, 0x8a5a32 gives 0.541, 0.353, 0.196,
    // with alpha passed separately.
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, a};
}
// Linear interpolation of all four channels; t = 0 gives a, t = 1 gives b, and t is not clamped.
Color mix(Color a, Color b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
// Scales the colour channels only, so alpha is kept.
Color darker(Color c, double f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
// Mixes toward white with the same alpha, so the alpha does not change.
Color lighter(Color c, double f) { return mix(c, {1, 1, 1, c.a}, f); }
Color grey(Color c) {
    // Weighted brightness is compressed into 0.35..0.80, so a locked colour is never black or
    // white; blue is raised 2% for a cool tint. For 0x5aa0e6, l = 0.575, which becomes 0.609.
    double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    l = 0.35 + l * 0.45;
    return {l, l, l * 1.02, c.a};
}
Color withAlpha(Color c, double a) { return {c.r, c.g, c.b, a}; }
void setColor(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// ---------------------------------------------------------------- paths
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Clamps the radius to half the shorter side so the corner arcs cannot overlap; w = 100, h =
    // 10, r = 46 gives 5.
    r = std::min(r, std::min(w, h) / 2);
    // A new sub-path keeps the shape from joining a previous current point. The corners run
    // clockwise from the top-right.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A unit circle is drawn under a scale. Cairo stores the path already transformed, so
    // restoring the matrix keeps the ellipse shape.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Radii are floored at 1e-3 so a zero radius cannot make the matrix singular.
    cairo_scale(cr, std::max(rx, 1e-3), std::max(ry, 1e-3));
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}
void star(cairo_t* cr, double cx, double cy, double ro, double ri, int n, double rot) {
    cairo_new_sub_path(cr);
    // There are 2n vertices spaced π/n apart, with even i on the outer radius and odd i on the
    // inner one; n = 5 gives 10 vertices every 36°. The first line_to after new_sub_path acts as a
    // move.
    for (int i = 0; i < 2 * n; ++i) {
        double a = rot + i * kPi / n;
        double r = (i % 2) ? ri : ro;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// ---------------------------------------------------------------- inking
double deviceScale(cairo_t* cr) {
    // Device length of one user unit along x only; a y-only scale is not seen.
    double dx = 1, dy = 0;
    cairo_user_to_device_distance(cr, &dx, &dy);
    return std::hypot(dx, dy);
}
namespace {
// Per-thread floor in device pixels for every inkWidth call, 1 unless a MinInk scope changes it.
thread_local double tMinInk = 1.0;
}
// Saves the previous floor and restores it on destruction, so nested scopes unwind in order.
MinInk::MinInk(double px) : saved(tMinInk) { tMinInk = px; }
MinInk::~MinInk() { tMinInk = saved; }

double inkWidth(cairo_t* cr, double w, double minDevice) {
    // The effective floor is the larger of the caller's minimum and the thread floor.
    minDevice = std::max(minDevice, tMinInk);
    double dx = w, dy = 0;
    cairo_user_to_device_distance(cr, &dx, &dy);
    double dev = std::hypot(dx, dy);
    // Width is returned unchanged when already thick enough, or when the device length is zero,
    // which avoids division by zero.
    if (dev >= minDevice || dev <= 0) return w;
    // Scales up to exactly the floor: at a 0.25 scale, w = 2 measures 0.5 px, so with a floor of 1
    // it returns 4.
    return w * minDevice / dev;
}
void stroke(cairo_t* cr, double w, Color c, bool preserve) {
    setColor(cr, c);
    cairo_set_line_width(cr, inkWidth(cr, w));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Preserve keeps the path for another stroke or fill pass on the same shape.
    if (preserve)
        cairo_stroke_preserve(cr);
    else
        cairo_stroke(cr);
}
void inked(cairo_t* cr, Color fill, double lw) {
    double x1, y1, x2, y2;
    // The extents are read while the path is intact; they span the shading gradient diagonally
    // from top-left to bottom-right.
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    // Flat colour, then one shade: the lower-right part of the shape.
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    // clip_preserve limits the overlay to the shape and keeps the path, so the final ink stroke
    // can still use it; restore then drops the clip.
    cairo_clip_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(x1, y1, x2, y2);
    Color s = darker(fill, 0.78);
    // A white highlight fades out by 35%, nothing is added until 62%, then there is a hard edge at
    // 64% into shadow. All alphas are scaled by the fill's alpha.
    cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, 0.18 * fill.a);
    cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 0.62, s.r, s.g, s.b, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 0.64, s.r, s.g, s.b, 0.75 * fill.a);
    cairo_pattern_add_color_stop_rgba(g, 1.0, s.r, s.g, s.b, 0.9 * fill.a);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    stroke(cr, lw, kInk);
}
void flat(cairo_t* cr, Color fill, double lw) {
    setColor(cr, fill);
    // The outline stroke consumes the path.
    cairo_fill_preserve(cr);
    stroke(cr, lw, kInk);
}
void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    ellipse(cr, cx, cy, rx, ry);
    setColor(cr, {0, 0, 0, alpha});
    cairo_fill(cr);
}

// ---------------------------------------------------------------- text
namespace {
PangoLayout* makeLayout(cairo_t* cr, const std::string& markup, double size, const TextStyle& st,
                        double width) {
    // The caller owns the returned layout and must g_object_unref it. The size is absolute pixels
    // in Pango units, and the text is parsed as Pango markup.
    PangoLayout* layout = pango_cairo_create_layout(cr);
    // Hinting off and metrics unrounded: the same layout in every cell.
    PangoFontDescription* fd = pango_font_description_new();
    pango_font_description_set_family(fd, kFace);
    pango_font_description_set_weight(fd, st.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(fd, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, fd);
    pango_font_description_free(fd);
    pango_layout_set_markup(layout, markup.c_str(), -1);
    // The sign of align picks the alignment: negative is left, positive is right, zero is centred.
    pango_layout_set_alignment(layout, st.align < 0   ? PANGO_ALIGN_LEFT
                                       : st.align > 0 ? PANGO_ALIGN_RIGHT
                                                      : PANGO_ALIGN_CENTER);
    if (st.lineSpacing != 0) pango_layout_set_spacing(layout, int(st.lineSpacing * PANGO_SCALE));
    // The width is bounded only when wrapping with a positive width; otherwise each line is as
    // long as its text.
    if (st.wrap && width > 0) {
        pango_layout_set_width(layout, int(width * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    }
    return layout;
}
// Pango silently borrows glyphs it cannot find from another face: every run
// of every text must come from the game's own face.
void checkFace(PangoLayout* layout) {
    // At line ends the iterator yields a null run. `continue` in a do-while still evaluates the
    // condition, so the iterator advances.
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
        if (!run) continue;
        PangoFontDescription* d = pango_font_describe(run->item->analysis.font);
        std::string fam = pango_font_description_get_family(d);
        pango_font_description_free(d);
        if (fam != kFace) {
            const char* text = pango_layout_get_text(layout);
            // offset and length are byte positions in the UTF-8 text, so the piece is exactly the
            // substring that fell back.
            std::string piece(text + run->item->offset, size_t(run->item->length));
            std::fprintf(stderr, "artgen: \"%s\" falls back to the face %s\n", piece.c_str(),
                         fam.c_str());
            ++gFaceErrors;
        }
    } while (pango_layout_iter_next_run(it));
    pango_layout_iter_free(it);
}

void paintLayout(cairo_t* cr, PangoLayout* layout, const TextStyle& st) {
    // Every paint goes through the family check, so fallbacks are counted even when text shrinks
    // to fit.
    checkFace(layout);
    double px = 0, py = 0;
    cairo_get_current_point(cr, &px, &py);
    // The outline is drawn only when its colour is visible and its width positive. It is stroked
    // at twice outlineWidth because the fill covers the inner half.
    if (st.outline.a > 0 && st.outlineWidth > 0) {
        cairo_save(cr);
        pango_cairo_layout_path(cr, layout);
        setColor(cr, st.outline);
        cairo_set_line_width(cr, inkWidth(cr, st.outlineWidth * 2));
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        cairo_restore(cr);
        // The stroke cleared the path and its current point, so the saved point is set again
        // before the fill is drawn at the same place.
        cairo_move_to(cr, px, py);
    }
    setColor(cr, st.color);
    pango_cairo_show_layout(cr, layout);
}
}  // namespace

double textBox(cairo_t* cr, const std::string& markup, double x, double y, double w, double h,
               const TextStyle& st) {
    double size = st.size;
    // Shrink loop: each try lays out at the current size and fits if the logical box is within the
    // target plus 0.5. Otherwise it drops 5%, at least 0.5, and tries again (20, 19, 18.05, ...).
    // At size 6 or less it draws regardless, and it returns the size used.
    for (;;) {
        PangoLayout* layout = makeLayout(cr, markup, size, st, w);
        PangoRectangle ink, logical;
        pango_layout_get_pixel_extents(layout, &ink, &logical);
        bool fits = logical.height <= h + 0.5 && logical.width <= w + 0.5;
        // A word wider than the box makes pango break inside the word:
        // shrink instead. A line that starts where no line break is allowed
        // is such a break.
        if (st.wrap && fits) {
            int nAttrs = 0;
            const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout, &nAttrs);
            const char* text = pango_layout_get_text(layout);
            GSList* lines = pango_layout_get_lines_readonly(layout);
            // The first line always starts at offset 0, so only later lines are checked. A break
            // at a character that disallows one means Pango split a word.
            for (GSList* l = lines ? lines->next : nullptr; l; l = l->next) {
                auto* line = static_cast<PangoLayoutLine*>(l->data);
                long ch = g_utf8_pointer_to_offset(text, text + line->start_index);
                if (ch > 0 && ch < nAttrs && !attrs[ch].is_line_break) fits = false;
            }
        }
        if (fits || size <= 6) {
            cairo_save(cr);
            // Centres the logical box vertically; subtracting logical.y puts its top where the
            // layout begins.
            double ty = y + (h - logical.height) / 2 - logical.y;
            double tx = x;
            // Wrapped layouts are aligned by Pango within the width; unwrapped ones are placed
            // here. For example, w = 200 with a 120-wide centred text gives tx = x + 40.
            if (!st.wrap) {
                if (st.align == 0) tx = x + (w - logical.width) / 2 - logical.x;
                if (st.align > 0) tx = x + w - logical.width - logical.x;
            }
            cairo_move_to(cr, tx, ty);
            paintLayout(cr, layout, st);
            cairo_restore(cr);
            g_object_unref(layout);
            return size;
        }
        g_object_unref(layout);
        size -= std::max(0.5, size * 0.05);
    }
}

void textLine(cairo_t* cr, const std::string& markup, double x, double baseline,
              const TextStyle& st) {
    TextStyle s = st;
    s.wrap = false;
    // Wrap is forced off and the width left unbounded, so the text is always one line unless it
    // contains its own breaks.
    PangoLayout* layout = makeLayout(cr, markup, s.size, s, -1);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    // Pango reports the baseline in Pango units from the layout's top. Moving up by it puts the
    // baseline on the given y.
    double base = pango_layout_get_baseline(layout) / double(PANGO_SCALE);
    double tx = x;
    // The x anchor is the left edge, centre or right edge according to align.
    if (s.align == 0) tx = x - logical.width / 2.0;
    if (s.align > 0) tx = x - logical.width;
    cairo_save(cr);
    cairo_move_to(cr, tx, baseline - base);
    paintLayout(cr, layout, s);
    cairo_restore(cr);
    g_object_unref(layout);
}

int faceErrors() { return gFaceErrors.load(); }

std::string resolvedFamily() {
    // Asks the default font map which family it actually loads for a bold request; the result is
    // empty if no font loads.
    PangoFontMap* fm = pango_cairo_font_map_get_default();
    PangoContext* ctx = pango_font_map_create_context(fm);
    PangoFontDescription* fd = pango_font_description_from_string("Comic Neue Bold 20");
    PangoFont* font = pango_font_map_load_font(fm, ctx, fd);
    std::string fam;
    if (font) {
        PangoFontDescription* got = pango_font_describe(font);
        fam = pango_font_description_get_family(got);
        pango_font_description_free(got);
        g_object_unref(font);
    }
    pango_font_description_free(fd);
    g_object_unref(ctx);
    return fam;
}

// ---------------------------------------------------------------- buttons
Color stateColor(Color base, State st) {
    // Hover lightens 28% toward white, pressed scales to 72%, locked greys, and bought mixes 55%
    // toward green; other states are unchanged.
    switch (st) {
        case ST_HOVER: return lighter(base, 0.28);
        case ST_PRESSED: return darker(base, 0.72);
        case ST_LOCKED: return grey(base);
        case ST_BOUGHT: return mix(base, hex(0x5cc26a), 0.55);
        default: return base;
    }
}

void buttonBody(cairo_t* cr, double x, double y, double w, double h, State st, Color base,
                double radius) {
    // A negative radius means 22% of the shorter side. For 200 × 80 this gives r = 17.6, lw = 2.8
    // and depth = round(5.6) = 6.
    double r = radius < 0 ? std::min(w, h) * 0.22 : radius;
    double lw = std::max(1.5, std::min(w, h) * 0.035);
    double depth = std::max(2.0, std::round(std::min(w, h) * 0.07));
    Color c = stateColor(base, st);
    bool pressed = st == ST_PRESSED;
    double inset = lw / 2 + 0.5;
    // The face is shortened by the depth so the plinth can show below it; in the 200 × 80 example,
    // inset = 1.9 and bh = 70.2.
    double bx = x + inset, by = y + inset, bw = w - 2 * inset, bh = h - 2 * inset - depth;
    // Raised: the face sits on a darker plinth; pressed: it sinks onto it.
    roundRect(cr, bx, by + depth, bw, bh, r);
    setColor(cr, darker(c, 0.55));
    cairo_fill_preserve(cr);
    stroke(cr, lw);
    // Pressed sinks the face three quarters of the depth toward the plinth.
    double push = pressed ? depth * 0.75 : 0;
    if (st == ST_HOVER) {
        // A warm glow ring tells the hover state apart from idle at a glance.
        roundRect(cr, bx + 1, by + 1, bw - 2, bh - 2, r);
        cairo_set_source_rgba(cr, 1, 0.93, 0.45, 1.0);
        cairo_set_line_width(cr, lw * 3);
        cairo_stroke(cr);
    }
    roundRect(cr, bx, by + push, bw, bh, r);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, by + push, 0, by + push + bh);
    // When pressed the top is not lightened and the bottom goes darker (85%), so the face reads as
    // shaded rather than lit.
    Color top = lighter(c, pressed ? 0.0 : 0.22), bot = darker(c, pressed ? 0.85 : 0.9);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, bot.r, bot.g, bot.b, 1);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    stroke(cr, lw);
    if (!pressed && st != ST_LOCKED) {
        // Gloss on the upper edge.
        roundRect(cr, bx + r * 0.6, by + lw * 1.4, bw - r * 1.2, std::max(2.0, bh * 0.16), bh * 0.08);
        cairo_set_source_rgba(cr, 1, 1, 1, st == ST_HOVER ? 0.55 : 0.38);
        cairo_fill(cr);
    }
    if (pressed) {
        // Inner shadow along the top: pushed in.
        roundRect(cr, bx + lw, by + push + lw, bw - 2 * lw, std::max(2.0, bh * 0.12), r * 0.5);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
        cairo_fill(cr);
    }
    // The translation is left on the context so the caller's contents centre on the visible face
    // and move with it: −3 idle, +1.5 pressed in the example. Callers scope it with save/restore.
    cairo_translate(cr, 0, push - depth / 2);
}

void buttonOverlay(cairo_t* cr, double x, double y, double w, double h, State st, double radius) {
    double r = radius < 0 ? std::min(w, h) * 0.22 : radius;
    // Locked gets a translucent veil over the face area and a padlock at the lower right. Bought
    // gets a tick there; other states draw nothing.
    if (st == ST_LOCKED) {
        double inset = 2;
        // The veil's bottom uses the unrounded 7% depth and a fixed 2 inset, approximating the
        // face area from buttonBody.
        roundRect(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset - std::min(w, h) * 0.07, r);
        cairo_set_source_rgba(cr, 0.25, 0.25, 0.3, 0.35);
        cairo_fill(cr);
        double s = std::min(w, h) * 0.42;
        padlock(cr, x + w - s * 0.45 - std::min(w, h) * 0.06, y + h - s * 0.55 - std::min(w, h) * 0.1,
                s);
    } else if (st == ST_BOUGHT) {
        double s = std::min(w, h) * 0.45;
        tick(cr, x + w - s * 0.55, y + h - s * 0.6, s);
    }
}

void padlock(cairo_t* cr, double cx, double cy, double s) {
    double lw = std::max(1.0, s * 0.08);
    // Shackle
    cairo_new_path(cr);
    // The shackle is an upper half-circle with two legs. It is stroked thick in ink and then thin
    // in metal grey, giving an outlined bar.
    cairo_arc(cr, cx, cy - s * 0.12, s * 0.24, kPi, 2 * kPi);
    cairo_line_to(cr, cx + s * 0.24, cy + s * 0.05);
    cairo_move_to(cr, cx - s * 0.24, cy + s * 0.05);
    cairo_line_to(cr, cx - s * 0.24, cy - s * 0.12);
    stroke(cr, s * 0.2, kInk);
    cairo_arc(cr, cx, cy - s * 0.12, s * 0.24, kPi, 2 * kPi);
    cairo_move_to(cr, cx + s * 0.24, cy - s * 0.12);
    cairo_line_to(cr, cx + s * 0.24, cy + s * 0.05);
    cairo_move_to(cr, cx - s * 0.24, cy + s * 0.05);
    cairo_line_to(cr, cx - s * 0.24, cy - s * 0.12);
    stroke(cr, s * 0.09, hex(0xc9ced6));
    // Body
    roundRect(cr, cx - s * 0.36, cy - s * 0.05, s * 0.72, s * 0.5, s * 0.08);
    inked(cr, hex(0xf2b631), lw);
    ellipse(cr, cx, cy + s * 0.15, s * 0.07, s * 0.08);
    setColor(cr, kInk);
    cairo_fill(cr);
    cairo_move_to(cr, cx, cy + s * 0.18);
    cairo_line_to(cr, cx, cy + s * 0.3);
    stroke(cr, s * 0.06, kInk);
}

void tick(cairo_t* cr, double cx, double cy, double s) {
    ellipse(cr, cx, cy, s * 0.5, s * 0.5);
    inked(cr, hex(0x3fae4f), std::max(1.0, s * 0.07));
    // The check mark is stroked in white over the inked green disc.
    cairo_move_to(cr, cx - s * 0.25, cy + s * 0.0);
    cairo_line_to(cr, cx - s * 0.06, cy + s * 0.2);
    cairo_line_to(cr, cx + s * 0.27, cy - s * 0.2);
    stroke(cr, s * 0.13, kWhite);
}

void cross(cairo_t* cr, double cx, double cy, double s, Color c) {
    cairo_move_to(cr, cx - s / 2, cy - s / 2);
    cairo_line_to(cr, cx + s / 2, cy + s / 2);
    cairo_move_to(cr, cx + s / 2, cy - s / 2);
    cairo_line_to(cr, cx - s / 2, cy + s / 2);
    // Both diagonals are stroked thick in ink, then rebuilt and stroked at about half that width
    // in c, giving an outlined cross.
    stroke(cr, s * 0.38, kInk);
    cairo_move_to(cr, cx - s / 2, cy - s / 2);
    cairo_line_to(cr, cx + s / 2, cy + s / 2);
    cairo_move_to(cr, cx + s / 2, cy - s / 2);
    cairo_line_to(cr, cx - s / 2, cy + s / 2);
    stroke(cr, s * 0.2, c);
}

void starIcon(cairo_t* cr, double cx, double cy, double r, bool filled) {
    // The inner radius is 48% of the outer; the filled star is gold and the empty star translucent
    // grey, both outlined at 12% of r, at least 1.
    star(cr, cx, cy, r, r * 0.48, 5);
    if (filled) {
        inked(cr, hex(0xffd23a), std::max(1.0, r * 0.12));
    } else {
        setColor(cr, {0.35, 0.33, 0.38, 0.55});
        cairo_fill_preserve(cr);
        stroke(cr, std::max(1.0, r * 0.12), kInk);
    }
}

void coinIcon(cairo_t* cr, double cx, double cy, double r) {
    ellipse(cr, cx, cy, r, r);
    inked(cr, hex(0xf7c531), std::max(1.0, r * 0.14));
    ellipse(cr, cx, cy, r * 0.66, r * 0.66);
    stroke(cr, std::max(1.0, r * 0.08), darker(hex(0xf7c531), 0.6));
    // Below radius 6 the dollar sign is left out. Above it, its baseline sits 0.38 r below the
    // centre.
    if (r >= 6) {
        TextStyle t;
        t.size = r * 1.1;
        t.color = darker(hex(0xf7c531), 0.5);
        textLine(cr, "$", cx, cy + r * 0.38, t);
    }
}

void flagIcon(cairo_t* cr, double x, double y, double h, Color cloth) {
    // Drawn in an h-sized box; the cloth spans 0.48 h to 0.95 h. The pole at 0.45 h is stroked
    // last, so it overlaps the cloth's left edge.
    double lw = std::max(1.0, h * 0.06);
    cairo_move_to(cr, x + h * 0.48, y + h * 0.1);
    cairo_curve_to(cr, x + h * 0.65, y + h * 0.02, x + h * 0.8, y + h * 0.22, x + h * 0.95, y + h * 0.14);
    cairo_line_to(cr, x + h * 0.95, y + h * 0.48);
    cairo_curve_to(cr, x + h * 0.8, y + h * 0.56, x + h * 0.65, y + h * 0.36, x + h * 0.48, y + h * 0.44);
    cairo_close_path(cr);
    inked(cr, cloth, lw);
    cairo_move_to(cr, x + h * 0.45, y + h * 0.05);
    cairo_line_to(cr, x + h * 0.45, y + h * 0.95);
    stroke(cr, h * 0.09, kInk);
}

void panel(cairo_t* cr, double x, double y, double w, double h, Color fill, double radius,
           double border) {
    // The brown frame path is inset by half the border, so the stroke stays inside the given
    // rectangle.
    roundRect(cr, x + border / 2, y + border / 2, w - border, h - border, radius);
    setColor(cr, hex(0x8a5a32));
    cairo_fill_preserve(cr);
    stroke(cr, border, kInk);
    // The inner panel is inset at least 4 or 2.4 borders, with its radius reduced by half that
    // inset but kept at 2 or more. The gradient spans the full panel height and keeps the fill's
    // alpha.
    double in = std::max(4.0, border * 2.4);
    roundRect(cr, x + in, y + in, w - 2 * in, h - 2 * in, std::max(2.0, radius - in / 2));
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    Color a = lighter(fill, 0.15), b = darker(fill, 0.93);
    cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, fill.a);
    cairo_pattern_add_color_stop_rgba(g, 1, b.r, b.g, b.b, fill.a);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    stroke(cr, std::max(1.0, border * 0.6), darker(hex(0x8a5a32), 0.6));
}

// ---------------------------------------------------------------- sheets
void inCell(Canvas& cv, int col, int row, const std::function<void()>& fn, int margin) {
    cairo_t* cr = cv.cr;
    cairo_save(cr);
    // Moves the origin to the cell at (col × cw, row × ch), so callers draw in local coordinates,
    // and clips to the cell minus the margin.
    cairo_translate(cr, col * cv.cw, row * cv.ch);
    cairo_rectangle(cr, margin, margin, cv.cw - 2 * margin, cv.ch - 2 * margin);
    cairo_clip(cr);
    // Clears the clip rectangle from the path so it cannot merge into what fn draws. The restore
    // afterwards drops the clip and any transform fn left.
    cairo_new_path(cr);
    fn();
    cairo_restore(cr);
}
void eachCell(Canvas& cv, const std::function<void(int, int)>& fn) {
    // Visits cells row by row, left to right, each with its own clip.
    for (int r = 0; r < cv.rows; ++r)
        for (int c = 0; c < cv.cols; ++c) inCell(cv, c, r, [&] { fn(c, r); });
}

// ---------------------------------------------------------------- registry
namespace {
std::map<std::string, DrawFn>& registry() {
    // A function-local static is built on first use, so registrars running in other files' static
    // initialisers find it ready.
    static std::map<std::string, DrawFn> r;
    return r;
}
}  // namespace
// A second registration under the same name replaces the first.
Registrar::Registrar(const char* file, DrawFn fn) { registry()[file] = std::move(fn); }
const DrawFn* findDrawer(const std::string& file) {
    auto it = registry().find(file);
    // The pointer refers into the map; std::map nodes do not move, so it stays valid while the
    // entry is not erased.
    return it == registry().end() ? nullptr : &it->second;
}
std::vector<std::string> registeredFiles() {
    std::vector<std::string> out;
    // The names come out in sorted order because the map is ordered.
    for (auto& kv : registry()) out.push_back(kv.first);
    return out;
}

double frand(uint32_t& seed) {
    // A linear congruential step modulo 2^32 through unsigned wraparound; it advances the seed in
    // place, so the same seed repeats the same sequence.
    seed = seed * 1664525u + 1013904223u;
    // Takes bits 8..31, 24 bits, giving values in [0, 1) in steps of 2^-24.
    return ((seed >> 8) & 0xFFFFFF) / double(0x1000000);
}

}  // namespace art
