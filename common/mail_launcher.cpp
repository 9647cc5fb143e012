/*
 * Builds one mail message from optional arguments and fills blank ones with defaults. It takes the
 * attachments from a list or from a file dialog, can pack them into one archive, reads each file
 * into the message, and hands it to the mail-client service by compose or by direct send.
 * mailListEntries splits every address and attachment list. sendError is the one path that reports
 * a failed hand-over or an unreadable file; it returns result 0 with the number it showed.
 */
#include "common/mail_launcher.h"

#include "common/zip_step.h"
#include "runtime/core/message_box.h"
#include "runtime/core/paths.h"
#include "runtime/core/strings.h"
#include "runtime/mail/mail_client.h"
#include "runtime/ui/file_dialog.h"

namespace cmn {

namespace fs = std::filesystem;

namespace {

// An absent argument and one that clips to empty both count as omitted.
bool blank(const std::optional<std::string>& s) {
  return !s || rt::clip(*s).empty();
}

std::string orDefault(const std::optional<std::string>& s, const char* dflt) {
  return blank(s) ? dflt : rt::clip(*s);
}

MailLaunchResult sendError(int number, const std::string& text) {
  rt::message("MAPI.SendMessage() failed:| Error (" + std::to_string(number) + ") " + text,
              "Send Error...", rt::Icon::Information);
  return {0, number};
}

}  // namespace

std::vector<std::string> mailListEntries(const std::string& list) {
  std::vector<std::string> out;
  size_t pos = 0;
  // Worked example: "a\n\nb" gives "a", then an empty entry at position 2 ends the loop, so "b" is
  // dropped; "a\n" gives "a", then the empty tail ends it.
  while (pos <= list.size()) {
    size_t end = list.find_first_of("\r\n", pos);
    std::string entry =
        rt::clip(list.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
    if (entry.empty()) break;
    out.push_back(std::move(entry));
    if (end == std::string::npos) break;
    // CR LF is stepped over as one break, so "a\r\nb" gives "a" and "b" rather than an empty entry
    // between them that would end the list.
    pos = end + ((list[end] == '\r' && end + 1 < list.size() && list[end + 1] == '\n') ? 2 : 1);
  }
  return out;
}

MailLaunchResult LaunchMail(const MailLaunchArguments& a, const MailLauncherStyle& style) {
  std::shared_ptr<rt::mail::MailClient> client = rt::mail::mailClient();
  rt::mail::MailMessage message;
  message.to = blank(a.to) ? std::vector<std::string>{} : mailListEntries(*a.to);
  if (message.to.empty()) {
    // With no usable To entry the service's default address is used; if that clips to empty, the
    // message has no recipient at all.
    std::string own = client->defaultAddress();
    if (!rt::clip(own).empty()) message.to.push_back(own);
  }
  message.subject = orDefault(a.subject, "This is the message subject.");
  message.body = orDefault(a.body, "This is the message body.");
  if (!blank(a.cc)) message.cc = mailListEntries(*a.cc);
  if (!blank(a.bcc)) message.bcc = mailListEntries(*a.bcc);

  std::vector<fs::path> files;
  // True means the attachments come from the dialog; this also decides below whether a zip request
  // applies.
  const bool chosen = blank(a.attachments);
  if (chosen) {
    rt::ui::FileDialogRequest request;
    request.title = style.dialogTitle;
    request.folder = rt::Paths::currentFolder();
    request.filter = style.dialogFilter;
    request.multiple = style.chooseSeveral;
    rt::ui::FileDialogAnswer answer = rt::ui::chooseFiles(request);
    if (!answer.chosen || answer.files.empty()) {
      rt::message(style.cancelledText, "Operation Cancelled...", rt::Icon::Information);
      return {};
    }
    files = answer.files;
  } else {
    for (const auto& entry : mailListEntries(*a.attachments)) files.emplace_back(entry);
  }

  // Lives until the message is handed over: the archive is read into the message first.
  ZipStep zipStep;
  // Only a zip value of exactly 1 packs; files given in the list are packed only when the style
  // allows it.
  if (a.zip == 1 && (chosen || style.zipsGivenAttachments)) {
    // The zip step shows its own message when it fails.
    std::optional<fs::path> archive = zipStep.run(files);
    if (!archive) return {};
    files = {*archive};
  }

  for (const auto& f : files) {
    try {
      message.attachments.push_back(rt::mail::Attachment::fromFile(f));
    } catch (const std::exception& e) {
      return sendError(kUnreadableAttachment, e.what());
    }
  }

  rt::mail::MailOutcome outcome = style.compose ? client->compose(message) : client->send(message);
  // A failed hand-over with error number 0 is not reported and falls through to result 1.
  if (!outcome.handedOver && outcome.errorNumber != 0)
    return sendError(outcome.errorNumber, outcome.errorText);
  if (style.compose && !outcome.savedAs.empty())
    rt::message("No mail program is set up, so the message was saved for sending as:|" +
                    outcome.savedAs.string(),
                "Message Saved...", rt::Icon::Information);
  return {1, 0};
}

int LaunchMailMessage(const MailLaunchArguments& a) {
  return LaunchMail(a, {}).result;
}

}  // namespace cmn
