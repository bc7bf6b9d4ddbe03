// Linked GL programs kept between runs (ARB_get_program_binary): the first
// GLSL compile of a run costs a software driver tens of milliseconds of
// compiler set-up, which a binary from the last run skips. One file holds
// every program, each under a key of the driver's strings and its sources;
// anything the file or the driver does not vouch for is compiled as before.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "QNFile.h"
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
// The file has been read (for this folder), and this driver's key.
bool sLoaded = false;
u64 sDriver = 0;
std::vector<Entry> sEntries;

constexpr u64 kFnvBasis = 14695981039346656037ull;

// 64-bit FNV-1a.
u64 Fnv1a(u64 hash, const void* data, size_t size) {
  const u8* bytes = static_cast<const u8*>(data);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
}

// The text and then a separator, so ("ab", "c") and ("a", "bc") differ.
u64 HashText(u64 hash, const char* text) {
  if (text) hash = Fnv1a(hash, text, strlen(text));
  const u8 separator = 0xFF;
  return Fnv1a(hash, &separator, 1);
}

u64 DriverKey() {
  u64 h = HashText(kFnvBasis, (const char*)glGetString(GL_VENDOR));
  h = HashText(h, (const char*)glGetString(GL_RENDERER));
  return HashText(h, (const char*)glGetString(GL_VERSION));
}

u64 SourcesKey(const char* vertex, const char* fragment) {
  return HashText(HashText(kFnvBasis, vertex), fragment);
}

u64 BinaryCheck(const std::vector<u8>& binary) {
  return Fnv1a(kFnvBasis, binary.data(), binary.size());
}

std::string FilePath() { return sFolder + "/" + kFileName; }

// One line the first time a run throws kept programs away, saying why: a
// cache that is rewritten at every start is otherwise never noticed.
bool sDiscardReported = false;
void ReportDiscard(const char* why) {
  if (sDiscardReported) return;
  sDiscardReported = true;
  printf("Program cache \"%s\" discarded: %s; its programs are linked again\n",
         FilePath().c_str(), why);
}

template <typename T>
bool Read(FILE* f, T* value) {
  return fread(value, sizeof(T), 1, f) == 1;
}

// The file's entries; a missing, short or damaged file reads as none.
void LoadFile() {
  sLoaded = true;
  sDriver = DriverKey();
  sEntries.clear();
  // Opened safely: a FIFO or device under the name must not hang the start.
  int fd = -1, error = 0;
  const u64 limit = (u64)kMostEntries * kLargestBinary;
  const QNFileStatus status = QNFileOpenBounded(&fd, FilePath().c_str(), limit, &error);
  if (status != QN_FILE_OK) {
    // No file yet is the first run's normal case.
    if (status != QN_FILE_MISSING) {
      char why[160];
      QNFileDescribe(why, sizeof(why), status, error, limit);
      ReportDiscard(why);
    }
    return;
  }
  FILE* f = fdopen(fd, "rb");
  if (!f) {
    ReportDiscard(strerror(errno));
    close(fd);
    return;
  }
  char magic[8];
  u32 count = 0;
  const char* why = nullptr;
  if (fread(magic, 1, 8, f) != 8)
    why = "it is cut short";
  else if (memcmp(magic, kMagic, 8) != 0)
    why = "it is not a program cache";
  else if (!Read(f, &count))
    why = "it is cut short";
  else if (count > kMostEntries)
    why = "its count of programs is damaged";
  for (u32 i = 0; !why && i < count; ++i) {
    Entry e;
    u32 size = 0;
    if (!(Read(f, &e.driver) && Read(f, &e.sources) && Read(f, &e.check) &&
          Read(f, &e.format) && Read(f, &size))) {
      why = "it is cut short";
    } else if (size == 0 || size > kLargestBinary) {
      why = "the size of a program in it is damaged";
    } else {
      e.binary.resize(size);
      if (fread(e.binary.data(), 1, size, f) != size) {
        why = "it is cut short";
      } else if (BinaryCheck(e.binary) != e.check) {
        // A damaged binary is dropped alone; its program is compiled again.
        ReportDiscard("a program in it is damaged");
      } else {
        if (e.driver != sDriver) ReportDiscard("its programs are another graphics driver's");
        sEntries.push_back(std::move(e));
      }
    }
  }
  fclose(f);
  if (why) {
    ReportDiscard(why);
    sEntries.clear();
  }
}

// True when this driver can keep programs and a folder is set; the file is
// read on the first call.
bool Ready() {
  if (sFolder.empty() || !GLAD_GL_ARB_get_program_binary) return false;
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  if (formats <= 0) return false;
  if (!sLoaded) LoadFile();
  return true;
}

// Whole or not at all: a run stopped mid-write leaves the old file.
void SaveFile() {
  QNSysMakeFolders(sFolder.c_str());
  const std::string path = FilePath();
  const std::string temporary = path + ".new";
  // Made afresh: whatever lies under the name (a FIFO would block the
  // open, a link would send the write elsewhere) goes first.
  remove(temporary.c_str());
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return;
  FILE* f = fdopen(fd, "wb");
  if (!f) {
    close(fd);
    remove(temporary.c_str());
    return;
  }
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
  if (!Ready()) return false;
  // Asked before the link that follows a miss, so that link's binary can be kept.
  glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  const u64 sources = SourcesKey(vertex, fragment);
  for (const Entry& e : sEntries) {
    if (e.driver != sDriver || e.sources != sources) continue;
    glProgramBinary(program, e.format, e.binary.data(), (GLsizei)e.binary.size());
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // A binary the driver refuses (another build of it) leaves an error
    // that is not the game's.
    while (glGetError() != GL_NO_ERROR) {
    }
    if (linked != GL_TRUE) ReportDiscard("the graphics driver refused a program in it");
    return linked == GL_TRUE;
  }
  return false;
}

void QNGfxProgramToCache(GLuint program, const char* vertex, const char* fragment) {
  if (!Ready()) return;
  GLint linked = GL_FALSE, length = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (linked != GL_TRUE || length <= 0 || (u32)length > kLargestBinary) return;
  Entry entry;
  entry.driver = sDriver;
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
