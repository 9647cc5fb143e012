/*
 * Checks that a freshly opened SQLite file belongs to this program and that each table matches its
 * data dictionary. checkDatabaseIdentity reads the header marks (application_id, user_version).
 * Our mark with a layout no later than ours passes. Another mark, a version, or any schema object
 * is refused with SQLITE_NOTADB through openRefusalText. An unmarked, empty file is marked as
 * ours. checkTableColumns compares the schema object's kind and each declared column type, reduced
 * to SQLite's affinity, with the dictionary's columns.
 */
#include "runtime/data/database_identity.h"

#include <map>
#include <vector>

#include "runtime/core/quoted_value.h"
#include "runtime/core/strings.h"
#include "runtime/data/data_file.h"
#include "runtime/data/database.h"
#include "runtime/data/database_files.h"

namespace rt {
namespace {

// Runs a query of one row and column and returns that value (0 without a row).
int64_t queryInt(sqlite3* db, const char* sql) {
  Statement st(db, sql);
  // No row and a stored 0 both give 0, so callers cannot tell them apart.
  return st.step() ? st.columnInt(0) : 0;
}

// The kind of schema object named `name` ("table", "view", ...), or "" when there is none.
std::string objectType(sqlite3* db, const std::string& name) {
  // Views count too, so a view at a file's name is reported as a view and not as a missing table;
  // indexes and triggers give "".
  Statement st(
      db,
      "SELECT type FROM sqlite_schema WHERE name = ? COLLATE NOCASE AND type IN ('table', 'view')");
  st.bind(1, std::string_view(name));
  return st.step() ? std::string(st.columnText(0)) : std::string();
}

// Column name (upper case: SQLite compares names ignoring case) -> declared type.
std::map<std::string, std::string> tableColumns(sqlite3* db, const std::string& table) {
  Statement st(db, "SELECT name, type FROM pragma_table_info(?)");
  st.bind(1, std::string_view(table));
  std::map<std::string, std::string> columns;
  while (st.step()) columns.emplace(upper(st.columnText(0)), upper(st.columnText(1)));
  return columns;
}

// The storage class SQLite gives a declared type (its affinity rules, in their order).
char affinity(const std::string& declared) {
  // The order decides mixed types: "FLOATING POINT" holds "INT" and gives 'I', "VARCHAR(8)" gives
  // 'T', "" gives 'B', and "DECIMAL(11,2)" gives 'N'.
  if (declared.find("INT") != std::string::npos) return 'I';
  if (declared.find("CHAR") != std::string::npos || declared.find("CLOB") != std::string::npos ||
      declared.find("TEXT") != std::string::npos)
    return 'T';
  if (declared.empty() || declared.find("BLOB") != std::string::npos) return 'B';
  if (declared.find("REAL") != std::string::npos || declared.find("FLOA") != std::string::npos ||
      declared.find("DOUB") != std::string::npos)
    return 'R';
  return 'N';
}

[[noreturn]] void refuse(const std::string& path, const std::string& why) {
  throw SqlError(SQLITE_NOTADB, openRefusalText(path, why, SQLITE_NOTADB));
}

}  // namespace

void checkDatabaseIdentity(sqlite3* db, const std::string& path) {
  const int64_t id = queryInt(db, "PRAGMA application_id");
  const int64_t version = queryInt(db, "PRAGMA user_version");
  // Our own file with an equal or earlier layout passes unchanged.
  if (id == kDatabaseApplicationId) {
    if (version > kDatabaseLayoutVersion)
      refuse(path, "the data file was made by a later version of the program (layout " +
                       std::to_string(version) + ")");
    return;
  }
  if (id != 0) refuse(path, "not a data file of this program (it belongs to another application)");
  // Unmarked: only a database nobody has used yet becomes ours. One that another program marked
  // with a version, or that holds anything at all, is that program's.
  if (version != 0)
    refuse(path, "not a data file of this program (it carries version " + std::to_string(version) +
                     " of another application)");
  // Any schema row, a view included, counts as another application's content.
  if (queryInt(db, "SELECT COUNT(*) FROM sqlite_schema") != 0)
    refuse(path, "not a data file of this program (it holds tables of another application)");
  char* err = nullptr;
  const std::string mark = "PRAGMA application_id = " + std::to_string(kDatabaseApplicationId) +
                           "; PRAGMA user_version = " + std::to_string(kDatabaseLayoutVersion);
  if (sqlite3_exec(db, mark.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
    const std::string why = err ? err : "cannot mark the file";
    sqlite3_free(err);
    throw SqlError(sqlite3_errcode(db), openRefusalText(path, why, sqlite3_errcode(db)));
  }
}

void checkTableColumns(sqlite3* db, const DataFile& file) {
  auto fail = [&](const std::string& why) {
    throw SqlError(SQLITE_ERROR,
                   "file " + file.name() + " does not match its dictionary: " + why +
                       " (SQLite code " + std::to_string(SQLITE_ERROR) + ")",
                   SQLITE_ERROR, file.name());
  };
  const std::string type = objectType(db, file.name());
  // An empty type means no table or view has that name.
  if (type != "table")
    fail("it is a " + (type.empty() ? std::string("missing table") : type) + ", not a table");
  const auto columns = tableColumns(db, file.name());
  // qev_pos is required whatever the dictionary lists.
  if (columns.count("QEV_POS") == 0) fail("the record position column qev_pos is missing");
  for (const Column& col : file.columns()) {
    auto it = columns.find(upper(col.name));
    if (it == columns.end()) fail("column " + col.name + " is missing");
    // Text and real columns map to 'T' and 'R'; every other column kind must have INTEGER
    // affinity.
    const char want = col.isText() ? 'T' : col.isReal() ? 'R' : 'I';
    // 'N' and 'B' never equal a wanted kind, so NUMERIC-like and untyped columns are refused.
    if (affinity(it->second) != want)
      fail("column " + col.name + " is " +
           (it->second.empty() ? std::string("untyped") : shownValue(it->second)) + ", not " +
           (want == 'T'   ? "TEXT"
            : want == 'R' ? "REAL"
                          : "INTEGER"));
  }
}

}  // namespace rt
