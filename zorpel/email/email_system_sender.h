#pragma once
// JumpStartMAPISendProcedureWithOneAttachmentEmailZorpelment: sends one message with one
// attachment without a compose window: the mail launcher (common/mail_launcher.h) on the
// mail-client service's send operation (the system's mail submission program, else an .eml file
// in OUTBOX/). The statement e-mail run calls it per statement when SMTP is not chosen.
//
// Omitted or blank texts take the launcher's defaults. An omitted attachment is chosen in an
// open-file dialog ("Select an attachment file..."); cancelling it shows "Email Send Attachment
// Cancelled." and sends nothing; with zip 1 the chosen file is packed into "attachments.zip" by the
// launcher's zip step first, which is sent instead. A given attachment is sent as it is. A failed
// hand-over (an attachment that cannot be read among them, with the launcher's one number for it)
// sets the run's MAPI result text to "Error on Email " and the error number, after the launcher's
// "MAPI.SendMessage() failed:| Error (<number>) <text>".
//
// Result: 1 when the message was handed over, else 0.
// Thread-safety: runs on the caller's thread.

#include <optional>
#include <string>

#include "zorpel/email/email_run_state.h"

namespace zorpel {

int JumpStartMAPISendProcedureWithOneAttachmentEmailZorpelment(
    const std::optional<std::string>& to, const std::optional<std::string>& subject,
    const std::optional<std::string>& body, const std::optional<std::string>& cc,
    const std::optional<std::string>& bcc, const std::optional<std::string>& attachment, int zip);

// The statement run's send: `attachment` to `to` with the subject and body given, through the same
// service. Answers the outcome (its text the MAPI result text) instead of setting it; a mail
// program refused as not the user's own is a refused send.
StatementSendResult sendStatementThroughMailClient(const std::string& to,
                                                   const std::string& subject,
                                                   const std::string& body,
                                                   const std::string& attachment);

}  // namespace zorpel
