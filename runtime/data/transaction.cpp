#include "runtime/data/transaction.h"

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>

#include "runtime/core/error_manager.h"
#include "runtime/data/data_errors.h"
#include "runtime/data/database_connection.h"
#include "runtime/data/row_io.h"

namespace rt {
namespace {

// The connection (serial) known to have the table of commit marks: the first commit that marks
// makes it, inside its transaction.
thread_local uint64_t marksTableOn = 0;

// After a rollback the thread's key scans re-seek: their statements were aborted. A table of
// marks made in the transaction is gone with it.
void rolledBack(ThreadConnection& c) {
  ++c.writeCount;
  marksTableOn = 0;
}

// Waits this long for other writers when a statement meets a locked database.
constexpr int kBusyMilliseconds = 5000;

// BEGIN IMMEDIATE on the thread's connection, waiting up to timeoutSeconds for other writers.
void begin(ThreadConnection& c, int timeoutSeconds) {
  sqlite3_busy_timeout(c.db, timeoutSeconds > 0 ? timeoutSeconds * 1000 : 0);
  try {
    Database::exec("BEGIN IMMEDIATE");
  } catch (...) {
    sqlite3_busy_timeout(c.db, kBusyMilliseconds);
    throw;
  }
  sqlite3_busy_timeout(c.db, kBusyMilliseconds);
  c.transactionDepth = 1;
}

// Ends the thread's open transaction, undoing it; nothing to do when there is none or SQLite
// already rolled it back after a failure. A rollback that fails sets the thread's error status, as
// every data error is kept: SQLite's message, and its code once, beside it.
void rollBackTransaction() {
  ThreadConnection* open = ThreadConnection::existing();
  if (!open || open->transactionDepth == 0) return;
  ThreadConnection& c = *open;
  c.transactionDepth = 0;
  rolledBack(c);
  if (sqlite3_get_autocommit(c.db)) return;
  try {
    Database::exec("ROLLBACK");
  } catch (const SqlError& e) {
    std::string text = e.what();
    if (text.find("(SQLite code ") == std::string::npos)
      text += " (SQLite code " + std::to_string(e.code()) + ")";
    setErrorStatus(data_error::kDriver, text);
  }
}

std::string savepointName(int id) {
  return "qev_tx" + std::to_string(id);
}

// Every commit leaves a mark in the file, a number and a token nobody else draws, so that a commit
// the disk reported as failed can be looked for afterwards. The newest marks are kept: enough that
// the commits of other jobs between a failure and its read-back never push its mark out.
constexpr int64_t kKeptMarks = 64;

struct CommitMark {
  int64_t number = 0;
  int64_t token = 0;
};

int64_t newToken() {
  thread_local std::mt19937_64 draw{(static_cast<uint64_t>(std::random_device{}()) << 32) ^
                                    std::random_device{}()};
  return static_cast<int64_t>(draw() >> 1);
}

// Writes the transaction's mark, inside it: it reaches the file exactly when the transaction does.
CommitMark markCommit(ThreadConnection& c) {
  if (marksTableOn != c.serial) {
    Database::exec(
        "CREATE TABLE IF NOT EXISTS qev_commits (n INTEGER PRIMARY KEY, token INTEGER NOT NULL) "
        "STRICT");
    marksTableOn = c.serial;
  }
  CommitMark mark{0, newToken()};
  Statement& add = Database::cached("INSERT INTO qev_commits (token) VALUES (?)");
  {
    StatementReset done(add);
    add.bind(1, mark.token);
    add.step();
  }
  mark.number = sqlite3_last_insert_rowid(c.db);
  Statement& trim = Database::cached("DELETE FROM qev_commits WHERE n <= ?");
  StatementReset done(trim);
  trim.bind(1, mark.number - kKeptMarks);
  trim.step();
  return mark;
}

// Looks for the mark of a commit that failed, in the file as any job now reads it.
CommitFailed::Saved readBack(const CommitMark& mark) {
  using Saved = CommitFailed::Saved;
  try {
    sqlite3* db = Database::connection();
    // The mark's table is made by the first commit that marks: a failed one leaves none.
    if (!Statement(db, "SELECT 1 FROM sqlite_schema WHERE name = 'qev_commits'").step())
      return Saved::No;
    Statement at(db, "SELECT token FROM qev_commits WHERE n = ?");
    at.bind(1, mark.number);
    if (at.step()) return at.columnInt(0) == mark.token ? Saved::Yes : Saved::No;
    Statement newest(db, "SELECT COALESCE(MAX(n), 0) FROM qev_commits");
    // Its number not taken by anyone: not in. Taken and trimmed away since: it cannot be told.
    return newest.step() && newest.columnInt(0) < mark.number ? Saved::No : Saved::Unknown;
  } catch (const SqlError&) {
    return Saved::Unknown;
  }
}

// Settles a commit that failed and the file does not show: a log whose sync the disk refused may
// still hold the commit's pages past its end, where the recovery of the next program to open the
// file would take them in. A transaction of its own, a mark written where the failed commit's
// began, writes over them: whatever anyone opens next, the failed commit is not in the file. Its
// own sync may be refused too; its pages were written over the failed commit's all the same (the
// log's sync follows its writes). Any other failure leaves the failed commit's fate untold.
CommitFailed::Saved settle(const CommitMark& mark) {
  using Saved = CommitFailed::Saved;
  ThreadConnection& c = ThreadConnection::current();
  try {
    begin(c, kBusyMilliseconds / 1000);
  } catch (const SqlError&) {
    return Saved::Unknown;
  }
  try {
    markCommit(c);
    Database::exec("COMMIT");
    c.transactionDepth = 0;
  } catch (const SqlError& e) {
    rollBackTransaction();
    return e.extendedCode() == SQLITE_IOERR_FSYNC ? Saved::No : Saved::Unknown;
  }
  return readBack(mark);
}

// What the next program to open the file finds of a commit that failed with `failure`. A write of
// the log that failed (a full disk) leaves no whole commit in it: the commit's last page, which
// marks it, is its last write. Any other failure may leave one there.
CommitFailed::Saved outcome(const CommitMark& mark, const SqlError& failure) {
  const CommitFailed::Saved saved = readBack(mark);
  if (saved == CommitFailed::Saved::Yes) return saved;
  const bool writeFailed =
      (failure.code() & 0xff) == SQLITE_FULL || failure.extendedCode() == SQLITE_IOERR_WRITE;
  return writeFailed && saved == CommitFailed::Saved::No ? saved : settle(mark);
}

// SQLite's failure with what the read-back found, said before its code.
std::string withReadBack(const std::string& failure, CommitFailed::Saved saved) {
  const char* found = saved == CommitFailed::Saved::Yes
                          ? "read back, the changes are in the data file all the same"
                      : saved == CommitFailed::Saved::No
                          ? "read back, none of the changes are in the data file"
                          : "whether the changes are in the data file cannot be told";
  const auto code = failure.rfind(" (SQLite code ");
  if (code == std::string::npos) return failure + "; " + found;
  return failure.substr(0, code) + "; " + found + failure.substr(code);
}

}  // namespace

CommitFailed::CommitFailed(const SqlError& failure, Saved saved)
    : SqlError(failure.code(), withReadBack(failure.what(), saved), failure.extendedCode(),
               failure.file()),
      saved_(saved),
      reason_(failure.what()) {}

bool InTransaction() {
  ThreadConnection* c = ThreadConnection::existing();
  return c && c->transactionDepth > 0;
}

Transaction::Transaction(int timeoutSeconds) {
  ThreadConnection& c = ThreadConnection::current();
  Database::endOpenReads();
  if (c.transactionDepth > 0) {
    id_ = c.transactionDepth;
    Database::exec("SAVEPOINT " + savepointName(id_));
    ++c.transactionDepth;
    savepoint_ = true;
  } else {
    begin(c, timeoutSeconds);
  }
  active_ = true;
}

void Transaction::commit() {
  if (!active_) throw std::logic_error("transaction already ended");
  ThreadConnection& c = ThreadConnection::current();
  if (savepoint_) {
    Database::exec("RELEASE " + savepointName(id_));
    c.transactionDepth = id_;
    active_ = false;
    return;
  }
  // A mark that cannot be written fails like any write of the transaction, which then rolls back.
  const CommitMark mark = markCommit(c);
  try {
    Database::exec("COMMIT");
  } catch (const SqlError& e) {
    // The transaction ends here, rolled back where SQLite left it open; then the file is asked.
    active_ = false;
    rollBackTransaction();
    throw CommitFailed(e, outcome(mark, e));
  }
  c.transactionDepth = 0;
  active_ = false;
}

void Transaction::rollback() {
  if (!active_) return;
  active_ = false;
  if (!savepoint_) {
    rollBackTransaction();
    return;
  }
  ThreadConnection* c = ThreadConnection::existing();
  if (!c || c->transactionDepth <= id_) return;  // the enclosing transaction ended already
  c->transactionDepth = id_;
  rolledBack(*c);
  const std::string name = savepointName(id_);
  try {
    Database::exec("ROLLBACK TO " + name + "; RELEASE " + name);
  } catch (const SqlError&) {
    // The outer transaction was ended by SQLite itself; nothing left to undo here.
  }
}

Transaction::~Transaction() {
  try {
    rollback();
  } catch (...) {
    // A destructor never throws; the connection is left in autocommit by SQLite on failure.
  }
}

}  // namespace rt
