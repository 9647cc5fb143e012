#pragma once
// Which of the libraries' procedures the host starts by itself (the main window's Run, `qev run`)
// and, for the others, where the user reaches them, in the words the user knows: a procedure with
// parameters is started by other procedures; a process window, an update form and a procedure
// that works for the window calling it (QevProcedureInfo::openedFrom) open only from that window.
// Thread-safety: pure functions.
#include <string>

#include "common/library_exports.h"

namespace host {

// Whether the host starts the procedure alone.
bool startsAlone(const QevProcedureInfo& p);

// For a procedure the host does not start: where the user reaches it, as a sentence ("Opened from
// Insert, Change or Delete in Enter/Modify Locations, for the location chosen there.").
std::string howReached(const QevProcedureInfo& p);

// Why `qev run` refuses the procedure: its name, what it is, and how it is reached.
std::string refusalToRun(const QevProcedureInfo& p);

}  // namespace host
