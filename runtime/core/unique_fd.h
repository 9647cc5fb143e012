#pragma once
// An open file descriptor with one owner: closed exactly once, when its owner lets it go (or
// earlier by close()). Moved, never copied. Thread-safety: one owner.

#include <unistd.h>

#include <utility>

namespace rt {

class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { close(); }

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  // Gives the descriptor up without closing it.
  int release() { return std::exchange(fd_, -1); }
  // Closes the one held, then holds `fd`.
  void reset(int fd = -1) {
    close();
    fd_ = fd;
  }
  // Closes now; false when the close itself failed (data may not have reached the disk).
  bool close() {
    const int fd = release();
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_ = -1;
};

}  // namespace rt
