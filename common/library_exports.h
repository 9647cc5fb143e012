#pragma once
// How the four libraries show themselves to the host.
//
// Every library exports with C linkage, under one naming scheme:
// clang-format off
//   QEV_<LIBRARY>_INIT(rt::ErrorClass* errors, rt::ui::IniClass* ini)  INIT (null: library's own)
//   QEV_<LIBRARY>_KILL()                                               KILL
//   QEV_<LIBRARY>_INITHNDINI(void* kitSettings)                        kit settings (not MOSKARD)
//   QEV_<LIBRARY>_PROCEDURES()                                         the table below
//   QevOutcome QEV_<PROCEDURE NAME IN UPPER CASE>()                    each exported procedure
// clang-format on
// The table lets the host list and run procedures by name without knowing the libraries.
//
// Nothing thrown leaves a library through any of its entry points (cmn::guardEntry,
// common/exported_call.h): a procedure's entry answers whether the procedure did its work
// (QevOutcome), and a failure is told in words. An object thrown from a library and
// caught by the host would be destroyed after the host unloaded the library that made it.
//
// QEV_ENTRY_API marks each of these entry points (and the procedures with parameters, whose entry
// points are written by hand). A library's code is built with hidden visibility and its module
// keeps only the QEV_ names in its dynamic table (cmake/QevModule.cmake), so an entry point
// without the mark is not exported at all.
#define QEV_ENTRY_API __attribute__((visibility("default")))

extern "C" {

enum QevProcedureKind {
  QEV_WINDOW = 1,   // opens a window and runs until it closes
  QEV_REPORT = 2,   // prints a report (usually called by a criteria window)
  QEV_PROCESS = 3,  // works without a window of its own
  // A process window: it starts its work, which changes data, the moment it opens, so only the
  // window that calls it (the one that collects its choices and warns first) opens it. Hosts
  // list it but do not start it.
  QEV_PROCESS_WINDOW = 4,
  // An update form: it edits the record its caller chose, in the mode its caller's request gives
  // (insert, change, delete or view), so only the window that calls it opens it. Hosts list it
  // but do not start it.
  QEV_FORM = 5,
};

// What a parameterless procedure answers its caller. Not done: a window that could not open, a
// run stopped by a failed read or a failed write, a commit that failed, any failure the
// procedure met and did not get around, or one it did not handle.
struct QevOutcome {
  int done;  // 1: nothing failed (the work was done, or the window was closed before it ran)
  // Not done: 1 when the user was told why already (the library's own box); 0 when the caller
  // tells it.
  int told;
  // Not done: which file and what failed, in the user's words (kept by the library until the
  // thread's next procedure call); null when done.
  const char* why;
  // Done: 1 when the procedure did its work; 0 when a window whose job is a run (criteria,
  // report, e-mail, transfer, reconciliation, bank file, register) was closed by Cancel or its
  // close box before it ran.
  int ran;
};

struct QevProcedureInfo {
  const char* name;       // the procedure's own name, e.g. "BrowseIN03LocationFile"
  const char* area;       // menu area, e.g. "Inventory tables"
  int kind;               // QevProcedureKind
  QevOutcome (*entry)();  // parameterless entry; null when the procedure takes parameters
  // What a user knows the procedure by: its window's title or what its report prints, e.g.
  // "Enter/Modify Locations"; null when the library gives none (the name is shown instead).
  const char* description;
  // For a procedure that works for the window calling it (on the record, account, customer or
  // run that window gives it): where the user reaches it, in the user's words, e.g. "Insert,
  // Change or Delete in Enter/Modify Locations, for the location chosen there". Hosts list such
  // a procedure but do not start it. Null for a procedure that works alone. Every process window
  // and update form names it.
  const char* openedFrom;
};

typedef void (*QevInitFn)(void* errors, void* ini);
typedef void (*QevKillFn)();
typedef void (*QevInitKitFn)(void* kitSettings);
typedef const QevProcedureInfo* (*QevProceduresFn)();  // ends with an entry whose name is null
}
