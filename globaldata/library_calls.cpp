#include "globaldata/library_calls.h"

#include <mutex>

#include "globaldata/file_object.h"

namespace glo {
namespace {

std::mutex& logMutex() {
  static std::mutex m;
  return m;
}

std::vector<std::string>& logEntries() {
  static std::vector<std::string> entries;
  return entries;
}

// One INIT/KILL stand-in pair of an outside sibling library.
void siblingInit(const char* library, rt::ErrorClass*, rt::ui::IniClass*) {
  // The error and INI managers are dropped; only the library name reaches the log.
  LibraryCallLog::instance().record(std::string(library) + ":INIT");
}

void siblingKill(const char* library) {
  LibraryCallLog::instance().record(std::string(library) + ":KILL");
}

}  // namespace

LibraryCallLog& LibraryCallLog::instance() {
  static LibraryCallLog log;
  return log;
}

// The string is taken by value and moved in, so a temporary built by the caller is not copied
// again.
void LibraryCallLog::record(std::string call) {
  std::lock_guard lock(logMutex());
  logEntries().push_back(std::move(call));
}

// Returns a copy made under the lock, so the caller can inspect it while other threads keep
// recording.
std::vector<std::string> LibraryCallLog::calls() const {
  std::lock_guard lock(logMutex());
  return logEntries();
}

void LibraryCallLog::clear() {
  std::lock_guard lock(logMutex());
  logEntries().clear();
}

void GLOBAL_INIT(rt::ErrorClass*, rt::ui::IniClass*) {
  // Registration comes before the record. A test that sees "GLOBAL:INIT" can therefore rely on the
  // dictionary being registered.
  registerDictionary();
  LibraryCallLog::instance().record("GLOBAL:INIT");
}

void GLOBAL_KILL() {
  LibraryCallLog::instance().record("GLOBAL:KILL");
}

void BELMORT_INIT(rt::ErrorClass* e, rt::ui::IniClass* i) {
  siblingInit("BELMORT", e, i);
}
void BELMORT_KILL() {
  siblingKill("BELMORT");
}
void CASPIRE_INIT(rt::ErrorClass* e, rt::ui::IniClass* i) {
  siblingInit("CASPIRE", e, i);
}
void CASPIRE_KILL() {
  siblingKill("CASPIRE");
}
void DRULLEN_INIT(rt::ErrorClass* e, rt::ui::IniClass* i) {
  siblingInit("DRULLEN", e, i);
}
void DRULLEN_KILL() {
  siblingKill("DRULLEN");
}
void FENWARD_INIT(rt::ErrorClass* e, rt::ui::IniClass* i) {
  siblingInit("FENWARD", e, i);
}
void FENWARD_KILL() {
  siblingKill("FENWARD");
}
void GORSITH_INIT(rt::ErrorClass* e, rt::ui::IniClass* i) {
  siblingInit("GORSITH", e, i);
}
void GORSITH_KILL() {
  siblingKill("GORSITH");
}
void HALVERN_INIT(rt::ErrorClass* e, rt::ui::IniClass* i) {
  siblingInit("HALVERN", e, i);
}
void HALVERN_KILL() {
  siblingKill("HALVERN");
}

}  // namespace glo
