/*
 * Copies the record buffer's slots into rows_ and writes them through FileManager::writeStep with
 * RowIo's insert statements. A full batch goes in one multi-row statement; a remainder goes one
 * statement per record. A file with an autoNumber key sends every Add straight to Insert().
 */
#include "runtime/data/bulk_insert.h"

#include <algorithm>

#include "runtime/data/row_io.h"

namespace rt {

BulkInsert::BulkInsert(FileManager& file, int batchRows)
    : file_(file),
      batchRows_(std::max(batchRows, 1)),
      columns_(static_cast<int>(file.file().columns().size())) {
  for (const KeyDef& key : file.file().schema().keys)
    if (key.autoNumber) oneByOne_ = true;
  // One-by-one mode allocates no row storage and prepares no batch statement.
  if (oneByOne_) return;
  rows_.resize(static_cast<size_t>(batchRows_) * static_cast<size_t>(columns_));
  if (batchRows_ > 1) batchSql_ = RowIo::of(file.file()).insertRowsSql(batchRows_);
}

DataResult BulkInsert::Add() {
  if (oneByOne_) return file_.Insert();
  const std::vector<Slot>& slots = file_.file().buffer().slots;
  // Only the first columns_ slots are kept, placed at row held_ of the flat rows_ array.
  std::copy(slots.begin(), slots.begin() + columns_,
            rows_.begin() + static_cast<std::ptrdiff_t>(held_) * columns_);
  if (++held_ < batchRows_) return 0;
  return Flush();
}

DataResult BulkInsert::Flush() {
  int rows = held_;
  // held_ is cleared before writing, so records of a failed write are dropped, not retried.
  held_ = 0;
  if (rows == 0) return 0;
  // A full batch has its statement; what is left at the end goes one statement a record, so that
  // no statement is prepared for each remainder size.
  if (rows == batchRows_) return write(0, rows);
  // The first failing record stops the loop; records before it are already written.
  for (int r = 0; r < rows; ++r)
    if (DataResult e = write(r, 1)) return e;
  return 0;
}

DataResult BulkInsert::write(int first, int count) {
  const DataFile& file = file_.file();
  RowIo& io = RowIo::of(file);
  try {
    file_.writeStep(
        count == 1 ? io.insertSql() : batchSql_,
        [&](Statement& st) {
          // Parameters are numbered from 1; bindSlots returns how many it bound, so each row's
          // values follow the previous row's.
          int next = 1;
          for (int r = first; r < first + count; ++r)
            next += io.bindSlots(st, &rows_[static_cast<size_t>(r) * static_cast<size_t>(columns_)],
                                 next);
        },
        FileManager::Written::NewRows);
  } catch (const SqlError& e) {
    held_ = 0;
    return file_.writeFailed(e, false, true);
  }
  return file_.report(0, "", true);
}

}  // namespace rt
