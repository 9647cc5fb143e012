/*
 * Forks a child that enters new pid and mount namespaces, then forks again so the work runs as the
 * first process there with its own /proc. Results travel up as exit codes: 0 done, 1 failed or
 * killed, kUnavailable when a namespace step failed.
 */
#include "testing/other_machine.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/core/file_commit.h"

namespace qev_testing {
namespace {

constexpr int kUnavailable = 42;

int exitCodeOf(pid_t child) {
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 1;
  return WEXITSTATUS(status);
}

}  // namespace

OtherMachineRun runOnOtherMachine(const std::function<bool()>& work) {
  const pid_t child = ::fork();
  if (child < 0) return OtherMachineRun::Unavailable;
  if (child == 0) {
    rt::setFileStepObserver(nullptr);  // a test's observer watches this machine's writes only
    // Mounts are made private first so the /proc mount below never reaches this machine's mount
    // table.
    if (::unshare(CLONE_NEWPID | CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      ::_exit(kUnavailable);
    // unshare does not move the caller into the new pid namespace; only its next child is born
    // there.
    const pid_t first = ::fork();  // the first process of the new namespace
    if (first == 0) {
      if (::mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0)
        ::_exit(kUnavailable);
      bool done = false;
      try {
        done = work();
      } catch (...) {
      }
      ::_exit(done ? 0 : 1);
    }
    ::_exit(first < 0 ? kUnavailable : exitCodeOf(first));
  }
  switch (exitCodeOf(child)) {
    case 0:
      return OtherMachineRun::Done;
    case kUnavailable:
      return OtherMachineRun::Unavailable;
    default:
      return OtherMachineRun::Failed;
  }
}

}  // namespace qev_testing
