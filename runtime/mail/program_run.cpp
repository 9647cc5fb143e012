#include "runtime/mail/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace rt::mail {

namespace {

struct Pipe {
  int fd[2] = {-1, -1};
  bool open() { return pipe2(fd, O_CLOEXEC) == 0; }
  void close(int i) {
    if (fd[i] >= 0) ::close(fd[i]);
    fd[i] = -1;
  }
  ~Pipe() {
    close(0);
    close(1);
  }
};

}  // namespace

ProgramResult runProgram(const std::vector<std::string>& argv, std::string_view input) {
  ProgramResult result;
  if (argv.empty() || argv[0].empty()) {
    result.startError = "no program is named";
    return result;
  }
  Pipe in, err;
  if (!in.open() || !err.open()) {
    result.startError = std::strerror(errno);
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in.fd[0], 0);
  posix_spawn_file_actions_adddup2(&actions, err.fd[1], 2);

  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  in.close(0);
  err.close(1);
  if (rc != 0) {
    result.startError = std::strerror(rc);
    return result;
  }
  result.started = true;

  // Feed standard input and drain standard error together, so neither side blocks the other.
  size_t written = 0;
  if (input.empty()) in.close(1);
  fcntl(in.fd[1], F_SETFL, O_NONBLOCK);
  // A program that stops reading must not end this process by SIGPIPE.
  sigset_t pipeSignal, oldMask;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &oldMask);
  while (in.fd[1] >= 0 || err.fd[0] >= 0) {
    pollfd fds[2];
    int n = 0;
    if (in.fd[1] >= 0) fds[n++] = {in.fd[1], POLLOUT, 0};
    if (err.fd[0] >= 0) fds[n++] = {err.fd[0], POLLIN, 0};
    if (poll(fds, n, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < n; ++i) {
      if (!fds[i].revents) continue;
      if (fds[i].fd == in.fd[1]) {
        const ssize_t w = write(in.fd[1], input.data() + written, input.size() - written);
        if (w > 0) written += static_cast<size_t>(w);
        if ((w < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) in.close(1);
      } else {
        char buffer[4096];
        const ssize_t r = read(err.fd[0], buffer, sizeof buffer);
        if (r > 0) {
          if (result.errorOutput.size() < 4096)
            result.errorOutput.append(
                buffer, std::min<size_t>(static_cast<size_t>(r), 4096 - result.errorOutput.size()));
        } else if (r == 0 || (errno != EAGAIN && errno != EINTR)) {
          err.close(0);
        }
      }
    }
  }
  // Drop a SIGPIPE raised while the signal was blocked, then restore the mask.
  timespec zero{0, 0};
  while (sigtimedwait(&pipeSignal, nullptr, &zero) > 0) {
  }
  pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);

  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status))
    result.exitStatus = WEXITSTATUS(status);
  else if (WIFSIGNALED(status))
    result.exitStatus = 128 + WTERMSIG(status);
  // posix_spawnp reports a missing program through the child's exit status 127.
  if (result.exitStatus == 127 && result.errorOutput.empty()) {
    result.started = false;
    result.startError = "program not found";
  }
  return result;
}

std::vector<std::string> splitCommandLine(std::string_view line) {
  std::vector<std::string> out;
  std::string current;
  bool inWord = false, quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
      current += line[++i];
      inWord = true;
    } else if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (inWord) out.push_back(std::move(current));
      current.clear();
      inWord = false;
    } else {
      current += c;
      inWord = true;
    }
  }
  if (inWord) out.push_back(std::move(current));
  return out;
}

}  // namespace rt::mail
