#include "runtime/mail/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "runtime/core/unique_fd.h"

extern char** environ;

namespace rt::mail {

namespace {

// A pipe's two ends, each with its owner.
bool openPipe(UniqueFd& readEnd, UniqueFd& writeEnd) {
  int fd[2];
  if (pipe2(fd, O_CLOEXEC) != 0) return false;
  readEnd.reset(fd[0]);
  writeEnd.reset(fd[1]);
  return true;
}

// A started program: its process and this side's ends of its standard input and error.
struct StartedProgram {
  pid_t pid = 0;
  UniqueFd input, errors;
};

// Starts argv[0] with a pipe on its standard input and one on its standard error; null with
// result.startError set when it cannot be started.
std::optional<StartedProgram> startProgram(const std::vector<std::string>& argv,
                                           ProgramResult& result) {
  if (argv.empty() || argv[0].empty()) {
    result.startError = "no program is named";
    return std::nullopt;
  }
  StartedProgram program;
  UniqueFd inRead, errWrite;
  if (!openPipe(inRead, program.input) || !openPipe(program.errors, errWrite)) {
    result.startError = std::strerror(errno);
    return std::nullopt;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, inRead.get(), 0);
  posix_spawn_file_actions_adddup2(&actions, errWrite.get(), 2);

  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const int rc = posix_spawnp(&program.pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    result.startError = std::strerror(rc);
    return std::nullopt;
  }
  result.started = true;
  return program;
}

// Feeds `input` to the program's standard input and drains its standard error (the first 4 KB
// kept in errorOutput) together, so neither side blocks the other; returns when both are closed.
void exchange(StartedProgram& program, std::string_view input, std::string& errorOutput) {
  UniqueFd& inWrite = program.input;
  UniqueFd& errRead = program.errors;
  size_t written = 0;
  if (input.empty()) inWrite.reset();
  fcntl(inWrite.get(), F_SETFL, O_NONBLOCK);
  // A program that stops reading must not end this process by SIGPIPE.
  sigset_t pipeSignal, oldMask;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &oldMask);
  while (inWrite || errRead) {
    pollfd fds[2];
    int n = 0;
    if (inWrite) fds[n++] = {inWrite.get(), POLLOUT, 0};
    if (errRead) fds[n++] = {errRead.get(), POLLIN, 0};
    if (poll(fds, n, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < n; ++i) {
      if (!fds[i].revents) continue;
      if (fds[i].fd == inWrite.get()) {
        const ssize_t w = write(inWrite.get(), input.data() + written, input.size() - written);
        if (w > 0) written += static_cast<size_t>(w);
        if ((w < 0 && errno != EAGAIN && errno != EINTR) || written == input.size())
          inWrite.reset();
      } else {
        char buffer[4096];
        const ssize_t r = read(errRead.get(), buffer, sizeof buffer);
        if (r > 0) {
          if (errorOutput.size() < 4096)
            errorOutput.append(buffer,
                               std::min<size_t>(static_cast<size_t>(r), 4096 - errorOutput.size()));
        } else if (r == 0 || (errno != EAGAIN && errno != EINTR)) {
          errRead.reset();
        }
      }
    }
  }
  // Drop a SIGPIPE raised while the signal was blocked, then restore the mask.
  timespec zero{0, 0};
  while (sigtimedwait(&pipeSignal, nullptr, &zero) > 0) {
  }
  pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
}

// Waits for the program to end: its exit status, 128 + the signal that ended it, or -1.
int waitForExit(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

ProgramResult runProgram(const std::vector<std::string>& argv, std::string_view input) {
  ProgramResult result;
  std::optional<StartedProgram> program = startProgram(argv, result);
  if (!program) return result;
  exchange(*program, input, result.errorOutput);
  result.exitStatus = waitForExit(program->pid);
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
