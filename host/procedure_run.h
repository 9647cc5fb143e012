#pragma once
// Runs one exported procedure of a library, under a script when one is given: the script is in
// charge of every window, message box and previewer while the procedure runs, and a script
// that does not match the screen, or is left with steps unplayed, fails the run.
// Thread-safety: main thread only.
#include <memory>
#include <string>

#include "host/library_loader.h"
#include "runtime/ui/script_runner.h"

namespace host {

// What the host says of a procedure that did not do its work (its answer's `why`: which file and
// what failed).
std::string notDoneText(const QevProcedureInfo& proc, const std::string& why);

// What the host says of a procedure that ended: "finished." when it did its work; for a window
// whose job is a run closed before it ran, that it was closed without running.
std::string endedText(const std::string& procedure, bool ran);

// Returns whether the procedure did its work (false: a window whose job is a run was closed
// before it ran). Throws on any failure: a procedure that did not do its work (a window that
// could not open, a run stopped by a failed read, a commit that failed, any failure it did not
// get around or did not handle), an unknown
// procedure, one the host does not start alone (with parameters, a process window, an update form
// or one that works for the window calling it: procedure_reach.h), a script mismatch, steps left
// over.
bool runProcedure(LibraryLoader& loader, const std::string& library, const std::string& procedure,
                  std::shared_ptr<rt::ui::ScriptRunner> script);

}  // namespace host
