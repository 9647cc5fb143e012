#include "runtime/report/csv_spool.h"

#include <stdexcept>
#include <string>

#include "runtime/report/csv_file.h"

namespace rt::report {

namespace {

// One kept line: its length, then its bytes.
bool readLine(std::FILE* file, std::string& line) {
  uint64_t size = 0;
  if (std::fread(&size, sizeof size, 1, file) != 1) return false;
  line.resize(size);
  return size == 0 || std::fread(line.data(), 1, size, file) == size;
}

}  // namespace

CsvSpool::~CsvSpool() = default;

void CsvSpool::add(std::string_view line) {
  if (!file_) {
    file_.reset(std::tmpfile());
    if (!file_) throw std::runtime_error("no temporary file for the CSV lines");
  }
  const uint64_t size = line.size();
  if (std::fwrite(&size, sizeof size, 1, file_.get()) != 1 ||
      std::fwrite(line.data(), 1, line.size(), file_.get()) != line.size())
    throw std::runtime_error("the CSV lines could not be kept in a temporary file");
  ++lines_;
}

void CsvSpool::clear() {
  file_.reset();
  lines_ = 0;
}

bool CsvSpool::deliver(std::string_view windowsPath) {
  CsvFile csv;
  if (!csv.create(windowsPath)) return false;
  bool ok = true;
  if (file_) {
    if (std::fflush(file_.get()) != 0) return false;  // the file is not put in place
    std::rewind(file_.get());
    std::string line;
    for (int64_t i = 0; i < lines_; ++i) {
      if (!readLine(file_.get(), line)) {
        std::fseek(file_.get(), 0, SEEK_END);
        return false;  // the spool lost a line: the file is not put in place
      }
      ok = csv.writeLine(line) && ok;
    }
    std::fseek(file_.get(), 0, SEEK_END);
  }
  return csv.close() && ok;
}

}  // namespace rt::report
