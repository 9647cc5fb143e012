/*
 * Runs the collection-letter criteria window. CriteriaForCollectionLetter claims the module's
 * running flag, then opens a CollectionLetterWindow whose controls bind to a working CollectModule
 * copy m_ and a few text members. InitResponses resets and snapshots the shared choices,
 * InitAfterPosition loads the company's aging periods and the saved criteria, and TakeAccepted
 * routes each accepted control to its handler. A print, preview or PDF button checks the billing
 * cycles, the letter row and the company. It then stores m_ in the shared module, calls
 * runCollectionLetters and saves the criteria to the INI file. Kill writes m_ back to the shared
 * module when a window exists.
 */
#include "zorpel/letters/collection_letter_window.h"

#include <optional>

#include "common/report/report_work_outcome.h"
#include "common/settings_save.h"
#include "common/window/date_picker.h"
#include "common/window/window_controls.h"
#include "globaldata/ar_records.h"
#include "globaldata/globals.h"
#include "globaldata/select_lists/select_customers.h"
#include "runtime/core/ini_file.h"
#include "runtime/core/paths.h"
#include "runtime/core/strings.h"
#include "runtime/ui/control_colours.h"
#include "zorpel/letters/collection_letter_print.h"
#include "zorpel/letters/collection_letter_window_def.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

using rt::ui::Level;
using namespace letter_window;

namespace {

constexpr const char* kSection = "ARLTR";

// Each order's controls run from first to last. setRangeGroups enables the ones after first only
// for the chosen order.
struct Order {
  char code;
  const char* description;
  int first, last;  // the range's controls
};
constexpr Order kOrders[] = {{'C', "Customer Code", kCodePrompt, kEndCodeLookup},
                             {'N', "Customer Name", kNamePrompt, kEndNameLookup},
                             {'S', "Sort Name", kSortPrompt, kEndSortLookup},
                             {'Z', "Zip Code", kZipPrompt, kEndZipLookup}};

// A looked-up range: its first control, the select list's Run number, and the key and field.
struct Lookup {
  int first;
  int run;
  const char* key;
  const char* field;
  std::string CollectModule::*start;
  std::string CollectModule::*end;
};
constexpr Lookup kLookups[] = {
    {kCodePrompt, 1, "UKCustCode", "CustCode", &CollectModule::StartCustCode,
     &CollectModule::EndCustCode},
    {kNamePrompt, 2, "AKCustName", "CustName", &CollectModule::StartCustomerName,
     &CollectModule::EndCustomerName},
    {kSortPrompt, 3, "AKSortName", "SortName", &CollectModule::StartSortName,
     &CollectModule::EndSortName},
    {kZipPrompt, 1, "AKBillZip", "BillZip", &CollectModule::StartZipCode,
     &CollectModule::EndZipCode},
};
// A control belongs to a lookup when it is one of the five after its first control. Offsets 1 and
// 4 are the start and end entries, and offsets 2 and 5 are their buttons.
const Lookup* lookupOf(int control) {
  for (const Lookup& l : kLookups)
    if (control > l.first && control <= l.first + 5) return &l;
  return nullptr;
}

// The class list's item text. TakeAccepted matches the chosen description against these strings to
// recover the days.
std::string classText(int days) {
  return std::to_string(days) + " Day Overdue Balance";
}

bool blank(const std::string& s) {
  return rt::clip(s).empty();
}

std::filesystem::path criteriaIni() {
  return rt::Paths::underData("REPORTS\\RPTINI\\ARRPTS.INI");
}

cmn::ProcedureSettings letterSettings() {
  cmn::ProcedureSettings s;
  s.name = "CriteriaForCollectionLetter";
  s.kind = cmn::kCriteriaKind;
  s.firstField = kLetterDate;
  s.pickedDates = {kLetterDate};
  s.helpButton = kHelp;
  s.files = {&glo::AR01COMPANY, &glo::AR02CUSTOMER, &glo::AR19COLLECTLETTER, &glo::AR07OPENITEM};
  return s;
}

}  // namespace

CollectionLetterWindow::CollectionLetterWindow()
    : cmn::CriteriaWindowProcedure(zorpelFrame(), letterSettings(), letterErrorBlock(), kCancel) {}

const rt::ui::WindowDef& CollectionLetterWindow::windowDef() const {
  return collectionLetterWindowDef();
}

// The date, the flags and the two descriptions bind to separate members. takePrint and takeMinimum
// copy the date and flags into m_, and TakeAccepted maps the descriptions back to codes.
rt::ui::Bindings CollectionLetterWindow::bindings() {
  using rt::ui::bindChar;
  using rt::ui::bindInt;
  using rt::ui::bindString;
  return {
      {"MOD:LetterDate", bindInt(letterDate_)},
      {"SOQ:ORDERDESCRIPTION", bindString(orderDescription_)},
      {"OQ:OVERDUEDESCRIPTION", bindString(classDescription_)},
      {"MOD:MinBalanceFlag", bindString(minFlag_)},
      {"MOD:MinBalanceAmount", cmn::bindAmount(m_.MinBalanceAmount)},
      {"MOD:PrintNameAddressFlag", bindString(nameFlag_)},
      {"MOD:StartBillingCycle", bindString(m_.StartBillingCycle)},
      {"MOD:EndBillingCycle", bindString(m_.EndBillingCycle)},
      {"MOD:StartCustCode", bindString(m_.StartCustCode)},
      {"MOD:EndCustCode", bindString(m_.EndCustCode)},
      {"MOD:StartCustomerName", bindString(m_.StartCustomerName)},
      {"MOD:EndCustomerName", bindString(m_.EndCustomerName)},
      {"MOD:StartSortName", bindString(m_.StartSortName)},
      {"MOD:EndSortName", bindString(m_.EndSortName)},
      {"MOD:StartZipCode", bindString(m_.StartZipCode)},
      {"MOD:EndZipCode", bindString(m_.EndZipCode)},
      {"MOD:StatementOrderCode", bindChar(m_.StatementOrderCode)},
  };
}

void CollectionLetterWindow::InitResponses() {
  // Resetting the shared module first means the window opens on the defaults, with only the PDF
  // flag and file name kept.
  InitCollectModuleData();
  m_ = collectModule().snapshot();
  CriteriaWindowProcedure::InitResponses();
}

void CollectionLetterWindow::InitAfterPosition() {
  auto& co = glo::AR01COMPANY;
  co.Access.SetFirst("PKCompAID");
  // If no company is found, periods_ keeps whatever it held.
  if (co.Access.TryNext().found())
    periods_ = {co.AgingPeriod1.get(), co.AgingPeriod2.get(), co.AgingPeriod3.get()};
  // The class list offers the three periods in order. Its items must match classText exactly for
  // TakeAccepted to map them back.
  win().control(kClass)->setItems(
      {classText(periods_[0]), classText(periods_[1]), classText(periods_[2])});
  letterDate_ = m_.LetterDate;
  // Read after the date is set, so the saved class, order, minimum and name-and-address choices
  // override the reset defaults.
  readSettings();
  setRangeGroups();
  takeMinimum();
  // The amount is zeroed while the minimum is off, so a saved amount is not shown.
  if (m_.MinBalanceFlag != 'Y') m_.MinBalanceAmount = rt::Decimal();
  win().display();
  win().select(kLetterDate);
}

void CollectionLetterWindow::readSettings() {
  const rt::IniContents ini = rt::IniFile(criteriaIni()).read();
  // A missing CODE falls back to the company's first period.
  m_.OverdueCode = static_cast<int>(ini.getInt(kSection, "CODE", periods_[0]));
  const std::string order = ini.get(kSection, "ORDER", "C");
  // Only the first character of ORDER is used, and an empty value gives customer code order.
  m_.StatementOrderCode = order.empty() ? 'C' : order.front();
  // Any stored value other than "Y" reads as 'N'.
  m_.MinBalanceFlag = ini.get(kSection, "BALFLG", "0") == "Y" ? 'Y' : 'N';
  m_.MinBalanceAmount =
      rt::Decimal::parse(ini.get(kSection, "BALAMT", "0")).value_or(rt::Decimal());
  m_.PrintNameAddressFlag = ini.get(kSection, "NMADDR", "0") == "Y" ? 'Y' : 'N';
  minFlag_ = std::string(1, m_.MinBalanceFlag);
  nameFlag_ = std::string(1, m_.PrintNameAddressFlag);
  // An order code not in kOrders leaves orderDescription_ unchanged.
  for (const Order& o : kOrders)
    if (o.code == m_.StatementOrderCode) orderDescription_ = o.description;
  classDescription_ = classText(m_.OverdueCode);
}

void CollectionLetterWindow::saveSettings() {
  // Called only from takePrint after a run, so closing the window without running saves nothing.
  cmn::SaveSettings(criteriaIni(),
                    rt::IniChanges()
                        .set(kSection, "CODE", std::to_string(m_.OverdueCode))
                        .set(kSection, "ORDER", std::string(1, m_.StatementOrderCode))
                        .set(kSection, "BALFLG", std::string(1, m_.MinBalanceFlag))
                        .set(kSection, "BALAMT", m_.MinBalanceAmount.toString())
                        .set(kSection, "NMADDR", std::string(1, m_.PrintNameAddressFlag)));
}

void CollectionLetterWindow::setRangeGroups() {
  rt::ui::Window& w = win();
  for (const Order& o : kOrders) {
    const bool on = o.code == m_.StatementOrderCode;
    // Only the chosen order's range controls are usable. Its start and end entries, at first+1 and
    // first+4, get a white background, and the other orders' entries get none.
    for (int f = o.first + 1; f <= o.last; ++f) on ? w.enable(f) : w.disable(f);
    for (int entry : {o.first + 1, o.first + 4})
      w.setProperty(entry, rt::ui::prop::Background, on ? rt::ui::kWhite : rt::ui::kNoColour);
  }
}

void CollectionLetterWindow::takeMinimum() {
  m_.MinBalanceFlag = minFlag_ == "Y" ? 'Y' : 'N';
  if (m_.MinBalanceFlag == 'Y') {
    win().enable(kMinAmount);
    win().setProperty(kMinAmount, rt::ui::prop::Background, rt::ui::kWindowColour);
  } else {
    win().disable(kMinAmount);
    win().setProperty(kMinAmount, rt::ui::prop::Background, rt::ui::kButtonFaceColour);
  }
}

// Run numbers 1, 2 and 3 from kLookups open the customer browses by code, by name and by sort
// name. The zip lookup also uses 1.
void CollectionLetterWindow::CallProcedure(int number) {
  switch (number) {
    case 1:
      glo::BROWSEAR02CUSTOMERS();
      break;
    case 2:
      glo::BROWSEAR02CUSTOMERSNAME();
      break;
    case 3:
      glo::BROWSEAR02CUSTOMERSORTNAME();
      break;
    default:
      break;
  }
}

Level CollectionLetterWindow::takeLookupEntry(int control) {
  const Lookup* l = lookupOf(control);
  // Only offsets 1 and 4 reach this method, so the start entry is at first+1 and the end entry at
  // first+4.
  const bool start = control == l->first + 1;
  std::string& value = m_.*(start ? l->start : l->end);
  const bool required = win().property(control, rt::ui::prop::Required).isTrue();
  // A blank entry that is not required is accepted as it is. Otherwise the value must match a
  // customer by the lookup's key or be chosen from the list.
  if (!blank(value) || required) {
    auto& c = glo::AR02CUSTOMER;
    c.clear();
    c.set(l->field, rt::Value(value));
    if (!c.Access.TryFetch(l->key).found()) {
      c.set(l->field, rt::Value(value));  // the list starts at what was typed
      if (Run(l->run, rt::ui::request::SelectRecord) != rt::ui::response::RequestCompleted) {
        win().select(control);
        // Cancelling the list returns focus to the entry with a Notify level.
        return Level::Notify;
      }
      // The chosen record's field replaces the typed text.
      value = rt::clip(c.get(l->field).toString());
    }
  }
  win().display();
  return Level::Benign;
}

void CollectionLetterWindow::takeLookupButton(int control) {
  const Lookup* l = lookupOf(control);
  // The start button is at first+2 and the end button at first+5.
  const bool start = control == l->first + 2;
  std::string& value = m_.*(start ? l->start : l->end);
  Update();
  // Seeding the buffer with the current value makes the list open there.
  glo::AR02CUSTOMER.set(l->field, rt::Value(value));
  const int entry = start ? l->first + 1 : l->first + 4;
  win().display();
  // A chosen code is accepted in its entry as if typed: the entry's steps run on it next.
  if (Run(l->run, rt::ui::request::SelectRecord) == rt::ui::response::RequestCompleted)
    win().acceptChosen(entry, rt::Value(rt::clip(glo::AR02CUSTOMER.get(l->field).toString())));
  win().select(entry);
}

Level CollectionLetterWindow::takeDateEntry() {
  // A date that is already set is accepted. Only a blank date opens the calendar, and cancelling
  // the calendar keeps focus on the date with Notify.
  if (letterDate_ != 0) return Level::Benign;
  const rt::Date chosen = WQ::CalendarZorpel(0);
  if (chosen == 0) {
    win().select(kLetterDate);
    return Level::Notify;
  }
  letterDate_ = chosen;
  win().display(kLetterDate);
  return Level::Benign;
}

void CollectionLetterWindow::takeCalendar() {
  Update();
  const rt::Date chosen = WQ::CalendarZorpel(letterDate_);
  // The calendar opens at the current date, and a zero result keeps the old date.
  if (chosen != 0) {
    letterDate_ = chosen;
    win().display(kLetterDate);
  }
  win().select(kLetterDate);
}

// Preview and PDF reserve the PDF file's name now (given up again unless the run writes it), then
// every button prints through the same checks.
void CollectionLetterWindow::takeRun(int button) {
  Update();
  const cmn::OutputChoice choice = cmn::OutputChoiceOf(button == kPdf, button == kPreview);
  std::optional<cmn::OutputPlan> plan =
      cmn::OutputPlan::forChoice(choice, kCollectionLetterPdfStem);
  // Without a plan nothing runs, and the shared choices stay as they were.
  if (!plan) return;
  takePrint(std::move(*plan));
  // After a run the output choice and the PDF name are cleared in both m_ and the shared module,
  // so a later exported PrintCollectionLetter asks for neither preview nor PDF.
  m_.PrintPreviewInd = 0;
  m_.PdfFlag = 'N';
  m_.PdfFileName.clear();
  collectModule().assign(m_);
}

void CollectionLetterWindow::takePrint(cmn::OutputPlan plan) {
  // The edited date and flags go into m_ before the checks, so a failed check still keeps them for
  // Kill to store.
  m_.LetterDate = letterDate_;
  m_.MinBalanceFlag = minFlag_ == "Y" ? 'Y' : 'N';
  m_.PrintNameAddressFlag = nameFlag_ == "Y" ? 'Y' : 'N';
  rt::ErrorClass* e = errors();
  // Billing cycles: both blank, or a start with an end not before it (a blank end takes it).
  int failure = 0;
  if (blank(m_.StartBillingCycle)) {
    if (!blank(m_.EndBillingCycle)) failure = letter_error::kIncompleteRange;
  } else {
    // Example: start "A" with a blank end becomes "A" to "A", while start "B" with end "A" fails
    // with kEndBeforeStart.
    if (blank(m_.EndBillingCycle)) m_.EndBillingCycle = m_.StartBillingCycle;
    if (rt::clip(m_.StartBillingCycle) > rt::clip(m_.EndBillingCycle))
      failure = letter_error::kEndBeforeStart;
  }
  win().display();
  if (failure) {
    // The message names the billing cycle, and focus goes to the start cycle. Nothing is run.
    if (e) e->ThrowField(failure, "Billing Cycle");
    win().select(kStartCycle);
    return;
  }
  auto& letter = glo::AR19COLLECTLETTER;
  letter.Access.SetFirst("PKCollectionAID");
  // A stored letter row must exist before printing, and its absence raises kNoLetter.
  if (!letter.Access.TryNext().found()) {
    if (e) e->Throw(letter_error::kNoLetter);
    return;
  }
  auto& co = glo::AR01COMPANY;
  co.Access.SetFirst("PKCompAID");
  if (const rt::ReadResult r = co.Access.TryNext(); !r.found()) {
    // The read's result code is passed as the message field.
    if (e) e->ThrowField(letter_error::kNoCompany, std::to_string(r.code()));
    return;
  }
  // A window run never prints the sample, and the shared module receives the checked choices
  // before the run starts.
  m_.SampleFlag = 'N';
  collectModule().assign(m_);
  setOutcome(cmn::workOutcomeOf(runCollectionLetters(m_, std::move(plan)).outcome));
  saveSettings();
}

Level CollectionLetterWindow::TakeAccepted() {
  // The base class's level is returned unless a handler returns its own.
  Level level = WindowProcedure::TakeAccepted();
  const int control = win().accepted();
  switch (control) {
    case kLetterDate:
      return takeDateEntry();
    case kDateCalendar:
      takeCalendar();
      break;
    case kOrder:
      for (const Order& o : kOrders)
        if (orderDescription_ == o.description) m_.StatementOrderCode = o.code;
      setRangeGroups();
      break;
    case kClass:
      for (int days : periods_)
        if (classDescription_ == classText(days)) m_.OverdueCode = days;
      setRangeGroups();
      break;
    case kMin:
      takeMinimum();
      break;
    case kStartCycle:
      // Entering a start cycle fills a blank end with the same value and shows it.
      if (blank(m_.EndBillingCycle)) {
        m_.EndBillingCycle = m_.StartBillingCycle;
        win().display(kEndCycle);
      }
      break;
    case kPrint:
    case kPreview:
    case kPdf:
      takeRun(control);
      break;
    default:
      if (const Lookup* l = lookupOf(control)) {
        const int offset = control - l->first;
        // The entries return their own level, while the buttons fall through to the base level.
        if (offset == 1 || offset == 4) return takeLookupEntry(control);
        if (offset == 2 || offset == 5) takeLookupButton(control);
      }
      break;
  }
  return level;
}

Level CollectionLetterWindow::Kill() {
  // Writes the window's choices back only when the window was actually opened.
  if (hasWindow()) collectModule().assign(m_);
  return CriteriaWindowProcedure::Kill();
}

cmn::WorkOutcome CriteriaForCollectionLetter() {
  // The running flag is claimed before anything else: a refused window opens nothing.
  cmn::RunningClaim claim(collectModule());
  // While another window holds the flag, kAlreadyRunning is shown with the letter block added just
  // for that message, and the request is cancelled.
  if (!claim.held()) {
    if (rt::ErrorClass* e = zorpelErrors()) {
      e->AddErrors(letterErrorBlock());
      e->Throw(letter_error::kAlreadyRunning);
      e->RemoveErrors(letterErrorBlock());
    }
    glo::GLOBALRESPONSE = rt::ui::response::RequestCancelled;
    return cmn::WorkOutcome::failed("another collection letter run is open", true);
  }
  // The claim stays in scope for the whole window run.
  CollectionLetterWindow window;
  glo::GLOBALRESPONSE = window.Run();
  return window.outcome();
}

}  // namespace zorpel

QEV_EXPORT_PROCEDURE(zorpel::zorpelProcedures, CRITERIAFORCOLLECTIONLETTER,
                     "CriteriaForCollectionLetter", zorpel::CriteriaForCollectionLetter,
                     "Collection letters", QEV_WINDOW, "Print A/R Collection Letter");
