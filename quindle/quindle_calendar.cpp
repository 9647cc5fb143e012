// The date picker as QUINDLE exports it: a C entry taking and returning a date (0: none chosen).
#include "common/exported_call.h"
#include "common/library_exports.h"
#include "common/procedure_table.h"
#include "common/window/date_picker.h"
#include "quindle/quindle_frame.h"

extern "C" QEV_ENTRY_API int32_t QEV_CALENDARQUINDLE(int32_t start) {
  return cmn::guardEntry<int32_t>(0, [start] { return WQ::CalendarQuindle(start); });
}

QEV_LIST_PROCEDURE(quindle::quindleProcedures, CALENDARQUINDLE, "WQ::CalendarQuindle",
                   quindle::kBankArea, QEV_WINDOW, "Calendar");
