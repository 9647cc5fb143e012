#pragma once
// The CSV lines of a register run, kept in a temporary file while the run goes on (so a run over
// any number of checks holds none of them in memory) and written to the user's CSV file by the
// CSV step at the end of a completed run: created with the retry question, one write per line
// with CR LF, the "Output Error!" message for a short write.
// Thread-safety: one run on one thread.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace travune {

class CsvSpool {
 public:
  CsvSpool();
  ~CsvSpool();  // the temporary file goes
  CsvSpool(const CsvSpool&) = delete;
  CsvSpool& operator=(const CsvSpool&) = delete;

  // Keeps one line (throws std::runtime_error when the temporary file cannot take it).
  void add(std::string_view line);
  int64_t lines() const { return lines_; }
  // Writes every kept line to the file the Windows path names; false when no file was created
  // or a line could not be written completely.
  bool deliver(std::string_view windowsPath);

 private:
  std::FILE* file_ = nullptr;
  int64_t lines_ = 0;
};

}  // namespace travune
