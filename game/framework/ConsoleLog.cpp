#include "framework/ConsoleLog.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

pid_t sGame = -1;

void WriteAll(int fd, const char* data, ssize_t n) {
  while (n > 0) {
    const ssize_t w = write(fd, data, static_cast<size_t>(n));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;  // a closed console must not stop the log
    data += w;
    n -= w;
  }
}

// Interrupts and terminations meant for the game reach the copier (it is the
// process the shell knows): pass them on and keep copying until the game has
// gone.
void ForwardSignal(int sig) {
  if (sGame > 0) kill(sGame, sig);
}

void ForwardTerminations() {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = ForwardSignal;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(sig, &sa, nullptr);
  signal(SIGPIPE, SIG_IGN);
}

// Copies both pipes to their console streams and the log until the game has
// closed them (by ending, however it ends).
void Copy(int outPipe, int errPipe, int logFd) {
  pollfd fds[2] = {{outPipe, POLLIN, 0}, {errPipe, POLLIN, 0}};
  const int targets[2] = {STDOUT_FILENO, STDERR_FILENO};
  int openPipes = 2;
  char buffer[4096];
  while (openPipes > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --openPipes;
        continue;
      }
      WriteAll(targets[i], buffer, n);
      WriteAll(logFd, buffer, n);
    }
  }
}

[[noreturn]] void EndLikeTheGame() {
  int status = 0;
  while (waitpid(sGame, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status)) {
    const int sig = WTERMSIG(status);
    signal(sig, SIG_DFL);
    raise(sig);
    _exit(128 + sig);
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}

}  // namespace

bool StartConsoleLog(const std::string& path, std::string* error) {
  const int logFd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (logFd < 0) {
    *error = "cannot write the log file " + path + ": " + std::strerror(errno);
    return false;
  }
  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0) {
    *error = std::string("cannot copy the console: ") + std::strerror(errno);
    close(logFd);
    return false;
  }
  if (pipe2(err, O_CLOEXEC) != 0) {
    *error = std::string("cannot copy the console: ") + std::strerror(errno);
    close(out[0]);
    close(out[1]);
    close(logFd);
    return false;
  }
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t copier = getpid();
  const pid_t pid = fork();
  if (pid < 0) {
    *error = std::string("cannot start the console copy: ") + std::strerror(errno);
    for (int fd : {out[0], out[1], err[0], err[1], logFd}) close(fd);
    return false;
  }
  if (pid == 0) {
    // The game: its streams become the pipes. If the copier is killed
    // outright (it cannot pass that on), the game must not play on unseen.
#ifndef __EMSCRIPTEN__  // a browser page cannot fork: --log stops above there
    prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
    if (getppid() != copier) raise(SIGTERM);
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    for (int fd : {out[0], out[1], err[0], err[1], logFd}) close(fd);
    // Line by line into the pipe. A buffer of our own, because a stream
    // already written to keeps filling its old buffer to the end otherwise.
    static char lineBuffer[BUFSIZ];
    std::setvbuf(stdout, lineBuffer, _IOLBF, sizeof lineBuffer);
    return true;
  }
  // The copier.
  sGame = pid;
  close(out[1]);
  close(err[1]);
  ForwardTerminations();
  Copy(out[0], err[0], logFd);
  close(logFd);
  EndLikeTheGame();
}
