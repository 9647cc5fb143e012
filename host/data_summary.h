#pragma once
// Prints what a data folder holds: one line per data file with its record count.
// Thread-safety: uses the calling thread's connection.
#include <ostream>

namespace host {

void printDataSummary(std::ostream& out);

}  // namespace host
