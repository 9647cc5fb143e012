/*
 * Runs the statement and preliminary criteria windows on StatementChoicesWindow, working on a copy
 * `m_` of the module variables. When the window opens it reads the company and shows or hides
 * controls for its form, then loads the saved criteria and enables the range group of the chosen
 * order. TakeAccepted sends each accepted control to its handler. A print, preview or PDF button
 * checks the choices, reserves a PDF file when one is needed, and publishes `m_` to the module. It
 * then runs the report through runCriteriaReport and saves the criteria afterwards. Closing the
 * window publishes `m_` again, and the alignment button hands off to the adjustments window.
 */
#include "zorpel/statements/criteria/criteria_window.h"

#include <optional>

#include "common/report/output_plan.h"
#include "common/report/report_work_outcome.h"
#include "globaldata/ar_records.h"
#include "globaldata/globals.h"
#include "globaldata/select_lists/select_customers.h"
#include "runtime/core/clock.h"
#include "runtime/core/strings.h"
#include "runtime/report/printer_service.h"
#include "runtime/ui/control_colours.h"
#include "zorpel/statements/criteria/criteria_adjustments.h"
#include "zorpel/statements/criteria/criteria_reports.h"
#include "zorpel/statements/criteria/criteria_settings.h"
#include "zorpel/statements/criteria/criteria_validation.h"
#include "zorpel/statements/criteria/criteria_window_def.h"

namespace zorpel {

using rt::ui::Level;
using namespace criteria;

namespace {

// One entry per range with entries and lookup buttons; findRangeLookup finds the entry for any of
// its controls, and a control in none gives null.
const RangeLookup* findLookup(int control) {
  static const RangeLookup lookups[] = {
      {kStartCustType, kStartCustTypeLookup, kEndCustType, kEndCustTypeLookup, 1,
       &glo::AR15CUSTOMERTYPE, "PKCUSTOMERTYPE", "CustomerType", &StatementModule::StartCustType,
       &StatementModule::EndCustType, true},
      {kStartCustCode, kStartCustCodeLookup, kEndCustCode, kEndCustCodeLookup, 3,
       &glo::AR02CUSTOMER, "UKCustCode", "CustCode", &StatementModule::StartCustCode,
       &StatementModule::EndCustCode, true},
      {kStartCustName, kStartCustNameLookup, kEndCustName, kEndCustNameLookup, 5,
       &glo::AR02CUSTOMER, "AKCustName", "CustName", &StatementModule::StartCustName,
       &StatementModule::EndCustName, false},
      {kStartSortName, kStartSortNameLookup, kEndSortName, kEndSortNameLookup, 7,
       &glo::AR02CUSTOMER, "AKSortName", "SortName", &StatementModule::StartSortName,
       &StatementModule::EndSortName, true},
      {kStartZipCode, kStartZipCodeLookup, kEndZipCode, kEndZipCodeLookup, 3, &glo::AR02CUSTOMER,
       "AKBillZip", "BillZip", &StatementModule::StartZipCode, &StatementModule::EndZipCode, true},
  };
  return findRangeLookup(lookups, control);
}

// The controls each statement order enables: its entries, "through" and lookup buttons.
struct RangeGroup {
  char code;
  // Inclusive, from the start entry to the end lookup button, so every control in between is
  // enabled and disabled with the group.
  int first, last;  // a run of field numbers
};
constexpr RangeGroup kRangeGroups[] = {{'C', kStartCustCode, kEndCustCodeLookup},
                                       {'N', kStartCustName, kEndCustNameLookup},
                                       {'S', kStartSortName, kEndSortNameLookup},
                                       {'Z', kStartZipCode, kEndZipCodeLookup}};

// The window's procedure name depends on its kind. The settings also carry the order and help
// controls and the three AR files the window uses.
cmn::ProcedureSettings settingsFor(CriteriaKind kind) {
  return choicesWindowSettings(
      kind == CriteriaKind::Statement ? "CriteriaForStatement" : "CriteriaForPreliminaryStatement",
      kOrder, kHelp, {&glo::AR01COMPANY, &glo::AR02CUSTOMER, &glo::AR15CUSTOMERTYPE});
}

}  // namespace

StatementCriteriaWindow::StatementCriteriaWindow(CriteriaKind kind)
    : StatementChoicesWindow(settingsFor(kind), kCancel, statementModule().snapshot(),
                             {kStatementDate, kStatementDateCalendar, kLastDate, kMinAmount}),
      kind_(kind),
      def_(criteriaWindowDef(kind)) {}

rt::ui::Bindings StatementCriteriaWindow::bindings() {
  using rt::ui::bindString;
  rt::ui::Bindings b = choiceBindings();
  // Adds the name, sort name and zip ranges and the printer label to the bindings the base window
  // shares.
  b.insert(b.end(), {
                        {"MOD:StartCustName", bindString(m_.StartCustName)},
                        {"MOD:EndCustName", bindString(m_.EndCustName)},
                        {"MOD:StartSortName", bindString(m_.StartSortName)},
                        {"MOD:EndSortName", bindString(m_.EndSortName)},
                        {"MOD:StartZipCode", bindString(m_.StartZipCode)},
                        {"MOD:EndZipCode", bindString(m_.EndZipCode)},
                        {"LOC:PRINTERNAME", bindString(printerName_)},
                    });
  return b;
}

void StatementCriteriaWindow::InitResponses() {
  // Set before the base InitResponses runs, so the bound printer label already holds the selected
  // printer.
  printerName_ = rt::report::DefaultPrinterService::selectedPrinterLabel();
  StatementChoicesWindow::InitResponses();
}

void StatementCriteriaWindow::InitAfterPosition() {
  rt::ui::Window& w = win();
  companyRead_ = readCompany();
  // The standing message is taken only when the company row was read.
  if (companyRead_) companyMessage_ = glo::AR01COMPANY.StatementMessage.clipped();
  if (statement()) {
    if (form_ == 'C') {
      w.unhide(kAlign);
      w.hide(kMaskHint);
    } else {
      w.hide(kAlign);
      w.unhide(kMaskHint);
    }
    if (form_ == 'D') {
      w.unhide(kImagePrompt);
      w.unhide(kImage);
      w.unhide(kPdf);
    } else {
      w.hide(kImagePrompt);
      w.hide(kImage);
      w.hide(kPdf);
    }
    // The form D image name is read for every statement window, even when the image controls stay
    // hidden.
    m_.ImageName = readImageName();
  }
  // The aging group is hidden only for a company that was read and uses form A; when the company
  // could not be read it stays visible.
  if (companyRead_ && form_ == 'A')
    w.hide(kAgingGroup);
  else
    w.unhide(kAgingGroup);
  setTypeItems(kType);

  // Every opening starts from today's statement date with both customer flags off, whatever the
  // module held.
  m_.StatementDate = rt::today();
  m_.OICust = 'N';
  m_.BFCust = 'N';
  // The statement window starts with empty ranges, while the preliminary window keeps the ranges
  // the module already held.
  if (statement()) {
    for (auto var : {&StatementModule::StartBillingCycle, &StatementModule::EndBillingCycle,
                     &StatementModule::StartCustType, &StatementModule::EndCustType,
                     &StatementModule::StartCustCode, &StatementModule::EndCustCode,
                     &StatementModule::StartCustName, &StatementModule::EndCustName,
                     &StatementModule::StartSortName, &StatementModule::EndSortName,
                     &StatementModule::StartZipCode, &StatementModule::EndZipCode})
      (m_.*var).clear();
  }
  // Runs after the ranges are cleared. The saved order, detail, type, aging and minimum balance
  // choices override what the module held.
  readCriteria(readCriteriaFile(), statement() ? kStatementSection : kPreliminarySection, m_);
  // When no order or detail matches the saved code, its description keeps its earlier value.
  for (const auto& o : statementOrders())
    if (o.code == m_.ReportOrderCode) orderDescription_ = o.description;
  for (const auto& o : detailOrders())
    if (o.code == m_.DetailOrderCode) detailDescription_ = o.description;
  // Called after the saved order code is in `m_`, so the matching range group is the one enabled.
  setRangeGroups();
  // The company's standing statement message, when it has one, replaces the last one typed.
  if (statement() && companyRead_ && !companyMessage_.empty()) m_.Message = companyMessage_;
  // Brings the minimum amount and the two customer flag controls into line with the values just
  // loaded.
  takeCheckBoxes(kMin);
  takeCheckBoxes(kOICust);
  takeCheckBoxes(kBFCust);
  w.display();
  w.select(kOrder);
}

void StatementCriteriaWindow::setRangeGroups() {
  rt::ui::Window& w = win();
  for (const RangeGroup& g : kRangeGroups) {
    const bool on = g.code == m_.ReportOrderCode;
    for (int f = g.first; f <= g.last; ++f) {
      if (on)
        w.enable(f);
      else
        w.disable(f);
    }
    // Each group's first field is the start entry of a range in the lookup table, so the lookup is
    // found; its start and end entries are shown white while the group is on.
    const RangeLookup* l = findLookup(g.first);
    for (int entry : {l->start, l->end})
      w.setProperty(entry, rt::ui::prop::Background, on ? rt::ui::kWhite : rt::ui::kNoColour);
  }
}

void StatementCriteriaWindow::takeCheckBoxes(int control) {
  rt::ui::Window& w = win();
  if (control == kMin) {
    setMinBalanceControls();
  } else if (control == kOICust || control == kBFCust) {
    const char flag = control == kOICust ? m_.OICust : m_.BFCust;
    const int other = control == kOICust ? kBFCust : kOICust;
    // The two flags exclude each other: with one at 'Y' the other cannot be changed.
    if (flag == 'Y')
      w.disable(other);
    else
      w.enable(other);
  }
}

void StatementCriteriaWindow::CallProcedure(int number) {
  switch (number) {
    // Maps each procedure number to a browse: 1 and 2 to customer types, 3, 4, 9 and 10 to
    // customers, 5 and 6 to customers by name, and 7 and 8 to customers by sort name. Any other
    // number does nothing.
    case 1:
    case 2:
      glo::BROWSEAR15CUSTOMERTYPE();
      break;
    case 3:
    case 4:
    case 9:
    case 10:
      glo::BROWSEAR02CUSTOMERS();
      break;
    case 5:
    case 6:
      glo::BROWSEAR02CUSTOMERSNAME();
      break;
    case 7:
    case 8:
      glo::BROWSEAR02CUSTOMERSORTNAME();
      break;
    default:
      break;
  }
}

Level StatementCriteriaWindow::TakeAccepted() {
  // The base handles the control first; this level is returned unless a date or range entry
  // returns its own.
  Level level = WindowProcedure::TakeAccepted();
  const int control = win().accepted();
  switch (control) {
    case kOrder:
      // The order is chosen by its description, so the code is looked up from it before the range
      // groups are switched.
      for (const auto& o : statementOrders())
        if (orderDescription_ == o.description) m_.ReportOrderCode = o.code;
      setRangeGroups();
      break;
    case kDetail:
      for (const auto& o : detailOrders())
        if (detailDescription_ == o.description) m_.DetailOrderCode = o.code;
      break;
    case kMin:
      takeCheckBoxes(kMin);
      // Ticking the minimum balance moves the focus to the amount.
      if (m_.MinBalanceFlag == 'Y') win().select(kMinAmount);
      break;
    case kOICust:
    case kBFCust:
      takeCheckBoxes(control);
      break;
    case kStatementDate:
    case kLastDate:
      return takeDateEntry(control);
    case kStatementDateCalendar:
    case kLastDateCalendar:
      takeCalendarButton(control);
      break;
    case kPrint:
    case kPreview:
    case kPdf:
      takeRun(control);
      break;
    case kAlign:
      takeAlign();
      break;
    default:
      if (const RangeLookup* l = findLookup(control)) {
        // A range entry returns the level of its own check; a range lookup button falls through to
        // the base level.
        if (control == l->start || control == l->end) return takeRangeEntry(*l, control);
        takeRangeButton(*l, control);
      }
      break;
  }
  return level;
}

void StatementCriteriaWindow::takeRun(int button) {
  // Pulls the control values into `m_` before the flags are set and the choices checked.
  Update();
  m_.PreviewFlag = button == kPreview ? 1 : 0;
  m_.PDFFlag = button == kPdf ? 'Y' : 'N';
  // Nothing runs and nothing is saved when a check fails.
  if (!passes(validateCriteria(m_, kind_))) return;
  // A statement form outside A to D keeps the choices, and no report starts.
  if (statement() && (form_ < 'A' || form_ > 'D')) {
    saveCriteria(kStatementSection, m_);  // no report for this form: nothing runs
    return;
  }
  // The PDF file is reserved here, before the run, and handed to the report, which owns it.
  m_.PDFFileName.clear();
  const cmn::OutputChoice choice = cmn::OutputChoiceOf(button == kPdf, button == kPreview);
  const char* pdfStem = nullptr;
  // A statement run needs a PDF file for the PDF button and for a form D preview; a preliminary
  // run needs one for any button but Print. E.g. a form C preview gets a plan with only its choice
  // set.
  if (statement() && ((button == kPreview && form_ == 'D') || button == kPdf))
    pdfStem = "REPORTS\\AR\\PRTSTATEMNT";
  if (!statement() && button != kPrint) pdfStem = "REPORTS\\AR\\PRELIMSTATE";
  std::optional<cmn::OutputPlan> plan = cmn::OutputPlan{};
  plan->choice = choice;
  if (pdfStem) {
    plan = cmn::OutputPlan::forChoice(choice, pdfStem);
    if (!plan) return;  // "Max Reached" was shown: nothing runs
    m_.PDFFileName = plan->pdf->path().string();
  }
  CriteriaReportRequest request;
  request.report = statement() ? criteriaReportForForm(form_) : CriteriaReport::Preliminary;
  // The request gets the published copy, which keeps the module's alignment offsets rather than
  // those in `m_`.
  request.choices = publish();
  request.plan = std::move(*plan);
  // A statement run records the company's last statement date after every run that gave its
  // statements, claimed before its output.
  if (statement()) request.date = LastStatementDate::AfterEveryFinishedRun;
  afterRun(runCriteriaReport(std::move(request)));
}

void StatementCriteriaWindow::afterRun(const StatementReportResult& result) {
  setOutcome(cmn::workOutcomeOf(result.outcome));
  // The criteria are saved after every run that started, whatever its outcome.
  saveCriteria(statement() ? kStatementSection : kPreliminarySection, m_);
}

void StatementCriteriaWindow::takeAlign() {
  // The current choices are published before the adjustments window opens. Afterwards the offsets
  // are set back to 0 in both the module and `m_`, and this window closes as completed.
  Update();
  publish();
  CriteriaForStatementAdjustments();
  statementModule().update([](StatementModule& v) {
    v.ColLeft = 0;
    v.LineUp = 0;
  });
  m_.ColLeft = 0;
  m_.LineUp = 0;
  RESPONSE = rt::ui::response::RequestCompleted;
  PostClose();
}

StatementModule StatementCriteriaWindow::publish() {
  StatementModule published;
  statementModule().update([this, &published](StatementModule& v) {
    // The module's offsets are kept over the copy of `m_`, and the returned copy is taken inside
    // the same update, so it matches what the module holds.
    const short left = v.ColLeft, up = v.LineUp;
    v = m_;
    v.ColLeft = left;  // the offsets belong to the alignment window
    v.LineUp = up;
    published = v;
  });
  return published;
}

Level StatementCriteriaWindow::Kill() {
  // Only a window that was created saves the image name and publishes, so the module holds the
  // last choices after it closes.
  if (hasWindow()) {
    if (statement()) saveImageName(m_.ImageName);
    publish();
  }
  return StatementChoicesWindow::Kill();
}

}  // namespace zorpel
