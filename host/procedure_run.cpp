#include "host/procedure_run.h"

#include <stdexcept>

#include "host/procedure_reach.h"
#include "runtime/ui/accept_loop.h"
#include "runtime/ui/script_message_boxes.h"

namespace host {

std::string notDoneText(const QevProcedureInfo& proc, const std::string& why) {
  return std::string(proc.name) + " did not finish its work: " + why;
}

std::string endedText(const std::string& procedure, bool ran) {
  return procedure + (ran ? " finished." : " was closed without running.");
}

bool runProcedure(LibraryLoader& loader, const std::string& library, const std::string& procedure,
                  std::shared_ptr<rt::ui::ScriptRunner> script) {
  const QevProcedureInfo& proc = loader.procedure(library, procedure);
  if (!startsAlone(proc)) throw std::runtime_error(refusalToRun(proc));
  std::unique_ptr<rt::ui::ScriptSession> session;
  if (script) session = std::make_unique<rt::ui::ScriptSession>(script);
  const QevOutcome outcome = proc.entry();
  // The library keeps the text only until the thread's next call into it.
  const std::string why = outcome.why ? outcome.why : "";
  // A window the procedure started on a thread of its own (a history browse) ends before the run
  // does: its thread is joined here, before the libraries' KILL and unloading, and a failure on it
  // fails the run.
  rt::ui::joinStartedProcedures();
  if (!outcome.done) throw std::runtime_error(notDoneText(proc, why));
  if (script) script->expectFinished();
  return outcome.ran != 0;
}

}  // namespace host
