#pragma once
// A disk that fails as a real one can: a SQLite file layer (VFS) put in front of the default one
// for a test's scope, whose files answer a sync (fsync) or a read with an I/O error while told
// to. The calling thread's connection is opened again under it, and again under the default one
// when it goes. No timing is involved: each fault hits the next call of its kind.

#include <sqlite3.h>

#include <string>

namespace qev_testing {

// Thread-safety: one at a time, made and destroyed on the thread whose connection it serves; the
// faults it injects hit every connection opened while it stands.
class FailingDisk {
 public:
  FailingDisk();
  ~FailingDisk();
  FailingDisk(const FailingDisk&) = delete;
  FailingDisk& operator=(const FailingDisk&) = delete;

  // The sync of the write-ahead log after a commit's pages refused (SQLITE_IOERR_FSYNC, as from
  // EIO): the pages were written, as a real disk takes them, and only their sync fails. The commit
  // is not in the file for the program that made it, but a program killed then leaves it in the
  // log, where the next one to open the file finds it unless something was written over it.
  void refuseJournalSync(bool on);
  // The commit reaches the file, then the checkpoint that copies it into the data file, run right
  // after it, has its sync of the data file refused and that error reaches the commit: the disk
  // reports an error for a commit that is in the file.
  void refuseCheckpointSync(bool on);
  // Reads of the data file and its log refused (SQLITE_IOERR_READ), memory-mapped ones included;
  // `fromRefusedSync`: from the next sync refused on (the disk gives out at a commit).
  void refuseReads(bool on, bool fromRefusedSync = false);
  // Reads failed by the disk with EIO: the read calls of SQLite's own file layer answer it, which
  // SQLite then gives back as its corruption code.
  void failReadsWithEio(bool on);
  // The sync of the one commit that writes (inserts, updates or deletes) a row of `table` on the
  // calling thread's connection refused as refuseJournalSync or refuseCheckpointSync would: armed
  // by triggers on the table, so it hits that commit whatever ran before it.
  enum class Sync { Journal, Checkpoint };
  void refuseCommitOf(const std::string& table, Sync sync);
  int refusedSyncs() const;
};

}  // namespace qev_testing
