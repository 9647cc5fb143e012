/*
 * Drives a criteria window where statement choices are entered, from building its settings and
 * binding control names to the choice variables through reading the company record and handling
 * range lookups, date pickers and validation failures. readCompany sets form_, which setTypeItems
 * later uses to build the type list. Range entries and their lookup buttons share
 * pickedWithoutEnd_: a button sets it just before handing a chosen code to its entry, and the
 * entry's own steps read it and clear it. Each date entry and calendar button writes into the
 * choices' statement date or last statement date.
 */
#include "zorpel/statements/criteria/statement_choices_window.h"

#include <utility>

#include "common/window/date_picker.h"
#include "common/window/window_controls.h"
#include "globaldata/ar_records.h"
#include "runtime/core/strings.h"
#include "runtime/ui/control_colours.h"
#include "zorpel/statements/criteria/criteria_window_def.h"
#include "zorpel/statements/engine/statement_messages.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

using rt::ui::Level;

namespace {

// Counts a value as blank once rt::clip is applied, so range entries use it to decide whether to
// look the value up and whether to copy start into end.
bool blank(const std::string& s) {
  return rt::clip(s).empty();
}

// An aging period: days as a DECIMAL(3, 0) holds them, so more digits are refused, not kept.
rt::ui::Binding bindAgingPeriod(int& days) {
  rt::ui::Binding b = rt::ui::bindInt(days);
  b.accepts = rt::ui::holdsDecimal(3, 0);
  return b;
}

// The statement dates' empty entries open the date picker as they are left.
cmn::ProcedureSettings withPickedDates(cmn::ProcedureSettings s, const ChoicesControls& controls) {
  s.pickedDates = {controls.statementDate, controls.lastDate};
  return s;
}

}  // namespace

// The block is a function-local static, so statementMessages() runs once on first use and every
// window shares the same block.
const rt::ErrorBlock& criteriaErrorBlock() {
  static const rt::ErrorBlock block = statementMessages();
  return block;
}

cmn::ProcedureSettings choicesWindowSettings(std::string name, int firstField, int helpButton,
                                             std::vector<glo::FileObject*> files) {
  cmn::ProcedureSettings s;
  s.name = std::move(name);
  s.kind = cmn::kCriteriaKind;
  s.firstField = firstField;
  s.navigator = false;  // built with the window, never switched on
  s.helpButton = helpButton;
  s.files = std::move(files);
  return s;
}

// Returns the first lookup for which the control is any of its four controls, or nullptr when none
// matches; the pointer points into the caller's span and is valid only while that storage lives.
const RangeLookup* findRangeLookup(std::span<const RangeLookup> lookups, int control) {
  for (const RangeLookup& l : lookups)
    if (control == l.start || control == l.startButton || control == l.end ||
        control == l.endButton)
      return &l;
  return nullptr;
}

StatementChoicesWindow::StatementChoicesWindow(cmn::ProcedureSettings settings, int cancelButton,
                                               const StatementModule& choices,
                                               const ChoicesControls& controls)
    : cmn::CriteriaWindowProcedure(zorpelFrame(), withPickedDates(std::move(settings), controls),
                                   criteriaErrorBlock(), cancelButton),
      m_(choices),
      controls_(controls) {}

// The two order descriptions bind to fields of the window itself; every other name binds into m_,
// with aging periods limited by bindAgingPeriod and the minimum amount bound by cmn::bindAmount.
rt::ui::Bindings StatementChoicesWindow::choiceBindings() {
  using namespace rt::ui;
  return {
      {"SOQ:ORDERDESCRIPTION", bindString(orderDescription_)},
      {"DOQ:ORDERDESCRIPTION", bindString(detailDescription_)},
      {"APQ:TYPE", bindString(m_.ApqType)},
      {"MOD:AgingPeriod1", bindAgingPeriod(m_.AgingPeriod1)},
      {"MOD:AgingPeriod2", bindAgingPeriod(m_.AgingPeriod2)},
      {"MOD:AgingPeriod3", bindAgingPeriod(m_.AgingPeriod3)},
      {"MOD:AgingPeriod4", bindAgingPeriod(m_.AgingPeriod4)},
      {"MOD:StatementDate", bindDate(m_.StatementDate)},
      {"MOD:LastStatementDate", bindDate(m_.LastStatementDate)},
      {"MOD:ImageName", bindString(m_.ImageName)},
      {"MOD:ZeroBalanceFlag", bindChar(m_.ZeroBalanceFlag)},
      {"MOD:MinBalanceFlag", bindChar(m_.MinBalanceFlag)},
      {"MOD:MinBalanceAmount", cmn::bindAmount(m_.MinBalanceAmount)},
      {"MOD:OICust", bindChar(m_.OICust)},
      {"MOD:BFCust", bindChar(m_.BFCust)},
      {"MOD:StartBillingCycle", bindString(m_.StartBillingCycle)},
      {"MOD:EndBillingCycle", bindString(m_.EndBillingCycle)},
      {"MOD:StartCustType", bindString(m_.StartCustType)},
      {"MOD:EndCustType", bindString(m_.EndCustType)},
      {"MOD:StartCustCode", bindString(m_.StartCustCode)},
      {"MOD:EndCustCode", bindString(m_.EndCustCode)},
      {"MOD:Message", bindString(m_.Message)},
  };
}

// Reads the first company in PKCompAID order, takes the first character of its clipped statement
// form (a space when empty) and seeds the last statement date; on failure it sets form_ to a space
// and returns false.
bool StatementChoicesWindow::readCompany() {
  auto& company = glo::AR01COMPANY;
  company.Access.SetFirst("PKCompAID");
  const rt::ReadResult result = company.Access.TryNext();
  if (!result.found()) {
    form_ = ' ';
    if (rt::ErrorClass* e = errors()) {
      e->SetField(
          std::to_string(company.Access.ErrorCode() ? company.Access.ErrorCode() : result.code()));
      e->ThrowMessage(criteria_error::kInternal, "Retrieval of Company");
    }
    return false;
  }
  const std::string form = company.StatementForm.clipped();
  form_ = form.empty() ? ' ' : form.front();
  m_.LastStatementDate = company.LastStatementDate;
  return true;
}

// Joins the include texts for form_ with '|', e.g. {"A","B","C"} gives "A|B|C"; run after
// readCompany because the texts depend on form_.
void StatementChoicesWindow::setTypeItems(int typeControl) {
  std::string items;
  for (const auto& t : includeTexts(form_)) items += (items.empty() ? "" : "|") + t;
  win().setProperty(typeControl, rt::ui::prop::Items, rt::Value(items));
}

// Only a flag of 'Y' enables the amount; any other value, blank included, disables it and paints
// it button-face.
void StatementChoicesWindow::setMinBalanceControls() {
  rt::ui::Window& w = win();
  if (m_.MinBalanceFlag == 'Y') {
    w.enable(controls_.minAmount);
    w.setProperty(controls_.minAmount, rt::ui::prop::Background, rt::ui::kWindowColour);
  } else {
    w.disable(controls_.minAmount);
    w.setProperty(controls_.minAmount, rt::ui::prop::Background, rt::ui::kButtonFaceColour);
  }
}

// The start control selects startVar and any other control selects endVar, through pointers to
// members. A blank, optional value skips the lookup; otherwise a key miss opens the selection
// list, and cancelling keeps focus here and returns Notify. Typing "A100" into the start with the
// end blank copies "A100" to the end.
Level StatementChoicesWindow::takeRangeEntry(const RangeLookup& l, int control) {
  std::string& value = m_.*(control == l.start ? l.startVar : l.endVar);
  // std::exchange clears the flag on every call, so a button's mark affects only the next entry
  // step, and only when it names this control.
  const bool picked = std::exchange(pickedWithoutEnd_, 0) == control;
  const bool required = win().property(control, rt::ui::prop::Required).isTrue();
  if (!blank(value) || required) {
    l.file->set(l.field, rt::Value(value));
    if (!l.file->Access.TryFetch(l.key).found()) {
      l.file->set(l.field, rt::Value(value));  // the list starts at what was typed
      if (Run(l.run, rt::ui::request::SelectRecord) != rt::ui::response::RequestCompleted) {
        win().select(control);
        return Level::Notify;
      }
      value = rt::clip(l.file->get(l.field).toString());
    }
  }
  if (control == l.start && !picked && blank(m_.*(l.endVar))) m_.*(l.endVar) = value;
  win().display();
  return Level::Benign;
}

void StatementChoicesWindow::takeRangeButton(const RangeLookup& l, int control) {
  const bool start = control == l.startButton;
  std::string& value = m_.*(start ? l.startVar : l.endVar);
  // Update pulls what is typed into the variables first, so the list opens at the current entry
  // value.
  Update();
  l.file->set(l.field, rt::Value(value));
  const bool chosen =
      Run(l.run, rt::ui::request::SelectRecord) == rt::ui::response::RequestCompleted;
  if (chosen) value = rt::clip(l.file->get(l.field).toString());
  // Runs even when the list was cancelled, in which case the unchanged start value is copied into
  // a blank end.
  if (start && l.startButtonFillsEnd && blank(m_.*(l.endVar))) m_.*(l.endVar) = value;
  win().display();
  // A chosen code is accepted in its entry as if typed: the entry's steps run on it next, but a
  // start button that does not fill the end does not fill it through them either.
  if (chosen && start && !l.startButtonFillsEnd) pickedWithoutEnd_ = l.start;
  if (chosen) win().acceptChosen(start ? l.start : l.end, rt::Value(value));
  win().select(start ? l.start : l.end);
}

Level StatementChoicesWindow::takeDateEntry(int control) {
  rt::Date& date = control == controls_.statementDate ? m_.StatementDate : m_.LastStatementDate;
  // Only an empty (zero) date opens the calendar; a date already entered is accepted as it is.
  if (date != 0) return Level::Benign;
  const rt::Date chosen = WQ::CalendarZorpel(0);
  // A zero from the calendar means nothing was picked: focus stays on the entry and Notify is
  // returned.
  if (chosen == 0) {
    win().select(control);
    return Level::Notify;
  }
  date = chosen;
  win().display(control);
  return Level::Benign;
}

void StatementChoicesWindow::takeCalendarButton(int control) {
  // Any control other than the statement date's calendar button maps to the last date entry.
  const int entry =
      control == controls_.statementDateCalendar ? controls_.statementDate : controls_.lastDate;
  rt::Date& date = entry == controls_.statementDate ? m_.StatementDate : m_.LastStatementDate;
  Update();
  // The calendar opens at the current date; a zero result leaves the date unchanged, and focus
  // returns to the entry either way.
  const rt::Date chosen = WQ::CalendarZorpel(date);
  if (chosen != 0) {
    date = chosen;
    win().display(entry);
  }
  win().select(entry);
}

// Redisplays in every case; a failure is reported with its field and id when an error object
// exists, and focus moves to the failure's control.
bool StatementChoicesWindow::passes(const std::optional<CriteriaFailure>& failure) {
  win().display();
  if (!failure) return true;
  if (rt::ErrorClass* e = errors()) {
    e->SetField(failure->field);
    e->Throw(failure->id);
  }
  win().select(failure->focus);
  return false;
}

}  // namespace zorpel
