#pragma once
// The frame every procedure library carries: the load-time objects (its own error manager, INI
// manager and fuzzy matcher), the two references through which its procedures reach the managers
// in use, and the INIT and KILL entry points with their once-only flags.
//
// One LibraryFrame object per library, built by the library's static initialisation (load) and
// destroyed by its static termination (unload):
//   load:   DllFuzzyMatcher, DllErrors, DllIniManager constructed; InitLibraryObjects (listed
//           files that report to no error manager yet report to DllErrors until INIT).
//   INIT:   first call only; a non-null argument replaces the manager in use; every file of the
//           library's file list gets the error manager in use; then the init chain (GLOBAL:INIT
//           first, then the sibling libraries) with the arguments exactly as received.
//   KILL:   first call only; the kill chain (GLOBAL:KILL, then the siblings).
//   unload: KillLibraryObjects (kills the own fuzzy matcher and INI manager, both references
//           become null, and files still reporting through the library's own error manager are
//           detached from it so that no file manager keeps a pointer into an unloaded library);
//           then the own objects are destroyed.
//
// The data layer keeps one file manager per file for the whole process, so the error manager
// given at INIT is the one every thread's file operations report through: no thread other than
// INIT's sees a file manager without an error manager.
//
// Thread-safety: the flags and references are atomics, so INIT/KILL racing with a window that
// reads the references is well defined; the host still calls INIT and KILL from one thread while
// no procedure of the library runs. The own objects are safe as their classes say.

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/common_export.h"
#include "common/window/control_highlight.h"
#include "runtime/core/error_manager.h"
#include "runtime/ui/fuzzy.h"
#include "runtime/ui/ini_class.h"

namespace cmn {

// The class kit's settings store of the three kit libraries: the settings given at load (the
// INI manager in use then, flags 1 and 1, values 80000000h and 0) and the application name.
// No procedure of this system reads it; it is kept for the kit.
struct KitSettings {
  rt::ui::IniClass* ini = nullptr;
  bool flag1 = false, flag2 = false;
  unsigned long value1 = 0, value2 = 0;
  std::string text;
  bool ready = false;           // the second setup operation ran
  std::string applicationName;  // 100 characters
};

struct LibraryFrameConfig {
  using InitCall = std::function<void(rt::ErrorClass*, rt::ui::IniClass*)>;
  using KillCall = std::function<void()>;

  std::string name;                     // "MOSKARD"
  std::string iniFile;                  // ".\\moskard.INI"
  std::vector<std::string_view> files;  // data files whose managers INIT gives the error manager
  std::vector<InitCall> initChain;      // GLOBAL:INIT first, then the siblings in order
  std::vector<KillCall> killChain;      // GLOBAL:KILL first, then the siblings in order
  // Not empty: the library carries the kit settings object, set up at load with this
  // application name ("zorpel"), and takes the host's through InitHndIni.
  std::string kitApplicationName;
  // Runs at the end of InitLibraryObjects (a library's own further load-time additions).
  std::function<void()> afterLoad;
};

class CMN_API LibraryFrame {
 public:
  // Load: builds the own objects and runs InitLibraryObjects.
  explicit LibraryFrame(LibraryFrameConfig config);
  // Unload: KillLibraryObjects, then the own objects go.
  ~LibraryFrame();
  LibraryFrame(const LibraryFrame&) = delete;
  LibraryFrame& operator=(const LibraryFrame&) = delete;

  // <LIBRARY>:INIT and <LIBRARY>:KILL.
  void Init(rt::ErrorClass* errors, rt::ui::IniClass* ini);
  void Kill();
  // <LIBRARY>:INITHNDINI: any number of times; a non-null argument replaces the kit settings
  // object in use, a null one changes nothing.
  void InitHndIni(KitSettings* settings);
  // The kit settings object in use (null for a library without the kit).
  KitSettings* DllKitSettings() const { return kitSettings_.load(); }

  // The managers in use (null only after KillLibraryObjects).
  rt::ErrorClass* LibraryErrors() const { return libraryErrors_.load(); }
  rt::ui::IniClass* LibraryIniManager() const { return libraryIni_.load(); }

  rt::ErrorClass& DllErrors() { return dllErrors_; }
  rt::ui::IniClass& DllIniManager() { return dllIni_; }
  rt::ui::FuzzyClass& DllFuzzyMatcher() { return dllFuzzy_; }

  // The library-wide touch-keyboard flag of the highlighter class.
  TouchKeyboardState& touchKeyboard() { return touchKeyboard_; }

  bool initCalled() const { return initFlag_.load(); }
  bool killCalled() const { return killFlag_.load(); }
  const LibraryFrameConfig& config() const { return config_; }

  // Run by the unload; safe to call more than once.
  void KillLibraryObjects();

 private:
  void InitLibraryObjects();

  LibraryFrameConfig config_;
  // Declared in construction order: fuzzy matcher, error manager, INI manager.
  rt::ui::FuzzyClass dllFuzzy_;
  rt::ErrorClass dllErrors_;
  rt::ui::IniClass dllIni_;
  std::atomic<rt::ErrorClass*> libraryErrors_{nullptr};
  std::atomic<rt::ui::IniClass*> libraryIni_{nullptr};
  std::atomic<bool> initFlag_{false};
  std::atomic<bool> killFlag_{false};
  std::atomic<bool> objectsKilled_{false};
  KitSettings ownKitSettings_;
  std::atomic<KitSettings*> kitSettings_{nullptr};
  TouchKeyboardState touchKeyboard_;
};

// The standard file-error messages an error manager shows for the data layer's codes (33, 35,
// 37, 40, 48, 90 ...): registered on each library's own error manager at load.
CMN_API const rt::ErrorBlock& fileErrorMessages();

}  // namespace cmn
