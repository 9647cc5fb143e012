/*
 * Resolves the named fields to columns and builds their UPDATE once, at construction. Try then
 * binds those columns from the record buffer, adds the record's position as the last parameter,
 * and runs the statement through the manager's writeStep.
 */
#include "runtime/data/field_update.h"

#include "runtime/data/file_manager_state.h"
#include "runtime/data/row_io.h"

namespace rt {

FieldUpdate::FieldUpdate(FileManager& file, std::initializer_list<std::string_view> fields)
    : file_(file) {
  columns_.reserve(fields.size());
  for (std::string_view f : fields) columns_.push_back(file.file().columnOrThrow(f));
  sql_ = RowIo::of(file.file()).updateColumnsSql(columns_);
}

DataResult FieldUpdate::Try() const {
  const RowIo& io = RowIo::of(file_.file());
  const int64_t pos = file_.file().buffer().position;
  if (pos == 0) return file_.report(data_error::kNoRecord, "", true);
  try {
    const int64_t changed = file_.writeStep(
        sql_, [&](Statement& st) { st.bind(io.bindColumns(st, columns_) + 1, pos); });
    if (changed == 0) return file_.report(data_error::kNoRecord, "", true);
  } catch (const SqlError& e) {
    return file_.writeFailed(e, true, true);
  }
  return file_.report(0, "", true);
}

DataResult FieldUpdate::Apply() const {
  const DataResult r = Try();
  // Try recorded the failure quietly; this repeats the code and text loudly, with the file Try
  // stored.
  if (r) file_.report(r, file_.Error(), false, file_.state().errorFile);
  return r;
}

}  // namespace rt
