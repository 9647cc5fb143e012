/*
 * Looks up an exported procedure by its exact name in the library's table, scanning up to the
 * entry with a null name, and calls the first match that has an entry.
 */
#include "quindle/reconcile/recon_calls.h"

#include "quindle/quindle_frame.h"

namespace quindle {

bool callProcedure(std::string_view name) {
  for (const QevProcedureInfo* p = quindleProcedures().entries(); p->name; ++p)
    if (name == p->name && p->entry) {
      p->entry();
      return true;
    }
  return false;
}

}  // namespace quindle
