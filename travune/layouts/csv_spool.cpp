/*
 * Keeps a register's CSV lines in an anonymous temporary file, each as an eight-byte length
 * followed by its bytes, and counts them. deliver rewinds, reads back exactly that many records
 * and writes each one as a line of a CsvFile. It then leaves the file position at the end, so add
 * may still follow.
 */
#include "travune/layouts/csv_spool.h"

#include <stdexcept>

#include "runtime/report/csv_file.h"

namespace travune {

CsvSpool::CsvSpool() : file_(std::tmpfile()) {
  if (!file_) throw std::runtime_error("no temporary file for the CSV lines");
}

CsvSpool::~CsvSpool() {
  if (file_) std::fclose(file_);
}

void CsvSpool::add(std::string_view line) {
  const uint64_t size = line.size();
  if (std::fwrite(&size, sizeof size, 1, file_) != 1 ||
      std::fwrite(line.data(), 1, line.size(), file_) != line.size())
    throw std::runtime_error("the CSV lines could not be kept in a temporary file");
  ++lines_;
}

bool CsvSpool::deliver(std::string_view windowsPath) {
  std::fflush(file_);
  std::rewind(file_);
  rt::report::CsvFile csv;
  if (!csv.create(windowsPath)) return false;
  bool ok = true;
  std::string line;
  uint64_t size = 0;
  for (int64_t i = 0; i < lines_ && std::fread(&size, sizeof size, 1, file_) == 1; ++i) {
    line.resize(size);
    if (size != 0 && std::fread(line.data(), 1, size, file_) != size) {
      ok = false;
      break;
    }
    // writeLine runs before the &&, so a line that fails still lets the later lines be written
    // while ok stays false.
    ok = csv.writeLine(line) && ok;
  }
  std::fseek(file_, 0, SEEK_END);
  return csv.close() && ok;
}

}  // namespace travune
