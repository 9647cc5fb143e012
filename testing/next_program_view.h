#pragma once
// The data file as the next program to open it finds it: a copy of the file and its write-ahead
// log (without the shared index of the programs that had it open) opened afresh, so that SQLite
// recovers the log as it does for a program started after the others ended, however they ended.
// The test's own connections, which keep their view of the log, play no part.

#include <sqlite3.h>

#include <string>

namespace qev_testing {

// Thread-safety: used by the thread that made it.
class NextProgramView {
 public:
  NextProgramView();  // copies the data folder's data file and its log, and opens the copy
  ~NextProgramView();
  NextProgramView(const NextProgramView&) = delete;
  NextProgramView& operator=(const NextProgramView&) = delete;

  // The first column of the first row `sql` gives, as text ("" for none or NULL).
  std::string value(const std::string& sql) const;

 private:
  std::string path_;
  sqlite3* db_ = nullptr;
};

}  // namespace qev_testing
