#pragma once
// How the statement criteria windows start the procedures they run (the statement reports by
// form, the preliminary report, the form C mask): by name, through this library's table of
// exported procedures, so a window runs whatever report the library carries. Tests put a hook
// in place of the table to see which procedure a button starts and with which choices.
// Thread-safety: runProcedure may be called from any thread; set the hook while no window runs.

#include <functional>
#include <string_view>

namespace zorpel {

// Runs the exported procedure `name` of this library on the calling thread. A name the library
// does not carry shows a message and runs nothing; false then.
bool runCriteriaProcedure(std::string_view name);

// Replaces the table for tests; an empty function restores it.
void setCriteriaProcedureHook(std::function<void(std::string_view)> hook);

}  // namespace zorpel
