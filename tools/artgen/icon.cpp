// The game's desktop icon: the Shooter granny on a purple badge with her
// cookie, drawn in a 256-unit box and scaled to each size of icons.txt (the
// PNGs of the hicolor theme and the scalable SVG). Not a game resource.
#include "characters.h"
#include "props.h"

namespace art {

namespace {
constexpr double kBox = 256;  // design units of the icon
const Color kBadge = hex(0x9b59c6);
const Color kGlow = hex(0xf6d66b);
}  // namespace

ART_IMAGE("app_icon", cv) {
    cairo_t* cr = cv.cr;
    const double s = cv.cw / kBox;
    cairo_scale(cr, s, s);
    // Small sizes need a bolder outline to keep the shapes apart.
    MinInk ink(cv.cw <= 48 ? 1.0 : 1.5);

    // The badge: a rounded square with a little room round it, as desktop
    // icons have, and a warm sun behind the granny's head.
    const double m = 14, r = 46;
    roundRect(cr, m, m, kBox - 2 * m, kBox - 2 * m, r);
    inked(cr, kBadge, 7);
    cairo_save(cr);
    roundRect(cr, m + 3.5, m + 3.5, kBox - 2 * m - 7, kBox - 2 * m - 7, r - 3);
    cairo_clip(cr);
    cairo_new_path(cr);
    ellipse(cr, 128, 112, 86, 86);
    setColor(cr, withAlpha(kGlow, 0.85));
    cairo_fill(cr);
    star(cr, 128, 112, 120, 84, 12, 0.13);
    setColor(cr, withAlpha(kGlow, 0.35));
    cairo_fill(cr);

    // Head and shoulders, clipped to the badge so the shoulders sit on it.
    cairo_save(cr);
    cairo_translate(cr, 28, 40);
    cairo_scale(cr, 2.0, 2.0);
    drawPortrait(cr, grannyLook(0));
    cairo_restore(cr);
    cairo_restore(cr);
    roundRect(cr, m, m, kBox - 2 * m, kBox - 2 * m, r);
    stroke(cr, 7);

    // Her cookie, big enough to read at 48 pixels.
    propCookie(cr, 198, 198, 34);
}

}  // namespace art
