#pragma once
// The data file and the files SQLite keeps beside it while the data is in use ("-wal" and "-shm")
// in a data folder that several users share (internal to the data layer).
//
// A connection that could not write the data refuses before it reads anything: SQLite would
// otherwise open the data read-only and make "-wal" and "-shm" beside it as this user, with the
// data file's mode, and those files would refuse every later writer who may not write them, the
// data file's owner included. What a refused connection leaves is therefore nothing. An empty data
// file found there (what a copy that failed leaves) is refused, never made a new database. "-wal"
// and "-shm" already there must be plain files this user may write (that they have one name is
// checked where SQLite opens them, second_name_check.h): one
// of this user's (left from a spell when the data file was read-only) is made writable again; one
// of another user's that this user may not write is refused, naming it, as is a folder where they
// would have to be made and cannot. A data file made here, and the "-wal" and "-shm" this user
// makes, take the folder's group and group write where the folder is group-writable
// (rt::sharedFileModeAt), whatever the umask, so that every member of the group can use the data.
//
// Files are changed through path-only handles: opening and closing one of them would end the
// locks SQLite holds on it in this process, as a close ends every lock of a process on its file.

#include <sqlite3.h>

#include <string>

namespace rt {

// The text of a refused or failed open of the data file at `path`: "cannot open", the file's own
// name (its folder is the data folder the run was given), why, and SQLite's code. The data file
// and the files beside it are told by their names, so that the text is shown whole, with its
// code, in a message of a set length.
std::string openRefusalText(const std::string& path, const std::string& why, int code);
// A file's own name, without its folder.
std::string nameInFolder(const std::string& path);

// Why a connection to `path` could not be opened (result `rc`), naming the file or folder.
std::string openFailureText(sqlite3* db, int rc, const std::string& path);

// Right after `db` was opened on `path` (`created`: the data file did not exist before), before
// anything is read: refuses (SqlError) a connection that cannot write the data and files beside it
// that it could not use, and gives a data file it made the folder's group and group write.
void checkDataFiles(sqlite3* db, const std::string& path, bool created);

// After the connection's first read (which makes "-wal" and "-shm" when they were missing): gives
// those of this user the folder's group and group write.
void shareJournalFiles(sqlite3* db);

}  // namespace rt
