#pragma once
// What the statement e-mail run shares with its confirmation window and its two senders, beyond
// the statement choices of the e-mail module (statement_d_email_module.h): the message being
// sent, the senders' result texts, the confirmation answer and the window's running flag. One
// set per loaded library, kept while it is loaded and never stored.
//
// The typed mail password is not here: it is GLO:USERPASSWORD, which the window clears when it
// closes.
//
// Thread-safety: EmailRunState is a value type; emailRun() is safe to use from any thread.

#include <optional>
#include <string>

#include "common/module_variables.h"
#include "zorpel/email/smtp_settings_row.h"

namespace zorpel {

struct EmailRunState {
  std::string Body;         // LOC:BODY, STRING(200): the message text
  std::string Recipient;    // STRING(50)
  std::string Subject;      // STRING(100)
  std::string Attachment;   // the statement's PDF file, a full path kept whole
  std::string SmtpResult;   // STRING(20): blank = sent, else the SMTP sender's outcome
  std::string MapiResult;   // STRING(20): blank = sent, else the system-mail sender's outcome
  char Confirmation = 'N';  // 'Y' once the confirmation window was confirmed
  // While an SMTP run sends: the settings the window named to the user when she started it, the
  // only place its statements and her password go. None outside such a run.
  std::optional<SmtpSettingsRow> NamedSmtp;
  // The run has recorded (or tried to record) that server as the one she gave her password to.
  bool PasswordTargetKept = false;

  void setSmtpResult(const std::string& text);  // cut to 20 characters
  void setMapiResult(const std::string& text);  // cut to 20 characters
};

// A sender's outcome as the run records it: cut to the result texts' 20 characters.
std::string senderResultText(const std::string& text);

// What one send of a statement came to, as each sender answers it.
struct StatementSendResult {
  bool sent = false;
  // The mail program or the mail settings are not the user's own, or her certificate file holds
  // no certificate: every later send would be refused the same way.
  bool refused = false;
  int errorNumber = 0;  // 0 when sent
  std::string text;     // the result text the run records (blank when sent)

  static StatementSendResult success() { return {true, false, 0, {}}; }
  // A failure with `number`, its text being `prefix` and the number, cut as the run records it.
  static StatementSendResult failure(const std::string& prefix, int number, bool refused = false);
};

// The library's one set; its running flag is the e-mail window's one-at-a-time flag.
cmn::ModuleVariables<EmailRunState>& emailRun();

}  // namespace zorpel
