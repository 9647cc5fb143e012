#include "common/library_frame.h"

#include "globaldata/file_object.h"

namespace cmn {

namespace {

rt::ErrorEntry fileError(int id, const char* title) {
  rt::ErrorEntry e;
  e.id = id;
  e.title = title;
  e.text = "%Message|File: %Field";
  e.icon = rt::Icon::Exclamation;
  return e;
}

// Calls f with the file manager of every file on the list that the dictionary knows.
template <typename F>
void forEachListedFile(const std::vector<std::string_view>& files, F f) {
  for (std::string_view name : files)
    if (glo::FileObject* file = glo::fileObject(name)) f(file->Access);
}

}  // namespace

const rt::ErrorBlock& fileErrorMessages() {
  static const rt::ErrorBlock block{{
      fileError(33, "Record Not Available"),
      fileError(35, "Record Not Found"),
      fileError(37, "File Not Open"),
      fileError(40, "Duplicate Key"),
      fileError(48, "Related Records Exist"),
      fileError(90, "File System Error"),
  }};
  return block;
}

LibraryFrame::LibraryFrame(LibraryFrameConfig config) : config_(std::move(config)) {
  InitLibraryObjects();
}

LibraryFrame::~LibraryFrame() {
  KillLibraryObjects();
}

void LibraryFrame::InitLibraryObjects() {
  // The error-status object is per thread (rt::ErrorStatusClass::current()); the manager
  // reaches the calling thread's instance by itself, so Init here only adds the standard
  // file-error messages.
  dllErrors_.AddErrors(fileErrorMessages());
  dllIni_.Init(config_.iniFile, 0, 0);
  libraryIni_.store(&dllIni_);
  rt::ErrorClass* none = nullptr;
  libraryErrors_.compare_exchange_strong(none, &dllErrors_);
  dllFuzzy_.Init();
  dllFuzzy_.SetOption(rt::ui::FuzzyClass::kIgnoreCase, 1);
  dllFuzzy_.SetOption(rt::ui::FuzzyClass::kWordOnly, 0);
  // Until INIT hands out the manager in use, a listed file that reports to nobody reports to
  // the library's own manager, so no file error goes unshown before INIT either.
  rt::ErrorClass* own = &dllErrors_;
  forEachListedFile(config_.files, [own](rt::FileManager& fm) {
    if (!fm.errors()) fm.SetErrors(own);
  });
  if (!config_.kitApplicationName.empty()) {
    kitSettings_.store(nullptr);
    kitSettings_.store(&ownKitSettings_);
    ownKitSettings_.ini = libraryIni_.load();
    ownKitSettings_.flag1 = ownKitSettings_.flag2 = true;
    ownKitSettings_.value1 = 0x80000000UL;
    ownKitSettings_.value2 = 0;
    ownKitSettings_.ready = true;
    ownKitSettings_.applicationName = config_.kitApplicationName.substr(0, 100);
  }
  if (config_.afterLoad) config_.afterLoad();
}

void LibraryFrame::InitHndIni(KitSettings* settings) {
  if (settings) kitSettings_.store(settings);
}

void LibraryFrame::Init(rt::ErrorClass* errors, rt::ui::IniClass* ini) {
  if (initFlag_.exchange(true)) return;
  if (errors) libraryErrors_.store(errors);
  if (ini) libraryIni_.store(ini);
  rt::ErrorClass* inUse = libraryErrors_.load();
  forEachListedFile(config_.files, [inUse](rt::FileManager& fm) { fm.SetErrors(inUse); });
  for (const auto& call : config_.initChain)
    if (call) call(errors, ini);
}

void LibraryFrame::Kill() {
  if (killFlag_.exchange(true)) return;
  for (const auto& call : config_.killChain)
    if (call) call();
}

void LibraryFrame::KillLibraryObjects() {
  if (objectsKilled_.exchange(true)) return;
  dllFuzzy_.Kill();
  dllIni_.Kill();
  libraryIni_.store(nullptr);
  libraryErrors_.store(nullptr);
  // The own error manager dies with the library: a file manager still reporting through it
  // would point into unloaded memory. Files another library or the host has since taken over
  // keep their manager.
  rt::ErrorClass* own = &dllErrors_;
  forEachListedFile(config_.files, [own](rt::FileManager& fm) {
    if (fm.errors() == own) fm.SetErrors(nullptr);
  });
}

}  // namespace cmn
