#pragma once
// The MOSKARD library: its frame (built when the shared library loads, torn down when it
// unloads) and its exported entry points with C linkage, named as common/library_exports.h
// says: QEV_MOSKARD_INIT, QEV_MOSKARD_KILL, QEV_MOSKARD_PROCEDURES and one QEV_<PROCEDURE> per
// window procedure, which runs it through cmn::callForHost (common/exported_call.h).
//
// Load and unload are hooked to the shared library's own static initialisation and termination:
// the frame is a namespace-scope object of this library, so dlopen constructs it (load-time
// objects, InitLibraryObjects) and dlclose destroys it (KillLibraryObjects, then the objects).
// Thread-safety: as cmn::LibraryFrame; the host calls INIT and KILL from one thread.

#include "common/library_exports.h"
#include "common/library_frame.h"

namespace rt {
class ErrorClass;
namespace ui {
class IniClass;
}
}  // namespace rt

namespace moskard {

// The library's frame; the window procedures read the managers in use through it.
cmn::LibraryFrame& frame();

}  // namespace moskard

extern "C" {
QEV_ENTRY_API void QEV_MOSKARD_INIT(rt::ErrorClass* errors, rt::ui::IniClass* ini);
QEV_ENTRY_API void QEV_MOSKARD_KILL();
QEV_ENTRY_API const QevProcedureInfo* QEV_MOSKARD_PROCEDURES();
QEV_ENTRY_API QevOutcome QEV_BROWSEIN03LOCATIONFILE();
QEV_ENTRY_API QevOutcome QEV_UPDATEIN03LOCATIONFILE();
QEV_ENTRY_API QevOutcome QEV_SELECTSTATESININ();
QEV_ENTRY_API QevOutcome QEV_BROWSEIN05CLASSFILE();
QEV_ENTRY_API QevOutcome QEV_SELECTGL02ININ();
}
