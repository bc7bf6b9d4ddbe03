// Linked GL programs kept between runs (ARB_get_program_binary): the first
// GLSL compile of a run costs a software driver tens of milliseconds of
// compiler set-up, which a binary from the last run skips. One file holds
// every program, each under a key of the driver's strings and its sources;
// anything the file or the driver does not vouch for is compiled as before.
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "QNGraphicsInternal.h"
#include "QNSystem.h"

#ifdef __EMSCRIPTEN__

// WebGL has no program binaries.
void QNGfxSetProgramCacheFolder(const char*) {}
bool QNGfxProgramFromCache(GLuint, const char*, const char*) { return false; }
void QNGfxProgramToCache(GLuint, const char*, const char*) {}

#else

namespace {

const char kMagic[8] = {'Q', 'N', 'P', 'R', 'O', 'G', 'S', '1'};
const char kFileName[] = "gl-programs.bin";
// Far above any real program; a size past these is a damaged file.
constexpr u32 kMostEntries = 32;
constexpr u32 kLargestBinary = 8u << 20;

struct Entry {
  u64 driver;   // hash of the GL vendor, renderer and version strings
  u64 sources;  // hash of the vertex and fragment sources
  u64 check;    // hash of the binary: a driver need not notice damage
  u32 format;
  std::vector<u8> binary;
};

std::string sFolder;
bool sLoaded = false;
std::vector<Entry> sEntries;

u64 Fnv1a(u64 hash, const char* text) {
  for (const char* c = text ? text : ""; *c; ++c) hash = (hash ^ (u8)*c) * 1099511628211ull;
  // A separator, so ("ab", "c") and ("a", "bc") differ.
  return (hash ^ 0xFFu) * 1099511628211ull;
}

u64 DriverKey() {
  u64 h = 14695981039346656037ull;
  h = Fnv1a(h, (const char*)glGetString(GL_VENDOR));
  h = Fnv1a(h, (const char*)glGetString(GL_RENDERER));
  return Fnv1a(h, (const char*)glGetString(GL_VERSION));
}

u64 SourcesKey(const char* vertex, const char* fragment) {
  return Fnv1a(Fnv1a(14695981039346656037ull, vertex), fragment);
}

u64 BinaryCheck(const std::vector<u8>& binary) {
  u64 hash = 14695981039346656037ull;
  for (u8 b : binary) hash = (hash ^ b) * 1099511628211ull;
  return hash;
}

bool Usable() {
  if (sFolder.empty() || !GLEW_ARB_get_program_binary) return false;
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  return formats > 0;
}

std::string FilePath() { return sFolder + "/" + kFileName; }

template <typename T>
bool Read(FILE* f, T* value) {
  return fread(value, sizeof(T), 1, f) == 1;
}

// The file's entries; a missing, short or damaged file reads as none.
void LoadFile() {
  sLoaded = true;
  sEntries.clear();
  FILE* f = fopen(FilePath().c_str(), "rb");
  if (!f) return;
  char magic[8];
  u32 count = 0;
  bool ok = fread(magic, 1, 8, f) == 8 && memcmp(magic, kMagic, 8) == 0 && Read(f, &count) &&
            count <= kMostEntries;
  for (u32 i = 0; ok && i < count; ++i) {
    Entry e;
    u32 size = 0;
    ok = Read(f, &e.driver) && Read(f, &e.sources) && Read(f, &e.check) && Read(f, &e.format) &&
         Read(f, &size) && size > 0 && size <= kLargestBinary;
    if (!ok) break;
    e.binary.resize(size);
    ok = fread(e.binary.data(), 1, size, f) == size;
    // A damaged binary is dropped alone; its program is compiled again.
    if (ok && BinaryCheck(e.binary) == e.check) sEntries.push_back(std::move(e));
  }
  fclose(f);
  if (!ok) sEntries.clear();
}

// Whole or not at all: a run stopped mid-write leaves the old file.
void SaveFile() {
  QNSysMakeFolders(sFolder.c_str());
  const std::string path = FilePath();
  const std::string temporary = path + ".new";
  FILE* f = fopen(temporary.c_str(), "wb");
  if (!f) return;
  const u32 count = (u32)sEntries.size();
  bool ok = fwrite(kMagic, 1, 8, f) == 8 && fwrite(&count, 4, 1, f) == 1;
  for (const Entry& e : sEntries) {
    const u32 size = (u32)e.binary.size();
    ok = ok && fwrite(&e.driver, 8, 1, f) == 1 && fwrite(&e.sources, 8, 1, f) == 1 &&
         fwrite(&e.check, 8, 1, f) == 1 && fwrite(&e.format, 4, 1, f) == 1 &&
         fwrite(&size, 4, 1, f) == 1 &&
         fwrite(e.binary.data(), 1, size, f) == size;
  }
  ok = fclose(f) == 0 && ok;
  if (!ok || rename(temporary.c_str(), path.c_str()) != 0) remove(temporary.c_str());
}

}  // namespace

void QNGfxSetProgramCacheFolder(const char* folder) {
  sFolder = folder ? folder : "";
  sLoaded = false;
  sEntries.clear();
}

bool QNGfxProgramFromCache(GLuint program, const char* vertex, const char* fragment) {
  if (!Usable()) return false;
  // Asked before the link that follows a miss, so that link's binary can be kept.
  glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  if (!sLoaded) LoadFile();
  const u64 driver = DriverKey(), sources = SourcesKey(vertex, fragment);
  for (const Entry& e : sEntries) {
    if (e.driver != driver || e.sources != sources) continue;
    glProgramBinary(program, e.format, e.binary.data(), (GLsizei)e.binary.size());
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // A binary the driver refuses (another build of it) leaves an error
    // that is not the game's.
    while (glGetError() != GL_NO_ERROR) {
    }
    return linked == GL_TRUE;
  }
  return false;
}

void QNGfxProgramToCache(GLuint program, const char* vertex, const char* fragment) {
  if (!Usable()) return;
  GLint linked = GL_FALSE, length = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (linked != GL_TRUE || length <= 0 || (u32)length > kLargestBinary) return;
  Entry entry;
  entry.driver = DriverKey();
  entry.sources = SourcesKey(vertex, fragment);
  entry.binary.resize((size_t)length);
  GLsizei got = 0;
  GLenum format = 0;
  glGetProgramBinary(program, length, &got, &format, entry.binary.data());
  while (glGetError() != GL_NO_ERROR) {
  }
  if (got <= 0) return;
  entry.binary.resize((size_t)got);
  entry.check = BinaryCheck(entry.binary);
  entry.format = format;
  if (!sLoaded) LoadFile();
  // Another driver's programs would never load here again.
  std::vector<Entry> kept;
  for (Entry& e : sEntries) {
    if (e.driver == entry.driver && e.sources != entry.sources) kept.push_back(std::move(e));
  }
  kept.push_back(std::move(entry));
  if (kept.size() > kMostEntries) kept.erase(kept.begin());
  sEntries = std::move(kept);
  SaveFile();
}

#endif
