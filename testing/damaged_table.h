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

// Script steps that leave `entry`, after a read its lookup could not do was told, by every way
// again, twice: Tab, Return and a click on `button`, each answered by `told` (the same failure
// told again): the value is never passed as judged, nor does the button run on it.
inline std::string leftAgainAndToldAgain(const std::string& entry, const std::string& button,
                                         const std::string& told) {
  std::string steps;
  for (const std::string& way :
       {"key " + entry + " Tab\n", "key " + entry + " Enter\n", "press " + button + "\n"})
    steps += way + told + way + told;
  return steps;
}

}  // namespace qev_testing
