// artgen: draws every image of Resources/Graphics/ from code.
//
//   artgen --manifest manifest.txt --out DIR [--jobs N] [--only FILE...]
//   artgen --manifest manifest.txt --in DIR --contact-sheet OUTDIR
//   artgen --manifest manifest.txt --list
// Without --manifest, the build's own tools/artgen/manifest.txt is read.
//
// The manifest names every file with its grid and cell size; each file has
// one drawing function registered with ART_IMAGE. A sixth column names a
// shared drawing instead (ART_IMAGE("app_icon", ...)), so one drawing can
// give several files: the desktop icon in every size (icons.txt). A file
// ending in .svg is written as a vector image, the others as PNG.
#include "kit.h"

#include <cairo-svg.h>
#include <cairo.h>
#include <png.h>
#include <setjmp.h>
#include <spawn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>

extern char** environ;

namespace {

struct Entry {
    std::string file;
    int cols = 1, rows = 1, cw = 0, ch = 0;
    std::string drawing;  // the registered drawing: the file name unless the line names one
    bool palette = false;  // written with 256 colours (the line says "palette")
};

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool readManifest(const std::string& path, std::vector<Entry>& out) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "artgen: cannot open manifest %s\n", path.c_str());
        return false;
    }
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ss(line);
        Entry e;
        if (!(ss >> e.file >> e.cols >> e.rows >> e.cw >> e.ch) || e.cols <= 0 || e.rows <= 0 ||
            e.cw <= 0 || e.ch <= 0) {
            std::fprintf(stderr, "artgen: %s:%d: bad line\n", path.c_str(), n);
            return false;
        }
        std::string word;
        while (ss >> word) {
            if (word == "palette") e.palette = true;
            else e.drawing = word;
        }
        if (e.drawing.empty()) e.drawing = e.file;
        out.push_back(e);
    }
    return true;
}

bool mkdirs(const std::string& dir) {
    std::string cur;
    std::stringstream ss(dir);
    std::string part;
    if (!dir.empty() && dir[0] == '/') cur = "/";
    while (std::getline(ss, part, '/')) {
        if (part.empty()) continue;
        cur += part + "/";
        mkdir(cur.c_str(), 0755);
    }
    struct stat st;
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Cairo's own PNG writer, byte for byte in its pixels: straight alpha
// rounded as cairo rounds it, and RGB without alpha when every pixel is
// opaque. But the rows are left unfiltered: libpng's default picks among
// all five filters row by row, and undoing Paeth, Average and even Up costs
// the game more at start-up than inflating the raw rows. Our flat-coloured
// art even packs a little smaller unfiltered. An RGB24 surface (the contact
// pages) is opaque by its format: its top byte is unused, not alpha.
bool writePngRows(cairo_surface_t* s, FILE* f) {
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const cairo_format_t format = cairo_image_surface_get_format(s);
    if (!data || (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)) return false;
    const bool rgb24 = format == CAIRO_FORMAT_RGB24;
    bool opaque = true;
    for (int y = 0; y < h && opaque && !rgb24; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + (size_t)y * stride);
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) != 0xff) {
                opaque = false;
                break;
            }
        }
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    const int channels = opaque ? 3 : 4;
    std::vector<unsigned char> out((size_t)w * channels);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, (png_uint_32)w, (png_uint_32)h, 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + (size_t)y * stride);
        unsigned char* o = out.data();
        for (int x = 0; x < w; ++x, o += channels) {
            const uint32_t p = row[x];
            const uint32_t a = rgb24 ? 0xff : p >> 24;
            const uint32_t c[3] = {(p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff};
            for (int k = 0; k < 3; ++k) {
                o[k] = a == 0 ? 0 : (unsigned char)((c[k] * 255 + a / 2) / a);
            }
            if (!opaque) o[3] = (unsigned char)a;
        }
        png_write_row(png, out.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Writes through a temporary name so a half-written PNG never has the
// final name (the build would otherwise take it as up to date).
bool writePngFile(cairo_surface_t* s, const std::string& file) {
    FILE* f = std::fopen(file.c_str(), "wbe");
    if (!f) return false;
    const bool written = writePngRows(s, f);
    if (std::fclose(f) != 0 || !written) {
        std::remove(file.c_str());
        return false;
    }
    return true;
}

bool writePng(cairo_surface_t* s, const std::string& path) {
    const std::string tmp = path + ".tmp";
    return writePngFile(s, tmp) && std::rename(tmp.c_str(), path.c_str()) == 0;
}

// Runs Debian's pngquant from the full-colour PNG `in` to `out`: 256
// colours at its slowest, best setting with full Floyd-Steinberg dithering.
// It is run as a program, like the compiler, never linked: its library is
// GPL-3, which our MIT code may not link. The arguments go straight to the
// program, no shell, so no file name is ever parsed.
bool runPngquant(const std::string& in, const std::string& out, std::string& err) {
    const char* const argv[] = {"pngquant", "--speed", "1",  "--floyd=1", "--strip",   "--force",
                                "--output", out.c_str(), "256", "--", in.c_str(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, const_cast<char* const*>(argv),
                                environ);
    if (rc == ENOENT) {
        err = "the pngquant program is not installed (or not on PATH); artgen runs it for the "
              "256-colour pictures: install Debian's pngquant package (scripts/packages.txt)";
        return false;
    }
    if (rc != 0) {
        err = "cannot run pngquant: " + std::error_code(rc, std::generic_category()).message();
        return false;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            err = "cannot wait for pngquant: " +
                  std::error_code(errno, std::generic_category()).message();
            return false;
        }
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    err = WIFEXITED(status) ? "pngquant ended with status " + std::to_string(WEXITSTATUS(status))
                            : "pngquant was stopped by signal " + std::to_string(WTERMSIG(status));
    return false;
}

// A large picture of many close shades (the battle's grass) in 256 colours:
// little more than half the bytes, and to the eye the same picture. Written in full
// colour first, then quantized, both under temporary names.
bool writePalettePng(cairo_surface_t* s, const std::string& path, std::string& err) {
    const std::string full = path + ".full.tmp", tmp = path + ".tmp";
    if (!writePngFile(s, full)) {
        err = "cannot write " + full;
        return false;
    }
    bool ok = runPngquant(full, tmp, err);
    std::remove(full.c_str());
    if (!ok) err = path + ": " + err;
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = "cannot write " + path;
    }
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

bool drawOne(const Entry& e, const std::string& outDir, std::string& err) {
    const art::DrawFn* fn = art::findDrawer(e.drawing);
    if (!fn) {
        err = "no drawing for " + e.file;
        return false;
    }
    const std::string path = outDir + "/" + e.file;
    const size_t slash = path.rfind('/');
    if (!mkdirs(path.substr(0, slash))) {
        err = "cannot create the folder of " + path;
        return false;
    }
    int w = e.cols * e.cw, h = e.rows * e.ch;
    // The SVG surface writes while drawing: it goes to the temporary name
    // and is renamed once finished, like the PNGs.
    const bool svg = endsWith(e.file, ".svg");
    const std::string tmp = path + ".tmp";
    cairo_surface_t* s = svg ? cairo_svg_surface_create(tmp.c_str(), w, h)
                             : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // Pixels, not points: icon themes read the size from width and height.
    if (svg) cairo_svg_surface_set_document_unit(s, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(s);
    art::Canvas cv;
    cv.cr = cr;
    cv.cols = e.cols;
    cv.rows = e.rows;
    cv.cw = e.cw;
    cv.ch = e.ch;
    cv.name = e.file;
    (*fn)(cv);
    cairo_status_t st = cairo_status(cr);
    cairo_destroy(cr);
    bool ok = st == CAIRO_STATUS_SUCCESS;
    if (!ok) err = e.file + ": cairo error " + cairo_status_to_string(st);
    if (svg) {
        cairo_surface_finish(s);
        ok = ok && cairo_surface_status(s) == CAIRO_STATUS_SUCCESS &&
             std::rename(tmp.c_str(), path.c_str()) == 0;
        if (!ok && err.empty()) err = "cannot write " + path;
    } else {
        cairo_surface_flush(s);
        if (ok && e.palette) {
            ok = writePalettePng(s, path, err);
        } else if (ok && !writePng(s, path)) {
            ok = false;
            err = "cannot write " + path;
        }
    }
    cairo_surface_destroy(s);
    return ok;
}

int generate(const std::vector<Entry>& entries, const std::string& outDir, int jobs) {
    if (!mkdirs(outDir)) {
        std::fprintf(stderr, "artgen: cannot create %s\n", outDir.c_str());
        return 1;
    }
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    auto worker = [&] {
        for (;;) {
            size_t i = next++;
            if (i >= entries.size()) return;
            std::string err;
            if (!drawOne(entries[i], outDir, err)) {
                std::fprintf(stderr, "artgen: %s\n", err.c_str());
                ++failures;
            }
        }
    };
    std::vector<std::thread> pool;
    for (int j = 1; j < jobs; ++j) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();
    return failures ? 1 : 0;
}

// One PNG page per few images: each image with its name, size and grid lines
// over a checkerboard so transparency shows.
int contactSheet(const std::vector<Entry>& entries, const std::string& inDir,
                 const std::string& outDir) {
    if (!mkdirs(outDir)) {
        std::fprintf(stderr, "artgen: cannot create %s\n", outDir.c_str());
        return 1;
    }
    const int pageW = 1800, pageH = 1200, pad = 16, label = 26;
    const int maxImg = 640;  // anything larger is scaled down to fit
    cairo_surface_t* page = nullptr;
    cairo_t* cr = nullptr;
    int pageNo = 0, x = pad, y = pad, rowH = 0, failures = 0;
    auto flush = [&] {
        if (!page) return;
        char name[64];
        std::snprintf(name, sizeof name, "/contact_%02d.png", pageNo);
        cairo_destroy(cr);
        if (!writePng(page, outDir + name)) {
            std::fprintf(stderr, "artgen: cannot write %s%s\n", outDir.c_str(), name);
            ++failures;
        }
        cairo_surface_destroy(page);
        page = nullptr;
    };
    auto newPage = [&] {
        flush();
        ++pageNo;
        page = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pageW, pageH);
        cr = cairo_create(page);
        cairo_set_source_rgb(cr, 0.2, 0.21, 0.24);
        cairo_paint(cr);
        x = pad;
        y = pad;
        rowH = 0;
    };
    newPage();
    for (const Entry& e : entries) {
        cairo_surface_t* img = cairo_image_surface_create_from_png((inDir + "/" + e.file).c_str());
        bool ok = cairo_surface_status(img) == CAIRO_STATUS_SUCCESS;
        int iw = ok ? cairo_image_surface_get_width(img) : 200;
        int ih = ok ? cairo_image_surface_get_height(img) : 60;
        double sc = 1;
        int big = std::max(iw, ih);
        if (big > maxImg) sc = double(maxImg) / big;
        if (big * 2 <= 240) sc = 2;  // small sprites doubled so they can be judged
        int dw = int(iw * sc), dh = int(ih * sc);
        int boxW = std::max(dw, 260), boxH = dh + label;
        if (x + boxW > pageW - pad) {
            x = pad;
            y += rowH + pad;
            rowH = 0;
        }
        if (y + boxH > pageH - pad) newPage();
        // checkerboard
        for (int cy = 0; cy < dh; cy += 8)
            for (int cx = 0; cx < dw; cx += 8) {
                bool dark = ((cx / 8) + (cy / 8)) % 2;
                cairo_set_source_rgb(cr, dark ? 0.55 : 0.7, dark ? 0.55 : 0.7, dark ? 0.58 : 0.73);
                cairo_rectangle(cr, x + cx, y + label + cy, std::min(8, dw - cx), std::min(8, dh - cy));
                cairo_fill(cr);
            }
        if (ok) {
            cairo_save(cr);
            cairo_translate(cr, x, y + label);
            cairo_scale(cr, sc, sc);
            cairo_set_source_surface(cr, img, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            cairo_paint(cr);
            cairo_restore(cr);
            // grid
            cairo_set_source_rgba(cr, 1, 0.2, 0.6, 0.9);
            cairo_set_line_width(cr, 1);
            for (int c = 0; c <= e.cols; ++c) {
                double gx = x + c * double(dw) / e.cols + 0.5;
                cairo_move_to(cr, gx, y + label);
                cairo_line_to(cr, gx, y + label + dh);
            }
            for (int r = 0; r <= e.rows; ++r) {
                double gy = y + label + r * double(dh) / e.rows + 0.5;
                cairo_move_to(cr, x, gy);
                cairo_line_to(cr, x + dw, gy);
            }
            cairo_stroke(cr);
        }
        char cap[256];
        std::snprintf(cap, sizeof cap, "%s  %dx%d  grid %dx%d%s", e.file.c_str(), iw, ih, e.cols,
                      e.rows, ok ? "" : "  MISSING");
        art::TextStyle t;
        t.size = 15;
        t.align = -1;
        t.color = ok ? art::Color{1, 1, 1, 1} : art::Color{1, 0.3, 0.3, 1};
        art::textLine(cr, cap, x, y + 18, t);
        cairo_surface_destroy(img);
        x += boxW + pad;
        rowH = std::max(rowH, boxH);
    }
    flush();
    std::printf("artgen: %d contact page(s) in %s\n", pageNo, outDir.c_str());
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef ARTGEN_DEFAULT_MANIFEST
    std::string manifest = ARTGEN_DEFAULT_MANIFEST;
#else
    std::string manifest;
#endif
    std::string outDir, inDir, sheetDir;
    int jobs = 2;
    bool list = false;
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "artgen: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--manifest") manifest = next();
        else if (a == "--out") outDir = next();
        else if (a == "--in") inDir = next();
        else if (a == "--contact-sheet") sheetDir = next();
        else if (a == "--jobs") jobs = std::max(1, std::atoi(next().c_str()));
        else if (a == "--only") only.push_back(next());
        else if (a == "--list") list = true;
        else {
            std::fprintf(stderr, "artgen: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    if (manifest.empty()) {
        std::fprintf(stderr, "usage: artgen --manifest FILE (--out DIR | --in DIR --contact-sheet OUTDIR | --list)\n");
        return 2;
    }
    std::vector<Entry> entries;
    if (!readManifest(manifest, entries)) return 1;
    if (list) {
        for (auto& e : entries) std::printf("%s\n", e.file.c_str());
        return 0;
    }
    // Font look-ups fall back silently: refuse to draw in a stand-in face.
    std::string fam = art::resolvedFamily();
    if (fam != art::kFace) {
        std::fprintf(stderr, "artgen: the face \"%s\" resolves to \"%s\"; install fonts-comic-neue\n",
                     art::kFace, fam.c_str());
        return 1;
    }
    if (!sheetDir.empty()) return contactSheet(entries, inDir.empty() ? outDir : inDir, sheetDir);
    if (outDir.empty()) {
        std::fprintf(stderr, "artgen: --out DIR is required\n");
        return 2;
    }
    // Every manifest file must have a drawing. A manifest of the game's
    // images (files drawn by their own name) must also list every such
    // drawing; the icon manifest draws named drawings only.
    int bad = 0;
    bool drawsFiles = false;
    for (auto& e : entries) {
        drawsFiles = drawsFiles || e.drawing == e.file;
        if (!art::findDrawer(e.drawing)) {
            std::fprintf(stderr, "artgen: no drawing for %s\n", e.file.c_str());
            ++bad;
        }
    }
    for (auto& f : art::registeredFiles()) {
        if (!drawsFiles || f.find('.') == std::string::npos) continue;  // a named drawing
        bool found = false;
        for (auto& e : entries) found = found || e.file == f;
        if (!found) {
            std::fprintf(stderr, "artgen: drawing for %s is not in the manifest\n", f.c_str());
            ++bad;
        }
    }
    if (bad) return 1;
    if (!only.empty()) {
        std::vector<Entry> sel;
        for (auto& e : entries)
            for (auto& o : only)
                if (e.file == o) sel.push_back(e);
        entries.swap(sel);
    }
    auto t0 = std::chrono::steady_clock::now();
    int rc = generate(entries, outDir, jobs);
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("artgen: %zu images in %.2f s on %d thread(s)\n", entries.size(), secs, jobs);
    if (art::faceErrors()) {
        std::fprintf(stderr, "artgen: %d text(s) not in %s\n", art::faceErrors(), art::kFace);
        return 1;
    }
    return rc;
}
