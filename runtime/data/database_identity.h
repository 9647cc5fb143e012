#pragma once
// What makes "qevdata.sqlite" a data file of this program: the marks in its header and, per table,
// the columns the data dictionary declares (internal to the data layer).

#include <sqlite3.h>

#include <string>

namespace rt {

class DataFile;

// The header marks of our database files: PRAGMA application_id and PRAGMA user_version.
constexpr int kDatabaseApplicationId = 0x51455644;  // "QEVD"
constexpr int kDatabaseLayoutVersion = 1;

// Checks the freshly opened connection's file before anything is written to it. A new file (one
// this connection made, or a database without marks, version or schema objects) is marked as ours.
// Any other database, or one of ours of a later layout, throws SqlError (SQLITE_NOTADB) naming
// `path` and is left exactly as it was.
void checkDatabaseIdentity(sqlite3* db, const std::string& path);

// Checks that the file's name is a table (not a view) with every column of the dictionary with
// the storage class it declares (text, whole number or real); throws SqlError naming the file (also
// as its file()) and the column.
void checkTableColumns(sqlite3* db, const DataFile& file);

}  // namespace rt
