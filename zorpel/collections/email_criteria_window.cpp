/*
 * Runs the criteria window for e-mailing A/R statements. It edits private copies of the statement
 * choices and mail body, taken from the shared module and run state when it is built, and writes
 * them back through publish before a preview, before a send and on close. InitAfterPosition reads
 * the company, sets defaults and then loads the saved criteria over them. TakeAccepted sends each
 * accepted control to the range lookup, date, calendar, preview or send handler, and the two
 * looked-up ranges share one table of Lookup entries. CriteriaForEmailStatement claims the run
 * flag first, so only one such window runs at a time.
 */
#include "zorpel/collections/email_criteria_window.h"

#include "common/date_picker.h"
#include "globaldata/ar_records.h"
#include "globaldata/globals.h"
#include "globaldata/select_lists/select_customers.h"
#include "globaldata/select_lists/select_smtp_settings.h"
#include "globaldata/system_records.h"
#include "runtime/core/clock.h"
#include "runtime/core/ini_file.h"
#include "runtime/core/message_box.h"
#include "runtime/core/strings.h"
#include "zorpel/collections/email_confirmation.h"
#include "zorpel/collections/email_criteria_controls.h"
#include "zorpel/collections/email_criteria_window_def.h"
#include "zorpel/collections/email_history_browse.h"
#include "zorpel/collections/email_run_state.h"
#include "zorpel/collections/email_statement_run.h"
#include "zorpel/statements/criteria/criteria_settings.h"
#include "zorpel/statements/criteria/criteria_validation.h"
#include "zorpel/statements/criteria/criteria_window.h"
#include "zorpel/statements/criteria/criteria_window_def.h"
#include "zorpel/statements/forms/statement_d_email_module.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

using rt::ui::Level;
using namespace email_criteria;

namespace {

constexpr long kWindowColour = 0x80000005;      // the system's window background
constexpr long kButtonFaceColour = 0x8000000F;  // the system's button face
// A body read from the settings file is cut to this many characters.
constexpr size_t kBodyWidth = 200;

// True when the text is empty once clipped, so an all-space entry counts as blank.
bool blank(const std::string& s) { return rt::clip(s).empty(); }

// A one-letter field shown as a one-character string; an empty entry stores a space, and a longer
// one keeps only its first character.
rt::ui::Binding bindChar(char& c) {
  return {[&c] { return rt::Value(std::string(1, c)); },
          [&c](const rt::Value& v) {
            const std::string s = v.toString();
            c = s.empty() ? ' ' : s.front();
          }};
}
// The date travels as its integer value in both directions.
rt::ui::Binding bindDate(rt::Date& d) {
  return {[&d] { return rt::Value(d); }, [&d](const rt::Value& v) { d = static_cast<rt::Date>(v.toInt()); }};
}
rt::ui::Binding bindDecimal(rt::Decimal& d) {
  return {[&d] { return rt::Value(d); }, [&d](const rt::Value& v) { d = v.toDecimal(); }};
}
// The global is shown clipped and is stored back whole through set.
rt::ui::Binding bindGlobal(glo::GlobalText& g) {
  return {[&g] { return rt::Value(g.clipped()); }, [&g](const rt::Value& v) { g.set(v.toString()); }};
}

// A looked-up range of the window: its controls, the select list's Run number, and the file,
// key and field the lookup fetches by and copies from.
struct Lookup {
  int start, startButton, end, endButton;
  int run;
  glo::FileObject* file;
  const char* key;
  const char* field;
  // Member pointers into StatementModule naming where the range's start and end values are kept.
  std::string StatementModule::*startVar;
  std::string StatementModule::*endVar;
};

// Any of a range's four controls finds the same entry, so either entry or either button leads to
// one Lookup; for example kEndCustTypeLookup gives the customer-type entry with Run number 2. Any
// other control gives null.
const Lookup* findLookup(int control) {
  static const Lookup lookups[] = {
      {kStartCustCode, kStartCustCodeLookup, kEndCustCode, kEndCustCodeLookup, 1, &glo::AR02CUSTOMER, "UKCustCode",
       "CustCode", &StatementModule::StartCustCode, &StatementModule::EndCustCode},
      {kStartCustType, kStartCustTypeLookup, kEndCustType, kEndCustTypeLookup, 2, &glo::AR15CUSTOMERTYPE,
       "PKCUSTOMERTYPE", "CustomerType", &StatementModule::StartCustType, &StatementModule::EndCustType},
  };
  for (const Lookup& l : lookups)
    if (control == l.start || control == l.startButton || control == l.end || control == l.endButton) return &l;
  return nullptr;
}

cmn::ProcedureSettings emailWindowSettings() {
  cmn::ProcedureSettings s;
  s.name = "CriteriaForEmailStatement";
  s.kind = cmn::kCriteriaKind;
  s.firstField = kOrder;
  s.navigator = false;  // built with the window, never switched on
  s.helpButton = kHelp;
  s.files = {&glo::AR01COMPANY,      &glo::AR02CUSTOMER, &glo::AR15CUSTOMERTYPE, &glo::AR45STATEEMAILHST,
             &glo::QEVUSERS,         &glo::QEVUSERACTIONS, &glo::SMTPSETTINGS, &glo::AR07OPENITEM};
  return s;
}

}  // namespace

// m_ and body_ are copies: edits reach the shared module and run state only through publish.
EmailCriteriaWindow::EmailCriteriaWindow()
    : cmn::WindowProcedure(zorpelFrame(), emailWindowSettings()),
      m_(emailStatementModule().snapshot().statement),
      body_(emailRun().snapshot().Body) {}

// blockAdded_ is true only if InitResponses added the block and Kill has not already removed it,
// so the block is removed at most once.
EmailCriteriaWindow::~EmailCriteriaWindow() {
  if (blockAdded_)
    if (rt::ErrorClass* e = errors()) e->RemoveErrors(criteriaErrorBlock());
}

const rt::ui::WindowDef& EmailCriteriaWindow::windowDef() const { return emailCriteriaWindowDef(); }

// Each binding holds a reference to a member of this window or to a global, so the bindings are
// valid only while this object lives.
rt::ui::Bindings EmailCriteriaWindow::bindings() {
  using rt::ui::bindInt;
  using rt::ui::bindString;
  return {
      {"SOQ:ORDERDESCRIPTION", bindString(orderDescription_)},
      {"DOQ:ORDERDESCRIPTION", bindString(detailDescription_)},
      {"APQ:TYPE", bindString(m_.ApqType)},
      {"MOD:AgingPeriod1", bindInt(m_.AgingPeriod1)},
      {"MOD:AgingPeriod2", bindInt(m_.AgingPeriod2)},
      {"MOD:AgingPeriod3", bindInt(m_.AgingPeriod3)},
      {"MOD:AgingPeriod4", bindInt(m_.AgingPeriod4)},
      {"MOD:StatementDate", bindDate(m_.StatementDate)},
      {"MOD:LastStatementDate", bindDate(m_.LastStatementDate)},
      {"MOD:ImageName", bindString(m_.ImageName)},
      {"MOD:StartCustCode", bindString(m_.StartCustCode)},
      {"MOD:EndCustCode", bindString(m_.EndCustCode)},
      {"MOD:Message", bindString(m_.Message)},
      {"MOD:StartCustType", bindString(m_.StartCustType)},
      {"MOD:EndCustType", bindString(m_.EndCustType)},
      {"LOC:BODY", bindString(body_)},
      {"GLO:USESMTP", bindGlobal(glo::GLO_USESMTP)},
      {"GLO:SMTPCODE", bindGlobal(glo::GLO_SMTPCODE)},
      {"GLO:USERPASSWORD", bindGlobal(glo::GLO_USERPASSWORD)},
      {"MOD:ZeroBalanceFlag", bindChar(m_.ZeroBalanceFlag)},
      {"MOD:MinBalanceFlag", bindChar(m_.MinBalanceFlag)},
      {"MOD:MinBalanceAmount", bindDecimal(m_.MinBalanceAmount)},
      {"MOD:OICust", bindChar(m_.OICust)},
      {"MOD:BFCust", bindChar(m_.BFCust)},
      {"MOD:StartBillingCycle", bindString(m_.StartBillingCycle)},
      {"MOD:EndBillingCycle", bindString(m_.EndBillingCycle)},
  };
}

void EmailCriteriaWindow::InitResponses() {
  if (rt::ErrorClass* e = errors()) {
    e->AddErrors(criteriaErrorBlock());
    blockAdded_ = true;
  }
  AddItem(kCancel, rt::ui::response::RequestCancelled);
}

// Reads the first company by PKCompAID. On failure it reports the access error code, or the
// TryNext result when that code is zero, then returns, leaving form_ and the aging group as they
// were. On success form_ takes the first letter of the statement form, or a space when the form is
// empty.
void EmailCriteriaWindow::readCompany() {
  auto& company = glo::AR01COMPANY;
  company.Access.SetFirst("PKCompAID");
  const int result = company.Access.TryNext();
  if (result != 0) {
    if (rt::ErrorClass* e = errors()) {
      e->SetField(std::to_string(company.Access.ErrorCode() ? company.Access.ErrorCode() : result));
      e->ThrowMessage(criteria_error::kInternal, "Retrieval of Company");
    }
    return;
  }
  const std::string form = company.StatementForm.clipped();
  form_ = form.empty() ? ' ' : form.front();
  m_.LastStatementDate = company.LastStatementDate;
  win().unhide(kAgingGroup);
}

// The company must be read before the type list is built, because includeTexts works from form_.
// Defaults are set before readCriteria, so saved values override them.
void EmailCriteriaWindow::InitAfterPosition() {
  rt::ui::Window& w = win();
  w.unhide(kImagePrompt);
  w.unhide(kImage);
  m_.ImageName = readImageName();
  readCompany();
  std::string items;
  // The texts are joined with "|" and no leading separator: texts A and B give "A|B".
  for (const auto& t : includeTexts(form_)) items += (items.empty() ? "" : "|") + t;
  w.setProperty(kType, rt::ui::prop::Items, rt::Value(items));

  m_.StatementDate = rt::today();
  m_.OICust = 'N';
  m_.BFCust = 'N';
  for (auto var : {&StatementModule::StartCustCode, &StatementModule::EndCustCode, &StatementModule::StartCustType,
                   &StatementModule::EndCustType, &StatementModule::StartBillingCycle,
                   &StatementModule::EndBillingCycle})
    (m_.*var).clear();
  m_.ZeroBalanceFlag = 'N';
  m_.MinBalanceFlag = 'N';
  m_.MinBalanceAmount = rt::Decimal();
  readCriteria(kEmailSection, m_);
  // The saved body is cut to kBodyWidth characters; a blank or missing one becomes kDefaultBody.
  body_ = rt::IniFile(criteriaIniPath()).get(kEmailSection, "BODY", "").substr(0, kBodyWidth);
  if (blank(body_)) body_ = kDefaultBody;
  orderDescription_ = "Customer Code";
  detailDescription_.clear();
  // If no detail order has the saved code, the description stays empty; if several match, the last
  // one wins.
  for (const auto& o : detailOrders())
    if (o.code == m_.DetailOrderCode) detailDescription_ = o.description;

  // The customer code entries and buttons are enabled only for order code 'C'; otherwise they keep
  // the state the window definition gives them.
  if (m_.ReportOrderCode == 'C') {
    for (int f = kStartCustCode; f <= kEndCustCodeLookup; ++f) w.enable(f);
    for (int f : {kStartCustCode, kEndCustCode}) w.setProperty(f, rt::ui::prop::Background, kWindowColour);
  }
  takeMinBalance();
  w.display();
  w.select(kOrder);
}

// The minimum amount entry is usable only while the flag is 'Y', and its background shows which
// state it is in.
void EmailCriteriaWindow::takeMinBalance() {
  rt::ui::Window& w = win();
  if (m_.MinBalanceFlag == 'Y') {
    w.enable(kMinAmount);
    w.setProperty(kMinAmount, rt::ui::prop::Background, kWindowColour);
  } else {
    w.disable(kMinAmount);
    w.setProperty(kMinAmount, rt::ui::prop::Background, kButtonFaceColour);
  }
}

// Run numbers used for select lists: 1 and 2 come from the Lookup table, and 3 is the SMTP
// settings list.
void EmailCriteriaWindow::CallProcedure(int number) {
  switch (number) {
    case 1: glo::BROWSEAR02CUSTOMERS(); break;
    case 2: glo::BROWSEAR15CUSTOMERTYPE(); break;
    case 3: glo::BROWSESMTP01SETTINGS(); break;
    default: break;
  }
}

// A blank SMTP code that is not required is accepted without a fetch. Otherwise an unknown code
// opens the list at what was typed; a cancelled list puts focus back and returns Notify. For
// ranges, findLookup is not null here because TakeAccepted only passes kSmtpCode or a range's
// start or end entry.
Level EmailCriteriaWindow::takeLookupEntry(int control) {
  if (control == kSmtpCode) {
    const std::string name = glo::GLO_SMTPCODE.clipped();
    if (name.empty() && !win().property(control, rt::ui::prop::Required).isTrue()) return Level::Benign;
    auto& f = glo::SMTPSETTINGS;
    f.SMTPNAME = name;
    if (f.Access.TryFetch("PKSMTPNAME") != 0) {
      f.SMTPNAME = name;  // the list starts at what was typed
      if (Run(3, rt::ui::request::SelectRecord) != rt::ui::response::RequestCompleted) {
        win().select(control);
        return Level::Notify;
      }
      glo::GLO_SMTPCODE.set(f.SMTPNAME.clipped());
      win().display(control);
    }
    return Level::Benign;
  }
  const Lookup* l = findLookup(control);
  // value refers to the field inside m_, so assigning it changes the choice directly.
  std::string& value = m_.*(control == l->start ? l->startVar : l->endVar);
  const bool required = win().property(control, rt::ui::prop::Required).isTrue();
  // A blank optional entry skips the fetch but can still fill the range end below.
  if (!blank(value) || required) {
    l->file->set(l->field, rt::Value(value));
    if (l->file->Access.TryFetch(l->key) != 0) {
      l->file->set(l->field, rt::Value(value));
      if (Run(l->run, rt::ui::request::SelectRecord) != rt::ui::response::RequestCompleted) {
        win().select(control);
        return Level::Notify;
      }
      value = rt::clip(l->file->get(l->field).toString());
    }
  }
  // A start entry fills a blank end with the same value: start "A100" with an empty end gives end
  // "A100". An end that is already filled is left alone.
  if (control == l->start && blank(m_.*(l->endVar))) m_.*(l->endVar) = value;
  win().display();
  return Level::Benign;
}

// Update pulls the typed text into the bound fields first, so the list opens at what is on screen.
// The list always opens, and a cancelled list leaves the value unchanged.
void EmailCriteriaWindow::takeLookupButton(int control) {
  Update();
  if (control == kSmtpCodeLookup) {
    glo::SMTPSETTINGS.SMTPNAME = glo::GLO_SMTPCODE.clipped();
    if (Run(3, rt::ui::request::SelectRecord) == rt::ui::response::RequestCompleted)
      glo::GLO_SMTPCODE.set(glo::SMTPSETTINGS.SMTPNAME.clipped());
    win().display();
    win().select(kSmtpCode);
    return;
  }
  const Lookup* l = findLookup(control);
  const bool start = control == l->startButton;
  std::string& value = m_.*(start ? l->startVar : l->endVar);
  l->file->set(l->field, rt::Value(value));
  if (Run(l->run, rt::ui::request::SelectRecord) == rt::ui::response::RequestCompleted)
    value = rt::clip(l->file->get(l->field).toString());
  if (start && blank(m_.*(l->endVar))) m_.*(l->endVar) = value;
  win().display();
  win().select(start ? l->start : l->end);
}

// A non-zero date is accepted as typed. A zero date opens the calendar; if the calendar gives back
// zero, focus returns and the result is Notify.
Level EmailCriteriaWindow::takeDateEntry(int control) {
  rt::Date& date = control == kStatementDate ? m_.StatementDate : m_.LastStatementDate;
  if (date != 0) return Level::Benign;
  const rt::Date chosen = WQ::CalendarZorpel(0);
  if (chosen == 0) {
    win().select(control);
    return Level::Notify;
  }
  date = chosen;
  win().display(control);
  return Level::Benign;
}

// The calendar opens at the current date; a zero result keeps the date. Focus goes to the entry in
// either case.
void EmailCriteriaWindow::takeCalendarButton(int control) {
  const int entry = control == kStatementDateCalendar ? kStatementDate : kLastDate;
  rt::Date& date = entry == kStatementDate ? m_.StatementDate : m_.LastStatementDate;
  Update();
  const rt::Date chosen = WQ::CalendarZorpel(date);
  if (chosen != 0) {
    date = chosen;
    win().display(entry);
  }
  win().select(entry);
}

// The base handler always runs first and its level is returned, except for the date, SMTP and
// range entries, whose own level replaces it.
Level EmailCriteriaWindow::TakeAccepted() {
  Level level = WindowProcedure::TakeAccepted();
  const int control = win().accepted();
  switch (control) {
    case kOrder: m_.ReportOrderCode = 'C'; break;
    case kDetail:
      // The last order whose description matches sets the code; if none matches, the code is left
      // as it was.
      for (const auto& o : detailOrders())
        if (detailDescription_ == o.description) m_.DetailOrderCode = o.code;
      break;
    case kMin:
      takeMinBalance();
      if (m_.MinBalanceFlag == 'Y') win().select(kMinAmount);
      break;
    case kStatementDate:
    case kLastDate: return takeDateEntry(control);
    case kStatementDateCalendar:
    case kLastDateCalendar: takeCalendarButton(control); break;
    case kSmtpCode: return takeLookupEntry(control);
    case kSmtpCodeLookup: takeLookupButton(control); break;
    case kEmailLog: startEmailHistoryBrowse(); break;
    case kPreview: takePreview(); break;
    case kPdfEmail: takeSend(); break;
    default:
      if (const Lookup* l = findLookup(control)) {
        if (control == l->start || control == l->end) return takeLookupEntry(control);
        takeLookupButton(control);
      }
      break;
  }
  return level;
}

// The window is redisplayed before the error is reported, so it shows the values that were
// checked; focus then moves to the control the failure names.
bool EmailCriteriaWindow::validate() {
  const auto failure = validateEmailCriteria(m_);
  win().display();
  if (!failure) return true;
  if (rt::ErrorClass* e = errors()) {
    e->SetField(failure->field);
    e->Throw(failure->id);
  }
  win().select(failure->focus);
  return false;
}

void EmailCriteriaWindow::takePreview() {
  Update();
  if (!validate()) return;
  // The shared module is made to match the choices being previewed.
  publish();
  previewStatements(m_);
}

// Only checked when GLO_USESMTP is "Y". A code that names no record passes here, and a password is
// asked for only when the record is found and requires one.
bool EmailCriteriaWindow::mailSettingsReady() {
  if (glo::GLO_USESMTP.clipped() != "Y") return true;
  if (glo::GLO_SMTPCODE.blank()) {
    rt::message("Select SMTP Settings to Use.", "Missing Data", rt::Icon::Exclamation);
    win().select(kSmtpCode);
    return false;
  }
  auto& f = glo::SMTPSETTINGS;
  f.clear();
  f.SMTPNAME = glo::GLO_SMTPCODE.clipped();
  const bool found = f.Access.TryFetch("PKSMTPNAME") == 0;
  if (found && f.PASSWORDREQUIRED.clipped() == "Y" && glo::GLO_USERPASSWORD.blank()) {
    rt::message("SMTP Settings Require a Password. Please Enter a Password.", "Missing Data", rt::Icon::Exclamation);
    win().select(kPassword);
    return false;
  }
  return true;
}

// Mail settings are checked and published before the confirmation window. Validation runs only
// after a yes, and criteria and body are saved only after sendStatements returns.
void EmailCriteriaWindow::takeSend() {
  Update();
  if (!mailSettingsReady()) return;
  publish();
  // Reset so that only an explicit 'Y' from the confirmation window lets the run continue, not an
  // answer left from earlier.
  emailRun().update([](EmailRunState& v) { v.Confirmation = 'N'; });
  EmailZorpelConfirmationsWindow();
  if (emailRun().snapshot().Confirmation != 'Y') {
    rt::message("Emailing Canceled.", "Note", rt::Icon::Exclamation);
    return;
  }
  if (!validate()) return;
  publish();
  sendStatements(m_, rt::clip(body_), glo::GLO_USESMTP.clipped() == "Y");
  saveCriteria(kEmailSection, m_);
  std::error_code ec;
  // The non-throwing form, so a folder that cannot be made does not stop the run at this step.
  std::filesystem::create_directories(criteriaIniPath().parent_path(), ec);
  rt::IniFile(criteriaIniPath()).put(kEmailSection, "BODY", rt::clip(body_));
  rt::message("Emailing Complete");
}

// Copies the window's choices and body into the shared module and run state, each through its own
// update.
void EmailCriteriaWindow::publish() {
  emailStatementModule().update([this](EmailStatementModule& v) { v.statement = m_; });
  emailRun().update([this](EmailRunState& v) { v.Body = body_; });
}

// The image name is saved and the choices published only while the window exists; the password is
// cleared either way, and blockAdded_ is reset so the destructor does not remove the block a
// second time.
Level EmailCriteriaWindow::Kill() {
  if (hasWindow()) {
    saveImageName(m_.ImageName);
    publish();
  }
  // The typed password lives only while the window is open.
  glo::GLO_USERPASSWORD.clear();
  Level level = WindowProcedure::Kill();
  if (blockAdded_) {
    if (rt::ErrorClass* e = errors()) e->RemoveErrors(criteriaErrorBlock());
    blockAdded_ = false;
  }
  return level;
}

namespace {

// The criteria block is added just for this one message and removed again. The cancelled response
// tells the caller no window ran.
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

void CriteriaForEmailStatement() {
  // A failed claim reports the refusal and returns without building a window.
  if (!emailRun().tryClaimRunning()) return refuse();
  struct Release {
    // Frees the claim whenever the function leaves, including if Run throws.
    ~Release() { emailRun().releaseRunning(); }
  } release;
  EmailCriteriaWindow window;
  glo::GLOBALRESPONSE = window.Run();
}

}  // namespace zorpel

QEV_EXPORT_PROCEDURE(zorpel::zorpelProcedures, CRITERIAFOREMAILSTATEMENT,
                     "CriteriaForEmailStatement", zorpel::CriteriaForEmailStatement,
                     "Statement e-mail", QEV_WINDOW, "A/R Email Statements");
