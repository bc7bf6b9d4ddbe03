#include "framework/CrashReport.h"

#include <cstdlib>

#ifdef __EMSCRIPTEN__

std::string CrashReportDir() { return std::string(); }
void StartCrashReports(const char*) {}
void CrashOnPurpose() { std::abort(); }

#else

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#define BACKWARD_HAS_DW 1
#include <backward.hpp>

#include "framework/UserFolders.h"

namespace {

constexpr int kReportsKept = 10;
constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
constexpr int kConsoleLinesShown = 40;

// Everything the handler needs is made before any crash: it must not build
// strings or look up the environment while the process is failing.
char sDir[4096];
char sVersion[64];
alignas(16) char sAltStack[256 * 1024];  // symbol look-ups need room

// --- The console's last lines -----------------------------------------------

// The newest bytes written to either standard stream, in the order written.
constexpr size_t kRingSize = 16 * 1024;
char sRing[kRingSize];
size_t sRingEnd = 0;  // bytes ever written; the ring holds the last kRingSize
std::atomic_flag sRingBusy = ATOMIC_FLAG_INIT;

void Remember(const char* data, size_t n) {
  while (sRingBusy.test_and_set(std::memory_order_acquire)) {
  }
  for (size_t i = 0; i < n; ++i) sRing[(sRingEnd + i) % kRingSize] = data[i];
  sRingEnd += n;
  sRingBusy.clear(std::memory_order_release);
}

struct Stream {
  int fd;
};
Stream sOut{STDOUT_FILENO}, sErr{STDERR_FILENO};

// Standard error parked on /dev/null (the sound start-up's noise) never
// reached the console, so it is not among its lines either.
bool Silenced(int fd) {
  struct stat st;
  return fd == STDERR_FILENO && fstat(fd, &st) == 0 && S_ISCHR(st.st_mode) &&
         st.st_rdev == makedev(1, 3);
}

ssize_t WriteThrough(void* cookie, const char* data, size_t n) {
  const int fd = static_cast<Stream*>(cookie)->fd;
  const bool silenced = Silenced(fd);
  size_t done = 0;
  while (done < n) {
    const ssize_t w = write(fd, data + done, n - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) break;
    done += static_cast<size_t>(w);
  }
  if (!silenced) Remember(data, n);
  return done == n ? static_cast<ssize_t>(n) : -1;
}

// The standard streams become streams of our own that write to the same
// descriptors, buffered as before, and remember what passes.
void KeepConsoleLines() {
  cookie_io_functions_t io{};
  io.write = WriteThrough;
  FILE* out = fopencookie(&sOut, "w", io);
  FILE* err = fopencookie(&sErr, "w", io);
  if (!out || !err) {
    if (out) std::fclose(out);
    if (err) std::fclose(err);
    return;
  }
  std::fflush(stdout);
  std::fflush(stderr);
  std::setvbuf(out, nullptr, _IOLBF, BUFSIZ);
  std::setvbuf(err, nullptr, _IONBF, 0);
  stdout = out;
  stderr = err;
}

// --- Writing the report -------------------------------------------------------

void Put(int fd, const char* text, size_t n) {
  while (n > 0) {
    const ssize_t w = write(fd, text, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    text += w;
    n -= static_cast<size_t>(w);
  }
}
void Put(int fd, const char* text) { Put(fd, text, std::strlen(text)); }

void PutNumber(int fd, unsigned long value, int width = 0) {
  char digits[24];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0 || n < width);
  char out[24];
  for (int i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
  Put(fd, out, static_cast<size_t>(n));
}

// "20261216-235210" in UTC, by arithmetic alone (the C library's time
// functions may take locks the crash left held).
void FormatTime(time_t t, char* out) {
  long days = static_cast<long>(t / 86400);
  long secs = static_cast<long>(t % 86400);
  // Civil date from days since 1970-01-01 (H. Hinnant's algorithm).
  days += 719468;
  const long era = days / 146097;
  const long doe = days - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const long day = doy - (153 * mp + 2) / 5 + 1;
  const long month = mp < 10 ? mp + 3 : mp - 9;
  const long year = yoe + era * 400 + (month <= 2);
  std::snprintf(out, 64, "%04ld%02ld%02ld-%02ld%02ld%02ld", year, month, day, secs / 3600,
                secs / 60 % 60, secs % 60);
}

void MakeDirs(const char* dir) {
  char path[sizeof sDir];
  std::strncpy(path, dir, sizeof path - 1);
  path[sizeof path - 1] = '\0';
  for (char* p = path + 1; *p; ++p) {
    if (*p != '/') continue;
    *p = '\0';
    mkdir(path, 0700);
    *p = '/';
  }
  mkdir(path, 0700);
}

// Opens a new report file; its path goes to `path`. -1 when none can be made.
int OpenReport(char* path, size_t size) {
  if (!sDir[0]) return -1;
  MakeDirs(sDir);
  char stamp[64];
  FormatTime(time(nullptr), stamp);
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (attempt == 0)
      std::snprintf(path, size, "%s/crash-%s.txt", sDir, stamp);
    else
      std::snprintf(path, size, "%s/crash-%s-%d.txt", sDir, stamp, attempt);
    const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The last whole lines of the ring (the first one may have been cut).
void PutConsoleLines(int fd) {
  // A stream caught mid-write by the crash must not keep the report waiting.
  for (int spins = 0; spins < 1000000 && sRingBusy.test_and_set(std::memory_order_acquire);
       ++spins) {
  }
  const size_t have = std::min(sRingEnd, kRingSize);
  const size_t start = sRingEnd - have;
  auto at = [&](size_t i) { return sRing[(start + i) % kRingSize]; };
  size_t from = 0;
  int lines = 0;
  for (size_t i = have; i > 0; --i) {
    if (at(i - 1) == '\n' && i != have && ++lines == kConsoleLinesShown) {
      from = i;
      break;
    }
  }
  if (from == 0 && start > 0) {  // skip the cut line
    while (from < have && at(from) != '\n') ++from;
    if (from < have) ++from;
  }
  char chunk[512];
  size_t n = 0;
  for (size_t i = from; i < have; ++i) {
    chunk[n++] = at(i);
    if (n == sizeof chunk) {
      Put(fd, chunk, n);
      n = 0;
    }
  }
  Put(fd, chunk, n);
  if (have > 0 && at(have - 1) != '\n') Put(fd, "\n");
  sRingBusy.clear(std::memory_order_release);
}

void PutStackTrace(int fd, siginfo_t* info, void* context) {
  auto* uc = static_cast<ucontext_t*>(context);
  backward::StackTrace trace;
  void* pc = nullptr;
#if defined(__x86_64__)
  pc = reinterpret_cast<void*>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
  pc = reinterpret_cast<void*>(uc->uc_mcontext.pc);
#endif
  if (pc)
    trace.load_from(pc, 48, uc, info->si_addr);
  else
    trace.load_here(48, uc, info->si_addr);
  const int copy = dup(fd);
  FILE* out = copy >= 0 ? fdopen(copy, "w") : nullptr;
  if (!out) return;
  backward::Printer printer;
  printer.snippet = false;  // the sources are not where the game is installed
  printer.address = true;
  printer.object = true;
  printer.color_mode = backward::ColorMode::never;
  printer.print(trace, out);
  std::fclose(out);
}

void OnFatalSignal(int sig, siginfo_t* info, void* context) {
  // A report that cannot finish (a lock the crash left held) must not keep
  // the game hanging: the alarm ends it.
  alarm(20);
  char path[sizeof sDir + 128];
  const int fd = OpenReport(path, sizeof path);
  const int to = fd >= 0 ? fd : STDERR_FILENO;
  Put(to, "Vexmire! ");
  Put(to, sVersion);
  Put(to, " crashed: ");
  Put(to, strsignal(sig));
  Put(to, " (signal ");
  PutNumber(to, static_cast<unsigned long>(sig));
  Put(to, ")\n\nLast lines on the console:\n");
  PutConsoleLines(to);
  if (fd >= 0) {
    Put(STDERR_FILENO, "Vexmire! crashed; a report is in ");
    Put(STDERR_FILENO, path);
    Put(STDERR_FILENO, "\n");
  }
  Put(to, "\n");
  PutStackTrace(to, info, context);
  Put(to, "\n");
  if (fd >= 0) close(fd);
  // Die of the same signal, as the game would have without the report.
  signal(sig, SIG_DFL);
  raise(sig);
}

// Keeps the newest kReportsKept - 1 reports, so with the next crash's there
// are never more than kReportsKept.
void PruneReports() {
  DIR* dir = opendir(sDir);
  if (!dir) return;
  std::vector<std::string> reports;
  while (dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name.rfind("crash-", 0) == 0 && name.size() > 4 &&
        name.compare(name.size() - 4, 4, ".txt") == 0)
      reports.push_back(name);
  }
  closedir(dir);
  // The names hold their time, so they sort oldest first.
  std::sort(reports.begin(), reports.end());
  const size_t keep = kReportsKept - 1;
  for (size_t i = 0; i + keep < reports.size(); ++i)
    std::remove((std::string(sDir) + "/" + reports[i]).c_str());
}

}  // namespace

std::string CrashReportDir() {
  const std::string state = XdgBaseFolder("XDG_STATE_HOME", ".local/state", HomeFolder());
  return state.empty() ? state : state + "/vexmire";
}

void StartCrashReports(const char* version) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizers' own reports say more; their handlers stay.
  (void)version;
  return;
#else
  const std::string dir = CrashReportDir();
  if (dir.size() < sizeof sDir) std::strcpy(sDir, dir.c_str());
  std::snprintf(sVersion, sizeof sVersion, "%s", version);
  PruneReports();
  KeepConsoleLines();
  stack_t alt{};
  alt.ss_sp = sAltStack;
  alt.ss_size = sizeof sAltStack;
  sigaltstack(&alt, nullptr);  // a stack overflow still gets its report
  struct sigaction sa{};
  sa.sa_sigaction = OnFatalSignal;
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND | SA_NODEFER;
  sigemptyset(&sa.sa_mask);
  for (int sig : kFatalSignals) sigaction(sig, &sa, nullptr);
#endif
}

__attribute__((noinline)) void CrashOnPurpose() {
  volatile int* volatile nowhere = nullptr;
  *nowhere = 1;
  std::abort();  // not reached
}

#endif
