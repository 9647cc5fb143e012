/*
 * Sends one message with one attachment through the common mail launcher, always in one fixed
 * style: no compose window, and a single-file PDF dialog when no attachment is given. Two entries
 * share the launch and its translation into a StatementSendResult. The procedure entry returns the
 * launcher's own result and, on failure, writes the outcome text into the run's MAPI result. The
 * statement run's sender returns the outcome and writes nothing. A C entry wraps the procedure,
 * turning null pointers into omitted arguments, and the procedure table lists that entry.
 */
#include "zorpel/email/email_system_sender.h"

#include "common/exported_call.h"
#include "common/library_exports.h"
#include "common/mail_launcher.h"
#include "common/procedure_table.h"
#include "runtime/mail/desktop_mail_client.h"
#include "zorpel/email/email_run_state.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

namespace {

// One attachment, sent without a compose window; only a file chosen in the dialog is zipped.
cmn::MailLauncherStyle systemMail() {
  cmn::MailLauncherStyle style;
  style.compose = false;
  style.dialogTitle = "Select an attachment file...";
  style.dialogFilter = "PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*";
  // One file only, so the dialog path always yields a single attachment to send or zip.
  style.chooseSeveral = false;
  style.cancelledText = "Email Send Attachment Cancelled.";
  style.zipsGivenAttachments = false;
  return style;
}

// The outcome of a launch; its text is the MAPI result text, blank unless the hand-over failed.
StatementSendResult outcomeOf(const cmn::MailLaunchResult& launch) {
  // Error number 0 means the hand-over went through; any other number fails with "Error on Email "
  // and the number. It counts as refused only for the mail client's refused code, and a refused
  // send stops the statement run.
  if (launch.errorNumber == 0) return StatementSendResult::success();
  return StatementSendResult::failure("Error on Email ", launch.errorNumber,
                                      launch.errorNumber == rt::mail::mail_error::kRefused);
}

}  // namespace

int JumpStartMAPISendProcedureWithOneAttachmentEmailZorpelment(
    const std::optional<std::string>& to, const std::optional<std::string>& subject,
    const std::optional<std::string>& body, const std::optional<std::string>& cc,
    const std::optional<std::string>& bcc, const std::optional<std::string>& attachment, int zip) {
  const cmn::MailLaunchResult launch =
      cmn::LaunchMail({to, subject, body, cc, bcc, attachment, zip}, systemMail());
  const StatementSendResult outcome = outcomeOf(launch);
  // Only a failure writes the run state. A cancelled dialog returns 0 yet leaves the MAPI result
  // untouched, as the test shows, so the return value and the run text are separate signals.
  if (!outcome.sent) emailRun().update([&](EmailRunState& v) { v.setMapiResult(outcome.text); });
  // This is the launcher's own result, not the outcome: 1 when handed over, else 0.
  return launch.result;
}

StatementSendResult sendStatementThroughMailClient(const std::string& to,
                                                   const std::string& subject,
                                                   const std::string& body,
                                                   const std::string& attachment) {
  // cc and bcc are omitted and zip is 0; the statement PDF is always given, so no dialog opens and
  // nothing is zipped.
  return outcomeOf(cmn::LaunchMail({to, subject, body, {}, {}, attachment, 0}, systemMail()));
}

}  // namespace zorpel

// The C entry: null stands for an omitted argument.
extern "C" QEV_ENTRY_API unsigned char
QEV_JUMPSTARTMAPISENDPROCEDUREWITHONEATTACHMENTEMAILZORPELMENT(const char* to, const char* subject,
                                                               const char* body, const char* cc,
                                                               const char* bcc,
                                                               const char* attachment,
                                                               unsigned char zip) {
  // A null pointer becomes an omitted argument, which lets the launcher apply its default or open
  // the dialog; any other pointer is copied into a string.
  auto arg = [](const char* s) { return s ? std::optional<std::string>(s) : std::nullopt; };
  // The result is narrowed to unsigned char for the C caller; 0 is the fallback value handed to
  // guardEntry.
  return cmn::guardEntry<unsigned char>(0, [&] {
    return static_cast<unsigned char>(
        zorpel::JumpStartMAPISendProcedureWithOneAttachmentEmailZorpelment(
            arg(to), arg(subject), arg(body), arg(cc), arg(bcc), arg(attachment), zip));
  });
}

// Lists the C entry in zorpel's procedure table under its display name, group and description.
QEV_LIST_PROCEDURE(zorpel::zorpelProcedures,
                   JUMPSTARTMAPISENDPROCEDUREWITHONEATTACHMENTEMAILZORPELMENT,
                   "JumpStartMAPISendProcedureWithOneAttachmentEmailZorpelment", "Statement e-mail",
                   QEV_PROCESS, "Send one e-mailed statement through the mail client");
