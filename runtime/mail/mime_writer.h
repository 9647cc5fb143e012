#pragma once
// Writes a MailMessage as an Internet message (RFC 5322 with MIME): the headers, the text as
// UTF-8, and each attachment base64-encoded in a multipart/mixed body. Lines end in CR LF. The
// result is what a sendmail-compatible program reads on its standard input, what an SMTP client
// sends after DATA, and the contents of a standard .eml file.
//
// Addresses and the subject are single header lines: any line break in them is turned into a
// blank, so no text a user typed can add a header of its own.
//
// Thread-safety: pure functions.

#include <string>
#include <string_view>

#include "runtime/mail/mail_export.h"
#include "runtime/mail/mail_message.h"

namespace rt::mail {

struct MimeOptions {
  bool draft = false;     // adds "X-Unsent: 1", which mail programs open as a draft
  bool bccHeader = true;  // writes the Bcc header (a submission program removes it)
  std::string date;       // "Date:" value; empty: now
  std::string messageId;  // "Message-ID:" value; empty: a new unique one
  std::string boundary;   // the multipart boundary; empty: a new unique one
};

RT_MAIL_API std::string mimeMessage(const MailMessage& message, const MimeOptions& options = {});

// The pieces, for the SMTP client and for tests.
RT_MAIL_API std::string base64Encode(std::string_view bytes, size_t lineLength = 76);
// A header value: kept as it is when plain ASCII, else an RFC 2047 encoded word in UTF-8.
std::string headerText(std::string_view text);
// The date of now as RFC 5322 writes it, in UTC ("Mon, 14 Dec 2026 17:04:05 +0000").
std::string rfc5322Now();
// A new unique message id for the domain ("<...@domain>").
std::string newMessageId(std::string_view domain);

}  // namespace rt::mail
