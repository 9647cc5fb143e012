#include "runtime/core/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace rt {

FileLock::FileLock(const std::filesystem::path& file, std::string_view holder) {
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) return;
  // flock belongs to this open file: a second open in the same process is refused like another
  // process, unlike fcntl locks.
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::Held;
    // Who holds it is a courtesy for the message of the one refused: a failed write changes
    // nothing about the lock.
    if (::ftruncate(fd_, 0) == 0 && !holder.empty())
      (void)!::pwrite(fd_, holder.data(), holder.size(), 0);
    return;
  }
  state_ = errno == EWOULDBLOCK ? State::Busy : State::Unavailable;
  if (state_ == State::Busy) {
    char text[256];
    const ssize_t n = ::pread(fd_, text, sizeof text, 0);
    if (n > 0) holder_.assign(text, static_cast<std::size_t>(n));
  }
  ::close(fd_);
  fd_ = -1;
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace rt
