#pragma once
// A lock that several processes (and several holders within one process) respect: an advisory
// lock on a lock file, taken without waiting and held while the object lives. The system releases
// it when its process ends in any way, so a killed holder never leaves it taken.

#include <filesystem>

namespace rt {

// Thread-safety: one holder object per claim; distinct objects may be used from any thread.
class FileLock {
 public:
  enum class State {
    Held,        // this object holds the lock
    Busy,        // another holder (in this or another process) has it
    Unavailable  // the lock file cannot be created or locked (a read-only folder): nothing is held
  };

  // Creates the lock file when missing (it stays; it holds no data) and tries the lock once.
  explicit FileLock(const std::filesystem::path& file);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  State state() const { return state_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
};

}  // namespace rt
