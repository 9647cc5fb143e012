#pragma once
// A CSV file written in one call through rt::report::CsvFile, as a report run writes one: created
// with the retry question, every line written, closed.
// Thread-safety: on the test's thread.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/report/csv_file.h"

namespace qev_testing {

// False when no file was created or a line could not be written completely.
bool writeCsvFile(std::string_view windowsPath, const std::vector<std::string>& lines);

}  // namespace qev_testing
