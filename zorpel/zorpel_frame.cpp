#include "zorpel/zorpel_frame.h"

#include <algorithm>
#include <cctype>

#include "globaldata/file_lists.h"
#include "globaldata/library_calls.h"

namespace zorpel {

void KitSettings::Init(rt::ui::IniClass* ini, int flag1, int flag2, uint32_t options, int value,
                       std::string_view text) {
  ini_ = ini;
  flag1_ = flag1;
  flag2_ = flag2;
  options_ = options;
  value_ = value;
  text_ = std::string(text);
}

void KitSettings::Settle() {
  folder_ = ini_ && ini_->initialised() ? ini_->path().parent_path().string() : std::string();
  settled_ = true;
}

void KitSettings::setAppName(std::string_view name) {
  std::string lower(name.substr(0, std::min(name.size(), kAppNameSize)));
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  appName_ = std::move(lower);
}

cmn::LibraryFrameConfig zorpelFrameConfig() {
  cmn::LibraryFrameConfig c;
  c.name = "ZORPEL";
  c.iniFile = ".\\zorpel.INI";
  c.files = glo::libraryFileList("ZORPEL");
  c.initChain = {glo::GLOBAL_INIT, glo::BELMORT_INIT, glo::CASPIRE_INIT, glo::DRULLEN_INIT};
  c.killChain = {glo::GLOBAL_KILL, glo::BELMORT_KILL, glo::CASPIRE_KILL, glo::DRULLEN_KILL};
  return c;
}

ZorpelLibrary::ZorpelLibrary() : frame_(zorpelFrameConfig()) {
  // The kit's own settings object, set up on the library's own INI manager.
  kitInUse_.store(nullptr);
  ownKit_.Init(frame_.LibraryIniManager(), 1, 1, 0x80000000u, 0, "");
  ownKit_.Settle();
  ownKit_.setAppName("zorpel");
  kitInUse_.store(&ownKit_);
}

void ZorpelLibrary::InitKitSettings(KitSettings* settings) {
  if (!settings) return;
  kitInUse_.store(nullptr);
  kitInUse_.store(settings);
}

ZorpelLibrary& zorpelLibrary() {
  static ZorpelLibrary library;
  return library;
}

rt::ErrorClass* zorpelErrors() { return zorpelLibrary().frame().LibraryErrors(); }

cmn::ProcedureTable& zorpelProcedures() {
  static cmn::ProcedureTable table;
  return table;
}

namespace {
// Builds the library's objects while it loads, before the host calls INIT.
[[maybe_unused]] const ZorpelLibrary& loadedLibrary = zorpelLibrary();
}  // namespace

}  // namespace zorpel

extern "C" {

__attribute__((visibility("default"))) void QEV_ZORPEL_INIT(rt::ErrorClass* errors,
                                                            rt::ui::IniClass* ini) {
  zorpel::zorpelLibrary().Init(errors, ini);
}

__attribute__((visibility("default"))) void QEV_ZORPEL_KILL() { zorpel::zorpelLibrary().Kill(); }

__attribute__((visibility("default"))) void QEV_ZORPEL_INITHNDINI(void* kitSettings) {
  zorpel::zorpelLibrary().InitKitSettings(static_cast<zorpel::KitSettings*>(kitSettings));
}

__attribute__((visibility("default"))) const QevProcedureInfo* QEV_ZORPEL_PROCEDURES() {
  return zorpel::zorpelProcedures().entries();
}

}  // extern "C"
