// Checks the generated images under Resources/Graphics/ against what the
// game's asset table and objects expect: every file there, decodable, cut
// into its grid, transparent where sprites sit on the battlefield, and a
// real picture in every cell the game can show.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Holds one decoded picture as 8-bit RGBA, four bytes per pixel, row after row. `ok` stays false
// when the file is missing or undecodable. `hasAlphaChannel` records whether the file itself
// carried alpha, which the RGBA conversion would otherwise hide.
struct Image {
    bool ok = false;
    bool hasAlphaChannel = false;
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    // Pixel (x, y) starts at byte (y*w + x)*4; for example x=2, y=1, w=10 gives byte 48. There is
    // no bounds check, so callers must stay inside w by h.
    const uint8_t* px(int x, int y) const { return &rgba[(size_t(y) * w + x) * 4]; }
};

// Files are read from the Resources/Graphics folder under the directory that the
// VEXMIRE_BINARY_DIR macro names.
std::string graphicsDir() { return std::string(VEXMIRE_BINARY_DIR) + "/Resources/Graphics/"; }

// Decodes each file at most once per test run, because the static cache is shared by every test. A
// failed load is cached as well: the slot keeps ok false, so later calls return the same failure
// without retrying. Returned references stay valid because each Image lives behind its own
// unique_ptr in a node-based map.
const Image& load(const std::string& file) {
    static std::map<std::string, std::unique_ptr<Image>> cache;
    auto& slot = cache[file];
    // The slot was filled earlier, whether the load succeeded or not.
    if (slot) return *slot;
    slot = std::make_unique<Image>();
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    std::string path = graphicsDir() + file;
    // The libpng simplified API reads only the header here; if this fails, the Image keeps ok
    // false and w = h = 0.
    if (png_image_begin_read_from_file(&img, path.c_str())) {
        // The file's own alpha flag must be read before the format is overwritten with RGBA, since
        // after that line every image would report alpha.
        slot->hasAlphaChannel = (img.format & PNG_FORMAT_FLAG_ALPHA) != 0;
        img.format = PNG_FORMAT_RGBA;
        slot->w = int(img.width);
        slot->h = int(img.height);
        // For the requested RGBA format this comes to 4*w*h bytes.
        slot->rgba.resize(PNG_IMAGE_SIZE(img));
        // A row stride of 0 lets libpng derive the stride from the width.
        slot->ok = png_image_finish_read(&img, nullptr, slot->rgba.data(), 0, nullptr) != 0;
    }
    // Releases libpng's state on both the success and the failure paths.
    png_image_free(&img);
    return *slot;
}

// Where an image is used decides what it must look like.
enum Use {
    kSprite,   // drawn over the battlefield or a screen: needs transparent surroundings
    kCard,     // buttons, panels, cards: alpha allowed, not required
    kOpaque,   // full-screen backgrounds and the ground: no hole may show through
};

// Describes one graphics file: its grid of cols by rows equal cells, the size a cell is drawn at,
// how it is used, and which cells the game can display.
struct Art {
    const char* file;
    int cols, rows;
    double shownW, shownH;  // size on screen at zoom 1; 0 when stretched or never shown
    Use use;
    const char* shown;      // cells the game can show: "rows:cols" ranges, groups split by ';'
};

// From the asset table's sheet and slot lists and the sizes the objects
// are made with.
const Art kArt[] = {
    {"granny_textures.png", 8, 10, 34, 34, kSprite, "0-8:0-7"},
    {"kid_textures.png", 8, 10, 34, 34, kSprite, "0-8:0-7;9:0-7"},
    {"granny_buttons.png", 4, 10, 60, 60, kCard, "0-8:0-3"},
    {"buttons_main_menu.png", 4, 4, 192, 96, kCard, "0-3:0-3"},
    {"level_buttons.png", 12, 10, 128, 192, kCard, "0-9:0-11"},
    {"granny_descriptions.png", 10, 1, 240, 400, kCard, "0:0-8"},
    {"granny_towers.png", 4, 6, 60, 60, kSprite, "0-4:0-3"},
    {"kid_towers.png", 4, 6, 40, 40, kSprite, "0-4:0-3"},
    {"path.png", 1, 2, 100, 100, kSprite, "0-1:0"},
    {"wave_flag.png", 1, 2, 30, 60, kSprite, "0-1:0"},
    {"button_adjust_volume.png", 6, 4, 96, 96, kCard, "0-1:0-2;2:0-5"},
    {"button_bgm_sfx.png", 6, 2, 96, 96, kCard, "0-1:0-5"},
    {"button_player_data.png", 4, 4, 300, 300, kCard, "0-3:0-3"},
    {"general_upgrade_panel.png", 10, 1, 100, 300, kCard, "0:0-9"},
    {"button_upgrade.png", 6, 12, 80, 80, kCard, "0-10:0-4"},
    {"desc_upgrade.png", 1, 12, 300, 75, kCard, "0-11:0"},
    {"projectile_melee.png", 1, 1, 10, 10, kSprite, "0:0"},
    {"general_tutorial.png", 12, 4, 0, 0, kCard, ""},
    {"button_tower.png", 4, 6, 27.5, 27.5, kCard, "0-5:0-3"},
    {"desc_tower.png", 1, 6, 300, 150, kCard, "0-4:0"},
    {"button_end_game.png", 4, 4, 75, 75, kCard, "0-2:0-3"},
    {"button_quit.png", 4, 2, 100, 100, kCard, "0-1:0-3"},
    {"button_state_pause.png", 4, 4, 150, 75, kCard, "0-2:0-3"},
    {"button_yn.png", 4, 2, 50, 50, kCard, "0-1:0-3"},
    {"confirmation.png", 2, 1, 300, 300, kCard, "0:0-1"},
    {"game_stat.png", 4, 1, 400, 400, kCard, "0:0-3"},
    {"button_end_game_next_level.png", 4, 1, 300, 50, kCard, "0:0-3"},
    {"general_stars_left.png", 1, 1, 200, 50, kCard, "0:0"},
    {"button_pause.png", 4, 1, 60, 60, kCard, "0:0-3"},
    {"button_time_adjust.png", 6, 1, 60, 60, kCard, "0:0-5"},
    {"projectile_cookie.png", 1, 1, 10, 10, kSprite, "0:0"},
    {"projectile_ball.png", 1, 1, 10, 10, kSprite, "0:0"},
    {"projectile_ninja_star.png", 1, 1, 10, 10, kSprite, "0:0"},
    {"projectile_book.png", 1, 1, 10, 10, kSprite, "0:0"},
    {"projectile_crazy_cat.png", 1, 1, 10, 10, kSprite, "0:0"},
    {"projectile_sleepy.png", 1, 1, 10, 10, kSprite, "0:0"},
    {"projectile_toilet_roll.png", 1, 1, 10, 10, kSprite, "0:0"},
    {"projectile_dentures.png", 1, 1, 10, 10, kSprite, "0:0"},
    {"projectile_pillow.png", 1, 1, 10, 10, kSprite, "0:0"},
    {"projectile_cake.png", 1, 1, 10, 10, kSprite, "0:0"},
    {"projectile_toy_car.png", 1, 1, 10, 10, kSprite, "0:0"},
    {"projectile_broccoli.png", 1, 1, 10, 10, kSprite, "0:0"},
    {"projectile_fart.png", 1, 1, 10, 10, kSprite, "0:0"},
    {"projectile_bone.png", 1, 1, 10, 10, kSprite, "0:0"},
    {"projectile_mud.png", 1, 1, 10, 10, kSprite, "0:0"},
    {"projectile_stun.png", 1, 1, 10, 10, kSprite, "0:0"},
    {"projectile_heal.png", 1, 1, 10, 10, kSprite, "0:0"},
    {"granny_coin.png", 1, 1, 25, 25, kSprite, "0:0"},
    {"button_tower_node.png", 4, 1, 30, 30, kSprite, "0:0-3"},
    {"general_ring.png", 1, 1, 75, 75, kSprite, "0:0"},
    {"general_tutorial_01.png", 1, 1, 400, 200, kCard, "0:0"},
    {"general_tutorial_02.png", 1, 1, 400, 200, kCard, "0:0"},
    {"general_tutorial_03.png", 1, 1, 400, 200, kCard, "0:0"},
    {"general_tutorial_04.png", 1, 1, 400, 200, kCard, "0:0"},
    {"general_tutorial_05.png", 1, 1, 400, 200, kCard, "0:0"},
    {"general_tutorial_06.png", 1, 1, 400, 200, kCard, "0:0"},
    {"general_tutorial_07.png", 1, 1, 400, 200, kCard, "0:0"},
    {"general_tutorial_08.png", 1, 1, 400, 200, kCard, "0:0"},
    {"general_tutorial_09.png", 1, 1, 400, 200, kCard, "0:0"},
    {"general_tutorial_10.png", 1, 1, 400, 200, kCard, "0:0"},
    {"general_tutorial_11.png", 1, 1, 400, 200, kCard, "0:0"},
    {"general_tutorial_12.png", 1, 1, 400, 200, kCard, "0:0"},
    {"cursor.png", 1, 1, 50, 50, kSprite, "0:0"},
    {"general_base_health.png", 4, 1, 30, 30, kSprite, "0:0-3"},
    {"general_kid_icon.png", 1, 1, 30, 30, kSprite, "0:0"},
    {"general_granny_icon.png", 1, 1, 30, 30, kSprite, "0:0"},
    {"button_delete_player.png", 4, 4, 64, 64, kCard, "2:0-3"},
    {"button_adjust_volume_bar.png", 6, 1, 350, 96, kCard, "0:0-5"},
    {"general_fullscreen.png", 1, 1, 192, 96, kCard, "0:0"},
    {"locked_level.png", 1, 1, 128, 192, kCard, "0:0"},
    {"locked_granny.png", 1, 1, 60, 60, kCard, "0:0"},
    {"Kid_Tower_Node.png", 2, 1, 100, 100, kSprite, "0:0"},
    {"button_back.png", 4, 1, 64, 64, kCard, "0:0-3"},
    {"button_shop.png", 4, 1, 256, 64, kCard, "0:0-3"},
    {"Grass.png", 1, 1, 2160, 2160, kOpaque, "0:0"},
    {"background_tessaro_logo.png", 1, 1, 1200, 600, kOpaque, "0:0"},
    {"background_team_logo.png", 1, 1, 1200, 600, kOpaque, "0:0"},
    {"background_main_menu.png", 1, 1, 1200, 600, kOpaque, "0:0"},
    {"background_credits.png", 1, 1, 1200, 600, kOpaque, "0:0"},
    {"background_options.png", 1, 1, 1200, 600, kOpaque, "0:0"},
    {"background_upgrade.png", 1, 1, 1200, 600, kOpaque, "0:0"},
    {"granny_base.png", 1, 1, 200, 200, kSprite, "0:0"},
    {"kids_base.png", 1, 1, 200, 200, kSprite, "0:0"},
    {"UI_Panel.png", 1, 1, 1200, 150, kCard, "0:0"},
    {"wave_bar.png", 1, 1, 1100, 34, kCard, "0:0"},
    {"wave_filler.png", 1, 1, 0, 0, kCard, "0:0"},
    {"granny_bar.png", 1, 1, 42, 10, kCard, "0:0"},
    {"granny_filler.png", 1, 1, 0, 0, kCard, "0:0"},
    {"button_level_up.png", 4, 1, 100, 50, kCard, "0:0-3"},
    {"general_star.png", 2, 1, 60, 60, kSprite, "0:0-1"},
};

struct Cell {
    int row, col;
};

// Expands `shown` into cell coordinates. Groups split on ';' and each reads "rows:cols", where
// each side is one number or an inclusive lo-hi range. For example "0-1:0-2;2:0-5" gives rows 0–1
// × cols 0–2 (6 cells) then row 2 × cols 0–5 (6 cells), 12 in all. An empty string yields no
// groups, so that file's cells are never checked.
std::vector<Cell> shownCells(const Art& a) {
    std::vector<Cell> out;
    std::stringstream groups(a.shown);
    std::string g;
    // With no '-', lo and hi are both the single number; std::stoi throws on text that is not a
    // number.
    auto range = [](const std::string& s, int& lo, int& hi) {
        size_t d = s.find('-');
        lo = std::stoi(s.substr(0, d));
        hi = d == std::string::npos ? lo : std::stoi(s.substr(d + 1));
    };
    while (std::getline(groups, g, ';')) {
        size_t colon = g.find(':');
        int r0, r1, c0, c1;
        range(g.substr(0, colon), r0, r1);
        range(g.substr(colon + 1), c0, c1);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) out.push_back({r, c});
    }
    return out;
}

struct CellStats {
    double covered = 0;     // share of pixels at least half opaque
    double transparent = 0; // share of fully transparent pixels
    int lumaRange = 0;      // brightest minus darkest opaque pixel
};

// Scans the w×h rectangle at (x0, y0) once. It counts fully transparent pixels and
// at-least-half-opaque pixels, and tracks the darkest and brightest luma among the latter only.
// Both shares are divided by the whole rectangle area. When no pixel is covered, lumaRange is 0,
// so an empty cell fails both picture checks.
CellStats stats(const Image& im, int x0, int y0, int w, int h) {
    CellStats s;
    int lo = 255, hi = 0;
    size_t cov = 0, clear = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const uint8_t* p = im.px(x, y);
            if (p[3] == 0) ++clear;
            if (p[3] >= 128) {
                ++cov;
                // Integer luma weighted 30/59/11 percent; for example (200, 100, 50) gives
                // (6000+5900+550)/100 = 124.
                int l = (p[0] * 30 + p[1] * 59 + p[2] * 11) / 100;
                lo = std::min(lo, l);
                hi = std::max(hi, l);
            }
        }
    double n = double(w) * h;
    s.covered = cov / n;
    s.transparent = clear / n;
    s.lumaRange = cov ? hi - lo : 0;
    return s;
}

// Every listed file must decode and divide evenly into its grid. Its cells must be at least the
// shown size, with the same aspect ratio within 3%. For example, buttons_main_menu at 768×384
// gives 192×96 cells, a ratio of 2.0 against 2.0 with a tolerance of 0.06.
TEST(ArtInventory, EveryFileDecodesAndCutsIntoItsGrid) {
    for (const Art& a : kArt) {
        SCOPED_TRACE(a.file);
        const Image& im = load(a.file);
        // ASSERT returns from the whole test, so files after the first missing one go unchecked in
        // this run.
        ASSERT_TRUE(im.ok) << "missing or undecodable: " << graphicsDir() << a.file;
        EXPECT_EQ(im.w % a.cols, 0) << im.w << " px wide for " << a.cols << " columns";
        EXPECT_EQ(im.h % a.rows, 0) << im.h << " px high for " << a.rows << " rows";
        // A shown width of 0 marks stretched or never-shown art, which skips the size and ratio
        // checks.
        if (a.shownW > 0) {
            double cw = double(im.w) / a.cols, ch = double(im.h) / a.rows;
            // Drawn at least at the shown size (nearest filtering never
            // shrinks away an outline it never had to) and in its proportions.
            EXPECT_GE(cw, a.shownW);
            EXPECT_GE(ch, a.shownH);
            EXPECT_NEAR(cw / ch, a.shownW / a.shownH, 0.03 * a.shownW / a.shownH);
        }
    }
}

// Every shown cell must be more than 4% covered and span at least 24 luma levels, which rejects
// blank cells and flat fills.
TEST(ArtInventory, EveryShownCellHoldsAPicture) {
    for (const Art& a : kArt) {
        const Image& im = load(a.file);
        if (!im.ok) continue;  // reported above
        // Integer division; this relies on the grid check above holding, or the trailing pixels
        // fall outside every cell.
        int cw = im.w / a.cols, ch = im.h / a.rows;
        for (const Cell& c : shownCells(a)) {
            SCOPED_TRACE(std::string(a.file) + " row " + std::to_string(c.row) + " col " +
                         std::to_string(c.col));
            // The cell's top-left pixel is (col*cw, row*ch).
            CellStats s = stats(im, c.col * cw, c.row * ch, cw, ch);
            EXPECT_GT(s.covered, 0.04) << "cell is (nearly) empty";
            EXPECT_GE(s.lumaRange, 24) << "cell is one flat colour";
        }
    }
}

// Sprites must carry an alpha channel in the file, and each shown cell must be more than 5% fully
// transparent. Opaque backgrounds must have alpha 255 everywhere.
TEST(ArtInventory, SpritesAreCutOutAndBackgroundsAreSolid) {
    for (const Art& a : kArt) {
        SCOPED_TRACE(a.file);
        const Image& im = load(a.file);
        if (!im.ok) continue;
        int cw = im.w / a.cols, ch = im.h / a.rows;
        if (a.use == kSprite) {
            // The first sprite without alpha ends the whole test.
            ASSERT_TRUE(im.hasAlphaChannel);
            for (const Cell& c : shownCells(a)) {
                CellStats s = stats(im, c.col * cw, c.row * ch, cw, ch);
                EXPECT_GT(s.transparent, 0.05)
                    << "row " << c.row << " col " << c.col << " has no transparent surroundings";
            }
        }
        if (a.use == kOpaque) {
            CellStats s = stats(im, 0, 0, im.w, im.h);
            // A covered share of 1.0 only proves every alpha is at least 128; the loop below
            // demands exactly 255.
            EXPECT_EQ(s.covered, 1.0) << "holes would show the clear colour";
            bool allOpaque = true;
            // Alpha sits at byte 3 of each 4-byte pixel; the loop stops at the first non-255
            // value.
            for (size_t i = 3; i < im.rgba.size() && allOpaque; i += 4) allOpaque = im.rgba[i] == 255;
            EXPECT_TRUE(allOpaque);
        }
    }
}

// Soldiers and towers sit next to each other in their sheets; the quad
// samples its cell with nearest filtering, so a cell painted to its very
// edge shows a sliver of its neighbour.
TEST(ArtSheets, WorldSpriteCellsKeepATransparentBorder) {
    // Every file in this list must also appear in kArt, which supplies its grid.
    for (const char* file : {"granny_textures.png", "kid_textures.png", "granny_towers.png",
                             "kid_towers.png", "button_tower_node.png", "general_star.png",
                             "general_base_health.png"}) {
        SCOPED_TRACE(file);
        const Image& im = load(file);
        ASSERT_TRUE(im.ok);
        const Art* a = nullptr;
        for (const Art& e : kArt)
            if (std::string(e.file) == file) a = &e;
        ASSERT_NE(a, nullptr);
        int cw = im.w / a->cols, ch = im.h / a->rows;
        // Every cell of the grid is checked, not only the shown ones, so unused cells must keep
        // the border too.
        for (int r = 0; r < a->rows; ++r)
            for (int c = 0; c < a->cols; ++c) {
                // Takes the maximum alpha over the cell's outermost one-pixel ring: the top and
                // bottom rows, then the left and right columns. Any nonzero value fails.
                int worst = 0;
                for (int i = 0; i < cw; ++i) {
                    worst = std::max<int>(worst, im.px(c * cw + i, r * ch)[3]);
                    worst = std::max<int>(worst, im.px(c * cw + i, r * ch + ch - 1)[3]);
                }
                for (int j = 0; j < ch; ++j) {
                    worst = std::max<int>(worst, im.px(c * cw, r * ch + j)[3]);
                    worst = std::max<int>(worst, im.px(c * cw + cw - 1, r * ch + j)[3]);
                }
                EXPECT_EQ(worst, 0) << "row " << r << " col " << c << " touches its cell edge";
            }
    }
}

// Share of pixels that clearly differ between two cells of a sheet.
double cellDifference(const Image& im, int cw, int ch, int row, int colA, int colB) {
    // Counts positions where any channel, alpha included, differs by more than 40 between the two
    // columns of one row, then divides by the cell area. With the 1% threshold below, a 100×100
    // cell needs more than 100 such pixels.
    long diff = 0;
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) {
            const uint8_t* p = im.px(colA * cw + x, row * ch + y);
            const uint8_t* q = im.px(colB * cw + x, row * ch + y);
            bool differs = false;
            for (int k = 0; k < 4; ++k) differs = differs || std::abs(int(p[k]) - int(q[k])) > 40;
            diff += differs;
        }
    return double(diff) / (double(cw) * ch);
}

// Frames the game switches between must show a change: a walk cycle whose
// frames repeat makes the soldiers glide, a tower that never moves does not
// fire, and a button whose states look alike gives no feedback.
TEST(ArtSheets, FramesTheGameSwitchBetweenDiffer) {
    // Rows row0..row1 inclusive are checked, and each pair of columns is compared in every one of
    // them.
    struct Anim {
        const char* file;
        int cols, rows;
        int row0, row1;
        std::vector<std::pair<int, int>> pairs;  // columns compared in every row
    };
    std::vector<std::pair<int, int>> walk;
    // The pairs wrap around, (0,1) through (7,0), so the last frame must also differ from the
    // first.
    for (int f = 0; f < 8; ++f) walk.push_back({f, (f + 1) % 8});
    const std::vector<std::pair<int, int>> tower = {{0, 1}, {1, 2}, {2, 0}, {0, 3}};
    const std::vector<std::pair<int, int>> states = {{0, 1}, {0, 2}, {0, 3}, {1, 2}};
    const std::vector<std::pair<int, int>> toggle = {{0, 1}, {0, 2}, {0, 3}, {3, 4}, {3, 5}};
    // The grids here are written again rather than taken from kArt and must match it, or the cell
    // sizes will not line up with the sheet.
    const Anim anims[] = {
        {"granny_textures.png", 8, 10, 0, 8, walk},
        {"kid_textures.png", 8, 10, 0, 9, walk},
        {"granny_towers.png", 4, 6, 0, 4, tower},
        {"kid_towers.png", 4, 6, 0, 4, tower},
        {"granny_buttons.png", 4, 10, 0, 8, states},
        {"buttons_main_menu.png", 4, 4, 0, 3, states},
        {"level_buttons.png", 12, 10, 0, 9, {{0, 1}, {0, 2}, {0, 3}, {3, 6}, {6, 9}}},
        {"button_upgrade.png", 6, 12, 0, 10, {{0, 1}, {0, 2}, {0, 3}, {0, 4}}},
        {"button_tower.png", 4, 6, 0, 5, states},
        {"button_tower_node.png", 4, 1, 0, 0, states},
        {"button_bgm_sfx.png", 6, 2, 0, 1, toggle},
        {"button_time_adjust.png", 6, 1, 0, 0, toggle},
        {"button_level_up.png", 4, 1, 0, 0, {{0, 1}, {0, 2}, {0, 3}}},
        {"general_base_health.png", 4, 1, 0, 0, {{0, 1}, {1, 2}, {2, 3}}},
        {"general_star.png", 2, 1, 0, 0, {{0, 1}}},
    };
    for (const Anim& a : anims) {
        const Image& im = load(a.file);
        // The first missing sheet ends the whole test.
        ASSERT_TRUE(im.ok) << a.file;
        int cw = im.w / a.cols, ch = im.h / a.rows;
        for (int r = a.row0; r <= a.row1; ++r)
            for (auto [c1, c2] : a.pairs)
                EXPECT_GT(cellDifference(im, cw, ch, r, c1, c2), 0.01)
                    << a.file << " row " << r << ": columns " << c1 << " and " << c2 << " look alike";
    }
}

// The road is laid from a straight and a corner tile turned by quarter
// turns: every edge the road crosses must carry the same profile, and that
// profile must read the same both ways, or the joins show.
TEST(ArtRoad, TilesJoinSeamlesslyUnderQuarterTurns) {
    // path.png holds two square tiles stacked vertically: the straight at y 0..S-1 and the corner
    // at y S..2S-1.
    const Image& im = load("path.png");
    ASSERT_TRUE(im.ok);
    const int S = im.w;
    // A height of 2S keeps both tiles square, which quarter turns need.
    ASSERT_EQ(im.h, 2 * S);
    // Returns pointers into the cached image, which outlives the test; `row` walks along y of one
    // tile and `col` walks down x.
    auto row = [&](int tile, int y) {
        std::vector<const uint8_t*> v;
        for (int x = 0; x < S; ++x) v.push_back(im.px(x, tile * S + y));
        return v;
    };
    auto col = [&](int tile, int x) {
        std::vector<const uint8_t*> v;
        for (int y = 0; y < S; ++y) v.push_back(im.px(x, tile * S + y));
        return v;
    };
    // Takes its argument by value, so the caller's vector is left untouched.
    auto reversed = [](std::vector<const uint8_t*> v) {
        std::reverse(v.begin(), v.end());
        return v;
    };
    // Passes when the largest single-channel difference over all S pixels and all four channels is
    // at most 24.
    auto expectSame = [&](const std::vector<const uint8_t*>& a, const std::vector<const uint8_t*>& b,
                          const char* what) {
        int worst = 0;
        for (int i = 0; i < S; ++i)
            for (int k = 0; k < 4; ++k) worst = std::max(worst, std::abs(int(a[i][k]) - int(b[i][k])));
        EXPECT_LE(worst, 24) << what;
    };
    // The straight tile's top edge is the reference profile that every crossed edge is compared
    // against.
    auto profile = row(0, 0);
    // Stats over the one-pixel-high top row of the straight.
    CellStats road = stats(im, 0, 0, S, 1);
    EXPECT_GT(road.covered, 0.3) << "the straight road must reach its top edge";
    EXPECT_GT(road.transparent, 0.2) << "grass must show beside the road";
    // Symmetry lets a tile turned half round still meet its neighbour.
    expectSame(profile, reversed(profile), "the road profile is not symmetric");
    expectSame(profile, row(0, S - 1), "straight: top and bottom edges differ");
    // The corner's bottom edge is compared directly, without reversing it.
    expectSame(profile, row(1, S - 1), "corner: bottom edge differs from the straight");
    expectSame(profile, col(1, S - 1), "corner: right edge differs from the straight");
    // The corner's other two edges are open grass.
    EXPECT_EQ(stats(im, 0, S, S, 1).covered, 0.0) << "corner top edge";
    // Covers the corner tile's left column, x = 0, from y = S to 2S-1.
    EXPECT_EQ(stats(im, 0, S, 1, S).covered, 0.0) << "corner left edge";
}

}  // namespace
