#pragma once
// The update forms of the window procedure shape: one record of a file in the mode the request
// gives (insert primes a new record; change; delete; view, where OK only closes the window and
// lookups open nothing; any other request opens nothing), field history with the history key, Prior
// and Next moving to the previous or next record of the calling list, lookup buttons and lookup
// fields that accept only a value on file (or blank when not required) and otherwise open the
// file's select list (the runtime's rt::ui::acceptLookup and rt::ui::pressLookupButton). This is
// the one update form class; the runtime holds only the pieces it is built from
// (runtime/ui/update_form.h).
//
// Each form says whether OK (and the save before Prior/Next) looks every lookup field up again
// before anything is written: where it does, a value brought back by the history key is never
// saved unless each looked-up value is on file or blank; where it does not, a value the user kept
// by leaving the select list without a choice is saved as typed. The record is then inserted,
// updated or (after a confirmation) deleted
// through the file's managers, which report failures through the library's error manager; a
// failed write keeps the form open.
// Thread-safety: one object per procedure call, used only on the calling thread.

#include <string>
#include <vector>

#include "common/common_export.h"
#include "common/window/window_procedure.h"
#include "runtime/ui/toolbar.h"
#include "runtime/ui/update_form.h"

namespace glo {
class FileObject;
}

namespace cmn {

// A lookup field: its entry, its lookup button (0: none), the looked-up file's manager, key
// and key field, and the Run number of that file's select list.
using LookupField = rt::ui::FormLookup;

struct HistoryField {
  int control = 0;
  int position = 0;  // field position in the record, from 1
};

struct FormSettings {
  glo::FileObject* file = nullptr;  // the record the form edits (update file and primary)
  int okButton = 0;
  int cancelButton = 0;
  int priorButton = 0;
  int nextButton = 0;
  std::vector<HistoryField> history;
  std::vector<LookupField> lookups;
  // OK looks every lookup field up again before saving (false: only accepting an entry does).
  bool okLooksUp = true;
  // Action messages by request (40 characters); actionAsTitle makes the message the title (a
  // request without one keeps the structure's title).
  std::string viewMessage, insertMessage, changeMessage;
  bool actionAsTitle = false;
};

class CMN_API FormProcedure : public WindowProcedure, public rt::ui::FormVcrTarget {
 public:
  FormProcedure(LibraryFrame& frame, ProcedureSettings settings, FormSettings form);
  ~FormProcedure() override;

  void Ask() override;
  rt::ui::Level TakeCompleted() override;
  rt::ui::Level TakeFieldEvent() override;
  rt::ui::Level TakeAccepted() override;

  bool SaveForVcr(int vcrRequest) override;
  void PressHelp() override { showHelp(); }

  const std::string& actionMessage() const { return actionMessage_; }

 protected:
  void InitResponses() override;
  void InitHistory() override;
  rt::ui::Level InitBeforeOpen() override;
  void InitAfterPosition() override;
  void InitAfterRefresh() override;

 private:
  enum class Saved { Written, Refused, Cancelled };
  bool viewOnly() const;
  bool hasMode() const;  // the request is insert, change, delete or view
  bool validateAll();
  Saved saveRecord();

  FormSettings form_;
  std::unique_ptr<rt::ui::FileHistory> history_;  // per thread and procedure name
  std::unique_ptr<rt::ui::RecordPrimer> primer_;
  rt::ui::ToolbarUpdateClass formToolbar_;
  std::string actionMessage_;
};

}  // namespace cmn
