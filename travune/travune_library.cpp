/*
 * Builds the TRAVUNE library frame from its config and exposes it, the procedure table and the
 * date picker through C entry points, each wrapped in cmn::guardEntry. The frame and the table are
 * function-local statics, built on first use, whether that use comes from loading or from an
 * exported call.
 */
#include "travune/travune_library.h"

#include "common/exported_call.h"
#include "common/library_exports.h"
#include "common/window/date_picker.h"
#include "globaldata/file_lists.h"
#include "globaldata/library_calls.h"

namespace travune {

cmn::LibraryFrameConfig travuneFrameConfig() {
  cmn::LibraryFrameConfig c;
  c.name = "TRAVUNE";
  c.iniFile = ".\\travune.INI";
  c.files = glo::libraryFileList("TRAVUNE");
  // INIT and KILL call the four siblings in this order. The library test expects each chain
  // exactly once, in this order.
  c.initChain = {glo::GLOBAL_INIT, glo::GORSITH_INIT, glo::FENWARD_INIT, glo::HALVERN_INIT};
  c.killChain = {glo::GLOBAL_KILL, glo::GORSITH_KILL, glo::FENWARD_KILL, glo::HALVERN_KILL};
  c.kitApplicationName = "travune";
  return c;
}

cmn::LibraryFrame& frame() {
  static cmn::LibraryFrame theFrame(travuneFrameConfig());
  return theFrame;
}

cmn::ProcedureTable& travuneProcedures() {
  static cmn::ProcedureTable table;
  return table;
}

namespace {
// Builds the frame while the library loads, before the host calls INIT.
[[maybe_unused]] const cmn::LibraryFrame& loadedFrame = frame();
}  // namespace

}  // namespace travune

extern "C" {

QEV_ENTRY_API void QEV_TRAVUNE_INIT(rt::ErrorClass* errors, rt::ui::IniClass* ini) {
  cmn::guardEntry([&] { travune::frame().Init(errors, ini); });
}

QEV_ENTRY_API void QEV_TRAVUNE_KILL() {
  cmn::guardEntry([&] { travune::frame().Kill(); });
}

QEV_ENTRY_API void QEV_TRAVUNE_INITHNDINI(void* kitSettings) {
  cmn::guardEntry(
      [&] { travune::frame().InitHndIni(static_cast<cmn::KitSettings*>(kitSettings)); });
}

QEV_ENTRY_API const QevProcedureInfo* QEV_TRAVUNE_PROCEDURES() {
  // nullptr is the fallback given to guardEntry, so a caller must check it before walking the
  // table.
  return cmn::guardEntry<const QevProcedureInfo*>(
      nullptr, [] { return travune::travuneProcedures().entries(); });
}

// WQ::CalendarVorlind: the date picker under this library's name.
QEV_ENTRY_API int32_t QEV_CALENDARVORLIND(int32_t start) {
  return cmn::guardEntry<int32_t>(0, [start] { return WQ::CalendarVorlind(start); });
}

}  // extern "C"

QEV_LIST_PROCEDURE(travune::travuneProcedures, CALENDARVORLIND, "WQ::CalendarVorlind", "Payroll",
                   QEV_WINDOW, "Calendar");
