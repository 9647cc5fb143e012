/*
 * Runs the A/R e-mail statement criteria window. It edits a StatementModule copy m_ and the
 * message body_, publishes both to the shared e-mail module and run state, and drives preview or
 * sending from there. InitAfterPosition resets the criteria to defaults and then reads the
 * criteria file's email section over them. Sending follows a fixed order: mail-settings check,
 * publish, confirmation window, validation, publish again, send, save to the criteria file, one
 * closing message. showPasswordTarget caches the SMTP row in namedSmtp_, and that cached row is
 * the one handed to sendStatements.
 */
#include "zorpel/email/email_criteria_window.h"

#include "common/settings_save.h"
#include "globaldata/ar_records.h"
#include "globaldata/globals.h"
#include "globaldata/select_lists/select_customers.h"
#include "globaldata/select_lists/select_smtp_settings.h"
#include "globaldata/system_records.h"
#include "runtime/core/clock.h"
#include "runtime/core/ini_file.h"
#include "runtime/core/message_box.h"
#include "runtime/core/strings.h"
#include "runtime/ui/control_colours.h"
#include "zorpel/email/email_confirmation.h"
#include "zorpel/email/email_criteria_controls.h"
#include "zorpel/email/email_criteria_window_def.h"
#include "zorpel/email/email_history_browse.h"
#include "zorpel/email/email_run_state.h"
#include "zorpel/email/email_smtp_sender.h"
#include "zorpel/email/email_statement_run.h"
#include "zorpel/statements/criteria/criteria_settings.h"
#include "zorpel/statements/criteria/criteria_validation.h"
#include "zorpel/statements/criteria/criteria_window_def.h"
#include "zorpel/statements/forms/statement_d_email_module.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

using rt::ui::Level;
using namespace email_criteria;

namespace {

// The body read from the criteria file is cut to this many characters.
constexpr size_t kBodyWidth = 200;

bool blank(const std::string& s) {
  return rt::clip(s).empty();
}

// The binding shows the clipped global and writes back the whole entered value as a string; it
// holds a reference, so the global must outlive the window.
rt::ui::Binding bindGlobal(glo::GlobalText& g) {
  return {[&g] { return rt::Value(g.clipped()); },
          [&g](const rt::Value& v) { g.set(v.toString()); }};
}

// The customer entry uses 1 and the type entry 2, the same numbers that CallProcedure maps to the
// customer and customer-type browses.
const RangeLookup* findLookup(int control) {
  static const RangeLookup lookups[] = {
      {kStartCustCode, kStartCustCodeLookup, kEndCustCode, kEndCustCodeLookup, 1,
       &glo::AR02CUSTOMER, "UKCustCode", "CustCode", &StatementModule::StartCustCode,
       &StatementModule::EndCustCode, true},
      {kStartCustType, kStartCustTypeLookup, kEndCustType, kEndCustTypeLookup, 2,
       &glo::AR15CUSTOMERTYPE, "PKCUSTOMERTYPE", "CustomerType", &StatementModule::StartCustType,
       &StatementModule::EndCustType, true},
  };
  // TakeAccepted treats a null result as a control with no range lookup.
  return findRangeLookup(lookups, control);
}

}  // namespace

// The base starts from the e-mail module's current criteria, and body_ starts from the run state's
// body, so a reopened window begins where the last one published.
EmailCriteriaWindow::EmailCriteriaWindow()
    : StatementChoicesWindow(
          choicesWindowSettings("CriteriaForEmailStatement", kOrder, kHelp,
                                {&glo::AR01COMPANY, &glo::AR02CUSTOMER, &glo::AR15CUSTOMERTYPE,
                                 &glo::AR45STATEEMAILHST, &glo::QEVUSERS, &glo::QEVUSERACTIONS,
                                 &glo::SMTPSETTINGS, &glo::AR07OPENITEM}),
          kCancel, emailStatementModule().snapshot().statement,
          {kStatementDate, kStatementDateCalendar, kLastDate, kMinAmount}),
      body_(emailRun().snapshot().Body) {}

const rt::ui::WindowDef& EmailCriteriaWindow::windowDef() const {
  return emailCriteriaWindowDef();
}

rt::ui::Bindings EmailCriteriaWindow::bindings() {
  rt::ui::Bindings b = choiceBindings();
  b.insert(b.end(), {
                        {"LOC:BODY", rt::ui::bindString(body_)},
                        {"GLO:USESMTP", bindGlobal(glo::GLO_USESMTP)},
                        {"GLO:SMTPCODE", bindGlobal(glo::GLO_SMTPCODE)},
                        {"GLO:USERPASSWORD", bindGlobal(glo::GLO_USERPASSWORD)},
                        {"LOC:PASSWORDTARGET", rt::ui::bindString(passwordTarget_)},
                    });
  return b;
}

void EmailCriteriaWindow::InitAfterPosition() {
  rt::ui::Window& w = win();
  w.unhide(kImagePrompt);
  w.unhide(kImage);
  // Every opening starts from today's date, 'N' flags, cleared ranges and a zero minimum;
  // readCriteria then applies the email section of the criteria file on top.
  m_.ImageName = readImageName();
  if (readCompany()) w.unhide(kAgingGroup);
  setTypeItems(kType);

  m_.StatementDate = rt::today();
  m_.OICust = 'N';
  m_.BFCust = 'N';
  for (auto var : {&StatementModule::StartCustCode, &StatementModule::EndCustCode,
                   &StatementModule::StartCustType, &StatementModule::EndCustType,
                   &StatementModule::StartBillingCycle, &StatementModule::EndBillingCycle})
    (m_.*var).clear();
  m_.ZeroBalanceFlag = 'N';
  m_.MinBalanceFlag = 'N';
  m_.MinBalanceAmount = rt::Decimal();
  const rt::IniContents criteria = readCriteriaFile();
  readCriteria(criteria, kEmailSection, m_);
  // A body missing from the file or blank after clipping falls back to kDefaultBody.
  body_ = criteria.get(kEmailSection, "BODY", "").substr(0, kBodyWidth);
  if (blank(body_)) body_ = kDefaultBody;
  orderDescription_ = "Customer Code";
  detailDescription_.clear();
  // An order code with no match leaves the description empty.
  for (const auto& o : detailOrders())
    if (o.code == m_.DetailOrderCode) detailDescription_ = o.description;

  // Enabling by number assumes every control from kStartCustCode through kEndCustCodeLookup is
  // numbered in that block.
  if (m_.ReportOrderCode == 'C') {
    for (int f = kStartCustCode; f <= kEndCustCodeLookup; ++f) w.enable(f);
    for (int f : {kStartCustCode, kEndCustCode})
      w.setProperty(f, rt::ui::prop::Background, rt::ui::kWindowColour);
  }
  setMinBalanceControls();
  showPasswordTarget();
  w.display();
  w.select(kOrder);
}

void EmailCriteriaWindow::showPasswordTarget() {
  // The row is read again on each call, so namedSmtp_ matches the SMTP code as it was at the last
  // call.
  namedSmtp_ = readSmtpSettingsRow(glo::GLO_SMTPCODE.clipped());
  passwordTarget_ = passwordTargetNotice(namedSmtp_);
  win().display(kPasswordTarget);
}

// Run(3, ...) in the SMTP handlers and the lookup numbers 1 and 2 reach the browses through these
// cases.
void EmailCriteriaWindow::CallProcedure(int number) {
  switch (number) {
    case 1:
      glo::BROWSEAR02CUSTOMERS();
      break;
    case 2:
      glo::BROWSEAR15CUSTOMERTYPE();
      break;
    case 3:
      glo::BROWSESMTP01SETTINGS();
      break;
    default:
      break;
  }
}

// The password notice is refreshed even when choosing fails and focus goes back to the entry.
Level EmailCriteriaWindow::takeSmtpEntry() {
  const Level level = chooseSmtpSettings();
  showPasswordTarget();
  return level;
}

Level EmailCriteriaWindow::chooseSmtpSettings() {
  const std::string name = glo::GLO_SMTPCODE.clipped();
  // A blank name passes unless the control is marked Required.
  if (name.empty() && !win().property(kSmtpCode, rt::ui::prop::Required).isTrue())
    return Level::Benign;
  auto& f = glo::SMTPSETTINGS;
  f.SMTPNAME = name;
  // A name with no matching row opens the settings list; a cancelled list returns Notify with
  // focus on the entry, and a completed one copies the chosen name into GLO:SMTPCODE.
  if (!f.Access.TryFetch("PKSMTPNAME").found()) {
    f.SMTPNAME = name;  // the list starts at what was typed
    if (Run(3, rt::ui::request::SelectRecord) != rt::ui::response::RequestCompleted) {
      win().select(kSmtpCode);
      return Level::Notify;
    }
    glo::GLO_SMTPCODE.set(f.SMTPNAME.clipped());
    win().display(kSmtpCode);
  }
  return Level::Benign;
}

void EmailCriteriaWindow::takeSmtpButton() {
  // Update first, so the list starts at whatever is typed in the SMTP code entry.
  Update();
  glo::SMTPSETTINGS.SMTPNAME = glo::GLO_SMTPCODE.clipped();
  const bool chosen = Run(3, rt::ui::request::SelectRecord) == rt::ui::response::RequestCompleted;
  win().display();
  // A chosen setting is accepted in its entry as if typed: the entry's steps run on it next.
  if (chosen) win().acceptChosen(kSmtpCode, rt::Value(glo::SMTPSETTINGS.SMTPNAME.clipped()));
  win().select(kSmtpCode);
}

Level EmailCriteriaWindow::TakeAccepted() {
  // Cases that return their own level drop the base's level; the rest return it.
  Level level = WindowProcedure::TakeAccepted();
  const int control = win().accepted();
  switch (control) {
    case kOrder:
      // Accepting the order control always sets the order code to 'C'.
      m_.ReportOrderCode = 'C';
      break;
    case kDetail:
      for (const auto& o : detailOrders())
        if (detailDescription_ == o.description) m_.DetailOrderCode = o.code;
      break;
    case kMin:
      setMinBalanceControls();
      if (m_.MinBalanceFlag == 'Y') win().select(kMinAmount);
      break;
    case kStatementDate:
    case kLastDate:
      return takeDateEntry(control);
    case kStatementDateCalendar:
    case kLastDateCalendar:
      takeCalendarButton(control);
      break;
    case kSmtpCode:
      return takeSmtpEntry();
    case kSmtpCodeLookup:
      takeSmtpButton();
      break;
    case kEmailLog:
      startEmailHistoryBrowse();
      break;
    case kPreview:
      takePreview();
      break;
    case kPdfEmail:
      takeSend();
      break;
    default:
      // Range entries are checked by takeRangeEntry and their lookup buttons run takeRangeButton;
      // controls in neither lookup do nothing.
      if (const RangeLookup* l = findLookup(control)) {
        if (control == l->start || control == l->end) return takeRangeEntry(*l, control);
        takeRangeButton(*l, control);
      }
      break;
  }
  return level;
}

bool EmailCriteriaWindow::validate() {
  return passes(validateEmailCriteria(m_));
}

void EmailCriteriaWindow::takePreview() {
  Update();
  if (!validate()) return;
  publish();
  previewStatements(m_);
}

bool EmailCriteriaWindow::mailSettingsReady() {
  // Only SMTP sending needs these checks; any other value passes.
  if (glo::GLO_USESMTP.clipped() != "Y") return true;
  if (glo::GLO_SMTPCODE.blank()) {
    rt::message("Select SMTP Settings to Use.", "Missing Data", rt::Icon::Exclamation);
    win().select(kSmtpCode);
    return false;
  }
  // The row as the window named it: the one the run will send to. A name not yet taken in its
  // entry is named now, before the confirmation window.
  if (namedSmtp_.name != glo::GLO_SMTPCODE.clipped()) showPasswordTarget();
  if (namedSmtp_.passwordRequired == "Y" && glo::GLO_USERPASSWORD.blank()) {
    rt::message("SMTP Settings Require a Password. Please Enter a Password.", "Missing Data",
                rt::Icon::Exclamation);
    win().select(kPassword);
    return false;
  }
  return true;
}

void EmailCriteriaWindow::takeSend() {
  Update();
  if (!mailSettingsReady()) return;
  publish();
  // The answer is reset to 'N' first, so only OK in the confirmation window lets the run go on.
  emailRun().update([](EmailRunState& v) { v.Confirmation = 'N'; });
  EmailZorpelConfirmationsWindow();
  if (emailRun().snapshot().Confirmation != 'Y') {
    rt::message("Emailing Canceled.", "Note", rt::Icon::Exclamation);
    return;
  }
  // A run the user has confirmed still stops here if the criteria fail validateEmailCriteria.
  if (!validate()) return;
  publish();
  std::optional<SmtpSettingsRow> smtp;
  // SMTP settings are passed only when USESMTP is "Y"; otherwise the optional stays empty.
  if (glo::GLO_USESMTP.clipped() == "Y") smtp = namedSmtp_;
  const EmailRunTotals totals = sendStatements(m_, rt::clip(body_), smtp);
  setOutcome(workOutcomeOf(totals));
  // The criteria and body are saved once sendStatements returns, before the closing message and
  // however the run ended.
  cmn::SaveSettings(criteriaIniPath(),
                    criteriaChanges(kEmailSection, m_).set(kEmailSection, "BODY", rt::clip(body_)));
  if (totals.readFailed) {
    // told once where the read failed
  } else if (totals.cancelled) {
    rt::message("Emailing Canceled.", "Note", rt::Icon::Exclamation);
  } else if (totals.refused) {
    rt::message(
        "Emailing Stopped: the mail program or settings were refused. The statements not "
        "sent are in REPORTS\\AR\\STATE.",
        "Note", rt::Icon::Exclamation);
  } else if (totals.record.complete()) {
    rt::message("Emailing Complete");
  }
  // The rows that could not be written, after how the run ended and never with "Emailing
  // Complete": the run is not done.
  tellEmailRunUnrecorded(totals.record);
}

void EmailCriteriaWindow::publish() {
  // Copies m_ into the e-mail module and body_ into the run state; done before preview, before the
  // confirmation window, before sending, and on close.
  emailStatementModule().update([this](EmailStatementModule& v) { v.statement = m_; });
  emailRun().update([this](EmailRunState& v) { v.Body = body_; });
}

Level EmailCriteriaWindow::Kill() {
  // The image name and criteria are kept only when a window was opened; the password is cleared
  // either way.
  if (hasWindow()) {
    saveImageName(m_.ImageName);
    publish();
  }
  // The typed password lives only while the window is open.
  glo::GLO_USERPASSWORD.clear();
  return StatementChoicesWindow::Kill();
}

namespace {

// The criteria error block is added only for this throw and removed right after; with no error
// class the message is skipped, but the request and response globals are still set.
void refuse() {
  if (rt::ErrorClass* e = zorpelErrors()) {
    e->AddErrors(criteriaErrorBlock());
    e->Throw(criteria_error::kAlreadyRunning);
    e->RemoveErrors(criteriaErrorBlock());
  }
  glo::GLOBALREQUEST = 0;
  glo::GLOBALRESPONSE = rt::ui::response::RequestCancelled;
}

}  // namespace

cmn::WorkOutcome CriteriaForEmailStatement() {
  // The claim lives until this function returns, so it covers the whole time the window is open.
  cmn::RunningClaim claim(emailRun());
  if (!claim.held()) {
    refuse();
    return cmn::WorkOutcome::failed("another e-mail run is open", true);
  }
  EmailCriteriaWindow window;
  glo::GLOBALRESPONSE = window.Run();
  return window.outcome();
}

}  // namespace zorpel

QEV_EXPORT_PROCEDURE(zorpel::zorpelProcedures, CRITERIAFOREMAILSTATEMENT,
                     "CriteriaForEmailStatement", zorpel::CriteriaForEmailStatement,
                     "Statement e-mail", QEV_WINDOW, "A/R Email Statements");
