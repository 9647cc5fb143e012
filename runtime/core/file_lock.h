#pragma once
// A lock that several processes (and several holders within one process) respect: an advisory
// lock on a lock file, taken without waiting and held while the object lives. The system releases
// it when its process ends in any way, so a killed holder never leaves it taken.

#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/core/core_export.h"

namespace rt {

// Thread-safety: one holder object per claim; distinct objects may be used from any thread.
class RT_CORE_API FileLock {
 public:
  enum class State {
    Held,        // this object holds the lock
    Busy,        // another holder (in this or another process) has it
    Unavailable  // the lock file cannot be created or locked (a read-only folder): nothing is held
  };

  // Creates the lock file when missing (it stays; it holds no data) and tries the lock once.
  // A holder that gets the lock writes `holder` (who holds it, for the message another one shows)
  // into the file; one that finds it busy reads what the holder wrote.
  explicit FileLock(const std::filesystem::path& file, std::string_view holder = {});
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  State state() const { return state_; }
  // Busy: what the holder wrote into the lock file (empty when it wrote nothing, or has not yet).
  const std::string& holder() const { return holder_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string holder_;
};

}  // namespace rt
