#pragma once
// The data folder's SQLite database "qevdata.sqlite": one connection per thread, opened lazily.

#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/data/data_export.h"

namespace rt {

class DataFile;

// A SQLite failure: the SQLite message and result code, reported by the file managers as error 90.
// The extended code tells the kinds of a failure apart (a unique key from a trigger's abort); the
// file, when known, is the data file the failure happened in.
class RT_DATA_API SqlError : public std::runtime_error {
 public:
  SqlError(int code, const std::string& message, int extendedCode = 0, std::string file = {})
      : std::runtime_error(message),
        code_(code),
        extendedCode_(extendedCode ? extendedCode : code),
        file_(std::move(file)) {}
  int code() const { return code_; }
  int extendedCode() const { return extendedCode_; }
  const std::string& file() const { return file_; }
  // The write broke a unique key (a unique index or the record position), nothing else.
  bool isDuplicateKey() const {
    return extendedCode_ == SQLITE_CONSTRAINT_UNIQUE ||
           extendedCode_ == SQLITE_CONSTRAINT_PRIMARYKEY;
  }

 private:
  int code_;
  int extendedCode_;
  std::string file_;
};

// A prepared statement owned by the scope that prepared it (or by the thread's cache).
// Thread-safety: used only by the thread whose connection prepared it.
class RT_DATA_API Statement {
 public:
  Statement() = default;
  Statement(sqlite3* db, std::string_view sql);
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  bool valid() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }
  void reset();  // also clears the bindings
  void bind(int index, int64_t v);
  void bind(int index, double v);
  void bind(int index, std::string_view text);
  bool step();  // true: a row is there; false: done; throws SqlError on failure
  // A statement left positioned between steps (a key scan or a view) keeps a read transaction
  // open. Marked live, it is reset by the thread before any write (see endOpenReads), so that
  // writes never run on an old snapshot; its owner positions again after the write.
  void markLive();
  void run();  // steps to the end, then resets
  int64_t columnInt(int i) const { return sqlite3_column_int64(stmt_, i); }
  double columnReal(int i) const { return sqlite3_column_double(stmt_, i); }
  std::string_view columnText(int i) const;
  bool columnIsNull(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }

 private:
  friend struct ThreadConnection;
  void unmarkLive();
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  bool live_ = false;
};

// Process-wide settings plus a per-thread connection. Each thread gets its own connection
// (WAL journal, busy timeout, foreign keys off) with its own statement cache.
class RT_DATA_API Database {
 public:
  static constexpr const char* kFileName = "qevdata.sqlite";

  // The folder of the data; threads reopen their connection at their next use after a change.
  static void setFolder(const std::string& path);
  static std::string folder();
  static std::string path();  // folder + "/qevdata.sqlite"

  static sqlite3* connection();
  // A statement prepared once per connection and kept; the caller resets it when done.
  static Statement& cached(const std::string& sql);
  // Creates the file's table and indexes on this connection's database when missing.
  static void ensureTable(const DataFile& file);
  static void dropTable(const DataFile& file);
  static void exec(const std::string& sql);
  // Resets this thread's live statements (ending their read transaction) before a write.
  static void endOpenReads();
  // Closes this thread's connection (threads close theirs when they end).
  static void closeThreadConnection();
  // Quoted identifier: "Name" with embedded quotes doubled.
  static std::string quote(std::string_view identifier);

 private:
  static void createTable(const DataFile& file);
};

}  // namespace rt
