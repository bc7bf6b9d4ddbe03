// Description cards: granny_descriptions.png (one card per granny),
// desc_upgrade.png (the shop's upgrade texts) and desc_tower.png (tower
// prices and effects).
//
// Every number printed here is a game rule (soldier and tower tables, HUD
// prices and cooldowns, shop upgrades): change them together.
#include "characters.h"
#include "kit.h"
#include "props.h"

#include <cmath>
#include <string>
#include <vector>

namespace art {
namespace {

const Color kCardInk = hex(0x3b2a22);
const Color kRowTint = {0.55, 0.38, 0.2, 0.12};

// ---------------------------------------------------------------- grannies
struct GrannyCard {
    const char* title;
    const char* does;
    int cooldown;         // seconds before the button can send another
    int hp;
    const char* damage;   // per blow, with the time between blows
    const char* reach;
    int speed;
    const char* upgrades; // what the shop's two steps change
};

// Prices come from kGrannyPrice (the HUD's).
const GrannyCard kGrannies[9] = {
    {"Shooter Granny", "Throws cookies at the nearest kid in reach.", 3, 45, "5 / 1.2 s", "60", 60,
     "I: reach 80 \xc2\xb7 II: every 0.9 s"},
    {"Tank Granny", "Tough and stubborn: soaks up blows and hits kids up close.", 5, 80,
     "4 / 1.5 s", "Melee", 45, "I: speed 60 \xc2\xb7 II: 100 hit points"},
    {"Speed Granny", "Races for the kids' base and never fights. Each one that arrives hurts it.", 3,
     10, "None", "\xe2\x80\x94", 120, "I: 20 hit points \xc2\xb7 II: speed 240"},
    {"Saboteur Granny", "Ninja! Slips past kids and throws stars at kid towers only.", 5, 35,
     "5 / 1 s", "60", 60, "I: speed 80 \xc2\xb7 II: every 0.7 s"},
    {"Slow Granny", "Throws cats that slow kids for 3\xc2\xa0s. Goes for runners first.", 8, 50,
     "5 / 0.6 s", "60", 60, "I: reach 80 \xc2\xb7 II: damage 8"},
    {"Bruiser Granny", "Kung-fu master: fast, hard blows up close. Goes for runners first.", 10, 100,
     "10 / 0.5 s", "Melee", 60, "I: 120 hit points \xc2\xb7 II: damage 12"},
    {"Stun Granny", "So sassy it stuns every kid in reach for 2.5\xc2\xa0s.", 8, 50, "12 / 4 s", "60", 60,
     "I: damage 15 \xc2\xb7 II: reach 80"},
    {"Heal Granny", "Heals the farthest granny in reach (but not other healers).", 12, 60,
     "10 / 3 s", "60", 60, "I: reach 80 \xc2\xb7 II: heals 15"},
    {"Buff Granny", "Cheers on every granny in reach: +3 damage, and healers heal 3 more.", 15, 60,
     "+3 to allies", "60", 60, "I: 75 hit points \xc2\xb7 II: reach 80"},
};

TextStyle inkText(double size, int align = 0) {
    TextStyle t;
    t.size = size;
    t.color = kCardInk;
    t.align = align;
    return t;
}

// One label/value line of a stat table with a faint band behind every
// other row.
void statRow(cairo_t* cr, double x, double y, double w, double h, const std::string& label,
             const std::string& value, bool band, double size) {
    if (band) {
        roundRect(cr, x, y, w, h, h * 0.3);
        setColor(cr, kRowTint);
        cairo_fill(cr);
    }
    TextStyle l = inkText(size, -1);
    l.bold = false;
    l.wrap = false;
    textBox(cr, label, x + 6, y, w * 0.5 - 6, h, l);
    TextStyle v = inkText(size, 1);
    v.wrap = false;
    textBox(cr, value, x + w * 0.42, y, w * 0.58 - 6, h, v);
}

// The card stands in the battle's view at (400, 75), 240 x 400: its bottom
// 40 px reach down to the wave bar, whose flags (view y -150..-90) stand
// over them. Everything readable ends above that band.
void grannyCard(cairo_t* cr, int k, double W, double H) {
    panel(cr, 1, 1, W - 2, H - 2, kPaper, 16, 3);
    const double contentBottom = H - 44;
    Color band = kGrannyColor[k];
    // Name banner.
    roundRect(cr, 12, 10, W - 24, 36, 10);
    inked(cr, band, 2);
    TextStyle name;
    name.size = 22;
    name.color = kWhite;
    name.outline = kInk;
    name.outlineWidth = 1.6;
    name.wrap = false;
    textBox(cr, kGrannies[k].title, 16, 10, W - 32, 36, name);
    // The granny on a round spotlight.
    ellipse(cr, W / 2, 93, 54, 45);
    setColor(cr, withAlpha(lighter(band, 0.55), 0.9));
    cairo_fill_preserve(cr);
    stroke(cr, 1.5, withAlpha(darker(band, 0.7), 0.9));
    groundShadow(cr, W / 2, 134, 30, 5, 0.25);
    cairo_save(cr);
    cairo_translate(cr, W / 2 - 53, 34);
    drawSoldierCell(cr, grannyLook(k), 1, 106, false, k, true);
    cairo_restore(cr);
    // What she does.
    TextStyle does = inkText(15);
    does.bold = false;
    does.lineSpacing = -1;
    textBox(cr, kGrannies[k].does, 14, 142, W - 28, 46, does);
    // Stats.
    const GrannyCard& g = kGrannies[k];
    struct Row {
        std::string label, value;
    };
    std::vector<Row> rows = {
        {"Price", "$" + std::to_string(kGrannyPrice[k])},
        {"Cooldown", std::to_string(g.cooldown) + " s"},
        {"Hit points", std::to_string(g.hp)},
        {k == 7 ? "Healing" : k == 8 ? "Boost" : "Damage", g.damage},
        {"Reach", g.reach},
        {"Speed", std::to_string(g.speed)},
    };
    double y = 190, rh = 20;
    for (size_t i = 0; i < rows.size(); ++i)
        statRow(cr, 14, y + i * rh, W - 28, rh, rows[i].label, rows[i].value, i % 2 == 0, 15);
    // Shop upgrades along the bottom.
    double uy = y + rows.size() * rh + 4;
    roundRect(cr, 12, uy, W - 24, contentBottom - uy, 8);
    setColor(cr, withAlpha(band, 0.25));
    cairo_fill_preserve(cr);
    stroke(cr, 1, withAlpha(darker(band, 0.6), 0.8));
    TextStyle up = inkText(13);
    up.bold = false;
    up.wrap = false;
    up.lineSpacing = -2;
    textBox(cr, std::string("<b>Shop upgrades</b>\n") + g.upgrades, 16, uy, W - 32, contentBottom - uy, up);
}

// ---------------------------------------------------------------- upgrades
struct UpgradeText {
    int step;  // 1 or 2: the star price too
    const char* text;
};

// Rows as the shop's panels use them; a row shared by several grannies
// names each one, so the text is true whichever button shows it.
const UpgradeText kUpgrades[12] = {
    {1, "<b>Tank</b>: walks faster, 45 to 60\n<b>Speed</b>: 10 to 20 hit points\n"
        "<b>Bruiser</b>: 100 to 120 hit points"},
    {1, "<b>Shooter</b>, <b>Slow</b>, <b>Heal</b>:\nreach 60 to 80\n"
        "<b>Stun</b>: damage 12 to 15"},
    {1, "<b>Saboteur</b> walks faster:\nspeed 60 to 80"},
    {2, "<b>Shooter</b> throws faster:\nevery 1.2 s to 0.9 s"},
    {2, "<b>Tank</b> gets tougher:\n80 to 100 hit points"},
    {2, "<b>Speed</b>: runs twice as fast, 240\n<b>Saboteur</b>: throws every 0.7 s"},
    {2, "<b>Heal</b> heals more:\n10 to 15 per heal"},
    {2, "<b>Slow</b>: damage 5 to 8\n<b>Bruiser</b>: damage 10 to 12\n"
        "<b>Stun</b>: reach 60 to 80"},
    {1, "<b>Buff</b> gets tougher:\n60 to 75 hit points"},
    {2, "<b>Buff</b> cheers farther:\nreach 60 to 80"},
    {2, "<b>Money</b>: each level-up costs\n10 less (the cap minus 30)"},
    {1, "<b>Money</b>: level up the cap\nup to 500 instead of 300"},
};

void upgradeCard(cairo_t* cr, const UpgradeText& u, double W, double H) {
    panel(cr, 1, 1, W - 2, H - 2, kPaper, 12, 2.5);
    // Step badge: roman numeral over its star price.
    double bx = 10, by = 8, bw = 58, bh = H - 16;
    roundRect(cr, bx, by, bw, bh, 9);
    inked(cr, u.step == 1 ? hex(0x4f9be0) : hex(0xc0504d), 2);
    TextStyle num;
    num.size = 24;
    num.color = kWhite;
    num.outline = kInk;
    num.outlineWidth = 1.4;
    textLine(cr, u.step == 1 ? "I" : "II", bx + bw / 2, by + 27, num);
    for (int s = 0; s < u.step; ++s) {
        double cx = bx + bw / 2 + (u.step == 1 ? 0 : (s == 0 ? -11 : 11));
        starIcon(cr, cx, by + bh - 14, 10, true);
    }
    TextStyle t = inkText(14, -1);
    t.bold = false;
    t.lineSpacing = -1;
    t.wrap = false;
    textBox(cr, u.text, bx + bw + 10, 6, W - bx - bw - 20, H - 12, t);
}

// ---------------------------------------------------------------- towers
struct TowerCard {
    const char* effect;
    int hp;
    const char* damage;
};
// Order of the build ring: single, area, poison, slow, big area.
const TowerCard kTowers[5] = {
    {"Bakes a cookie at one kid at a time, runners first.", 35, "5 / 1 s"},
    {"Chomps <b>every</b> kid in reach at once.", 30, "6 / 2.5 s"},
    {"Poisons one kid at a time: 10 more damage over 4\xc2\xa0s.", 25, "5 / 1 s"},
    {"Puppies fetch bones that slow a kid for 3\xc2\xa0s.", 30, "5 / 1 s"},
    {"Cake for <b>every</b> kid in reach: stuns them for 2.5\xc2\xa0s.", 30, "10 / 4 s"},
};

void towerCard(cairo_t* cr, int k, double W, double H) {
    panel(cr, 1, 1, W - 2, H - 2, kPaper, 14, 3);
    // Picture on the left.
    roundRect(cr, 10, 10, 96, H - 20, 10);
    setColor(cr, hex(0x9ccc6a));
    cairo_fill_preserve(cr);
    stroke(cr, 1.5, withAlpha(kInk, 0.7));
    cairo_save(cr);
    cairo_translate(cr, 16, 8);
    cairo_scale(cr, 0.84, 0.84);
    grannyTowerPicture(cr, k, 0);
    cairo_restore(cr);
    // Price tag under the picture.
    roundRect(cr, 16, H - 42, 84, 26, 13);
    flat(cr, hex(0xfff3c4), 1.5);
    coinIcon(cr, 31, H - 29, 9);
    TextStyle price = inkText(18, -1);
    price.wrap = false;
    price.color = hex(0x7a4a00);
    textBox(cr, std::to_string(kTowerPrice[k]), 44, H - 42, 52, 26, price);
    // Name, effect, numbers.
    double x = 114, w = W - x - 10;
    TextStyle name = inkText(19, -1);
    name.wrap = false;
    textBox(cr, kTowerName[k], x, 8, w, 26, name);
    TextStyle eff = inkText(14, -1);
    eff.bold = false;
    eff.lineSpacing = -1;
    textBox(cr, kTowers[k].effect, x, 36, w, 58, eff);
    statRow(cr, x, 96, w, 20, "Damage", kTowers[k].damage, true, 14);
    statRow(cr, x, 116, w, 20, "Hit points", std::to_string(kTowers[k].hp) + "  \xc2\xb7  reach 90",
            false, 14);
}

}  // namespace

ART_IMAGE("granny_descriptions.png", cv) {
    for (int k = 0; k < 9; ++k) inCell(cv, k, 0, [&] { grannyCard(cv.cr, k, cv.cw, cv.ch); }, 0);
    // Column 9 is never shown: a blank card keeps the sheet tidy.
    inCell(cv, 9, 0, [&] { panel(cv.cr, 1, 1, cv.cw - 2, cv.ch - 2, kPaper, 16, 3); }, 0);
}

ART_IMAGE("desc_upgrade.png", cv) {
    for (int r = 0; r < 12; ++r) inCell(cv, 0, r, [&] { upgradeCard(cv.cr, kUpgrades[r], cv.cw, cv.ch); }, 0);
}

ART_IMAGE("desc_tower.png", cv) {
    for (int r = 0; r < 5; ++r) inCell(cv, 0, r, [&] { towerCard(cv.cr, r, cv.cw, cv.ch); }, 0);
    inCell(cv, 0, 5, [&] { panel(cv.cr, 1, 1, cv.cw - 2, cv.ch - 2, kPaper, 14, 3); }, 0);
}

}  // namespace art
