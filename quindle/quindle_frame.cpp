/*
 * Holds QUINDLE's one library frame and procedure table as function-local statics and exposes them
 * through C entry points. The frame's config names the library, its INI file, the QUINDLE file
 * list, and chains holding only GLOBAL_INIT and GLOBAL_KILL. Each entry runs its body inside
 * cmn::guardEntry, and the procedures entry passes nullptr as its first argument.
 */
#include "quindle/quindle_frame.h"

#include "common/exported_call.h"
#include "common/library_exports.h"
#include "globaldata/file_lists.h"
#include "globaldata/library_calls.h"

namespace quindle {

cmn::LibraryFrameConfig quindleFrameConfig() {
  cmn::LibraryFrameConfig c;
  c.name = "QUINDLE";
  c.iniFile = ".\\quindle.INI";
  c.files = glo::libraryFileList("QUINDLE");
  c.initChain = {glo::GLOBAL_INIT};
  c.killChain = {glo::GLOBAL_KILL};
  c.kitApplicationName = "quindle";
  return c;
}

// The first caller constructs the frame; the loadedFrame reference below makes that happen while
// the library loads.
cmn::LibraryFrame& quindleFrame() {
  static cmn::LibraryFrame frame(quindleFrameConfig());
  return frame;
}

rt::ErrorClass* quindleErrors() {
  return quindleFrame().LibraryErrors();
}

cmn::ProcedureTable& quindleProcedures() {
  static cmn::ProcedureTable table;
  return table;
}

namespace {
// Builds the library's objects while it loads, before the host calls INIT.
[[maybe_unused]] const cmn::LibraryFrame& loadedFrame = quindleFrame();
}  // namespace

}  // namespace quindle

extern "C" {

QEV_ENTRY_API void QEV_QUINDLE_INIT(rt::ErrorClass* errors, rt::ui::IniClass* ini) {
  cmn::guardEntry([&] { quindle::quindleFrame().Init(errors, ini); });
}

QEV_ENTRY_API void QEV_QUINDLE_KILL() {
  cmn::guardEntry([&] { quindle::quindleFrame().Kill(); });
}

QEV_ENTRY_API void QEV_QUINDLE_INITHNDINI(void* kitSettings) {
  cmn::guardEntry(
      [&] { quindle::quindleFrame().InitHndIni(static_cast<cmn::KitSettings*>(kitSettings)); });
}

// Returns the entries the QUINDLE sources registered into quindleProcedures().
QEV_ENTRY_API const QevProcedureInfo* QEV_QUINDLE_PROCEDURES() {
  return cmn::guardEntry<const QevProcedureInfo*>(
      nullptr, [] { return quindle::quindleProcedures().entries(); });
}

}  // extern "C"
