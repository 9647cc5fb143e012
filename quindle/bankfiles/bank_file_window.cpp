/*
 * The machinery shared by the bank file windows. It binds the common variables and then each
 * subclass's own, and loads settings when the window opens. It also validates the account, dates
 * and file name, selects checks behind a progress window, and finishes a written file by showing
 * the count, mailing it, saving settings and closing. Subclasses supply their bindings, their own
 * settings, the TOTAL value, and the OK and Preview actions, which TakeAccepted dispatches to. The
 * window edits its own copy of the module variables and publishes it before a preview and when the
 * window is killed.
 */
#include "quindle/bankfiles/bank_file_window.h"

#include <fmt/format.h>

#include "common/data_claim.h"
#include "common/mail_file.h"
#include "common/report/output_plan.h"
#include "common/report/report_work_outcome.h"
#include "common/settings_save.h"
#include "common/window/name_refusal.h"
#include "common/window/progress_window.h"
#include "globaldata/ap_records.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/globals.h"
#include "globaldata/pa_records.h"
#include "quindle/bank_window_support.h"
#include "quindle/bankfiles/bank_file_output.h"
#include "quindle/bankfiles/bank_file_window_def.h"
#include "quindle/payroll_restriction.h"
#include "quindle/quindle_frame.h"
#include "runtime/core/clock.h"
#include "runtime/core/ini_file.h"
#include "runtime/core/strings.h"
#include "runtime/ui/calendar.h"
#include "runtime/ui/properties.h"

namespace quindle {

using rt::ui::Level;
using namespace bankwin;

namespace {

cmn::ProcedureSettings bankFileSettings(std::string name) {
  cmn::ProcedureSettings s;
  s.name = std::move(name);
  s.kind = cmn::kCriteriaKind;
  s.firstField = kAccount;
  s.tabExclusions = {kOk, kCancel, kPreview, kHelp};
  s.helpButton = kHelp;
  s.files = {&glo::AP02VENDOR,         &glo::PA02EMPLOYEE,  &glo::CHECKRECBANK,
             &glo::AP06CHECKHISTORY,   &glo::PA05CHECKHIST, &glo::AP06NONAPCHECKHEADER,
             &glo::AP01COMPANY,        &glo::PA01COMPANY,   &glo::AP01CODIRECTPAY,
             &glo::PA01CODIRECTDEPOSIT};
  return s;
}

// The selection moves the bar one step per check, from 1 to 199 and round again.
cmn::ProgressWindow::Layout progressLayout() {
  return {.title = "Writing Checks - Please Be Patient...",
          .w = 180,
          .h = 30,
          .barUse = "?LOC:PROGRESS",
          .barX = 10,
          .barY = 10,
          .barW = 160,
          .barH = 10,
          .barHigh = 200,
          .stepTop = 199};
}

// This matches the CSV window's section, so both windows' keys share one section.
constexpr const char* kSection = "CKBNK";

}  // namespace

BankFileWindow::BankFileWindow(std::string procedureName, rt::ui::WindowDef def,
                               const char* fileNameKey)
    : cmn::WindowProcedure(quindleFrame(), bankFileSettings(std::move(procedureName))),
      def_(std::move(def)),
      fileNameKey_(fileNameKey) {}

rt::ui::Bindings BankFileWindow::bindings() {
  using rt::ui::bindString;
  BankFileVariables& v = variables();
  rt::ui::Bindings b{
      {"MOD:BANKACCOUNT", bindString(v.BANKACCOUNT)},
      {"MOD:DATEFROM", bankui::bindDate(v.DATEFROM)},
      {"MOD:DATETO", bankui::bindDate(v.DATETO)},
      {"MOD:WHATTOWRITE", bindString(v.WHATTOWRITE)},
      {"LOC:FILENAME", bindString(fileName_)},
      {"LOC:EXCLDDDP", bindString(exclude_)},
      {"LOC:EMAILFILE", bindString(emailFile_)},
      {"LOC:EMAILADDRESS", bindString(emailAddress_)},
  };
  // Subclass bindings are appended after the shared ones.
  for (auto& own : ownBindings()) b.push_back(std::move(own));
  return b;
}

void BankFileWindow::InitResponses() {
  AddItem(kCancel, rt::ui::response::RequestCancelled);
}

void BankFileWindow::InitAfterPosition() {
  const rt::IniContents ini = rt::IniFile(bankui::quindleReportSettings()).read();
  // A blank or missing stored name falls back to "BANK".
  fileName_ = ini.get(kSection, fileNameKey_, "");
  if (rt::clip(fileName_).empty()) fileName_ = "BANK";
  exclude_ = ini.get(kSection, "EXCL", "Y");
  variables().WHATTOWRITE = ini.get(kSection, "WHAT", "AP and PAY");
  // The e-mail box always starts unchecked; only the address is remembered between uses.
  emailFile_ = "N";
  emailAddress_ = ini.get(kSection, "EMAIL", "");
  // The subclass reads its keys from the same read, and this happens before emailBoxChanged sets
  // the address entry's state.
  readOwnSettings(ini);
  emailBoxChanged();
  win().display();
  win().select(kAccount);
}

Level BankFileWindow::Kill() {
  // The edited variables are published only while a window exists, so the module keeps the last
  // values the user worked with.
  if (hasWindow()) publish();
  return WindowProcedure::Kill();
}

void BankFileWindow::saveSettings() {
  rt::IniChanges settings;
  settings.set(kSection, fileNameKey_, rt::clip(fileName_))
      .set(kSection, "EXCL", rt::clip(exclude_))
      .set(kSection, "WHAT", rt::clip(variables().WHATTOWRITE))
      .set(kSection, "TOTAL", rt::clip(totalSetting()))
      .set(kSection, "EMAIL", rt::clip(emailAddress_));
  saveOwnSettings(settings);
  // One write: a kill leaves every setting as it was or all of them saved.
  cmn::SaveSettings(bankui::quindleReportSettings(), settings);
}

void BankFileWindow::mailWrittenFile(const std::filesystem::path& path) {
  cmn::MailFile({emailAddress_, "Bank File", "Bank File Attached"}, path);
}

// On failure the window stays open, the outcome is marked failed and nothing is mailed or saved.
void BankFileWindow::finishFile(BankFileOutput& out, int64_t count) {
  if (!out.commit()) {
    rt::message("Unable to write the file " + out.target().string() + ": " + out.error(),
                "File Error", rt::Icon::Exclamation);
    setOutcome(cmn::WorkOutcome::failed(
        "the file " + out.target().string() + " could not be written: " + out.error(), true));
    return;
  }
  setOutcome(cmn::WorkOutcome::done());
  showWritten(count);
  // Mailing happens only after commit succeeds, so the attachment is the finished file.
  if (emailFile_ == "Y") mailWrittenFile(out.target());
  saveSettings();
  // done() comes last, after the count, the mail and the settings save, so the run record is
  // dropped only once all of them have finished.
  out.done();
  RESPONSE = rt::ui::response::RequestCompleted;
  PostClose();
}

bool BankFileWindow::preview(const BankFilePreviewChoices& choices) {
  // No plan means nothing is published and no outcome is set, and the caller then skips saving
  // settings.
  std::optional<cmn::OutputPlan> plan =
      cmn::OutputPlan::forChoice(cmn::OutputChoice::Preview, bankFilePreviewPdfStem(choices.kind));
  if (!plan) return false;
  // The preview runs on the published variables, so a stale PDF name is cleared before they are
  // published.
  variables().PDFNAME.clear();
  publish();
  setOutcome(cmn::workOutcomeOf(runBankFilePreview(choices, std::move(*plan)).outcome));
  return true;
}

Level BankFileWindow::TakeAccepted() {
  // The base class handles the accepted control first, and its level is returned unless a case
  // returns its own.
  Level level = WindowProcedure::TakeAccepted();
  const int control = win().accepted();
  switch (control) {
    case kAccount:
      return takeAccount();
    case kAccountLookup:
      // Update copies the entries into the variables first, so the lookup starts from the account
      // as currently typed.
      Update();
      // A chosen account is accepted in the entry as if typed: the entry's steps run on it next.
      if (bankui::chooseBankAccount(variables().BANKACCOUNT))
        win().acceptChosen(kAccount, rt::Value(variables().BANKACCOUNT));
      win().display(kAccount);
      win().select(kAccount);
      break;
    case kDateFrom:
    case kDateTo:
      return takeDate(control);
    case kDateFromCalendar:
      takeCalendar(kDateFrom);
      break;
    case kDateToCalendar:
      takeCalendar(kDateTo);
      break;
    case kEmailFile:
      emailBoxChanged();
      break;
    case kOk: {
      Update();
      // The bank files claim is held for the whole of takeOk. When another holder has it, the user
      // is told and nothing is written.
      cmn::DataClaim claim(kBankFilesClaim);
      if (!claim.held()) {
        claim.refuse("Writing the bank's check files");
        break;
      }
      takeOk();
      break;
    }
    case kPreview:
      Update();
      takePreview();
      break;
    default:
      break;
  }
  return level;
}

Level BankFileWindow::takeAccount() {
  std::string& account = variables().BANKACCOUNT;
  // A blank account passes, and an unknown one opens the lookup. Cancelling the lookup keeps focus
  // on the entry and reports Notify.
  if (!rt::clip(account).empty() && !bankui::bankAccountExists(account)) {
    if (!bankui::chooseBankAccount(account)) {
      win().select(kAccount);
      return Level::Notify;
    }
  }
  win().display(kAccount);
  return Level::Benign;
}

Level BankFileWindow::takeDate(int control) {
  rt::Date& date = control == kDateFrom ? variables().DATEFROM : variables().DATETO;
  // A date of 0 means the entry is empty. It is refused and filled with today, so the entry is no
  // longer blank when focus returns.
  if (date != 0) return Level::Benign;
  bankui::refuse("Period Ending Date Is Required.", "Invalid");
  date = rt::today();
  win().display(control);
  win().select(control);
  return Level::Notify;
}

void BankFileWindow::takeCalendar(int entry) {
  Update();
  rt::Date& date = entry == kDateFrom ? variables().DATEFROM : variables().DATETO;
  rt::ui::CalendarClass calendar;
  // Only a completed calendar changes the date; a cancelled one leaves the date as it was.
  if (calendar.Ask("Select a Date", date) == rt::ui::response::RequestCompleted)
    date = calendar.SelectedDate;
  win().display(entry);
  win().select(entry);
}

void BankFileWindow::emailBoxChanged() {
  bankui::enableEntry(win(), kEmailAddress, emailFile_ == "Y");
}

bool BankFileWindow::payrollAllowed(RecordsToWrite what) {
  // The payroll restriction is consulted only when the chosen records include payroll.
  return !includesPayroll(what) || !refusedForPayroll(win(), kAccount, variables().BANKACCOUNT);
}

bool BankFileWindow::datesAndAccountGiven() {
  auto refuse = [&](const char* text, const char* title, int focus) {
    bankui::refuse(text, title);
    win().select(focus);
    return false;
  };
  const BankFileVariables& v = variables();
  if (v.DATEFROM == 0) return refuse("You Must Enter A Beginning Date", "Warning", kDateFrom);
  if (v.DATETO == 0) return refuse("You Must Enter An Ending Date", "Warning", kDateTo);
  // Equal dates pass, so a single day is a valid range.
  if (v.DATETO < v.DATEFROM) return refuse("Invalid Date Range", "Warning", kDateFrom);
  if (rt::clip(v.BANKACCOUNT).empty())
    return refuse("G/L Account Number for Bank must be entered", "Invalid Entry", kAccount);
  return true;
}

bool BankFileWindow::fileNameGiven(std::string_view ending) {
  if (rt::clip(fileName_).empty()) {
    bankui::refuse("Please enter filename.", "Warning");
    win().select(kFileName);
    return false;
  }
  // The file goes into the data folder: a folder in the name, or the name of one of the
  // system's own files, would write somewhere else or replace data the system needs; a control
  // character (a NUL ends the name early) would write another name than the one shown.
  return !cmn::refusedName(win(), bankFileNameProblem(fileName_, ending), kFileName);
}

IssuedCheckCriteria BankFileWindow::sharedCriteria() {
  const BankFileVariables& v = variables();
  IssuedCheckCriteria c;
  c.account = v.BANKACCOUNT;
  c.from = v.DATEFROM;
  c.to = v.DATETO;
  c.what = recordsToWriteFrom(v.WHATTOWRITE);
  c.excludeDirectPay = exclude_ == "Y";
  return c;
}

IssuedChecks BankFileWindow::selectBehindProgress(const IssuedCheckCriteria& criteria) {
  cmn::ProgressWindow progress(progressLayout());
  // progress_ points at a local object. Shown resets it on every way out of this function,
  // exceptions included, so step() afterwards does nothing.
  progress_ = &progress;
  // A read that fails ends the selection by ReadFailed: the window is left without the progress.
  struct Shown {
    cmn::ProgressWindow*& progress;
    ~Shown() { progress = nullptr; }
  } shown{progress_};
  return selectIssuedChecks(criteria, [this] { step(); });
}

void BankFileWindow::step() {
  if (progress_) progress_->step();
}

void BankFileWindow::showWritten(int64_t count) {
  // Digits are grouped in threes and then right-aligned to at least six characters. For example,
  // 1234567 becomes "1,234,567" and 42 becomes "    42".
  const std::string shown = fmt::format("{:>6}", [&] {
    std::string digits = std::to_string(count), out;
    for (size_t i = 0; i < digits.size(); ++i) {
      if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
      out += digits[i];
    }
    return out;
  }());
  rt::message(shown + " Checks Selected and Written to the File.", "", rt::Icon::None,
              rt::Button::Ok);
}

}  // namespace quindle
