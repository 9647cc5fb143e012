#pragma once
// Update forms: a window manager that inserts, changes, deletes or shows one record of a file
// by the request it was called with (1 insert primes a new record, 2 change, 3 delete after a
// confirmation, 6 view: OK only closes and lookups open nothing). It writes the record when the
// form completes; a duplicate key (40) or a restrict refusal (48) is reported by the file
// manager through the error manager and the form stays open with what the user typed.
// Lookup fields check a typed value against another file and open that file's select list when
// it is not on file; OK checks every lookup field again before the record is saved. Prior and
// Next save the record and ask the calling list, through VCRREQUEST, to move on.
// Thread-safety: one form per window procedure, used on its thread; FileHistory keeps its
// copies in the thread's own storage.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runtime/data/data_file.h"
#include "runtime/data/file_manager.h"
#include "runtime/data/relation_manager.h"
#include "runtime/ui/toolbar.h"
#include "runtime/ui/window_manager.h"

namespace rt::ui {

// The field history of a form: a copy of the file's record per thread and form name, empty the
// first time a form of that name runs on a thread, saved when a form completes. Field numbers
// are positions in the record. Objects of one form name share the thread's copy, so a form may
// build a new object for every call.
class FileHistory : public HistoryRecord {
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
class RecordPrimer : public UpdateFile {
 public:
  explicit RecordPrimer(rt::DataFile& file) : file_(file) {}
  Level prime(int request) override;

 private:
  rt::DataFile& file_;
};

// Asks "Are you sure you want to delete the highlighted record?" (title "Confirm Delete", Yes and
// No, No the default), as every delete of a form or an edit-in-place list does; true on Yes.
bool confirmDelete();

// Calls procedure `proc` with `request` the way Run(number, request) does: the request goes in
// `globalRequest` (GLOBALREQUEST), the answer comes back in `globalResponse` (GLOBALRESPONSE).
int callWithRequest(const std::function<void()>& proc, int request, int& globalRequest,
                    int& globalResponse);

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
Level acceptLookup(WindowManager& form, const FormLookup& lookup);
// A lookup button of `form`: the focus goes to the entry, the screen is saved into the record,
// the select list runs with request 4 from the entry's value, a chosen row's key goes into the
// entry, and the window is redisplayed.
void pressLookupButton(WindowManager& form, const FormLookup& lookup);

class UpdateFormManager : public WindowManager, public UpdateFile, public FormVcrTarget {
 public:
  // vcrRequest: VCRREQUEST, which the calling list reads after the form returns.
  UpdateFormManager(rt::FileManager& file, rt::RelationManager* relations, int* vcrRequest);

  // Procedures called by Run(number, request) (select lists of the lookups).
  void SetProcedure(int number, std::function<void()> proc, int* globalRequest,
                    int* globalResponse);
  int Run() override { return WindowManager::Run(); }
  int Run(int number, int request) override;

  // Steps of Init shared by every form, after Open: OK control and actions by mode, then
  // PrimeUpdate (Notify when it fails); the Prior button disabled on insert.
  Level InitForm(int okControl, int priorControl = 0, int nextControl = 0, int helpControl = 0);

  // A lookup: `entry` holds a value of `fileField` (e.g. "ST:STATECODE") of the file of
  // `lookupFile`, found by key `key`; select list number `runNumber`; `button` (0 none) opens
  // the list directly.
  void AddLookup(int entry, int button, rt::FileManager& lookupFile, std::string key,
                 std::string fileField, int runNumber);

  // The 40-character action message by mode; with `asTitle` it becomes the window's title.
  void SetActionMessages(std::string insert, std::string change, std::string remove,
                         std::string view, bool asTitle);
  std::string actionMessage() const;

  Level prime(int request) override;
  void Ask() override;
  Level TakeAccepted() override;
  Level TakeCompleted() override;
  bool SaveForVcr(int vcrRequest) override;
  void PressHelp() override;

  ToolbarUpdateClass& formToolbar() { return toolbar_; }
  int helpShown() const { return helpShown_; }

 protected:
  // Validates a lookup entry as when it is accepted: Benign when it may stand.
  Level TakeLookup(int entry);
  Level LookupButton(int button);
  // Saves the record by the request; 0 or the file's error code.
  int SaveRecord();

 private:
  struct Procedure {
    std::function<void()> proc;
    int* request;
    int* response;
  };
  bool checkAllLookups();

  rt::FileManager& fm_;
  rt::RelationManager* rm_;
  int* vcr_;
  ToolbarUpdateClass toolbar_;
  std::vector<FormLookup> lookups_;
  std::map<int, Procedure> procedures_;
  int okControl_ = 0;
  int priorControl_ = 0;
  int nextControl_ = 0;
  int helpControl_ = 0;
  int helpShown_ = 0;
  std::string messages_[4];
  bool messageAsTitle_ = false;
  rt::RecordSnapshot original_;
};

}  // namespace rt::ui
