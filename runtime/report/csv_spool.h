#pragma once
// The CSV lines of a report run, kept in a temporary file while the run goes on (so a run over any
// number of records holds none of them in memory) and written to the user's CSV file at the end of
// a completed run through CsvFile: created with the retry question, one write per line with CR LF,
// the "Output Error!" message for a short write, put in place whole or not at all. The temporary
// file is made on the first line kept.
// Thread-safety: one run on one thread.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

#include "runtime/report/report_export.h"

namespace rt::report {

class RT_REPORT_API CsvSpool {
 public:
  CsvSpool() = default;
  ~CsvSpool();  // the temporary file goes
  CsvSpool(const CsvSpool&) = delete;
  CsvSpool& operator=(const CsvSpool&) = delete;

  // Keeps one line (throws std::runtime_error when the temporary file cannot take it).
  void add(std::string_view line);
  int64_t lines() const { return lines_; }
  // Forgets every kept line.
  void clear();
  // Writes every kept line to the file the Windows path names; false when no file was created
  // or a line could not be written completely. The lines stay kept.
  bool deliver(std::string_view windowsPath);

 private:
  struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, CloseFile> file_;
  int64_t lines_ = 0;
};

}  // namespace rt::report
