/*
 * Collects the criteria for moving closed invoices to history and then runs the transfer. The
 * fields are bound by name to string and int members, and TakeAccepted routes each accepted
 * control to a handler. A typed customer code is looked up in the customer file, and the customer
 * browse (procedure 1) opens when the code is not found; the lookup buttons run the same browse
 * and feed the chosen code back into its entry. A blank end code or end cycle takes its start
 * value. On Transfer the ranges and the date are checked, the selection goes into the shared
 * module, the transfer and the user-action write run, and the outcome is kept for the exported
 * procedure to return.
 */
#include "zorpel/transfer/transfer_criteria_window.h"

#include "common/window/date_picker.h"
#include "globaldata/ar_records.h"
#include "globaldata/globals.h"
#include "globaldata/select_lists/select_customers.h"
#include "globaldata/system_records.h"
#include "runtime/core/strings.h"
#include "runtime/ui/control_colours.h"
#include "zorpel/transfer/transfer_module.h"
#include "zorpel/transfer/transfer_user_action.h"
#include "zorpel/transfer/transfer_window.h"
#include "zorpel/transfer/transfer_window_def.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

using rt::ui::Level;
using namespace transfer_criteria;

namespace {

// Pairs the type letter kept in type_ with the text shown in the type list; TakeAccepted maps the
// chosen text back to its letter.
struct TransferType {
  char code;
  const char* description;
};
// The first entry matches the defaults: the constructor shows its text and type_ starts at 'A'.
constexpr TransferType kTypes[] = {
    {'A', "All Customers"}, {'O', "Open Item Customers"}, {'B', "Balance Forward Customers"}};

// Settings for the base criteria procedure: the field focused first, the help button, the control
// that takes picked dates, and the files the window uses.
cmn::ProcedureSettings criteriaSettings() {
  cmn::ProcedureSettings s;
  s.name = "CriteriaForTransferClosedInvoiceToHistory";
  s.kind = cmn::kCriteriaKind;
  s.firstField = kType;
  s.helpButton = kHelp;
  s.pickedDates = {kDate};
  s.files = {&glo::AR02CUSTOMER, &glo::QEVUSERS, &glo::QEVUSERACTIONS, &glo::AR07OPENITEM,
             &glo::AR08CLOSEDINVOICEHIST};
  return s;
}

// Text made only of spaces counts as blank, because it is clipped first.
bool blank(const std::string& s) {
  return rt::clip(s).empty();
}

// 0 when the range passes (a blank end takes the start), else the message id.
int checkRange(const std::string& start, std::string& end) {
  // Both ends blank passes and leaves the range open; a blank start with an end set, such as "" to
  // "C100", is incomplete.
  if (blank(start)) return blank(end) ? 0 : transfer_error::kIncompleteRange;
  // The end is filled in place, which is why it is taken by reference: "A1" to "" becomes "A1" to
  // "A1".
  if (blank(end)) end = start;
  // Compared as clipped text, not numbers, so an end of "10" is before a start of "9".
  return rt::clip(end) < rt::clip(start) ? transfer_error::kEndBeforeStart : 0;
}

}  // namespace

TransferCriteriaWindow::TransferCriteriaWindow()
    : cmn::CriteriaWindowProcedure(zorpelFrame(), criteriaSettings(), transferErrorBlock(),
                                   kCancel),
      typeDescription_(kTypes[0].description) {}

const rt::ui::WindowDef& TransferCriteriaWindow::windowDef() const {
  return transferCriteriaWindowDef();
}

// takeCodeLookup, takeCalendar and takeTransfer call Update() before they read these members.
rt::ui::Bindings TransferCriteriaWindow::bindings() {
  using rt::ui::bindInt;
  using rt::ui::bindString;
  return {{"TTQ:DESCRIPTION", bindString(typeDescription_)},
          {"MOD:StartCustCode", bindString(startCode_)},
          {"MOD:EndCustCode", bindString(endCode_)},
          {"MOD:StartBillingCycle", bindString(startCycle_)},
          {"MOD:EndBillingCycle", bindString(endCycle_)},
          {"MOD:TransferDateFlag", bindString(dateFlag_)},
          {"MOD:TransferDate", bindInt(date_)},
          {"MOD:DetailStatusFlag", bindString(detailFlag_)}};
}

// enableDate runs before the first display so the date controls match the default "N" flag.
void TransferCriteriaWindow::InitAfterPosition() {
  enableDate();
  win().display();
  win().select(kType);
}

// The date and its calendar button can be used only while the flag is "Y"; otherwise they are
// disabled and given the button-face background. This runs on opening and each time the flag is
// accepted.
void TransferCriteriaWindow::enableDate() {
  rt::ui::Window& w = win();
  if (dateFlag_ == "Y") {
    w.enable(kDate);
    w.enable(kDateCalendar);
    w.setProperty(kDate, rt::ui::prop::Background, rt::ui::kWindowColour);
  } else {
    w.disable(kDate);
    w.disable(kDateCalendar);
    w.setProperty(kDate, rt::ui::prop::Background, rt::ui::kButtonFaceColour);
  }
}

// Procedure 1 is the customer browse that Run(1, SelectRecord) opens in the code handlers.
void TransferCriteriaWindow::CallProcedure(int number) {
  if (number == 1) glo::BROWSEAR02CUSTOMERS();
}

// A blank code is accepted when the control is not required. Otherwise the code is fetched by the
// UKCustCode key, and if no customer is found the browse opens. If the browse is cancelled, focus
// stays on the entry and Notify is returned; if a customer is chosen, its clipped code replaces
// the typed text.
Level TransferCriteriaWindow::takeCodeEntry(int control) {
  std::string& value = control == kStartCode ? startCode_ : endCode_;
  const bool required = win().property(control, rt::ui::prop::Required).isTrue();
  if (!blank(value) || required) {
    auto& c = glo::AR02CUSTOMER;
    c.clear();
    c.CustCode = value;
    if (!c.Access.TryFetch("UKCustCode").found()) {
      c.CustCode = value;  // the list starts at what was typed
      if (Run(1, rt::ui::request::SelectRecord) != rt::ui::response::RequestCompleted) {
        win().select(control);
        return Level::Notify;
      }
      value = c.CustCode.clipped();
    }
  }
  // Filling a blank end from the start makes a single typed code select just that customer.
  if (control == kStartCode && blank(endCode_)) endCode_ = startCode_;
  win().display();
  return Level::Benign;
}

// Update() runs first so the browse opens at whatever is currently typed in the entry.
void TransferCriteriaWindow::takeCodeLookup(int control) {
  const bool start = control == kStartCodeLookup;
  std::string& value = start ? startCode_ : endCode_;
  Update();
  glo::AR02CUSTOMER.CustCode = value;
  // When the browse is cancelled the code is left as it was, but the end is still filled and focus
  // still returns to the entry.
  const bool chosen = Run(1, rt::ui::request::SelectRecord) == rt::ui::response::RequestCompleted;
  if (chosen) value = glo::AR02CUSTOMER.CustCode.clipped();
  if (start && blank(endCode_)) endCode_ = startCode_;
  win().display();
  // A chosen code is accepted in its entry as if typed: the entry's steps run on it next.
  if (chosen) win().acceptChosen(start ? kStartCode : kEndCode, rt::Value(value));
  win().select(start ? kStartCode : kEndCode);
}

// Any non-zero date is taken as entered. A zero date opens the calendar; a calendar result of 0
// keeps focus on the date and returns Notify.
Level TransferCriteriaWindow::takeDateEntry() {
  if (date_ != 0) return Level::Benign;
  const rt::Date chosen = WQ::CalendarZorpel(0);
  if (chosen == 0) {
    win().select(kDate);
    return Level::Notify;
  }
  date_ = chosen;
  win().display(kDate);
  return Level::Benign;
}

void TransferCriteriaWindow::takeCalendar() {
  Update();
  // The calendar opens on the current date; a result of 0 leaves date_ unchanged.
  const rt::Date chosen = WQ::CalendarZorpel(date_);
  if (chosen != 0) {
    date_ = chosen;
    win().display(kDate);
  }
  win().select(kDate);
}

// Codes and cycles are clipped, and each "Y" flag becomes true.
TransferSelection TransferCriteriaWindow::selection() const {
  TransferSelection s;
  s.transferType = type_;
  s.startCustCode = rt::clip(startCode_);
  s.endCustCode = rt::clip(endCode_);
  s.startBillingCycle = rt::clip(startCycle_);
  s.endBillingCycle = rt::clip(endCycle_);
  s.dateLimit = dateFlag_ == "Y";
  s.transferDate = date_;
  s.detail = detailFlag_ == "Y";
  return s;
}

// The checks run in order (customer range, billing cycle range, then the date when the flag is
// set), and only the first failure is reported, with focus moved to that field.
void TransferCriteriaWindow::takeTransfer() {
  Update();
  struct Failure {
    int id;
    const char* field;
    int focus;
  };
  std::optional<Failure> failure;
  if (int id = checkRange(startCode_, endCode_))
    failure = Failure{id, "Customer Code", kStartCode};
  else if (int cid = checkRange(startCycle_, endCycle_))
    failure = Failure{cid, "Billing Cycle", kStartCycle};
  else if (dateFlag_ == "Y" && date_ < 4)
    failure = Failure{transfer_error::kRequired, "Transfer Date", kDate};
  // Runs before any error so the end values that checkRange filled in are shown either way.
  win().display();
  if (failure) {
    // The message is raised only when an error class is available; focus moves regardless.
    if (rt::ErrorClass* e = errors()) e->ThrowField(failure->id, failure->field);
    win().select(failure->focus);
    return;
  }
  const TransferSelection s = selection();
  // The selection is put in the shared module before the transfer starts; the transfer call itself
  // takes no arguments.
  transferModule().update([&s](TransferModule& m) { m.selection = s; });
  const cmn::WorkOutcome transferred = TransferClosedInvoicesToHistory();
  const std::optional<cmn::WorkOutcome> unrecorded = writeTransferUserAction(s);
  // When the transfer failed or the user-action write returns nothing, the transfer's outcome is
  // kept; otherwise the write's outcome replaces it.
  setOutcome(transferred.isFailed() || !unrecorded ? transferred : *unrecorded);
  // The window closes after one transfer attempt that passed validation.
  RESPONSE = rt::ui::response::RequestCompleted;
  PostClose();
}

// The base handling runs first. Its level is returned for every control except the code and date
// entries, whose handlers return their own level.
Level TransferCriteriaWindow::TakeAccepted() {
  Level level = WindowProcedure::TakeAccepted();
  const int control = win().accepted();
  switch (control) {
    case kType:
      // type_ changes only when the text matches a description exactly; other text keeps the
      // previous letter.
      for (const TransferType& t : kTypes)
        if (typeDescription_ == t.description) type_ = t.code;
      break;
    case kStartCode:
    case kEndCode:
      return takeCodeEntry(control);
    case kStartCodeLookup:
    case kEndCodeLookup:
      takeCodeLookup(control);
      break;
    case kStartCycle:
      // Only a blank end cycle is filled, so an end that was already typed is kept.
      if (blank(endCycle_)) {
        endCycle_ = startCycle_;
        win().display(kEndCycle);
      }
      break;
    case kDateFlag:
      enableDate();
      break;
    case kDate:
      return takeDateEntry();
    case kDateCalendar:
      takeCalendar();
      break;
    case kTransfer:
      takeTransfer();
      break;
    default:
      break;
  }
  return level;
}

// Runs the window, stores its response in the global, and returns the outcome that takeTransfer
// set.
cmn::WorkOutcome CriteriaForTransferClosedInvoiceToHistory() {
  TransferCriteriaWindow window;
  glo::GLOBALRESPONSE = window.Run();
  return window.outcome();
}

}  // namespace zorpel

// Registers the entry procedure by name in the zorpel procedure table as a window procedure.
QEV_EXPORT_PROCEDURE(zorpel::zorpelProcedures, CRITERIAFORTRANSFERCLOSEDINVOICETOHISTORY,
                     "CriteriaForTransferClosedInvoiceToHistory",
                     zorpel::CriteriaForTransferClosedInvoiceToHistory, "Invoice history",
                     QEV_WINDOW, "Transfer A/R Closed Invoices to History");
