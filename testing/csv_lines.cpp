/*
 * Writes the given lines as one CSV file, reporting false when any step fails.
 */
#include "testing/csv_lines.h"

namespace qev_testing {

bool writeCsvFile(std::string_view windowsPath, const std::vector<std::string>& lines) {
  rt::report::CsvFile csv;
  if (!csv.create(windowsPath)) return false;
  bool ok = true;
  // writeLine runs before &&, so one failed line does not stop the rest.
  for (const std::string& line : lines) ok = csv.writeLine(line) && ok;
  return csv.close() && ok;
}

}  // namespace qev_testing
