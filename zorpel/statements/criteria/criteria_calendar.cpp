// The date picker as ZORPEL exports it: a C entry taking and returning a date (0: none chosen).
#include "common/exported_call.h"
#include "common/library_exports.h"
#include "common/procedure_table.h"
#include "common/window/date_picker.h"
#include "zorpel/zorpel_frame.h"

extern "C" QEV_ENTRY_API int32_t QEV_CALENDARZORPEL(int32_t start) {
  return cmn::guardEntry<int32_t>(0, [start] { return WQ::CalendarZorpel(start); });
}

QEV_LIST_PROCEDURE(zorpel::zorpelProcedures, CALENDARZORPEL, "WQ::CalendarZorpel", "Statements",
                   QEV_WINDOW, "Calendar");
