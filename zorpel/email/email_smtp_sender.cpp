#include "zorpel/email/email_smtp_sender.h"

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "globaldata/globals.h"
#include "globaldata/system_records.h"
#include "runtime/core/ini_file.h"
#include "runtime/core/message_box.h"
#include "runtime/core/paths.h"
#include "runtime/core/quoted_value.h"
#include "runtime/core/strings.h"
#include "runtime/mail/mail_message.h"
#include "runtime/mail/mime_writer.h"
#include "runtime/mail/user_mail_settings.h"
#include "runtime/ui/ini_class.h"
#include "zorpel/email/email_run_state.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

namespace {

constexpr const char* kSection = "MailSettings";
constexpr int kDefaultPort = 80;
constexpr int kImplicitTlsPort = 465;
constexpr int kAttachmentUnreadable =
    26;  // libcurl's "read error": the file to send was not readable

// Writes the placeholder entries of the missing items; true when nothing is missing.
bool complete(const SmtpSettingsRow& row, const std::string& password, const std::string& to) {
  const bool needsLogin = row.passwordRequired == "Y";
  struct Item {
    bool missing;
    const char* key;
    const char* placeholder;
  } items[] = {
      {row.server.empty(), "SmtpServer", "smtp.example.com"},
      {needsLogin && row.userName.empty(), "SmtpUserName", "UserName"},
      {needsLogin && password.empty(), "SmtpUserPass", "Password"},
      {row.fromAddress.empty(), "SmtpFromAddr", "FromAddr"},
      {to.empty(), "SmtpToAddr", "ToAddr"},
  };
  rt::ui::IniClass* ini = zorpelFrame().LibraryIniManager();
  bool ok = true;
  for (const Item& i : items) {
    if (!i.missing) continue;
    ok = false;
    if (ini) ini->Update(kSection, i.key, i.placeholder);
  }
  return ok;
}

rt::mail::PasswordTarget passwordTargetOf(const rt::mail::SmtpServer& server) {
  return {server.host, server.port, server.userName};
}

// A send refused as not going where the user was shown: the message says `why`.
StatementSendResult notNamedToUser(const std::string& why) {
  constexpr int kChanged = rt::mail::smtp_error::kSettingsChanged;
  rt::message(why + ". error# = " + std::to_string(kChanged));
  return StatementSendResult::failure("Error ", kChanged, true);
}

// Records `server` as the one she gave her password to, once in a run (the run sends to the one
// server it named); a record that cannot be written is said, once.
void keepPasswordTarget(const rt::mail::SmtpServer& server) {
  bool first = false;
  emailRun().update([&](EmailRunState& v) { first = !std::exchange(v.PasswordTargetKept, true); });
  std::string why;
  if (first && !rt::mail::rememberPasswordTarget(passwordTargetOf(server), &why))
    rt::message(why + ".");
}

// Settings of the user's that no send can use (`why`): said, and the run stops.
StatementSendResult unusableSettings(const std::string& why, int number) {
  rt::message(why + ". error# = " + std::to_string(number));
  return StatementSendResult::failure("Error ", number, true);
}

}  // namespace

rt::mail::SmtpServer smtpServerFor(const SmtpSettingsRow& row, const std::string& password) {
  rt::mail::SmtpServer s;
  s.host = row.server;
  s.port = row.port != 0 ? row.port : kDefaultPort;
  if (row.sslFlag == "Y")
    s.security =
        s.port == kImplicitTlsPort ? rt::mail::SmtpSecurity::Tls : rt::mail::SmtpSecurity::StartTls;
  s.authenticate = row.passwordRequired == "Y";
  if (s.authenticate) {
    s.userName = row.userName;
    s.password = password;
  }
  return s;
}

StatementSendResult sendStatementBySmtp(const SmtpSettingsRow& named, const std::string& recipient,
                                        const std::string& body, const std::string& attachment) {
  // The run sends only where the window named: a row that reads otherwise now was changed by
  // someone since, and gets nothing of this run.
  if (readSmtpSettingsRow(named.name) != named)
    return notNamedToUser("The SMTP settings " + rt::quotedValue(named.name) +
                          " changed during the run: nothing more is sent");
  const SmtpSettingsRow& row = named;
  const std::string password = glo::GLO_USERPASSWORD.clipped();
  const std::string to = rt::clip(recipient);
  if (!complete(row, password, to)) {
    rt::message("Incomplete email settings!");
    return {false, false, 0, senderResultText("Incomplete email settings")};
  }

  // The certificates trusted decide where the typed password may go: only the user's own.
  const rt::mail::CaFileSetting ca = rt::mail::smtpCaFile();
  if (!ca.problem.empty()) return unusableSettings(ca.problem, ca.errorNumber);
  rt::mail::MailMessage message;
  message.from = row.fromAddress;
  message.to = {to};
  message.subject = "Statement";
  message.body = rt::clip(body);
  rt::mail::SmtpResult result;
  rt::mail::SmtpServer server = smtpServerFor(row, password);
  server.caFile = ca.file;
  server.caCertificates = ca.certificates;
  try {
    const std::string file = rt::clip(attachment);
    if (!file.empty()) message.attachments.push_back(rt::mail::Attachment::fromFile(file));
    result = rt::mail::sendSmtp(server, {row.fromAddress, {to}}, rt::mail::mimeMessage(message));
  } catch (const std::runtime_error& e) {
    result = {kAttachmentUnreadable, e.what()};
  }
  // The server that accepted her login has her password, whatever became of the message.
  if (result.loggedIn) keepPasswordTarget(server);
  if (result.sent()) return StatementSendResult::success();
  // Certificates the TLS library cannot read fail every send alike: said with the file's name.
  if (result.errorNumber == rt::mail::smtp_error::kNotCertificates)
    return unusableSettings(result.errorText, result.errorNumber);
  rt::message("Error reported on sending the email. error# = " +
              std::to_string(result.errorNumber));
  return StatementSendResult::failure("Error ", result.errorNumber);
}

std::string passwordTargetNotice(const SmtpSettingsRow& row) {
  const rt::mail::SmtpServer server = smtpServerFor(row, "");
  if (row.server.empty() || !server.authenticate) return {};
  const rt::mail::PasswordTarget target = passwordTargetOf(server);
  // The server and what is wrong with it come first, the user name last: whatever the values
  // hold, the line that shows first says where the password goes and whether it went there before.
  const std::string goes = "The password goes to " + rt::mail::describeServer(target);
  const std::string user = rt::mail::describeUser(target);
  const rt::mail::PasswordTargetRecord record = rt::mail::lastPasswordTarget();
  const std::optional<rt::mail::PasswordTarget>& last = record.target;
  if (!last) {
    // A record set aside says nothing of where she gave it: the notice names it and why.
    if (!record.problem.empty()) return goes + ", " + user + ". " + record.problem;
    return goes + ": not a server you gave it to before. The " + user + ".";
  }
  if (*last != target)
    return goes + ": not the server you last gave it to (" + rt::mail::describe(*last) + "). The " +
           user + ".";
  return goes + ", " + user + ".";
}

cmn::WorkOutcome SendSMTPEmailZorpel() {
  const EmailRunState run = emailRun().snapshot();
  // Outside a run no settings were named to the user: nothing is sent.
  const StatementSendResult outcome =
      run.NamedSmtp
          ? sendStatementBySmtp(*run.NamedSmtp, run.Recipient, run.Body, run.Attachment)
          : notNamedToUser("No e-mail run named the SMTP settings " +
                           rt::quotedValue(glo::GLO_SMTPCODE.clipped()) + ": nothing is sent");
  if (outcome.sent) return cmn::WorkOutcome::done();
  emailRun().update([&](EmailRunState& v) { v.setSmtpResult(outcome.text); });
  return cmn::WorkOutcome::failed(outcome.text, false);
}

}  // namespace zorpel

QEV_EXPORT_PROCEDURE(
    zorpel::zorpelProcedures, SENDSMTPEMAILZORPEL, "SendSMTPEmailZorpel",
    zorpel::SendSMTPEmailZorpel, "Statement e-mail", QEV_PROCESS,
    "Send one e-mailed statement by SMTP",
    "PDF and Email in A/R Email Statements, for each statement of its run sent by SMTP");
