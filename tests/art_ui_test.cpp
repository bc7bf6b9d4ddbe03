// The game prints white numbers straight onto some generated pictures (money
// and base hit points on the HUD strip, the stars left in the shop). Those
// spots must be dark, even and opaque, or the numbers drown in the art.
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Image {
    bool ok = false;
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
};

Image load(const std::string& file) {
    Image im;
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    std::string path = std::string(VEXMIRE_BINARY_DIR) + "/Resources/Graphics/" + file;
    if (png_image_begin_read_from_file(&img, path.c_str())) {
        img.format = PNG_FORMAT_RGBA;
        im.w = int(img.width);
        im.h = int(img.height);
        im.rgba.resize(PNG_IMAGE_SIZE(img));
        im.ok = png_image_finish_read(&img, nullptr, im.rgba.data(), 0, nullptr) != 0;
    }
    png_image_free(&img);
    return im;
}

// Where a number lands, in picture pixels (top-left origin), from the
// print positions in view units and the picture's place on screen.
struct Spot {
    const char* file;
    const char* what;
    int x, y, w, h;
};

const Spot kSpots[] = {
    // UI_Panel at view (0, -225), 1200 x 150: picture x = 600 + view x,
    // y = -150 - view y. Texts are 25 px glyphs on their baseline.
    {"UI_Panel.png", "money \"100 / 100\" at (-520, -200)", 80, 32, 110, 22},
    {"UI_Panel.png", "grannies' base hit points at (530, -210)", 1130, 42, 40, 22},
    {"UI_Panel.png", "kids' base hit points at (530, -260)", 1130, 92, 40, 22},
    // 200 x 50 plaque at (-450, -250); 30 px glyphs on a baseline at
    // view y -257, from x -414.
    {"general_stars_left.png", "stars left at (-414, -257)", 136, 12, 34, 20},
};

TEST(ArtPrintedNumbers, LandOnDarkEvenOpaqueGround) {
    for (const Spot& s : kSpots) {
        SCOPED_TRACE(std::string(s.file) + ": " + s.what);
        Image im = load(s.file);
        ASSERT_TRUE(im.ok);
        ASSERT_LE(s.x + s.w, im.w);
        ASSERT_LE(s.y + s.h, im.h);
        double sum = 0, sum2 = 0;
        int minAlpha = 255;
        for (int y = s.y; y < s.y + s.h; ++y)
            for (int x = s.x; x < s.x + s.w; ++x) {
                const uint8_t* p = &im.rgba[(size_t(y) * im.w + x) * 4];
                double l = 0.30 * p[0] + 0.59 * p[1] + 0.11 * p[2];
                sum += l;
                sum2 += l * l;
                minAlpha = std::min<int>(minAlpha, p[3]);
            }
        double n = double(s.w) * s.h, mean = sum / n;
        double sd = std::sqrt(std::max(0.0, sum2 / n - mean * mean));
        EXPECT_EQ(minAlpha, 255) << "the field behind the number shows through";
        EXPECT_LT(mean, 90) << "too bright for white text";
        EXPECT_LT(sd, 16) << "too busy behind the number";
    }
}

}  // namespace
