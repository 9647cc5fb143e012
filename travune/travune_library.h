#pragma once
// The TRAVUNE library: its frame (built when the shared library loads, torn down when it
// unloads), its table of exported procedures and its C entry points QEV_TRAVUNE_INIT,
// QEV_TRAVUNE_KILL, QEV_TRAVUNE_INITHNDINI and QEV_TRAVUNE_PROCEDURES. The frame works on
// ".\travune.INI", the library's 54 data files and the sibling chain GLOBAL, GORSITH, FENWARD,
// HALVERN; it carries the class kit's settings object under the name "travune".
// Thread-safety: as cmn::LibraryFrame; the host calls INIT and KILL from one thread.

#include "common/library_frame.h"
#include "common/procedure_table.h"

namespace travune {

cmn::LibraryFrameConfig travuneFrameConfig();

// The library's frame; the procedures reach the managers in use through it.
cmn::LibraryFrame& frame();

// The table every TRAVUNE source file exports its procedures into.
cmn::ProcedureTable& travuneProcedures();

// Where the user starts the register's layouts: its criteria window chooses the layout and what
// it prints, so the host lists them as opened from there.
inline constexpr const char* kOpenedFromRegisterWindow =
    "Check Register Report, with the layout and choices made there";

}  // namespace travune
