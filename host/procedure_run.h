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

// Throws on any failure: a procedure that did not do its work (a window whose opening read
// failed, a run stopped by a failed read, any failure it told or did not handle), an unknown
// procedure, one the host does not start alone (with parameters, a process window, an update form
// or one that works for the window calling it: procedure_reach.h), a script mismatch, steps left
// over.
void runProcedure(LibraryLoader& loader, const std::string& library, const std::string& procedure,
                  std::shared_ptr<rt::ui::ScriptRunner> script);

}  // namespace host
