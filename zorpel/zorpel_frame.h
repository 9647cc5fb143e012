#pragma once
// The ZORPEL library frame: the generic frame (own error, INI and fuzzy managers; INIT and KILL
// with their once-only flags) on ".\zorpel.INI" and ZORPEL's 104 files, the sibling chain
// GLOBAL, BELMORT, CASPIRE, DRULLEN, and the kit settings object that INITHNDINI replaces.
// The C entry points QEV_ZORPEL_INIT, QEV_ZORPEL_KILL, QEV_ZORPEL_INITHNDINI and
// QEV_ZORPEL_PROCEDURES are defined in zorpel_frame.cpp.

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/library_frame.h"
#include "common/procedure_table.h"

namespace zorpel {

// A small settings store standing in for the class kit's settings object: it remembers the INI
// manager and flags it was set up with, whether it settled its folder, and its application name.
// The library's own procedures never read it; it exists so the host can hand its own over.
// Thread-safety: set up once at load; afterwards read-only.
class KitSettings {
 public:
  static constexpr size_t kAppNameSize = 100;

  // First setup operation: the INI manager, two flags, the option bits, a value and a text.
  void Init(rt::ui::IniClass* ini, int flag1, int flag2, uint32_t options, int value,
            std::string_view text);
  // Second setup operation: settles the folder the settings live in (the INI manager's folder).
  void Settle();
  void setAppName(std::string_view name);

  rt::ui::IniClass* ini() const { return ini_; }
  const std::string& appName() const { return appName_; }
  uint32_t options() const { return options_; }
  bool settled() const { return settled_; }
  const std::string& folder() const { return folder_; }

 private:
  rt::ui::IniClass* ini_ = nullptr;
  int flag1_ = 0, flag2_ = 0;
  uint32_t options_ = 0;
  int value_ = 0;
  std::string text_;
  bool settled_ = false;
  std::string folder_;
  std::string appName_;
};

// The loaded library: its frame and its kit settings object.
// Thread-safety: built at load; the references are atomics (see cmn::LibraryFrame).
class ZorpelLibrary {
 public:
  ZorpelLibrary();
  ZorpelLibrary(const ZorpelLibrary&) = delete;
  ZorpelLibrary& operator=(const ZorpelLibrary&) = delete;

  cmn::LibraryFrame& frame() { return frame_; }
  // ZORPEL:INIT, ZORPEL:KILL, ZORPEL:INITHNDINI.
  void Init(rt::ErrorClass* errors, rt::ui::IniClass* ini) { frame_.Init(errors, ini); }
  void Kill() { frame_.Kill(); }
  void InitKitSettings(KitSettings* settings);

  // DllKitSettings: the library's own object after load, or the last one the host handed over.
  KitSettings* DllKitSettings() const { return kitInUse_.load(); }
  KitSettings& ownKitSettings() { return ownKit_; }

 private:
  cmn::LibraryFrame frame_;
  KitSettings ownKit_;
  std::atomic<KitSettings*> kitInUse_{nullptr};
};

// The library object, constructed when the library loads.
ZorpelLibrary& zorpelLibrary();

// The error manager in use (LibraryErrors) of ZORPEL.
rt::ErrorClass* zorpelErrors();

// The table every ZORPEL source file exports its procedures into.
cmn::ProcedureTable& zorpelProcedures();

// The configuration of ZORPEL's frame: name, INI file, file list and chains.
cmn::LibraryFrameConfig zorpelFrameConfig();

}  // namespace zorpel
