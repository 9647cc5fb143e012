#pragma once
// The pieces update forms are built from: field history per thread and form, priming a record
// by the request, the delete confirmation, and the lookup rules of a field whose value must be
// on another file. The libraries' update forms (cmn::FormProcedure) put them together; the
// runtime keeps no form class of its own.
// Thread-safety: one form per window procedure, used on its thread; FileHistory keeps its
// copies in the thread's own storage.

#include <string>

#include "runtime/data/data_file.h"
#include "runtime/data/file_manager.h"
#include "runtime/ui/ui_export.h"
#include "runtime/ui/window_manager.h"

namespace rt::ui {

// The field history of a form: a copy of the file's record per thread and form name, empty the
// first time a form of that name runs on a thread, saved when a form completes. Field numbers
// are positions in the record. Objects of one form name share the thread's copy, so a form may
// build a new object for every call.
class RT_UI_API FileHistory : public HistoryRecord {
 public:
  FileHistory(rt::DataFile& file, std::string form) : file_(file), form_(std::move(form)) {}
  rt::Value field(int fieldNumber) const override;
  void save() override;

 private:
  rt::DataFile& file_;
  std::string form_;
};

// Primes a form's record for its request: a new, cleared record for an insert; a change or a
// delete needs the record the caller fetched (Notify without one).
class RT_UI_API RecordPrimer : public UpdateFile {
 public:
  explicit RecordPrimer(rt::DataFile& file) : file_(file) {}
  Level prime(int request) override;

 private:
  rt::DataFile& file_;
};

// Asks "Are you sure you want to delete the highlighted record?" (title "Confirm Delete", Yes and
// No, No the default), as every delete of a form or an edit-in-place list does; true on Yes.
RT_UI_API bool confirmDelete();

// A lookup field of an update form: `entry` holds a value of `field` (e.g. "ST:STATECODE") of the
// record of `file`, found by key `key`; select list `runNumber` chooses one; `button` (0: none)
// opens that list directly.
struct FormLookup {
  int entry = 0;
  int button = 0;
  rt::FileManager* file = nullptr;
  std::string key;
  std::string field;
  int runNumber = 0;
};

// Accepting a lookup entry of `form`: a blank value of a control that is not required, or a
// value on file, stands (Benign, redisplayed). Otherwise the select list runs with request 4;
// a chosen row puts its key into the entry (Benign); any other answer selects the entry again
// and the value stays as typed (Notify).
RT_UI_API Level acceptLookup(WindowManager& form, const FormLookup& lookup);
// A lookup button of `form`: the focus goes to the entry, the screen is saved into the record,
// the select list runs with request 4 from the entry's value, a chosen row's key goes into the
// entry and is accepted there as if typed (Window::acceptChosen: the entry's steps run next), and
// the window is redisplayed.
RT_UI_API void pressLookupButton(WindowManager& form, const FormLookup& lookup);

}  // namespace rt::ui
