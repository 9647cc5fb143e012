#pragma once
// An SMTP client on libcurl: hands one finished Internet message (headers and MIME body, as the
// mail service's MIME writer makes it) to a mail server for the envelope's recipients.
//
// Connection security:
//   Plain     no TLS is asked for; STARTTLS is used when the server offers it
//   StartTls  the session must be upgraded by STARTTLS before anything else is sent
//   Tls       TLS from the first byte (SMTPS, usually port 465)
// The server's certificate and name are always checked, against the system's trust store or the
// certificates the server settings carry (read once by the caller from the file the user named,
// handed to libcurl as bytes, never as a name libcurl would open again); there is no way to switch
// the check off.
//
// Authentication (AUTH) happens only when the server settings ask for it, with their user name
// and password, and only over TLS: with Plain security a send that authenticates must be upgraded
// by STARTTLS as with StartTls, so a server that does not offer it (or whose certificate is not
// trusted) never sees the password; the send fails with libcurl's error 64 (TLS required but
// not offered) or 60 (certificate). The password is handed to libcurl alone: it is never logged,
// shown or kept beyond the call.
//
// Certificates that cannot be read as such (libcurl's error 77 with the server settings' own
// certificates) come back as smtp_error::kNotCertificates, the text naming their file.
//
// Each failure comes back as an error number and a text (SmtpResult): the server's reply code
// when it refused something (550 for a refused recipient, 535 for a refused login), otherwise
// libcurl's error code (7: nothing listens at the address, 28: timed out, 60: the certificate
// was not trusted, 67: login refused without a reply code...). Reply codes are 400 and above,
// libcurl's codes below 100, so the two never meet.
//
// Thread-safety: send() is safe to call from any thread; calls are independent.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/mail/mail_export.h"

namespace rt::mail {

enum class SmtpSecurity { Plain, StartTls, Tls };

struct SmtpServer {
  std::string host;
  int port = 25;
  SmtpSecurity security = SmtpSecurity::Plain;
  bool authenticate = false;  // AUTH with the user name and password below
  std::string userName;
  std::string password;
  // PEM certificates to trust instead of the system's (the bytes of the file the user named, as
  // rt::mail::smtpCaFile read them); "": the system's.
  std::string caCertificates;
  // The file they were read from, named when they turn out to hold no certificate.
  std::string caFile;
  long connectTimeoutSeconds = 20;  // the connection and the server's greeting and handshake
  // A send in which no byte moves (no reply awaited comes, no part of the message goes out) for
  // this long ends with libcurl's timeout error (28): a stalled server holds a run only so long.
  long stallTimeoutSeconds = 60;
  long timeoutSeconds = 300;  // the whole exchange, attachments included
};

struct SmtpEnvelope {
  std::string from;             // MAIL FROM
  std::vector<std::string> to;  // RCPT TO, one per address
};

struct SmtpResult {
  int errorNumber = 0;  // 0: the server took the message
  std::string errorText;
  // The server accepted the login: it answered with 235 an AUTH exchange in which the
  // credentials were sent, and libcurl did not find the login denied (a 235 before the password
  // went out is none). The password reached it, whatever became of the message after.
  bool loggedIn = false;
  bool sent() const { return errorNumber == 0; }
};

// Error numbers of our own, for what is refused before a connection is made.
namespace smtp_error {
inline constexpr int kBadAddress = 3;  // libcurl's "URL malformed": an address no server could take
// libcurl's "SSL CA cert problem": the certificates to trust are not the user's own
inline constexpr int kRefusedSettings = 77;
// Ours, between libcurl's codes and the reply codes: the server settings are no longer those the
// user was shown and the run fixed, so nothing more is sent with them.
inline constexpr int kSettingsChanged = 150;
// Ours: the certificate file the user named holds no certificate the TLS library can read.
inline constexpr int kNotCertificates = 151;
}  // namespace smtp_error

// True when `address` is one plain mailbox: not empty, no blanks, controls, commas, semicolons
// or angle brackets, exactly one '@' with text on both sides.
RT_MAIL_API bool isSingleMailbox(std::string_view address);
// Why an address is not one plain mailbox ("the address holds a line break", "... a comma (one
// address only)", ...); empty when it is one.
RT_MAIL_API std::string whyNotSingleMailbox(std::string_view address);

// Sends `message` (the full text: headers, blank line, body, lines ending in CR LF) to the
// server for every recipient of the envelope. Every address is checked first
// (isSingleMailbox), so nothing typed into an address can add an SMTP command.
RT_MAIL_API SmtpResult sendSmtp(const SmtpServer& server, const SmtpEnvelope& envelope,
                                std::string_view message);

}  // namespace rt::mail
