#pragma once
// Transactions on the thread's connection: LOGOUT/COMMIT/ROLLBACK and an RAII guard.

#include <initializer_list>

namespace rt {

class DataFile;

// LOGOUT: begins an immediate transaction, waiting up to timeoutSeconds for other writers.
// Returns 0, or 90 (driver error) when the transaction could not begin (Logout(...) nested in
// an open transaction also fails). The files are those the transaction covers; every file is
// in the one database, so all of them take part.
int Logout(int timeoutSeconds, std::initializer_list<DataFile*> files = {});
int Commit();
int Rollback();
bool InTransaction();  // this thread has a transaction open

// Opens a transaction for its scope and rolls it back in the destructor unless committed.
// Inside an open transaction it becomes a savepoint of it. The destructor never throws;
// a failed begin or commit throws SqlError, a second commit throws std::logic_error.
// Thread-safety: used by the thread that created it.
class Transaction {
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
