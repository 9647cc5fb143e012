#pragma once
// Transactions on the thread's connection: the scoped guard of a relation manager's write and a
// file manager's insert (other writes: one statement), and of a caller's run of writes.

#include <string>

#include "runtime/data/data_export.h"
#include "runtime/data/database.h"

namespace rt {

RT_DATA_API bool InTransaction();  // this thread has a transaction open

// A commit the disk reported as failed (an I/O error, a full disk), settled and read back from the
// file before anyone goes on: whether the transaction is in the file as the next program to open
// it will find it, also when this one is killed right after (`Saved::Yes`), is not (`No`), or
// cannot be told (`Unknown`). Its text is SQLite's failure as the data layer tells every failure;
// what() adds what the read-back found, so a handler that only shows it tells no untruth, and
// the callers that end a run say it in their own words from saved().
class RT_DATA_API CommitFailed : public SqlError {
 public:
  enum class Saved { No, Yes, Unknown };
  CommitFailed(const SqlError& failure, Saved saved);
  Saved saved() const { return saved_; }
  // The failure as SQLite reported it, without what the read-back found.
  const std::string& reason() const { return reason_; }

 private:
  Saved saved_;
  std::string reason_;
};

// A write made atomic: an immediate transaction for its scope, or a savepoint of the thread's
// open transaction (an enclosing Transaction), rolled back in the destructor unless
// committed. Reads the thread left positioned are ended first, so the write never runs on an
// old snapshot. A failed begin or commit throws SqlError with SQLite's code and message and
// leaves the thread's error status to the caller; a second commit throws std::logic_error; the
// destructor never throws. A commit that fails is read back (a mark every commit writes in the
// file's qev_commits table) and throws CommitFailed: a disk may report an error after the
// transaction reached the file, and only the file can tell. One the file does not show may still
// lie in its log, where the next program's recovery would take it in: a mark of its own is then
// committed over it first.
// Thread-safety: used by the thread that created it.
class RT_DATA_API Transaction {
 public:
  explicit Transaction(int timeoutSeconds = 5);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void commit();
  void rollback();
  bool active() const { return active_; }

 private:
  bool active_ = false;
  bool savepoint_ = false;
  int id_ = 0;
};

}  // namespace rt
