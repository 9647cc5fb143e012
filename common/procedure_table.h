#pragma once
// The table of a library's exported procedures (common/library_exports.h) and the macro that
// exports one procedure under the naming scheme. Each library keeps one table; every source file
// exports its own procedures next to their definitions:
//
//   QEV_EXPORT_PROCEDURE(zorpelProcedures, PRINTSTATEMENTD, "PrintStatementD",
//                        zorpel::PrintStatementD, "Statements", QEV_REPORT,
//                        "Customer statements on form D")
//
// defines the C entry point QEV_PRINTSTATEMENTD(), which runs the procedure (a function answering
// its cmn::WorkOutcome) through cmn::callForHost (common/exported_call.h), and lists it in the
// library's table. The
// description a user knows the procedure by may be left out; a procedure that only works for the
// window calling it adds after it where the user reaches it (QevProcedureInfo::openedFrom):
//
//   QEV_EXPORT_PROCEDURE(quindleProcedures, UPDATECHKADJFILE, "UpdateChkAdjFile",
//                        quindle::UpdateChkAdjFile, kBankArea, QEV_WINDOW,
//                        "Other Transactions To Be Added",
//                        "Adjustments in Account Reconciliation, for the reconciliation ...")
// Thread-safety: entries are added while the library loads (static construction); read after.
#include <vector>

#include "common/common_export.h"
#include "common/exported_call.h"
#include "common/library_exports.h"

namespace cmn {

class CMN_API ProcedureTable {
 public:
  void add(const QevProcedureInfo& info);
  // Null-terminated array for QEV_<LIBRARY>_PROCEDURES; valid while the library is loaded.
  const QevProcedureInfo* entries();

 private:
  std::vector<QevProcedureInfo> entries_;
  bool terminated_ = false;
};

// Adds one entry when constructed (one static object per exported procedure).
struct ProcedureRegistration {
  ProcedureRegistration(ProcedureTable& table, const QevProcedureInfo& info) { table.add(info); }
};

}  // namespace cmn

namespace cmn {
// The description given to an export macro, or null when it was left out.
constexpr const char* procedureDescription() {
  return nullptr;
}
constexpr const char* procedureDescription(const char* description,
                                           const char* openedFrom = nullptr) {
  (void)openedFrom;
  return description;
}
// Where the user reaches a procedure that works for its caller, or null when none was given.
constexpr const char* procedureOpenedFrom() {
  return nullptr;
}
constexpr const char* procedureOpenedFrom(const char* description,
                                          const char* openedFrom = nullptr) {
  (void)description;
  return openedFrom;
}
}  // namespace cmn

#define QEV_EXPORT_PROCEDURE(tableFn, UPPER, name, function, area, kind, ...)               \
  extern "C" QEV_ENTRY_API QevOutcome QEV_##UPPER() {                                       \
    return ::cmn::callForHost(&function);                                                   \
  }                                                                                         \
  static const ::cmn::ProcedureRegistration qevExport_##UPPER(                              \
      tableFn(), {name, area, kind, &QEV_##UPPER, ::cmn::procedureDescription(__VA_ARGS__), \
                  ::cmn::procedureOpenedFrom(__VA_ARGS__)})

// A procedure with parameters is listed without an entry; its C entry point is written by hand.
#define QEV_LIST_PROCEDURE(tableFn, UPPER, name, area, kind, ...)                      \
  static const ::cmn::ProcedureRegistration qevExport_##UPPER(                         \
      tableFn(), {name, area, kind, nullptr, ::cmn::procedureDescription(__VA_ARGS__), \
                  ::cmn::procedureOpenedFrom(__VA_ARGS__)})
