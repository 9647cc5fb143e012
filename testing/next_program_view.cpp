/*
 * Copies the data file and its write-ahead log to a fixed name beside it and opens the copy;
 * value() reads single values through that connection, and the destructor closes it and deletes
 * the copy with its log and shared index.
 */
#include "testing/next_program_view.h"

#include <filesystem>
#include <stdexcept>

#include "runtime/data/database.h"

namespace qev_testing {

namespace fs = std::filesystem;

NextProgramView::NextProgramView() {
  const fs::path data = rt::Database::path();
  path_ = (data.parent_path() / "next-program.sqlite").string();
  // Leftover copies go first: copy_file fails when the target already exists, and a stale -shm
  // file would stand in for the index SQLite must rebuild from the log.
  for (const char* extra : {"", "-wal", "-shm"}) fs::remove(path_ + extra);
  fs::copy_file(data, path_);
  if (fs::exists(data.string() + "-wal")) fs::copy_file(data.string() + "-wal", path_ + "-wal");
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    throw std::runtime_error("the copy of the data file cannot be opened: " + path_);
}

NextProgramView::~NextProgramView() {
  sqlite3_close(db_);
  std::error_code ignored;
  for (const char* extra : {"", "-wal", "-shm"}) fs::remove(path_ + extra, ignored);
}

std::string NextProgramView::value(const std::string& sql) const {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
    throw std::runtime_error(std::string("the next program cannot read: ") + sqlite3_errmsg(db_));
  std::string text;
  if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
    text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  return text;
}

}  // namespace qev_testing
