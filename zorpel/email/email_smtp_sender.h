#pragma once
// SendSMTPEmailZorpel: sends the statement the e-mail run prepared (recipient, body and PDF in
// the run's variables) by SMTP, to the settings the run fixed when the user started it (the row
// GLO:SMTPCODE named, as the window named it to her) with the password typed in the window
// (GLO:USERPASSWORD). The outcome goes only to the run's SMTP result text: blank when the server
// took the message, "Error " and the error number when it did not, "Incomplete email set" when
// the settings lack something.
//
// Every send goes to exactly the server, port, SSL flag, user and sender the run fixed. The row is
// read again before each send: when it no longer reads as fixed (changed or removed since the
// window named it) nothing is sent, the send is refused with
// rt::mail::smtp_error::kSettingsChanged and the run stops. Outside a run no settings are fixed and
// nothing is sent.
//
// The settings are complete with a server, a from address and a recipient; a user name and a
// password are needed only when the row says its server requires a password, and only then is
// AUTH used. For every missing item a placeholder entry is written into section "MailSettings"
// of the library's own settings file, so an administrator sees what to fill; the placeholder for
// the password is a fixed word, never a password.
//
// Thread-safety: runs on the caller's thread with that thread's record buffers.

#include <string>

#include "common/work_outcome.h"
#include "runtime/mail/smtp_client.h"
#include "zorpel/email/email_run_state.h"
#include "zorpel/email/smtp_settings_row.h"

namespace zorpel {

cmn::WorkOutcome SendSMTPEmailZorpel();

// The same send to the settings `named` (the row the run fixed) for the given recipient, body and
// PDF: answers the outcome (its text the SMTP result text) instead of setting it; settings refused
// as not the user's own, or no longer reading as `named`, are a refused send. SendSMTPEmailZorpel
// runs it on the run's variables. A send whose login the server accepted (even when it then refused
// the message) keeps the server named as the one this user last gave her password to
// (rt::mail::lastPasswordTarget), once in a run; a record that cannot be written is said once.
StatementSendResult sendStatementBySmtp(const SmtpSettingsRow& named, const std::string& recipient,
                                        const std::string& body, const std::string& attachment);

// What the window says under the password entry for the settings `row`: where the typed password
// goes ("The password goes to "smtp.acme.example", port 587, user "mailer"."), and, when that is
// not the server this user last gave her password to, that it is not, before the user name ("The
// password goes to "smtp.evil.example", port 587: not the server you last gave it to (...). The
// user "mailer"."); when her record of that server is set aside, that it is and why, since it is
// then not known where she gave it. Every value is quoted short (rt::quotedValue): a row or a
// record cannot push the server or the warning out of sight. Blank when the row asks for no
// password.
std::string passwordTargetNotice(const SmtpSettingsRow& row);

// How a settings row reaches the server: the row's port (80 when it gives none); with its SSL
// flag "Y" TLS from the first byte on port 465, else a STARTTLS upgrade the server must offer;
// without the flag no TLS is asked for (STARTTLS is still used when offered), unless the row logs
// in: a password goes only over TLS (rt::mail::sendSmtp requires STARTTLS then). No certificates
// are set: the send reads them, once, from the file the user's own "QEVMAIL.INI" names (never the
// data folder's: rt::mail::smtpCaFile), section "SMTP", key "CAFILE" (empty: the system's store).
rt::mail::SmtpServer smtpServerFor(const SmtpSettingsRow& row, const std::string& password);

}  // namespace zorpel
