#include "runtime/data/transaction.h"

#include <stdexcept>
#include <string>

#include "runtime/core/error_manager.h"
#include "runtime/data/data_errors.h"
#include "runtime/data/database_connection.h"
#include "runtime/data/row_io.h"

namespace rt {
namespace {

// The failure as every data error is kept: SQLite's message, and its code once, beside it.
int failed(const SqlError& e) {
  std::string text = e.what();
  if (text.find("(SQLite code ") == std::string::npos)
    text += " (SQLite code " + std::to_string(e.code()) + ")";
  setErrorStatus(data_error::kDriver, text);
  return data_error::kDriver;
}

// After a rollback the thread's key scans re-seek: their statements were aborted.
void rolledBack(ThreadConnection& c) {
  ++c.writeCount;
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

std::string savepointName(int id) {
  return "qev_tx" + std::to_string(id);
}

}  // namespace

int Logout(int timeoutSeconds, std::initializer_list<DataFile*>) {
  try {
    ThreadConnection& c = ThreadConnection::current();
    if (c.transactionDepth > 0)
      return failed(SqlError(SQLITE_ERROR, "a transaction is already open on this thread"));
    Database::endOpenReads();  // begin on a fresh snapshot, not one a pending read holds
    begin(c, timeoutSeconds);
    ErrorStatusClass::current().Clear();
    return 0;
  } catch (const SqlError& e) {
    return failed(e);
  }
}

int Commit() {
  try {
    ThreadConnection& c = ThreadConnection::current();
    if (c.transactionDepth == 0) return failed(SqlError(SQLITE_ERROR, "no transaction to commit"));
    Database::exec("COMMIT");
    c.transactionDepth = 0;
    return 0;
  } catch (const SqlError& e) {
    return failed(e);
  }
}

int Rollback() {
  ThreadConnection* open = ThreadConnection::existing();
  if (!open || open->transactionDepth == 0) return 0;
  ThreadConnection& c = *open;
  c.transactionDepth = 0;
  rolledBack(c);
  if (sqlite3_get_autocommit(c.db)) return 0;  // SQLite already rolled back after a failure
  try {
    Database::exec("ROLLBACK");
    return 0;
  } catch (const SqlError& e) {
    return failed(e);
  }
}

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
  Database::exec(savepoint_ ? "RELEASE " + savepointName(id_) : std::string("COMMIT"));
  c.transactionDepth = savepoint_ ? id_ : 0;
  active_ = false;
}

void Transaction::rollback() {
  if (!active_) return;
  active_ = false;
  if (!savepoint_) {
    Rollback();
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
