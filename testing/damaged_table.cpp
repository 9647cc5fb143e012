/*
 * Damages one SQLite table on disk for tests. It asks SQLite for the table's root page and the
 * page size, closes that connection, then overwrites one whole page with filler bytes through a
 * plain file stream.
 */
#include "testing/damaged_table.h"

#include <sqlite3.h>

#include <fstream>

#include "runtime/data/database.h"

namespace qev_testing {

std::string damageTable(const std::string& dataFile, const std::string& table) {
  // This thread's connection must not hold the file while its bytes change under it.
  rt::Database::closeThreadConnection();
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(dataFile.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return "cannot open " + dataFile;
  }
  // Everything in the write-ahead log goes into the file first, so the page overwritten is the
  // one every reader gets.
  sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(
      db,
      "SELECT (SELECT rootpage FROM sqlite_schema WHERE type = 'table' AND name = ?), "
      "(SELECT page_size FROM pragma_page_size)",
      -1, &st, nullptr);
  sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
  long root = 0, pageSize = 0;
  if (sqlite3_step(st) == SQLITE_ROW) {
    root = static_cast<long>(sqlite3_column_int64(st, 0));
    pageSize = static_cast<long>(sqlite3_column_int64(st, 1));
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  // Either value left at zero, as for a missing table, means nothing is damaged.
  if (root <= 0 || pageSize <= 0) return "no table " + table + " in " + dataFile;

  std::fstream file(dataFile, std::ios::binary | std::ios::in | std::ios::out);
  std::string page(static_cast<size_t>(pageSize), '\0');
  // Pages are numbered from 1: page 3 at 4096 bytes starts at offset 8192.
  file.seekg((root - 1) * pageSize);
  file.read(page.data(), pageSize);
  if (!file) return "cannot read page " + std::to_string(root) + " of " + dataFile;
  long target = root;
  if (page[0] == '\x05') {  // an interior page: its right-most child, the table's last leaf
    const auto byte = [&](int at) {
      return static_cast<long>(static_cast<unsigned char>(page[at]));
    };
    // Bytes 8 to 11 of an interior page's header hold that child's number, most significant first:
    // 00 00 01 2C gives page 300.
    target = byte(8) << 24 | byte(9) << 16 | byte(10) << 8 | byte(11);
  }
  file.seekp((target - 1) * pageSize);
  file.write(std::string(static_cast<size_t>(pageSize), '\xA5').data(), pageSize);
  file.close();
  // Empty means success; the stream state after close also reflects a failed write.
  return file ? "" : "cannot write page " + std::to_string(target) + " of " + dataFile;
}

}  // namespace qev_testing
