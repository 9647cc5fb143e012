/*
 * Dispatches the host's command line by command word. An unknown word or a wrong argument count
 * throws std::invalid_argument. seed fills a folder with demo data and reports totals, and list
 * loads every library in the program folder and prints its procedures. run applies the session and
 * runs one library procedure, optionally driven by a script file, and summary prints the record
 * counts of the session's data folder. demo and gui go to their own modules, and the handlers
 * written here return 0 and report failures as exceptions.
 */
#include "host/commands.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "globaldata/demo/demo_seed.h"
#include "globaldata/library_calls.h"
#include "host/data_summary.h"
#include "host/demo_job.h"
#include "host/gui_command.h"
#include "host/library_loader.h"
#include "host/procedure_run.h"
#include "host/session.h"
#include "runtime/ui/script_runner.h"

namespace host {

namespace {

int seedCommand(const HostOptions& o, std::ostream& out) {
  if (o.arguments.size() != 1) throw std::invalid_argument("seed takes one folder: qev seed DIR");
  glo::DemoSize size;
  // Only options given on the command line override DemoSize's defaults: customers when positive,
  // and seed and today when present.
  if (o.customers > 0) size.customers = o.customers;
  if (o.seed) size.seed = *o.seed;
  if (o.today) size.today = *o.today;
  auto counts = glo::seedDemoData(o.arguments[0], size);
  int64_t total = 0;
  // Adds up the per-file counts; for example, 10 and 25 print as 35 records in 2 files.
  for (const auto& [file, n] : counts) total += n;
  out << "Seeded " << o.arguments[0] << " with " << total << " records in " << counts.size()
      << " files.\n";
  return 0;
}

int listCommand(std::ostream& out) {
  LibraryLoader loader(programFolder());
  // loadAll loads the libraries that libraries() then walks.
  for (const auto& name : loader.loadAll()) {
    (void)name;
  }
  for (const auto& lib : loader.libraries()) {
    out << lib.name << "\n";
    // A procedure table ends at an entry with a null name, and a library with a null table prints
    // no procedures.
    for (const QevProcedureInfo* p = lib.procedures; p && p->name; ++p)
      out << "  " << p->name << "  (" << p->area << ")\n";
  }
  return 0;
}

int runCommandProcedure(const HostOptions& o, std::ostream& out) {
  if (o.arguments.size() != 2)
    throw std::invalid_argument(
        "run takes a library and a procedure: qev run ZORPEL CriteriaForStatement");
  applySession(o);
  std::shared_ptr<rt::ui::ScriptRunner> script;
  if (!o.script.empty()) script = rt::ui::ScriptRunner::fromFile(o.script);
  LibraryLoader loader(programFolder());
  // Whether the procedure ran is only reported through endedText; the command returns 0 either
  // way.
  const bool ran = runProcedure(loader, o.arguments[0], o.arguments[1], script);
  out << endedText(o.arguments[1], ran) << "\n";
  return 0;
}

}  // namespace

int runCommand(const HostOptions& o, std::ostream& out) {
  if (o.command == "seed") return seedCommand(o, out);
  if (o.command == "list") return listCommand(out);
  if (o.command == "run") return runCommandProcedure(o, out);
  if (o.command == "demo") return runDemo(o, out);
  if (o.command == "gui") return runGui(o, out);
  if (o.command == "summary") {
    applySession(o);
    printDataSummary(out);
    return 0;
  }
  throw std::invalid_argument("unknown command " + o.command);
}

}  // namespace host
