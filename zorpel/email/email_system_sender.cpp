#include "zorpel/email/email_system_sender.h"

#include <stdexcept>

#include "common/procedure_table.h"
#include "common/zip_step.h"
#include "runtime/core/message_box.h"
#include "runtime/core/paths.h"
#include "runtime/core/strings.h"
#include "runtime/mail/mail_client.h"
#include "runtime/ui/file_dialog.h"
#include "zorpel/email/email_run_state.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

namespace {

// The text when given and not blank after clipping, else `dflt`.
std::string orDefault(const std::optional<std::string>& text, const char* dflt) {
  return text && !rt::clip(*text).empty() ? rt::clip(*text) : dflt;
}

constexpr int kUnreadableAttachment = 5;  // the attachment could not be read

// Hands the message with `path` attached to the mail-client service: blank, or the failure's
// result text after its message.
std::string handOver(rt::mail::MailMessage& message, const std::filesystem::path& path) {
  rt::mail::MailOutcome outcome;
  try {
    message.attachments.push_back(rt::mail::Attachment::fromFile(path));
    outcome = rt::mail::mailClient()->send(message);
  } catch (const std::runtime_error& e) {
    outcome.errorNumber = kUnreadableAttachment;
    outcome.errorText = e.what();
  }
  if (outcome.handedOver || outcome.errorNumber == 0) return "";
  const std::string number = std::to_string(outcome.errorNumber);
  rt::message("MAPI.SendMessage() failed:| Error (" + number + ") " + outcome.errorText,
              "Send Error...", rt::Icon::Information);
  return senderResultText("Error on Email " + number);
}

}  // namespace

int JumpStartMAPISendProcedureWithOneAttachmentEmailZorpelment(
    const std::optional<std::string>& to, const std::optional<std::string>& subject,
    const std::optional<std::string>& body, const std::optional<std::string>& cc,
    const std::optional<std::string>& bcc, const std::optional<std::string>& attachment, int zip) {
  rt::mail::MailMessage message;
  if (to && !rt::clip(*to).empty()) message.to = {rt::clip(*to)};
  message.subject = orDefault(subject, "This is the message subject.");
  message.body = orDefault(body, "This is the message body.");
  if (cc && !rt::clip(*cc).empty()) message.cc = {rt::clip(*cc)};
  if (bcc && !rt::clip(*bcc).empty()) message.bcc = {rt::clip(*bcc)};

  std::filesystem::path path = attachment ? rt::clip(*attachment) : "";
  // Lives until the message is handed over: the archive is read into the message first.
  cmn::ZipStep zipStep;
  if (path.empty()) {
    rt::ui::FileDialogRequest request;
    request.title = "Select an attachment file...";
    request.folder = rt::Paths::currentFolder();
    request.filter = "PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*";
    const rt::ui::FileDialogAnswer answer = rt::ui::chooseFiles(request);
    if (!answer.chosen || answer.files.empty()) {
      rt::message("Email Send Attachment Cancelled.", "Operation Cancelled...",
                  rt::Icon::Information);
      return 0;
    }
    path = answer.files.front();
    if (zip == 1) {
      // The zip step shows its own message when it fails.
      const std::optional<std::filesystem::path> archive = zipStep.run({path});
      if (!archive) return 0;
      path = *archive;
    }
  }

  const std::string failure = handOver(message, path);
  if (failure.empty()) return 1;
  emailRun().update([&](EmailRunState& v) { v.setMapiResult(failure); });
  return 0;
}

std::string sendStatementThroughMailClient(const std::string& to, const std::string& subject,
                                           const std::string& body, const std::string& attachment) {
  rt::mail::MailMessage message;
  if (!rt::clip(to).empty()) message.to = {rt::clip(to)};
  message.subject = orDefault(subject, "This is the message subject.");
  message.body = orDefault(body, "This is the message body.");
  return handOver(message, rt::clip(attachment));
}

}  // namespace zorpel

// The C entry: null stands for an omitted argument.
extern "C" __attribute__((visibility("default"))) unsigned char
QEV_JUMPSTARTMAPISENDPROCEDUREWITHONEATTACHMENTEMAILZORPELMENT(const char* to, const char* subject,
                                                               const char* body, const char* cc,
                                                               const char* bcc,
                                                               const char* attachment,
                                                               unsigned char zip) {
  auto arg = [](const char* s) { return s ? std::optional<std::string>(s) : std::nullopt; };
  return static_cast<unsigned char>(
      zorpel::JumpStartMAPISendProcedureWithOneAttachmentEmailZorpelment(
          arg(to), arg(subject), arg(body), arg(cc), arg(bcc), arg(attachment), zip));
}

QEV_LIST_PROCEDURE(zorpel::zorpelProcedures,
                   JUMPSTARTMAPISENDPROCEDUREWITHONEATTACHMENTEMAILZORPELMENT,
                   "JumpStartMAPISendProcedureWithOneAttachmentEmailZorpelment", "Statement e-mail",
                   QEV_PROCESS, "Send one e-mailed statement through the mail client");
