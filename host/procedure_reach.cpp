/*
 * Decides which exported procedures the host starts by itself and words the sentences for the
 * others. startsAlone turns away a procedure with no entry, a process window, a form, and anything
 * whose openedFrom is set. howReached and refusalToRun describe those, and whyNotAlone gives the
 * reason by kind.
 */
#include "host/procedure_reach.h"

namespace host {

namespace {

// What keeps the procedure from running alone, after its name.
std::string whyNotAlone(const QevProcedureInfo& p) {
  // Only forms and process windows get their own wording; any other kind reaches the default.
  switch (p.kind) {
    case QEV_FORM:
      return "is a form that works on the record and in the mode (insert, change, delete or "
             "view) its caller gives";
    case QEV_PROCESS_WINDOW:
      return "starts its work, which changes data, the moment it opens";
    default:
      return "works for the window that opens it";
  }
}

}  // namespace

// The test is on the openedFrom pointer, not its text, so an empty openedFrom still keeps the
// procedure from starting alone, and howReached then says "Opened from the window that calls it."
bool startsAlone(const QevProcedureInfo& p) {
  return p.entry && p.kind != QEV_PROCESS_WINDOW && p.kind != QEV_FORM && !p.openedFrom;
}

std::string howReached(const QevProcedureInfo& p) {
  if (!p.entry) return "Started by other procedures, with the values they pass.";
  if (p.openedFrom && *p.openedFrom) return std::string("Opened from ") + p.openedFrom + ".";
  return "Opened from the window that calls it.";
}

std::string refusalToRun(const QevProcedureInfo& p) {
  const std::string name = p.name;
  if (!p.entry) return name + " takes parameters and cannot be run from the host";
  std::string shown = name;
  if (p.description && *p.description) shown += std::string(" (") + p.description + ")";
  std::string text = shown + " " + whyNotAlone(p) + ", and cannot be run from the host: ";
  if (p.openedFrom && *p.openedFrom)
    text += std::string("it is opened from ") + p.openedFrom + "; ";
  return text + "run the window that opens it";
}

}  // namespace host
