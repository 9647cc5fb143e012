#pragma once
// Transactions on the thread's connection: the LOGOUT/COMMIT/ROLLBACK statements and the scoped
// guard of a relation manager's write and a file manager's insert (other writes: one statement).

#include <initializer_list>

#include "runtime/data/data_export.h"

namespace rt {

class DataFile;

// LOGOUT: begins an immediate transaction, waiting up to timeoutSeconds for other writers.
// Returns 0, or 90 (driver error) when the transaction could not begin (Logout(...) nested in
// an open transaction also fails). The files are those the transaction covers; every file is
// in the one database, so all of them take part. These three set the thread's error status.
RT_DATA_API int Logout(int timeoutSeconds, std::initializer_list<DataFile*> files = {});
RT_DATA_API int Commit();
RT_DATA_API int Rollback();
RT_DATA_API bool InTransaction();  // this thread has a transaction open

// A write made atomic: an immediate transaction for its scope, or a savepoint of the thread's
// open transaction (LOGOUT or an enclosing Transaction), rolled back in the destructor unless
// committed. Reads the thread left positioned are ended first, so the write never runs on an
// old snapshot. A failed begin or commit throws SqlError with SQLite's code and message and
// leaves the thread's error status to the caller; a second commit throws std::logic_error; the
// destructor never throws.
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
