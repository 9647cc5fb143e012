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

// Checks the freshly opened connection's file before anything is written to it. A new (empty)
// file, or one of ours from before the marks existed (every table has the record position column
// "qev_pos"), is marked as ours. Another program's database, or one of a later layout, throws
// SqlError (SQLITE_NOTADB) naming `path` and is left exactly as it was.
void checkDatabaseIdentity(sqlite3* db, const std::string& path);

// Checks that the file's table has every column of the dictionary with the storage class it
// declares (text, whole number or real); throws SqlError naming the file and the column.
void checkTableColumns(sqlite3* db, const DataFile& file);

}  // namespace rt
