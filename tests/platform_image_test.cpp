// The PNG reader: every generated image decodes to exactly the pixels of
// libpng's own general reader, and files it does not take the quick way
// (other formats, broken files) still decode, or fail, as that reader does.
#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <dirent.h>

#include "platform/QNPlatformImage.h"

namespace {

// libpng's simplified reader, the reference.
struct Reference {
  bool ok = false;
  std::string message;
  std::vector<u8> pixels;
  png_uint_32 width = 0, height = 0;
};

Reference ReadReference(const std::string& path) {
  Reference r;
  png_image image;
  memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str())) {
    image.format = PNG_FORMAT_RGBA;
    r.pixels.resize(PNG_IMAGE_SIZE(image));
    r.ok = png_image_finish_read(&image, nullptr, r.pixels.data(), 0, nullptr) != 0;
  }
  r.message = image.message;
  r.width = image.width;
  r.height = image.height;
  png_image_free(&image);
  return r;
}

struct Decoded {
  bool ok = false;
  std::string reason;
  std::vector<u8> pixels;
  s32 width = 0, height = 0;
};

Decoded Decode(const std::string& path) {
  Decoded d;
  u8* px = nullptr;
  char reason[512] = "";
  d.ok = QNPlatformDecodePngRGBA(path.c_str(), &px, &d.width, &d.height, reason, sizeof reason);
  if (d.ok) d.pixels.assign(px, px + (size_t)d.width * d.height * 4);
  free(px);
  d.reason = reason;
  return d;
}

void ExpectSameAsReference(const std::string& path) {
  SCOPED_TRACE(path);
  const Reference want = ReadReference(path);
  const Decoded got = Decode(path);
  ASSERT_EQ(got.ok, want.ok);
  if (!want.ok) {
    EXPECT_EQ(got.reason, want.message);
    return;
  }
  EXPECT_EQ((png_uint_32)got.width, want.width);
  EXPECT_EQ((png_uint_32)got.height, want.height);
  EXPECT_TRUE(got.pixels == want.pixels);
}

std::string TempPath(const char* name) {
  return ::testing::TempDir() + "platform_image_" + std::to_string(getpid()) + "_" + name;
}

// A small picture in the given png_image format, every channel varied.
std::string WriteSample(const char* name, png_uint_32 format) {
  png_image image;
  memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  image.width = 37;
  image.height = 11;
  image.format = format;
  std::vector<u8> data(PNG_IMAGE_SIZE(image));
  for (size_t i = 0; i < data.size(); ++i) data[i] = (u8)(i * 7 + i / 5);
  const std::string path = TempPath(name);
  png_image_write_to_file(&image, path.c_str(), 0, data.data(), 0, nullptr);
  return path;
}

// A small palette picture as pngquant writes one (no gamma or colour
// chunks): `depth` bits a pixel, every entry used, with a transparency
// chunk giving the first `transparent` entries alphas below 255.
std::string WritePalette(const char* name, int depth, int transparent) {
  const std::string path = TempPath(name);
  FILE* file = fopen(path.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    fclose(file);
    return path;
  }
  png_init_io(png, file);
  const int width = 37, height = 11, entries = 1 << depth;
  png_set_IHDR(png, info, width, height, depth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette((size_t)entries);
  for (int i = 0; i < entries; ++i)
    palette[(size_t)i] = {(png_byte)(i * 13), (png_byte)(255 - i * 7), (png_byte)(i * i)};
  png_set_PLTE(png, info, palette.data(), entries);
  std::vector<png_byte> alpha((size_t)transparent);
  for (int i = 0; i < transparent; ++i) alpha[(size_t)i] = (png_byte)(i * 255 / transparent);
  if (transparent > 0) png_set_tRNS(png, info, alpha.data(), transparent, nullptr);
  png_write_info(png, info);
  png_set_packing(png);
  std::vector<png_byte> row((size_t)width);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) row[(size_t)x] = (png_byte)((x * 3 + y * 5) % entries);
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  fclose(file);
  return path;
}

}  // namespace

TEST(PlatformImage, EveryGeneratedImageDecodesToTheGeneralReadersPixels) {
  const std::string dir = "Resources/Graphics/";
  DIR* d = opendir(dir.c_str());
  if (!d) GTEST_SKIP() << "Resources/Graphics not generated in this build tree";
  int count = 0;
  while (dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0) continue;
    ExpectSameAsReference(dir + name);
    ++count;
  }
  closedir(d);
  EXPECT_GT(count, 0);
}

TEST(PlatformImage, OtherFormatsDecodeAsTheGeneralReaderDoes) {
  const struct {
    const char* name;
    png_uint_32 format;
  } kFormats[] = {
      {"rgb.png", PNG_FORMAT_RGB},       {"rgba.png", PNG_FORMAT_RGBA},
      {"grey.png", PNG_FORMAT_GRAY},     {"grey_alpha.png", PNG_FORMAT_GA},
      {"linear.png", PNG_FORMAT_LINEAR_RGB_ALPHA},
  };
  for (const auto& f : kFormats) {
    const std::string path = WriteSample(f.name, f.format);
    ExpectSameAsReference(path);
    unlink(path.c_str());
  }
  // Palettes as pngquant writes them: 8 and fewer bits a pixel, with and
  // without transparent entries.
  const struct {
    const char* name;
    int depth;
    int transparent;
  } kPalettes[] = {
      {"palette8.png", 8, 0}, {"palette8_alpha.png", 8, 200}, {"palette4_alpha.png", 4, 5},
      {"palette1.png", 1, 0},
  };
  for (const auto& p : kPalettes) {
    const std::string path = WritePalette(p.name, p.depth, p.transparent);
    ExpectSameAsReference(path);
    unlink(path.c_str());
  }
}

TEST(PlatformImage, BrokenFilesFailWithTheGeneralReadersReason) {
  const std::string good = WriteSample("good.png", PNG_FORMAT_RGBA);
  std::ifstream in(good, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 80u);
  const struct {
    const char* name;
    std::string content;
  } kBroken[] = {
      {"truncated.png", bytes.substr(0, bytes.size() / 2)},
      {"not_png.png", "this is no picture"},
      // A flipped byte inside the image data: its chunk's CRC no longer fits.
      {"flipped.png", bytes.substr(0, 60) + (char)(bytes[60] ^ 0x55) + bytes.substr(61)},
  };
  for (const auto& b : kBroken) {
    const std::string path = TempPath(b.name);
    std::ofstream(path, std::ios::binary) << b.content;
    const Decoded got = Decode(path);
    EXPECT_FALSE(got.ok) << b.name;
    ExpectSameAsReference(path);
    unlink(path.c_str());
  }
  unlink(good.c_str());

  const Decoded missing = Decode(TempPath("missing.png"));
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.reason, strerror(ENOENT));
}

namespace {

uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::string BigEndian(uint32_t v) {
  return {(char)(v >> 24), (char)(v >> 16), (char)(v >> 8), (char)v};
}

// A small sample whose header claims another size (its data stays as it was).
std::string WithDeclaredSize(const std::string& png, uint32_t width, uint32_t height) {
  std::string out = png;
  // Signature (8), IHDR length (4), "IHDR" at 12, width at 16, height at 20,
  // the chunk's CRC over type and data at 29.
  out.replace(16, 8, BigEndian(width) + BigEndian(height));
  out.replace(29, 4, BigEndian(Crc32(out.substr(12, 17))));
  return out;
}

}  // namespace

// A file that declares a picture GL cannot hold is refused from its header:
// the decoder takes no memory for 17000 x 17000 pixels (over a gigabyte)
// first, decoded at once or ahead on a worker.
TEST(PlatformImage, ADeclaredSizeBeyondTheLimitIsRefusedBeforeDecoding) {
  const std::string good = WriteSample("size.png", PNG_FORMAT_RGBA);
  std::ifstream in(good, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string huge = TempPath("huge.png");
  std::ofstream(huge, std::ios::binary) << WithDeclaredSize(bytes, 17000, 17000);
  const std::string wanted = "17000 x 17000 pixels is larger than the largest texture this "
                             "OpenGL can hold (16384 x 16384)";
  const Decoded now = Decode(huge);
  EXPECT_FALSE(now.ok);
  EXPECT_EQ(now.reason, wanted);
  const char* paths[] = {huge.c_str()};
  QNPlatformDecodeAhead(paths, 1, 1);
  const Decoded ahead = Decode(huge);
  QNPlatformDecodeAheadEnd();
  EXPECT_FALSE(ahead.ok);
  EXPECT_EQ(ahead.reason, wanted);

  // The renderer's own limit, once it has one, in both directions.
  QNPlatformDecodeSetMaxSide(36);
  const Decoded wide = Decode(good);
  EXPECT_FALSE(wide.ok);
  EXPECT_EQ(wide.reason, "37 x 11 pixels is larger than the largest texture this OpenGL can "
                         "hold (36 x 36)");
  QNPlatformDecodeSetMaxSide(37);
  EXPECT_TRUE(Decode(good).ok);
  QNPlatformDecodeSetMaxSide(0);
  unlink(huge.c_str());
  unlink(good.c_str());
}
