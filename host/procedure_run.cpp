#include "host/procedure_run.h"

#include <stdexcept>

#include "runtime/ui/accept_loop.h"
#include "runtime/ui/script_message_boxes.h"

namespace host {

void runProcedure(LibraryLoader& loader, const std::string& library, const std::string& procedure,
                  std::shared_ptr<rt::ui::ScriptRunner> script) {
  const QevProcedureInfo& proc = loader.procedure(library, procedure);
  if (!proc.entry)
    throw std::runtime_error(std::string(proc.name) +
                             " takes parameters and cannot be run from the host");
  if (proc.kind == QEV_FORM)
    throw std::runtime_error(std::string(proc.name) +
                             " is a form that works on the record and in the mode (insert, "
                             "change, delete or view) its caller gives, and cannot be run from "
                             "the host: run the window that opens it");
  std::unique_ptr<rt::ui::ScriptSession> session;
  if (script) session = std::make_unique<rt::ui::ScriptSession>(script);
  proc.entry();
  // A window the procedure started on a thread of its own (a history browse) ends before the run
  // does: its thread is joined here, before the libraries' KILL and unloading, and a failure on it
  // fails the run.
  rt::ui::joinStartedProcedures();
  if (script) script->expectFinished();
}

}  // namespace host
