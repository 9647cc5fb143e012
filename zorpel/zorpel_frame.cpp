/*
 * Builds ZORPEL's one library frame from its configuration and exposes it to the host through C
 * entry points. The frame and the procedure table are function-local statics, so every entry point
 * and the load-time reference share one instance of each. INIT, KILL and INITHNDINI forward to the
 * frame inside guardEntry, and PROCEDURES hands back the table's entries.
 */
#include "zorpel/zorpel_frame.h"

#include "common/exported_call.h"
#include "common/library_exports.h"
#include "globaldata/file_lists.h"
#include "globaldata/library_calls.h"

namespace zorpel {

cmn::LibraryFrameConfig zorpelFrameConfig() {
  cmn::LibraryFrameConfig c;
  c.name = "ZORPEL";
  c.iniFile = ".\\zorpel.INI";
  c.files = glo::libraryFileList("ZORPEL");
  c.initChain = {glo::GLOBAL_INIT, glo::BELMORT_INIT, glo::CASPIRE_INIT, glo::DRULLEN_INIT};
  c.killChain = {glo::GLOBAL_KILL, glo::BELMORT_KILL, glo::CASPIRE_KILL, glo::DRULLEN_KILL};
  c.kitApplicationName = "zorpel";
  return c;
}

cmn::LibraryFrame& zorpelFrame() {
  // Built on the first call. The loadedFrame reference below makes that first call happen while
  // the library loads, before any entry point runs.
  static cmn::LibraryFrame frame(zorpelFrameConfig());
  return frame;
}

rt::ErrorClass* zorpelErrors() {
  return zorpelFrame().LibraryErrors();
}

cmn::ProcedureTable& zorpelProcedures() {
  static cmn::ProcedureTable table;
  return table;
}

namespace {
// Builds the library's objects while it loads, before the host calls INIT.
[[maybe_unused]] const cmn::LibraryFrame& loadedFrame = zorpelFrame();
}  // namespace

}  // namespace zorpel

extern "C" {

QEV_ENTRY_API void QEV_ZORPEL_INIT(rt::ErrorClass* errors, rt::ui::IniClass* ini) {
  cmn::guardEntry([&] { zorpel::zorpelFrame().Init(errors, ini); });
}

QEV_ENTRY_API void QEV_ZORPEL_KILL() {
  cmn::guardEntry([&] { zorpel::zorpelFrame().Kill(); });
}

QEV_ENTRY_API void QEV_ZORPEL_INITHNDINI(void* kitSettings) {
  cmn::guardEntry(
      [&] { zorpel::zorpelFrame().InitHndIni(static_cast<cmn::KitSettings*>(kitSettings)); });
}

QEV_ENTRY_API const QevProcedureInfo* QEV_ZORPEL_PROCEDURES() {
  return cmn::guardEntry<const QevProcedureInfo*>(
      nullptr, [] { return zorpel::zorpelProcedures().entries(); });
}

}  // extern "C"
