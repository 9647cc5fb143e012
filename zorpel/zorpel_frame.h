#pragma once
// The ZORPEL library frame: the generic frame (own error, INI and fuzzy managers; INIT and KILL
// with their once-only flags) on ".\zorpel.INI" and ZORPEL's 104 files, the sibling chain
// GLOBAL, BELMORT, CASPIRE, DRULLEN, and the frame's kit settings object that INITHNDINI replaces.
// The C entry points QEV_ZORPEL_INIT, QEV_ZORPEL_KILL, QEV_ZORPEL_INITHNDINI and
// QEV_ZORPEL_PROCEDURES are defined in zorpel_frame.cpp.

#include "common/library_frame.h"
#include "common/procedure_table.h"

namespace zorpel {

// The library's frame, built when the library loads; it carries the kit settings object.
cmn::LibraryFrame& zorpelFrame();

// The error manager in use (LibraryErrors) of ZORPEL.
rt::ErrorClass* zorpelErrors();

// The table every ZORPEL source file exports its procedures into.
cmn::ProcedureTable& zorpelProcedures();

// The configuration of ZORPEL's frame: name, INI file, file list and chains.
cmn::LibraryFrameConfig zorpelFrameConfig();

}  // namespace zorpel
