#pragma once
// The statement e-mail run behind the e-mail window's two buttons, apart from the window:
//
//   previewStatements  each selected customer's form D statement in the previewer, one after
//                      the other; nothing is sent, logged or saved.
//   sendStatements     one PDF statement per selected customer, the user-action row, then per
//                      statement: skipped ones lose their PDF; the others are sent one customer
//                      at a time behind the "Emailing Statements" window (email_send_window.h),
//                      which the user can cancel between two customers. A customer without an
//                      address gets a message; one whose address is refused (a line break, a
//                      second address) gets a message saying why and the history note "Error 3"
//                      (the refused-address error); the others are sent by SMTP or through the
//                      system mail client, each attempt recorded in the e-mail history, and the
//                      PDF of a sent statement is deleted; a history or user-action row that
//                      cannot be written leaves the mail sent and is in the run's totals (the
//                      customers unrecorded). A statement whose PDF the report's
//                      result does not name as written (the run never reads its PDFs back) is
//                      not sent and its file is kept, as are the statements of a cancelled run
//                      that were not sent. Each sender answers a small result (sent, refused,
//                      error number, text); a refused send stops the run there, as does a
//                      settings row that no longer reads as the window named it, and a file that
//                      cannot be read (told once, by the statement or the customer file).
//
// The choices come in a StatementModule (the e-mail module's copy of the statement choices); the
// run prints each customer's statement through runStatementDForEmail.
// Thread-safety: runs on the caller's thread with that thread's record buffers.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/work_outcome.h"
#include "zorpel/email/email_run_record.h"
#include "zorpel/email/smtp_settings_row.h"
#include "zorpel/statements/criteria/criteria_validation.h"
#include "zorpel/statements/engine/statement_module.h"

namespace zorpel {

// The run's checks before anything is written: the customer code range, the billing cycle range,
// the customer type range and the aging periods (the dates are not checked against each other).
// Fills empty range ends from their starts. `focus` of the failure is a field of the e-mail window.
std::optional<CriteriaFailure> validateEmailCriteria(StatementModule& m);

// The customers the run works, in customer code order: the code range (blank start: from the
// first, blank end: to the last) and, when a start type is given, the type range.
std::vector<std::string> selectEmailCustomers(const StatementModule& m);

// The PDF file of a customer's statement: REPORTS\AR\STATE\ under the data folder, the customer
// code, MMDDYY of the statement date and ".PDF". The name is never cut; a character of the code
// that has no place in a file name (anything but letters, digits and '-') is written as '_' and
// its two hex digits, so distinct codes always give distinct names.
std::filesystem::path statementPdfPath(const std::string& custCode, rt::Date statementDate);

// The user-action detail: "CUSTS a THRU b", then " TYPES r THRU s", cut to 100 characters.
std::string emailActionDetail(const StatementModule& m);

void previewStatements(StatementModule m);

struct EmailRunTotals {
  int statements = 0;  // statements written
  int sent = 0;
  int failed = 0;          // history rows of attempts that did not send
  bool cancelled = false;  // the user stopped the run before every statement was sent
  bool refused = false;    // a send was refused (mail program or settings not the user's own):
                           // the run stopped there
  // A file could not be read (told once): the run stopped there. What was sent before stays sent
  // and recorded; no later customer is handled.
  bool readFailed = false;
  // The user-action and history rows that could not be written: the mails they record went out
  // (or were tried) all the same, and the run goes on.
  EmailRunRecord record;
  // What stopped the run, in the user's words (told): the read that failed.
  std::string failure;
};
// What the totals say of the run's work: failed when a read failed or a send was refused (the run
// stopped, told); done otherwise.
cmn::WorkOutcome workOutcomeOf(const EmailRunTotals& totals);
// `smtp`: by SMTP, to exactly these settings (the row the window named to the user, kept in the
// run's variables while it sends) with GLO:USERPASSWORD; none: through the system mail client.
// `body`: the message text.
EmailRunTotals sendStatements(StatementModule m, const std::string& body,
                              const std::optional<SmtpSettingsRow>& smtp);

}  // namespace zorpel
