#pragma once
// Many new records of one file written with few statements: each Add() keeps the record buffer's
// values, and every full batch of them goes to the table in one multi-row INSERT. A long run of
// inserts inside a transaction then pays the statement's fixed cost (its cursors and the
// numbering of the table) once a batch rather than once a record.

#include <string>
#include <vector>

#include "runtime/data/data_export.h"
#include "runtime/data/data_file.h"
#include "runtime/data/file_manager.h"

namespace rt {

// Thread-safety: used by the thread whose record buffer it reads. The records keep the order they
// were added in, so their record positions rise as with Insert(). Records whose key numbers
// itself (autoNumber) go one by one through Insert(), since the number depends on the rows before.
// A failed write is reported through the file's error class like Insert(); the batch it was part
// of is left unwritten and the held records are dropped, for the caller to roll back.
class RT_DATA_API BulkInsert {
 public:
  explicit BulkInsert(FileManager& file, int batchRows = 64);
  // Records still held are dropped, never written: call Flush() to write them.
  ~BulkInsert() = default;
  BulkInsert(const BulkInsert&) = delete;
  BulkInsert& operator=(const BulkInsert&) = delete;

  DataResult Add();    // the buffer's record; writes the batch when it is full
  DataResult Flush();  // writes the records held
  int Held() const { return held_; }

 private:
  // The `count` held records from the `first`, in one INSERT.
  DataResult write(int first, int count);

  FileManager& file_;
  const int batchRows_;
  const int columns_;
  bool oneByOne_ = false;
  int held_ = 0;
  std::string batchSql_;
  std::vector<Slot> rows_;  // held records, one slot a column, reused batch after batch
};

}  // namespace rt
