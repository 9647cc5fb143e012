#pragma once
// The files SQLite keeps beside the data file ("-wal", "-shm", "-journal") must be files of one
// name. A second name of another file there (a hard link to the data file itself, or to another
// file of the user's, which any member of a shared folder's group can make) would have SQLite take
// that file for its journal and write over it.
//
// The check is made on the very descriptor SQLite then uses, so that no link made between a check
// and SQLite's open of the name can slip through: the "open" system call of SQLite's default unix
// file layer (its VFS) is replaced once per process by one that opens as before and then, for a
// name ending in one of those suffixes, refuses (closes it again, EPERM) a file with more than one
// name or that is the data file itself. SQLite then fails the statement that needed the file
// (SQLITE_CANTOPEN) and writes nothing through it. The unix layer opens "-shm" itself inside its
// shared-memory step, so a wrapping VFS's xOpen would never see that descriptor; its replaceable
// system call sees every open.
//
// Thread-safety: installSecondNameCheck() may be called from any thread; the refusal text is kept
// per thread.

#include <string>

#include "runtime/data/data_export.h"

namespace rt {

// Replaces the unix layer's "open" by the checked one; later calls do nothing.
RT_DATA_API void installSecondNameCheck();

// Why the last open this thread made through SQLite was refused ("the file X-wal beside it has
// more than one name (a hard link)"), then forgotten; empty when none was.
RT_DATA_API std::string takeSecondNameRefusal();

}  // namespace rt
