#pragma once
// GLOBAL:INIT and GLOBAL:KILL of the data library, and stand-ins for the outside sibling
// libraries (BELMORT, CASPIRE, DRULLEN, FENWARD, GORSITH, HALVERN) whose INIT and KILL the
// suite's libraries chain. The stand-ins do nothing but record each call, so that tests can
// check a library's INIT/KILL chain: "GLOBAL:INIT", "BELMORT:KILL"...
// Thread-safety: every function is safe from any thread; the call log has its own mutex.

#include <string>
#include <vector>

#include "globaldata/global_export.h"

namespace rt {
class ErrorClass;
namespace ui {
class IniClass;
}  // namespace ui
}  // namespace rt

namespace glo {

// Records calls in order; process-wide.
class GLO_API LibraryCallLog {
 public:
  static LibraryCallLog& instance();
  void record(std::string call);
  std::vector<std::string> calls() const;
  void clear();
};

// Registers the data dictionary (once) and records the call. The error and INI managers are
// accepted for the callers' sake and not kept: each library hands its own error manager to the
// files on its own list, and one library's manager must not outlive that library in files
// that other libraries use. Safe to call from every library's INIT.
GLO_API void GLOBAL_INIT(rt::ErrorClass* errors, rt::ui::IniClass* ini);
// Records the call; the files stay declared while the process lives.
GLO_API void GLOBAL_KILL();

GLO_API void BELMORT_INIT(rt::ErrorClass* errors, rt::ui::IniClass* ini);
GLO_API void BELMORT_KILL();
GLO_API void CASPIRE_INIT(rt::ErrorClass* errors, rt::ui::IniClass* ini);
GLO_API void CASPIRE_KILL();
GLO_API void DRULLEN_INIT(rt::ErrorClass* errors, rt::ui::IniClass* ini);
GLO_API void DRULLEN_KILL();
GLO_API void FENWARD_INIT(rt::ErrorClass* errors, rt::ui::IniClass* ini);
GLO_API void FENWARD_KILL();
GLO_API void GORSITH_INIT(rt::ErrorClass* errors, rt::ui::IniClass* ini);
GLO_API void GORSITH_KILL();
GLO_API void HALVERN_INIT(rt::ErrorClass* errors, rt::ui::IniClass* ini);
GLO_API void HALVERN_KILL();

}  // namespace glo
