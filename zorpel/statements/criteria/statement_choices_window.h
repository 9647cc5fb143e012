#pragma once
// What the windows that collect statement choices share (the statement and preliminary
// statement criteria windows, and the statement e-mail window): the statement error block,
// the module variables bound by their use names, the company read, the customer range lookups,
// the two date entries with their calendar buttons, the minimum-balance check box and the
// report of a failed check. Each window keeps its own controls, texts and buttons; it names
// the controls this part works on through ChoicesControls.
// Thread-safety: one object per window, used only on the thread that opened it.

#include <optional>
#include <span>
#include <string>

#include "common/window/criteria_window_procedure.h"
#include "runtime/core/error_manager.h"
#include "zorpel/statements/criteria/criteria_validation.h"
#include "zorpel/statements/engine/statement_module.h"

namespace glo {
class FileObject;
}

namespace zorpel {

// The eight messages of the statement windows, title "QEV Accounts Receivable" (the windows own
// this block; the reports register their own copy while they run).
const rt::ErrorBlock& criteriaErrorBlock();

// The settings of a statement choices window: a criteria window without a working navigator.
cmn::ProcedureSettings choicesWindowSettings(std::string name, int firstField, int helpButton,
                                             std::vector<glo::FileObject*> files);

// A looked-up range: its controls, the select list's Run number, the file, key and field the
// lookup fetches by and copies from, and the module variables of its two ends.
struct RangeLookup {
  int start, startButton, end, endButton;
  int run;
  glo::FileObject* file;
  const char* key;
  const char* field;
  std::string StatementModule::*startVar;
  std::string StatementModule::*endVar;
  bool startButtonFillsEnd;  // the start's lookup button also fills an empty end
};

// The range of `lookups` that `control` (an entry or a lookup button) belongs to, or null.
const RangeLookup* findRangeLookup(std::span<const RangeLookup> lookups, int control);

// Field numbers of the controls the shared part works on, in the window's own numbering.
struct ChoicesControls {
  int statementDate, statementDateCalendar, lastDate;
  int minAmount;
};

// Registers criteriaErrorBlock() while the window is open.
class StatementChoicesWindow : public cmn::CriteriaWindowProcedure {
 protected:
  StatementChoicesWindow(cmn::ProcedureSettings settings, int cancelButton,
                         const StatementModule& choices, const ChoicesControls& controls);

  // The statement variables every such window binds (orders, type, aging, dates, image,
  // balance flags, billing cycle, customer type and code ranges, message).
  rt::ui::Bindings choiceBindings();
  // Reads the company row: its statement form and last statement date. A failed read shows
  // the internal-error message and returns false (form_ stays blank).
  bool readCompany();
  // The type drop list's items for the company's form.
  void setTypeItems(int typeControl);
  // Enables the minimum amount (window colour) only while the minimum-balance box is on.
  void setMinBalanceControls();
  // A range entry: a value that is not in its file (or a required blank) opens the select list;
  // leaving the list cancelled keeps the focus there. The start fills an empty end, unless the
  // value was picked with a start button that does not (startButtonFillsEnd).
  rt::ui::Level takeRangeEntry(const RangeLookup& l, int control);
  // A range lookup button: the select list starting at the entry's value; the value picked is
  // then accepted in its entry.
  void takeRangeButton(const RangeLookup& l, int control);
  // A date entry left empty opens the calendar; a cancelled calendar keeps the focus there.
  rt::ui::Level takeDateEntry(int control);
  void takeCalendarButton(int control);
  // Shows a failed check (message and focus) after showing the values it may have filled;
  // true when there was none.
  bool passes(const std::optional<CriteriaFailure>& failure);

  StatementModule m_;  // the window's copy of the module variables
  char form_ = ' ';    // the company's statement form; blank without a company row
  std::string orderDescription_;
  std::string detailDescription_;

 private:
  ChoicesControls controls_;
  // The start entry whose accept, next, is of a value picked with its lookup button that does not
  // fill the end; 0 when none.
  int pickedWithoutEnd_ = 0;
};

}  // namespace zorpel
