#pragma once
// The QUINDLE library frame: the shared frame (own error, INI and fuzzy managers; INIT and KILL
// with their once-only flags) on ".\quindle.INI" and QUINDLE's 157 files, the kit settings
// object with the application name "quindle", and only the data library in the chains: QUINDLE
// initialises no sibling library. The C entry points QEV_QUINDLE_INIT, QEV_QUINDLE_KILL,
// QEV_QUINDLE_INITHNDINI and QEV_QUINDLE_PROCEDURES are defined in quindle_frame.cpp.
//
// Thread-safety: as cmn::LibraryFrame; the host calls INIT and KILL from one thread.

#include "common/library_frame.h"
#include "common/procedure_table.h"

namespace quindle {

// The configuration of QUINDLE's frame: name, INI file, file list, chains and kit name.
cmn::LibraryFrameConfig quindleFrameConfig();

// The library's frame, constructed when the library loads.
cmn::LibraryFrame& quindleFrame();

// The error manager in use (LibraryErrors) of QUINDLE.
rt::ErrorClass* quindleErrors();

// The table every QUINDLE source file exports its procedures into.
cmn::ProcedureTable& quindleProcedures();

// The menu area QUINDLE's procedures are listed under.
inline constexpr const char* kBankArea = "Bank reconciliation";

}  // namespace quindle
