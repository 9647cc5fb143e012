#include "zorpel/email/email_statement_run.h"

#include <fmt/format.h>

#include <optional>
#include <system_error>
#include <utility>

#include "common/report/output_plan.h"
#include "globaldata/ar_records.h"
#include "globaldata/globals.h"
#include "globaldata/system_records.h"
#include "runtime/core/checked_path.h"
#include "runtime/core/clock.h"
#include "runtime/core/message_box.h"
#include "runtime/core/paths.h"
#include "runtime/core/quoted_value.h"
#include "runtime/core/strings.h"
#include "runtime/mail/smtp_client.h"
#include "zorpel/email/email_criteria_controls.h"
#include "zorpel/email/email_run_state.h"
#include "zorpel/email/email_send_window.h"
#include "zorpel/email/email_smtp_sender.h"
#include "zorpel/email/email_system_sender.h"
#include "zorpel/statements/forms/statement_d_email_module.h"
#include "zorpel/statements/forms/statement_reports.h"

namespace zorpel {

namespace {

using namespace email_criteria;

constexpr size_t kDetailWidth = 100;
constexpr size_t kHistoryAddressWidth = 40;

std::string clipped(const std::string& s) {
  return rt::clip(s);
}

// The statement of `cust` alone, previewed (the preview offers `pdf` as "Create PDF on Exit") or
// written into `pdf`; the run's result says whether the customer got no statement and what was
// written.
EmailStatementResult printStatement(const StatementModule& m, const std::string& cust,
                                    const std::filesystem::path& pdf, cmn::OutputChoice output) {
  EmailStatementModule choices;
  choices.statement = m;
  choices.statement.PDFFileName = pdf.string();
  choices.CustToPrint = cust;
  return runStatementDForEmail(choices, cmn::OutputPlan::forFile(output, pdf));
}

// Whether the run wrote the customer's statement into `pdf`, as its result says (never read back).
bool wroteStatement(const EmailStatementResult& result, const std::filesystem::path& pdf) {
  return !result.skipped && result.items > 0 && result.pdfFile() == pdf;
}

// A statement the run wrote (or skipped), waiting to be sent.
struct QueuedStatement {
  EmailQueueEntry entry;
  bool written = false;
};

// Why the row could not be written; empty when it was (or nobody is signed in).
std::string writeUserAction(const std::string& detail) {
  const std::string user = glo::signedInUserCode();
  if (user.empty()) return {};
  auto& users = glo::QEVUSERS;
  users.Access.Open();
  users.clear();
  users.USERCODE = user;
  const std::string code =
      users.Access.TryFetch("PKUSERCODE").found() ? users.USERCODE.clipped() : user;
  users.Access.Close();

  auto& log = glo::QEVUSERACTIONS;
  log.Access.Open();
  log.clear();
  log.COMPANYCODE = glo::GLO_CURRENTCODE.clipped();
  log.USERCODE = code;
  log.MODULE = "AR";
  log.ACTION = "EMAIL STATEMENTS";
  log.DETAIL = detail;
  log.ACTIONTIME = rt::clockNow();
  log.ACTIONDATE = rt::today();
  const std::string why = log.Access.TryInsert() == 0 ? std::string() : log.Access.Error();
  log.Access.Close();
  return why;
}

// Why the row could not be written; empty when it was.
std::string writeHistory(const StatementModule& m, const std::string& cust,
                         const std::string& address, const std::string& note) {
  auto& h = glo::AR45STATEEMAILHST;
  h.Access.Open();
  h.clear();
  h.CUSTCODE = cust;
  h.DATESENT = rt::today();
  h.TIMESENT = rt::clockNow();
  h.USERCODE = glo::signedInUserCode();
  h.EMAILADDRTO = address.substr(0, kHistoryAddressWidth);
  h.STATEDATE = m.StatementDate;
  h.LASTSTDATE = m.LastStatementDate;
  h.NOTES = note;
  const std::string why = h.Access.TryInsert() == 0 ? std::string() : h.Access.Error();
  h.Access.Close();
  return why;
}

// The customer's e-mail address (blank when he is not on file); none when the read failed (told by
// the customer file).
std::optional<std::string> customerAddress(const std::string& cust) {
  auto& c = glo::AR02CUSTOMER;
  c.Access.Open();
  c.clear();
  c.CustCode = cust;
  const rt::ReadResult read = c.Access.TryFetch("UKCustCode");
  std::optional<std::string> address;
  if (!read.failed()) address = read.found() ? c.EmailAddress.clipped() : std::string();
  c.Access.Close();
  return address;
}

// In its folder resolved under the link rule: a link at the name goes as the link it is.
void removeFile(const std::filesystem::path& p) {
  (void)rt::removeCheckedFile(p);
}

// Sends one statement by the sender chosen.
StatementSendResult send(const std::string& to, const std::string& body,
                         const std::filesystem::path& pdf,
                         const std::optional<SmtpSettingsRow>& smtp) {
  return smtp ? sendStatementBySmtp(*smtp, to, body, pdf.string())
              : sendStatementThroughMailClient(to, "Statement", body, pdf.string());
}

// The SMTP settings named for a run, in the run's variables while it sends.
class NamedSmtpForRun {
 public:
  explicit NamedSmtpForRun(const std::optional<SmtpSettingsRow>& smtp) {
    emailRun().update([&](EmailRunState& v) {
      v.NamedSmtp = smtp;
      v.PasswordTargetKept = false;
    });
  }
  ~NamedSmtpForRun() {
    emailRun().update([](EmailRunState& v) { v.NamedSmtp.reset(); });
  }
  NamedSmtpForRun(const NamedSmtpForRun&) = delete;
  NamedSmtpForRun& operator=(const NamedSmtpForRun&) = delete;
};

}  // namespace

std::optional<CriteriaFailure> validateEmailCriteria(StatementModule& m) {
  std::optional<CriteriaFailure> f;
  if (m.ReportOrderCode == 'C' &&
      (f = checkRange(m.StartCustCode, m.EndCustCode, "Customer Code", kStartCustCode)))
    return f;
  if ((f = checkRange(m.StartBillingCycle, m.EndBillingCycle, "Billing Cycle", kStartCycle)))
    return f;
  if ((f = checkRange(m.StartCustType, m.EndCustType, "Customer Type", kStartCustType))) return f;
  return checkAgingPeriods(m, {kAging1, kAging2, kAging3, kAging4});
}

std::vector<std::string> selectEmailCustomers(const StatementModule& m) {
  const std::string start = clipped(m.StartCustCode), end = clipped(m.EndCustCode);
  const std::string startType = clipped(m.StartCustType), endType = clipped(m.EndCustType);
  std::vector<std::string> out;
  auto& c = glo::AR02CUSTOMER;
  c.Access.Open();
  c.clear();
  if (start.empty()) {
    c.Access.SetFirst("UKCustCode");
  } else {
    c.CustCode = start;
    c.Access.Set("UKCustCode");
  }
  while (c.Access.TryNext().found()) {
    const std::string code = c.CustCode.clipped();
    if (!end.empty() && code > end) break;
    const std::string type = c.CustomerType.clipped();
    if (!startType.empty() && (type < startType || type > endType)) continue;
    out.push_back(code);
  }
  c.Access.Close();
  return out;
}

std::filesystem::path statementPdfPath(const std::string& custCode, rt::Date statementDate) {
  std::string safe;
  for (unsigned char ch : clipped(custCode)) {
    if (std::isalnum(ch) || ch == '-')
      safe += static_cast<char>(ch);
    else
      safe += fmt::format("_{:02X}", ch);
  }
  const std::string name = fmt::format("{}{:02}{:02}{:02}.PDF", safe, rt::monthOf(statementDate),
                                       rt::dayOf(statementDate), rt::yearOf(statementDate) % 100);
  return rt::Paths::underData("REPORTS\\AR\\STATE") / name;
}

std::string emailActionDetail(const StatementModule& m) {
  std::string text;
  if (!clipped(m.StartCustCode).empty())
    text = "CUSTS " + clipped(m.StartCustCode) + " THRU " + clipped(m.EndCustCode);
  if (!clipped(m.StartCustType).empty())
    text = clipped(text) + " TYPES " + clipped(m.StartCustType) + " THRU " + clipped(m.EndCustType);
  return text.substr(0, kDetailWidth);
}

void previewStatements(StatementModule m) {
  m.PDFFlag = 'N';
  m.PreviewFlag = 1;
  // The previewer's "Create PDF on Exit" writes there.
  (void)rt::makeFolders(rt::Paths::underData("REPORTS\\AR\\STATE"));
  for (const std::string& cust : selectEmailCustomers(m))
    if (printStatement(m, cust, statementPdfPath(cust, m.StatementDate), cmn::OutputChoice::Preview)
            .readFailed)
      return;  // told once: no later customer is previewed
}

EmailRunTotals sendStatements(StatementModule m, const std::string& body,
                              const std::optional<SmtpSettingsRow>& smtp) {
  m.PDFFlag = 'Y';
  m.PreviewFlag = 0;
  (void)rt::makeFolders(rt::Paths::underData("REPORTS\\AR\\STATE"));

  EmailRunTotals totals;
  std::vector<QueuedStatement> queue;
  for (const std::string& cust : selectEmailCustomers(m)) {
    const std::filesystem::path pdf = statementPdfPath(cust, m.StatementDate);
    const EmailStatementResult printed = printStatement(m, cust, pdf, cmn::OutputChoice::Pdf);
    // Told once by the statement: the run stops before anything is sent or recorded (the
    // statements written so far stay in REPORTS\AR\STATE, as a cancelled run's do).
    if (printed.readFailed) {
      totals.readFailed = true;
      totals.failure = printed.outcome.failure;
      return totals;
    }
    queue.push_back(
        {{cust, pdf.string(), printed.skipped ? 'Y' : 'N'}, wroteStatement(printed, pdf)});
  }
  totals.statements = static_cast<int>(queue.size());
  if (!queue.empty()) totals.record.userActionFailure = writeUserAction(emailActionDetail(m));

  std::vector<const QueuedStatement*> toSend;
  std::vector<std::string> customers;
  for (const QueuedStatement& q : queue) {
    if (q.entry.Skipped == 'Y') {
      removeFile(q.entry.PDFFileName);
      continue;
    }
    toSend.push_back(&q);
    customers.push_back(q.entry.CustCode);
  }
  // The history row of one attempt; one that cannot be written leaves the customer unrecorded.
  auto record = [&](const std::string& cust, const std::string& address, const std::string& note,
                    bool sent) {
    const std::string why = writeHistory(m, cust, address, note);
    if (why.empty()) return;
    if (totals.record.historyFailure.empty()) totals.record.historyFailure = why;
    (sent ? totals.record.sentUnrecorded : totals.record.attemptsUnrecorded).push_back(cust);
  };
  // False stops the run: the statements not sent stay in REPORTS\AR\STATE.
  auto sendOne = [&](size_t i) {
    const EmailQueueEntry& e = toSend[i]->entry;
    const std::optional<std::string> found = customerAddress(e.CustCode);
    if (!found) {
      totals.readFailed = true;
      totals.failure = "AR02CUSTOMER could not be read: the e-mail address of customer " +
                       e.CustCode + " is not known";
      return false;
    }
    const std::string address = clipped(*found);
    if (address.empty()) {
      rt::message("Email address not found for " + rt::shownValue(e.CustCode));
      return true;
    }
    // One plain mailbox only: a line break or a second address would change whom the mail
    // reaches. The statement stays on disk for a manual send.
    if (const std::string why = rt::mail::whyNotSingleMailbox(address); !why.empty()) {
      rt::message("Email address of " + rt::quotedValue(e.CustCode) + " refused: " + why +
                  ". error# = " + std::to_string(rt::mail::smtp_error::kBadAddress));
      record(e.CustCode, address, "Error " + std::to_string(rt::mail::smtp_error::kBadAddress),
             false);
      ++totals.failed;
      return true;
    }
    if (!toSend[i]->written) {
      record(e.CustCode, address, "Statement PDF not written", false);
      ++totals.failed;
      return true;
    }
    const StatementSendResult sent = send(address, body, e.PDFFileName, smtp);
    std::string note = clipped(sent.text);
    if (sent.sent) {
      removeFile(e.PDFFileName);
      note = smtp ? "SENT W/SMTP" : "SENT W/MAPI";
      ++totals.sent;
    } else {
      ++totals.failed;
      totals.refused = sent.refused;
    }
    record(e.CustCode, address, note, sent.sent);
    return !totals.refused;
  };
  const NamedSmtpForRun named(smtp);
  totals.cancelled = !sendBehindWindow(customers, sendOne);
  return totals;
}

cmn::WorkOutcome workOutcomeOf(const EmailRunTotals& totals) {
  if (totals.readFailed)
    return cmn::WorkOutcome::failed(totals.failure.empty()
                                        ? "a file could not be read: the e-mail run stopped"
                                        : totals.failure,
                                    true);
  if (totals.refused)
    return cmn::WorkOutcome::failed(
        "the mail program or settings were refused: the e-mail run stopped", true);
  // Sent, but not all of it recorded: told by the window as the run ends.
  if (!totals.record.complete()) return cmn::WorkOutcome::failed(totals.record.failure(), true);
  return cmn::WorkOutcome::done();
}

}  // namespace zorpel
