/*
 * Keeps exported entries in a vector and appends a null entry when the array is handed out; add
 * drops that entry first, so later additions stay ahead of it.
 */
#include "common/procedure_table.h"

namespace cmn {

void ProcedureTable::add(const QevProcedureInfo& info) {
  if (terminated_) entries_.pop_back();
  terminated_ = false;
  entries_.push_back(info);
}

const QevProcedureInfo* ProcedureTable::entries() {
  if (!terminated_) {
    entries_.push_back(QevProcedureInfo{nullptr, nullptr, 0, nullptr, nullptr, nullptr});
    terminated_ = true;
  }
  // A later add may reallocate the vector, so fetch the array again afterwards, as the test does
  // after adding Late.
  return entries_.data();
}

}  // namespace cmn
