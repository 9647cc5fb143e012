#pragma once
// Damages one table of a data file as a failing disk would: a page of the table overwritten, so
// that `pragma integrity_check` reports it and reading the table fails with SQLite's corrupt code
// (11), while the other tables still read.

#include <string>

namespace qev_testing {

// Overwrites the last leaf page of `table` in the SQLite file `dataFile` (its root when the table
// fits one page). The calling thread's connection is closed first; other threads must hold none.
// Returns an empty string, or why the table could not be damaged.
std::string damageTable(const std::string& dataFile, const std::string& table);

}  // namespace qev_testing
