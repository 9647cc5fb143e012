#pragma once
// A lock that several processes (and several holders within one process) respect: an advisory
// lock on a lock file, taken without waiting and held while the object lives. The system releases
// it when its process ends in any way, so a killed holder never leaves it taken.
//
// The lock file is only ever a plain file of its own: a symbolic link, a device, a pipe or a file
// with a second name (a hard link) in its place is refused and left untouched, and a file holding
// anything other than a holder record is locked but never written. The lock needs only read access
// to the file, so a lock file another user made (and this one may not write) is locked all the
// same; the holder record is written where the file permits it. A lock file made here gets the
// folder's group write permission where the folder has it (and the folder's group), whatever the
// process's umask, so every user of a shared folder can write the record.

#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/core/checked_path.h"
#include "runtime/core/core_export.h"
#include "runtime/core/unique_fd.h"

namespace rt {

// Thread-safety: one holder object per claim; distinct objects may be used from any thread.
class RT_CORE_API FileLock {
 public:
  enum class State {
    Held,        // this object holds the lock
    Busy,        // another holder (in this or another process) has it
    Unavailable  // the lock cannot be taken or checked (see problem()): nothing is held
  };

  // Creates the lock file when missing (it stays; it holds no data) and tries the lock once.
  // A holder that gets the lock writes `holder` (who holds it, for the message another one shows)
  // into the file as its holder record, and clears it again when it lets the lock go; one that
  // finds it busy reads what the holder wrote.
  explicit FileLock(const std::filesystem::path& file, std::string_view holder = {});
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  State state() const { return state_; }
  // Busy: what the holder wrote into the lock file (empty when it wrote nothing, has not yet, or
  // the record is that of an ended process of this machine, which a killed holder leaves).
  const std::string& holder() const { return holder_; }
  // Unavailable: why, naming the lock file ("the lock file /d/RUN.LCK is a symbolic link, not a
  // plain file").
  const std::string& problem() const { return problem_; }

  // Held: true while the lock file's name still names the file this object locked. When the file
  // was removed or replaced meanwhile, the lock is taken anew on the file the name now gives: true
  // when that succeeds; otherwise the state becomes Busy (holder() says who got in) or Unavailable,
  // and false. Not held: false.
  bool stillHeld();

 private:
  // Takes the lock: the lock file resolved, opened (made when missing), checked and locked, and
  // tried again while its name is removed or replaced under it.
  void acquire();
  // The lock just taken on `fd`: held, with this holder's record written where `writable`.
  void hold(UniqueFd fd, bool writable);
  void writeRecord();

  std::filesystem::path file_;
  std::string record_;     // this holder's record, empty when it names nobody
  CheckedPath where_;      // the lock file's folder, open, and its name there
  UniqueFd fd_;            // the lock file while held; letting it go releases the lock
  bool writable_ = false;  // the record may be written and cleared through fd_
  State state_ = State::Unavailable;
  std::string holder_;
  std::string problem_;
};

}  // namespace rt
