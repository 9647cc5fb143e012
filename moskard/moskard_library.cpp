/*
 * Builds the MOSKARD library's frame from a fixed configuration and exposes it to the host through
 * C entry points. INIT and KILL pass straight to the frame inside cmn::guardEntry. PROCEDURES
 * returns a static table that describes each window procedure by its window title. Each QEV_
 * procedure runs its moskard function through cmn::callForHost. The frame is a namespace-scope
 * object, so it lives from the library's static initialisation to its termination, and the window
 * procedures reach it through frame().
 */
#include "moskard/moskard_library.h"

#include "common/exported_call.h"
#include "globaldata/file_lists.h"
#include "globaldata/library_calls.h"
#include "moskard/moskard_procedures.h"

namespace moskard {

namespace {

// Called once, while theFrame is being constructed. The file list is fetched under the same name
// the frame is given.
cmn::LibraryFrameConfig config() {
  cmn::LibraryFrameConfig c;
  c.name = "MOSKARD";
  c.iniFile = ".\\moskard.INI";
  c.files = glo::libraryFileList("MOSKARD");
  // MOSKARD calls into no sibling library: only the data library is chained.
  c.initChain = {glo::GLOBAL_INIT};
  // Mirrors initChain, so teardown touches the same data library that start-up brought up.
  c.killChain = {glo::GLOBAL_KILL};
  return c;
}

// Built by the library's static initialisation (load), destroyed by its termination (unload).
cmn::LibraryFrame theFrame(config());

// Each described by its window's title; the location form by where the user opens it too.
const QevProcedureInfo kProcedures[] = {
    {"BrowseIN03LocationFile", "Inventory tables", QEV_WINDOW, &QEV_BROWSEIN03LOCATIONFILE,
     "Enter/Modify Locations", nullptr},
    {"UpdateIN03LocationFile", "Inventory tables", QEV_FORM, &QEV_UPDATEIN03LOCATIONFILE,
     "Update Location Information",
     "Insert, Change or Delete in Enter/Modify Locations, for the location chosen there"},
    {"SelectStatesinIN", "Inventory tables", QEV_WINDOW, &QEV_SELECTSTATESININ, "Select States",
     nullptr},
    {"BrowseIN05ClassFile", "Inventory tables", QEV_WINDOW, &QEV_BROWSEIN05CLASSFILE,
     "Enter/Modify Classes", nullptr},
    {"SelectGL02inIN", "Inventory tables", QEV_WINDOW, &QEV_SELECTGL02ININ,
     "Select General Ledger Accounts", nullptr},
    {nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

}  // namespace

// Hands out the one namespace-scope frame. The reference is valid only between the library's load
// and unload.
cmn::LibraryFrame& frame() {
  return theFrame;
}

}  // namespace moskard

extern "C" {
// The host passes its error and INI managers here. They are kept by the frame, not by this
// function.
void QEV_MOSKARD_INIT(rt::ErrorClass* errors, rt::ui::IniClass* ini) {
  cmn::guardEntry([&] { moskard::frame().Init(errors, ini); });
}
void QEV_MOSKARD_KILL() {
  cmn::guardEntry([] { moskard::frame().Kill(); });
}
// The table's last entry is all null, so a reader that walks the table stops there.
const QevProcedureInfo* QEV_MOSKARD_PROCEDURES() {
  return cmn::guardEntry<const QevProcedureInfo*>(nullptr, [] { return moskard::kProcedures; });
}
// Each exported procedure does the same thing: it forwards its moskard function to
// cmn::callForHost and returns the outcome that callForHost gives back.
QevOutcome QEV_BROWSEIN03LOCATIONFILE() {
  return cmn::callForHost(&moskard::BrowseIN03LocationFile);
}
QevOutcome QEV_UPDATEIN03LOCATIONFILE() {
  return cmn::callForHost(&moskard::UpdateIN03LocationFile);
}
QevOutcome QEV_SELECTSTATESININ() {
  return cmn::callForHost(&moskard::SelectStatesinIN);
}
QevOutcome QEV_BROWSEIN05CLASSFILE() {
  return cmn::callForHost(&moskard::BrowseIN05ClassFile);
}
QevOutcome QEV_SELECTGL02ININ() {
  return cmn::callForHost(&moskard::SelectGL02inIN);
}
}
