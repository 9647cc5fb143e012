#pragma once
// GLOBAL:INIT and GLOBAL:KILL of the data library, and stand-ins for the outside sibling
// libraries (BELMORT, CASPIRE, DRULLEN, FENWARD, GORSITH, HALVERN) whose INIT and KILL the
// suite's libraries chain. The stand-ins do nothing but record each call, so that tests can
// check a library's INIT/KILL chain: "GLOBAL:INIT", "BELMORT:KILL"...
// Thread-safety: every function is safe from any thread; the call log has its own mutex.

#include <string>
#include <vector>

namespace rt {
class ErrorClass;
namespace ui {
class IniClass;
}  // namespace ui
}  // namespace rt

namespace glo {

// Records calls in order; process-wide.
class LibraryCallLog {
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
void GLOBAL_INIT(rt::ErrorClass* errors, rt::ui::IniClass* ini);
// Records the call; the files stay declared while the process lives.
void GLOBAL_KILL();

void BELMORT_INIT(rt::ErrorClass* errors, rt::ui::IniClass* ini);
void BELMORT_KILL();
void CASPIRE_INIT(rt::ErrorClass* errors, rt::ui::IniClass* ini);
void CASPIRE_KILL();
void DRULLEN_INIT(rt::ErrorClass* errors, rt::ui::IniClass* ini);
void DRULLEN_KILL();
void FENWARD_INIT(rt::ErrorClass* errors, rt::ui::IniClass* ini);
void FENWARD_KILL();
void GORSITH_INIT(rt::ErrorClass* errors, rt::ui::IniClass* ini);
void GORSITH_KILL();
void HALVERN_INIT(rt::ErrorClass* errors, rt::ui::IniClass* ini);
void HALVERN_KILL();

}  // namespace glo
