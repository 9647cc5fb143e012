#pragma once
// File manager of one data file: open/close, keyed fetch, key scans, insert/update/delete and
// error reporting, over the thread's SQLite connection and record buffer.

#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "runtime/data/data_errors.h"
#include "runtime/data/data_export.h"
#include "runtime/data/data_file.h"
#include "runtime/data/database.h"
#include "runtime/data/read_result.h"

namespace rt {

class ErrorClass;

// Result of an operation: 0 = done, otherwise a data_error code (33, 35, 40, 90...).
using DataResult = int;

// One per declared file, process-wide. Per-thread state (use count, key scan, current record,
// last error) lives in the calling thread; the error class is set once and shared.
// Open/Insert/Update/Delete report failures through the error class; their Try* forms stay quiet
// about what is no failure (a refused write). Reads are Try* only: quiet about what is no failure
// (no such record, the end of the data); a read that fails is reported all the same, once, when it
// fails, and its ReadResult says it failed.
class RT_DATA_API FileManager {
 public:
  explicit FileManager(DataFile& file);
  ~FileManager();
  FileManager(const FileManager&) = delete;
  FileManager& operator=(const FileManager&) = delete;

  DataFile& file() const { return file_; }
  // The error class failures are reported through (nullptr: none); shared by every thread.
  void SetErrors(ErrorClass* errors) { errors_.store(errors); }
  ErrorClass* errors() const { return errors_.load(); }

  DataResult Open();  // creates the table on first use; counts uses per thread
  DataResult TryOpen();
  DataResult Close();  // the last close of the thread ends its key scan
  void UseFile();      // opens if not yet open by this thread
  bool IsOpen() const;
  int UseCount() const;

  // Fetches the first record whose leading `parts` key components (0 = all) equal the buffer's.
  // A fetch that finds none clears the buffer (blank key fields) and sets 35.
  ReadResult TryFetch(std::string_view key, int parts = 0);
  ReadResult TryFetchPosition(int64_t position);
  int64_t Position() const;  // record position of the current record, 0 = none

  // SET: the next TryNext() reads the first record at or after the buffer's key values (Set),
  // the first in key order (SetFirst) or, with TryPrevious(), the last (SetLast).
  void Set(std::string_view key);
  void SetFirst(std::string_view key);
  void SetLast(std::string_view key);
  // SET on the file order (record position).
  void SetFileOrder();
  ReadResult TryNext();
  ReadResult TryPrevious();

  // Insert: autoNumber keys get max+1 of their leading group when the number is 0.
  DataResult TryInsert();
  DataResult Insert();
  DataResult TryUpdate();  // the current record (last read or written) from the buffer
  DataResult Update();
  DataResult TryDelete();  // the current record; a key scan goes on with the next record
  DataResult Delete();
  // The current record's `fields` (names as declared) from the buffer, the other columns left as
  // they are: only the indexes over those fields are maintained.
  DataResult TryUpdateFields(std::initializer_list<std::string_view> fields);
  DataResult UpdateFields(std::initializer_list<std::string_view> fields);
  // Every record whose leading `parts` components of `key` (0 = all) equal the buffer's, deleted
  // in one statement; `deleted` gets their number. Deleting none is no error.
  DataResult TryDeleteMatching(std::string_view key, int parts = 0, int64_t* deleted = nullptr);

  int64_t Records() const;
  // Sizes for progress bars: the file's records times the record size (approximate), and the
  // size of one record (what a read advances the progress by).
  int64_t Bytes() const;
  int RecordSize() const;

  // Read-ahead and buffered-write hints: accepted, SQLite needs neither.
  void QuickScan(bool) {}
  void BufferWrites(bool) {}

  // Work files: rebuilt from scratch (empty, numbering restarts at 1).
  DataResult Create();
  DataResult Remove();
  DataResult Recreate();

  int ErrorCode() const;
  std::string Error() const;  // text of the last error, with the SQLite message for 90

  // Used by views and relation managers to report through the file's error class. `file` names the
  // file the failure happened in when it is another one (a related file); empty: this one.
  DataResult report(int code, const std::string& text, bool quiet,
                    std::string_view file = {}) const;
  // A view's read over this file, its failure (a view reports none itself) reported through this
  // file's error class, once.
  ReadResult reportRead(const ReadResult& read) const;
  // Reports a SQLite failure as 90 with its message, naming the file it happened in.
  DataResult driverFailed(const SqlError& e, bool quiet) const;
  // Reports a write SQLite refused, after which the thread's key scans re-seek: 40 (creates
  // duplicate key) when `rowWrite` says the statement wrote this file's row and broke a
  // constraint, otherwise 90 with the driver's message.
  DataResult writeFailed(const SqlError& e, bool quiet, bool rowWrite = false) const;
  // What a write step does to the record buffer: an INSERT's last row becomes its current record.
  enum class Written { NewRows, ExistingRows };
  // The one write step of this file's rows, which every insert, update and delete here and
  // BulkInsert take: the table made when missing, the thread's open reads ended (a write never runs
  // on an old snapshot), `sql` taken from the thread's statement cache and bound by `bind`,
  // stepped, and the write noted so that the thread's key scans re-seek. Returns the rows the
  // statement changed. Throws SqlError.
  int64_t writeStep(const std::string& sql, const std::function<void(Statement&)>& bind,
                    Written written = Written::ExistingRows) const;
  // The same step for the rows of `file` where its manager is not at hand (the rows of a
  // relation's child file that its parent's relation manager deletes or relinks).
  static int64_t writeStep(DataFile& file, const std::string& sql,
                           const std::function<void(Statement&)>& bind,
                           Written written = Written::ExistingRows);
  struct ThreadState;
  ThreadState& state() const;

 private:
  DataResult doFetch(std::string_view key, int parts);
  DataResult fetchPosition(int64_t position);
  DataResult step(bool forward);
  static void noteWrite();
  // Reports a failure of a quiet operation through the error class too; returns it.
  DataResult loud(DataResult r) const;
  // The answer of a try-read: a failure is reported (once) and told apart from 33 and 35.
  ReadResult readResult(DataResult r) const;

  DataFile& file_;
  std::atomic<ErrorClass*> errors_{nullptr};
};

}  // namespace rt
