// CriteriaForCheckRegisterReportPAY: the check register window's procedure (its bindings, the
// controls each choice enables, the lookups and calendars of its range entries, and the run).
// What each range entry stands for is in register_entry_fields.cpp.
#include "travune/window/register_window.h"

#include <utility>

#include "common/report/output_plan.h"
#include "common/report/report_work_outcome.h"
#include "common/window/date_picker.h"
#include "common/window/name_refusal.h"
#include "common/window/refused_date.h"
#include "globaldata/globals.h"
#include "globaldata/pa_records.h"
#include "globaldata/select_lists/select_payroll.h"
#include "globaldata/system_records.h"
#include "runtime/core/clock.h"
#include "runtime/core/message_box.h"
#include "runtime/core/outside_name.h"
#include "runtime/core/paths.h"
#include "runtime/core/strings.h"
#include "runtime/report/printer_service.h"
#include "runtime/ui/control_colours.h"
#include "runtime/ui/file_dialog.h"
#include "travune/history/check_history_browse.h"
#include "travune/layouts/deductions_register.h"
#include "travune/layouts/detail_register.h"
#include "travune/layouts/earnings_register.h"
#include "travune/layouts/one_line_register.h"
#include "travune/layouts/register_report.h"
#include "travune/layouts/summary_register.h"
#include "travune/travune_library.h"
#include "travune/window/register_entry_fields.h"
#include "travune/window/register_settings.h"
#include "travune/window/register_user_action.h"
#include "travune/window/register_window_def.h"

namespace travune {

using rt::ui::Level;
using namespace regwin;

namespace {

// Spaces alone count as blank, so a padded entry is treated like an empty one.
bool blank(const std::string& s) {
  return rt::clip(s).empty();
}

// The ranges an order uses: their first and last field numbers.
struct Range {
  // The from entry and its button, and the to entry and its button, of one range row; applyOrder
  // turns each pair on or off together.
  int from, fromButton, to, toButton;
};
constexpr Range kPayroll{kPayFrom, kPayFromLookup, kPayTo, kPayToLookup};
constexpr Range kDept{kDeptFrom, kDeptFromLookup, kDeptTo, kDeptToLookup};
constexpr Range kEmployee{kEmpFrom, kEmpFromLookup, kEmpTo, kEmpToLookup};
constexpr Range kName{kNameFrom, kNameFromLookup, kNameTo, kNameToLookup};
constexpr Range kCheck{kCheckFrom, kCheckFromLookup, kCheckTo, kCheckToLookup};

// Lists the files the procedure needs, leaves the four run and close buttons out of the tab order,
// and starts focus on the report type.
cmn::ProcedureSettings procedureSettings() {
  cmn::ProcedureSettings s;
  s.name = "CriteriaForCheckRegisterReportPAY";
  s.kind = cmn::kCriteriaKind;
  s.firstField = kType;
  s.tabExclusions = {kPrint, kPreview, kPdf, kCancel};
  s.helpButton = kHelp;
  s.files = {&glo::QEVUSERS,     &glo::QEVUSERACTIONS, &glo::PA01COMPANYBANK, &glo::PA19STATELIST,
             &glo::PA02EMPLOYEE, &glo::PA06PAYROLLHDR, &glo::PA07DEPTLIST,    &glo::PA05CHECKHIST};
  return s;
}

}  // namespace

// The checks run in the window's order and stop at the first failure. The text ranges compare
// clipped strings, so a from "B" with a to "A" fails. A set from with a blank to also fails,
// because "" sorts before "A" and 0 is below any date or number; fillRangeEnds copies the from
// into an empty to to avoid this.
std::optional<RegisterInvalid> validateRegisterChoices(const RegisterChoices& m) {
  auto less = [](const std::string& to, const std::string& from) {
    return rt::clip(to) < rt::clip(from);
  };
  if (less(m.PayTo, m.PayFrom)) return RegisterInvalid{"Invalid Payroll ID Range", kPayFrom};
  if (less(m.DeptTo, m.DeptFrom)) return RegisterInvalid{"Invalid Department Range", kDeptFrom};
  if (less(m.EmployeeTo, m.EmployeeFrom))
    return RegisterInvalid{"Invalid Employee ID Range", kEmpFrom};
  if (less(m.LastNameTo, m.LastNameFrom))
    return RegisterInvalid{"Invalid Employee Last Name Range", kNameFrom};
  if (m.PayEndTo < m.PayEndFrom)
    return RegisterInvalid{"Invalid Pay Ending Date Range", kPayEndFrom};
  if (m.IssueDateTo < m.IssueDateFrom)
    return RegisterInvalid{"Invalid Check Issue Date Range", kIssueFrom};
  if (m.CheckTo < m.CheckFrom) return RegisterInvalid{"Invalid Check Number Range", kCheckFrom};
  // At least one status box and at least one type box must be ticked; otherwise no check could
  // match.
  if (m.ChkOut != 'Y' && m.ChkClear != 'Y' && m.ChkVoid != 'Y')
    return RegisterInvalid{"Select at least one Check Status", kOutstanding};
  if (m.ChkComp != 'Y' && m.ChkMan != 'Y' && m.ChkDirDep != 'Y')
    return RegisterInvalid{"Select at least one Check Type", kComputer};
  return std::nullopt;
}

// Types are matched on their clipped text. The detailed type, and any text not listed, falls
// through to the detail layout, which uses rates only when InclRates is 'Y'.
RegisterReportChoice registerReportFor(const RegisterChoices& m) {
  const std::string type = rt::clip(m.ReportType);
  if (type == "Summary earnings & summary deductions")
    return {runSummaryRegister, kSummaryRegisterPdfStem};
  if (type == "Detailed earnings & summary deductions")
    return {runEarningsRegister, kEarningsRegisterPdfStem};
  if (type == "Summary earnings & detailed deductions")
    return {runDeductionsRegister, kDeductionsRegisterPdfStem};
  if (type == "No earnings or deductions") return {runOneLineRegister, kOneLineRegisterPdfStem};
  if (m.InclRates == 'Y') return {runDetailRegisterWithRates, kDetailRegisterPdfStem};
  return {runDetailRegister, kDetailRegisterPdfStem};
}

// The window starts from a copy of the module's current choices; nothing reaches the module until
// publish.
RegisterCriteriaWindow::RegisterCriteriaWindow()
    : cmn::WindowProcedure(travune::frame(), procedureSettings()),
      def_(registerWindowDef()),
      m_(registerModule().snapshot()) {}

// Each name is the control's use with its leading '?' removed, so "?MOD:PayFrom" in the window
// definition binds to m_.PayFrom here.
rt::ui::Bindings RegisterCriteriaWindow::bindings() {
  using rt::ui::bindChar;
  using rt::ui::bindDate;
  using rt::ui::bindInt;
  using rt::ui::bindString;
  return {
      {"MOD:ReportType", bindString(m_.ReportType)},
      {"MOD:ReportOrder", bindString(m_.ReportOrder)},
      {"MOD:ChkOut", bindChar(m_.ChkOut)},
      {"MOD:ChkClear", bindChar(m_.ChkClear)},
      {"MOD:ChkVoid", bindChar(m_.ChkVoid)},
      {"MOD:ChkComp", bindChar(m_.ChkComp)},
      {"MOD:ChkMan", bindChar(m_.ChkMan)},
      {"MOD:ChkDirDep", bindChar(m_.ChkDirDep)},
      {"MOD:PayFrom", bindString(m_.PayFrom)},
      {"MOD:PayTo", bindString(m_.PayTo)},
      {"MOD:DeptFrom", bindString(m_.DeptFrom)},
      {"MOD:DeptTo", bindString(m_.DeptTo)},
      {"MOD:EmployeeFrom", bindString(m_.EmployeeFrom)},
      {"MOD:EmployeeTo", bindString(m_.EmployeeTo)},
      {"MOD:LastNameFrom", bindString(m_.LastNameFrom)},
      {"MOD:LastNameTo", bindString(m_.LastNameTo)},
      {"MOD:CheckFrom", rt::ui::bindULong(m_.CheckFrom)},
      {"MOD:CheckTo", rt::ui::bindULong(m_.CheckTo)},
      {"MOD:CashAccount", bindString(m_.CashAccount)},
      {"MOD:PayEndFrom", bindDate(m_.PayEndFrom)},
      {"MOD:PayEndTo", bindDate(m_.PayEndTo)},
      {"MOD:IssueDateFrom", bindDate(m_.IssueDateFrom)},
      {"MOD:IssueDateTo", bindDate(m_.IssueDateTo)},
      {"MOD:State", bindString(m_.State)},
      {"MOD:NoSubtotals", bindChar(m_.NoSubtotals)},
      {"MOD:PageBreak", bindChar(m_.PageBreak)},
      {"MOD:CsvFile", bindInt(m_.CsvFile)},
      {"MOD:CsvFolder", bindString(m_.CsvFolder)},
      {"MOD:FileForCsv", bindString(m_.FileForCsv)},
      {"MOD:SsPc", bindChar(m_.SsPc)},
      {"MOD:InclRates", bindChar(m_.InclRates)},
      {"MOD:EmailPdf", bindChar(m_.EmailPdf)},
      {"MOD:EmailAddress", bindString(m_.EmailAddress)},
      {"LOC:PRINTERNAME", bindString(printerName_)},
  };
}

// Fills the printer label before the controls are shown, and makes Cancel answer a cancelled
// request.
void RegisterCriteriaWindow::InitResponses() {
  printerName_ = rt::report::DefaultPrinterService::selectedPrinterLabel();
  AddItem(kCancel, rt::ui::response::RequestCancelled);
}

// The clearing happens before readRegisterSettings, so only the kept choices survive from earlier
// opens. The apply calls then bring every control's enabled state into line with the values just
// read.
void RegisterCriteriaWindow::InitAfterPosition() {
  // Ranges, state, bank and the per-run options start afresh each time the window opens.
  for (std::string* s :
       {&m_.PayFrom, &m_.PayTo, &m_.DeptFrom, &m_.DeptTo, &m_.EmployeeFrom, &m_.EmployeeTo,
        &m_.LastNameFrom, &m_.LastNameTo, &m_.State, &m_.CashAccount})
    s->clear();
  m_.CheckFrom = m_.CheckTo = 0;
  m_.PayEndFrom = m_.PayEndTo = m_.IssueDateFrom = m_.IssueDateTo = 0;
  m_.SsPc = m_.InclRates = m_.EmailPdf = 'N';
  m_.CsvFile = 0;
  m_.PdfOnExit = 0;
  // The returned setting is kept so that every later save of this window goes to the same CSV
  // settings file.
  csvWhere_ = readRegisterSettings(m_);
  applyReportType();
  applyOrder();
  applyCsv();
  applyEmail();
  cmn::pickDateOnRefusal(win(), {kPayEndFrom, kPayEndTo, kIssueFrom, kIssueTo});
  win().display();
  win().select(kType);
  // The notice of an unused setting is told last, once the window is already displayed with its
  // focus set.
  csvWhere_->tell();
}

void RegisterCriteriaWindow::applyReportType() {
  rt::ui::Window& w = win();
  const std::string type = rt::clip(m_.ReportType);
  if (type == "Summary earnings & detailed deductions")
    w.enable(kSsPc);
  else
    w.disable(kSsPc);
  if (type == "Detailed earnings & detailed deductions")
    w.enable(kInclRates);
  else
    w.disable(kInclRates);
}

// Enables only the range rows that the chosen order uses and clears the values behind disabled
// entries, so an order change never leaves a hidden range filtering the run.
void RegisterCriteriaWindow::applyOrder() {
  rt::ui::Window& w = win();
  const RegisterOrder order = m_.order();
  // Text ranges pass their string pointers and the check-number range passes its number pointers;
  // the null pointers are skipped when a disabled end is cleared.
  auto set = [&](const Range& r, bool fromOn, bool toOn, std::string* from, std::string* to,
                 uint32_t* nFrom, uint32_t* nTo) {
    for (auto [entry, button, on] :
         {std::tuple{r.from, r.fromButton, fromOn}, std::tuple{r.to, r.toButton, toOn}}) {
      if (on) {
        w.enable(entry);
        w.enable(button);
        // Enabled entries get the window colour and disabled ones lose it.
        w.setProperty(entry, rt::ui::prop::Background, rt::ui::kWindowColour);
      } else {
        w.disable(entry);
        w.disable(button);
        w.setProperty(entry, rt::ui::prop::Background, rt::ui::kNoColour);
      }
    }
    if (!fromOn) {
      if (from) from->clear();
      if (nFrom) *nFrom = 0;
    }
    if (!toOn) {
      if (to) to->clear();
      if (nTo) *nTo = 0;
    }
  };
  const bool payroll = order == RegisterOrder::PayrollId;
  const bool dept = order == RegisterOrder::DeptCheck || order == RegisterOrder::DeptLastName;
  const bool employee = order == RegisterOrder::EmployeeId;
  // Only "Check Issue Date" order enables the first employee entry while leaving the second one
  // disabled.
  const bool issue = order == RegisterOrder::IssueDate;
  set(kPayroll, payroll, payroll, &m_.PayFrom, &m_.PayTo, nullptr, nullptr);
  set(kDept, dept, dept, &m_.DeptFrom, &m_.DeptTo, nullptr, nullptr);
  set(kEmployee, employee || issue, employee, &m_.EmployeeFrom, &m_.EmployeeTo, nullptr, nullptr);
  // The disabled second employee entry takes an employee kept in the first, as if just typed:
  // a blank end the user cannot reach must not refuse the run as a range.
  if (issue && !blank(m_.EmployeeFrom)) m_.EmployeeTo = m_.EmployeeFrom;
  set(kName, order == RegisterOrder::LastName, order == RegisterOrder::LastName, &m_.LastNameFrom,
      &m_.LastNameTo, nullptr, nullptr);
  set(kCheck, order == RegisterOrder::CheckNumber, order == RegisterOrder::CheckNumber, nullptr,
      nullptr, &m_.CheckFrom, &m_.CheckTo);
  w.display();
}

void RegisterCriteriaWindow::applyCsv() {
  for (int f : {kCsvFolder, kCsvFileName, kCsvFolderButton}) {
    if (m_.CsvFile == 1)
      win().enable(f);
    else
      win().disable(f);
  }
}

// E-mailing is for PDF output, so Print is disabled while it is ticked; only Preview and PDF can
// then run.
void RegisterCriteriaWindow::applyEmail() {
  rt::ui::Window& w = win();
  if (m_.EmailPdf == 'Y') {
    w.enable(kEmailAddress);
    w.setProperty(kEmailAddress, rt::ui::prop::Background, rt::ui::kWhite);
    w.disable(kPrint);
  } else {
    w.disable(kEmailAddress);
    w.setProperty(kEmailAddress, rt::ui::prop::Background, rt::ui::kNoColour);
    w.enable(kPrint);
  }
}

// Pay ending dates and check issue dates exclude each other. For example, setting a pay ending
// date disables both issue date entries and their calendar buttons and sets both issue dates to 0;
// clearing both pay ending dates enables them again.
void RegisterCriteriaWindow::applyDateExclusion(bool payEndChanged) {
  rt::ui::Window& w = win();
  const bool filled = payEndChanged ? (m_.PayEndFrom != 0 || m_.PayEndTo != 0)
                                    : (m_.IssueDateFrom != 0 || m_.IssueDateTo != 0);
  const int others[] = {payEndChanged ? kIssueFrom : kPayEndFrom,
                        payEndChanged ? kIssueFromCalendar : kPayEndFromCalendar,
                        payEndChanged ? kIssueTo : kPayEndTo,
                        payEndChanged ? kIssueToCalendar : kPayEndToCalendar};
  for (int f : others) {
    if (filled)
      w.disable(f);
    else
      w.enable(f);
  }
  // Only the re-enabled entries get their white background back; the background of disabled
  // entries is left as it is.
  for (int entry : {others[0], others[2]})
    if (!filled) w.setProperty(entry, rt::ui::prop::Background, rt::ui::kWhite);
  if (filled) {
    rt::Date& from = payEndChanged ? m_.IssueDateFrom : m_.PayEndFrom;
    rt::Date& to = payEndChanged ? m_.IssueDateTo : m_.PayEndTo;
    from = to = 0;
  }
  w.display();
}

// After a first entry: an empty second value takes the first, in every order. In "Check Issue
// Date" order the second employee entry is disabled, and the employee typed in the first one
// then stands for a range of that one employee.
void RegisterCriteriaWindow::fillRangeEnds(int control) {
  auto fill = [](const std::string& from, std::string& to) {
    if (!blank(from) && blank(to)) to = from;
  };
  switch (control) {
    case kPayFrom:
      fill(m_.PayFrom, m_.PayTo);
      break;
    case kDeptFrom:
      fill(m_.DeptFrom, m_.DeptTo);
      break;
    case kEmpFrom:
      fill(m_.EmployeeFrom, m_.EmployeeTo);
      break;
    case kNameFrom:
      fill(m_.LastNameFrom, m_.LastNameTo);
      break;
    case kCheckFrom:
      if (m_.CheckFrom != 0 && m_.CheckTo == 0) m_.CheckTo = m_.CheckFrom;
      break;
    // Clearing the first date also clears the second, so a date range is either both ends or none.
    case kPayEndFrom:
    case kPayEndFromCalendar:
      if (m_.PayEndFrom == 0)
        m_.PayEndTo = 0;
      else if (m_.PayEndTo == 0)
        m_.PayEndTo = m_.PayEndFrom;
      break;
    case kIssueFrom:
    case kIssueFromCalendar:
      if (m_.IssueDateFrom == 0)
        m_.IssueDateTo = 0;
      else if (m_.IssueDateTo == 0)
        m_.IssueDateTo = m_.IssueDateFrom;
      break;
    default:
      break;
  }
  win().display();
}

// A blank entry skips the lookup. A value found by its key is kept as typed. A value not found
// opens the select list at that value; cancelling the list keeps focus on the entry and answers
// Notify, and choosing a record replaces the typed value. In every other case the range end is
// then filled.
Level RegisterCriteriaWindow::takeLookupEntry(int control) {
  const Lookup* l = findLookup(control);
  const rt::Value value = lookupValue(m_, control);
  if (!blankValue(value, control)) {
    // The file buffer is cleared first, so that no field left over from an earlier lookup goes
    // into the fetch.
    l->file->clear();
    l->file->set(l->field, value);
    if (!l->file->Access.TryFetch(l->key).found()) {
      l->file->set(l->field, value);  // the list starts at what was typed
      if (Run(l->run, rt::ui::request::SelectRecord) != rt::ui::response::RequestCompleted) {
        win().select(control);
        return Level::Notify;
      }
      setLookupValue(m_, control, l->file->get(l->field));
    }
  }
  fillRangeEnds(control);
  return Level::Benign;
}

// Update copies any text typed but not yet accepted into m_ first, so the list opens at what is
// showing in the entry.
void RegisterCriteriaWindow::takeLookupButton(int control) {
  const Lookup* l = findLookup(control);
  Update();
  l->file->clear();
  l->file->set(l->field, lookupValue(m_, l->entry));
  const bool chosen =
      Run(l->run, rt::ui::request::SelectRecord) == rt::ui::response::RequestCompleted;
  if (chosen) setLookupValue(m_, l->entry, l->file->get(l->field));
  fillRangeEnds(l->entry);
  // A chosen value is accepted in its entry as if typed: the entry's steps run on it next.
  if (chosen) win().acceptChosen(l->entry, win().value(l->entry));
  win().select(l->entry);
}

// An empty date entry opens the calendar with no date. Cancelling it keeps focus on the entry and
// answers Notify; the range fill and the exclusion of the other dates run either way.
Level RegisterCriteriaWindow::takeDateEntry(int control) {
  rt::Date& date = *dateOf(m_, control);
  Level level = Level::Benign;
  if (date == 0) {
    const rt::Date chosen = WQ::CalendarVorlind(0);
    if (chosen == 0) {
      win().select(control);
      level = Level::Notify;
    } else {
      date = chosen;
    }
  }
  fillRangeEnds(control);
  applyDateExclusion(payEndControl(control));
  return level;
}

// Each calendar button directly follows its entry in control numbers (the range builder gives an
// entry first+1 and its button first+2), so the entry is control - 1.
void RegisterCriteriaWindow::takeCalendarButton(int control) {
  const int entry = control - 1;
  rt::Date& date = *dateOf(m_, control);
  Update();
  const rt::Date chosen = WQ::CalendarVorlind(date);
  // A cancelled calendar returns 0 and leaves the date as it was.
  if (chosen != 0) date = chosen;
  fillRangeEnds(control);
  applyDateExclusion(payEndControl(control));
  win().select(entry);
}

// Run numbers 1 to 7 start these browses and select lists; any other number does nothing.
void RegisterCriteriaWindow::CallProcedure(int number) {
  switch (number) {
    case 1:
      glo::BROWSEPA06PAYROLLLIST();
      break;
    case 2:
      glo::BROWSEPA07DEPTINQUIRY();
      break;
    case 3:
      glo::BROWSEPA02EMPLOYEEINQUIRYEMPID();
      break;
    case 4:
      glo::BROWSEPA02EMPLOYEEINQUIRY();
      break;
    case 5:
      BrowsePA05CheckHistory2();
      break;
    case 6:
      glo::BROWSEPA01COMPANYBANKACCOUNT();
      break;
    case 7:
      glo::SELECTPA19STATELIST();
      break;
    default:
      break;
  }
}

Level RegisterCriteriaWindow::TakeFieldEvent() {
  // A date typed that is no date opens the date picker on the entry's date.
  if (cmn::takeRefusedDate(win(), WQ::CalendarVorlind)) return Level::Notify;
  return WindowProcedure::TakeFieldEvent();
}

Level RegisterCriteriaWindow::TakeAccepted() {
  // The base handling runs first, so the control's value is already in m_ when the steps below
  // read it.
  Level level = WindowProcedure::TakeAccepted();
  const int control = win().accepted();
  switch (control) {
    case kType:
      applyReportType();
      break;
    case kOrder:
      applyOrder();
      break;
    case kCsvFile:
      applyCsv();
      break;
    case kCsvFolderButton:
      Update();
      if (rt::ui::chooseFolder("", m_.CsvFolder)) win().display(kCsvFolder);
      break;
    case kEmailPdf:
      applyEmail();
      break;
    case kPayEndFrom:
    case kPayEndTo:
    case kIssueFrom:
    case kIssueTo:
      // Date entries and lookup entries answer their own level, which can be Notify; every other
      // control answers the base level.
      return takeDateEntry(control);
    case kPayEndFromCalendar:
    case kPayEndToCalendar:
    case kIssueFromCalendar:
    case kIssueToCalendar:
      takeCalendarButton(control);
      break;
    case kPrint:
    case kPreview:
    case kPdf:
      takeRun(control);
      break;
    default:
      if (const Lookup* l = findLookup(control)) {
        if (control == l->entry) return takeLookupEntry(control);
        takeLookupButton(control);
      }
      break;
  }
  return level;
}

// Validation, the CSV name check and the output plan can each end the run before anything is
// logged. Once the run starts, its outcome is set and the settings are saved whatever the report's
// result.
void RegisterCriteriaWindow::takeRun(int button) {
  m_.CsvPath = rt::Paths::inFolder(rt::clip(m_.CsvFolder), rt::clip(m_.FileForCsv));
  // Update brings the controls' current values into m_ before the flags are set and the choices
  // are checked.
  Update();
  m_.PreviewFlag = button == kPreview ? 1 : 0;
  m_.PdfFlag = button == kPdf ? 'Y' : 'N';
  if (const auto invalid = validateRegisterChoices(m_)) {
    rt::message(invalid->message, "Invalid Entry", rt::Icon::Exclamation, rt::Button::Ok);
    win().select(invalid->focus);
    return;
  }
  // The CSV folder and name are checked only when a CSV file is asked for; refusedName reports a
  // problem on the file-name entry.
  if (m_.CsvFile == 1 &&
      cmn::refusedName(win(), rt::outputNameProblem(m_.CsvFolder, m_.FileForCsv), kCsvFileName))
    return;
  const RegisterReportChoice report = registerReportFor(m_);
  // Preview and PDF hold their file from here on: the 999-name rule's message ends the run first.
  std::optional<cmn::OutputPlan> plan =
      cmn::OutputPlan::forChoice(registerOutput(m_), registerPdfFolderAndStem(report.pdfStem));
  if (!plan) return;
  if (m_.CsvFile == 1) plan->csvPath = m_.CsvPath;
  if (m_.EmailPdf == 'Y') plan->mail = registerMailTarget(m_.EmailAddress);
  // The user-action row is written before the report runs. A row that could not be written does
  // not stop the run.
  const std::optional<cmn::WorkOutcome> unrecorded = writeRegisterUserAction(m_);
  // The module gets the window's choices before the layout runs.
  publish();
  const cmn::WorkOutcome ran = cmn::workOutcomeOf(report.run(m_, std::move(*plan)).outcome);
  // A failed run reports its own failure. A run that succeeded reports the unwritten-row outcome
  // if there is one; otherwise it reports its own outcome.
  setOutcome(ran.isFailed() || !unrecorded ? ran : *unrecorded);
  saveRegisterSettings(m_, *csvWhere_);
}

void RegisterCriteriaWindow::publish() {
  registerModule().update([this](RegisterChoices& v) { v = m_; });
}

// publish needs a live window, so a procedure ended before its window was made hands nothing back
// to the module.
Level RegisterCriteriaWindow::Kill() {
  if (hasWindow()) publish();
  return WindowProcedure::Kill();
}

// Runs the window until it closes, leaves its response in GLOBALRESPONSE, and answers the outcome
// of the last run, if any.
cmn::WorkOutcome CriteriaForCheckRegisterReportPAY() {
  RegisterCriteriaWindow window;
  glo::GLOBALRESPONSE = window.Run();
  return window.outcome();
}

}  // namespace travune

// Registers the procedure in travuneProcedures under its name, in the Payroll group, as a window
// with its title.
QEV_EXPORT_PROCEDURE(travune::travuneProcedures, CRITERIAFORCHECKREGISTERREPORTPAY,
                     "CriteriaForCheckRegisterReportPAY",
                     travune::CriteriaForCheckRegisterReportPAY, "Payroll", QEV_WINDOW,
                     "Check Register Report");
