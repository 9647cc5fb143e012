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

// MAPI's number for an attachment that cannot be opened, kept so the send error reads as before.
constexpr int kAttachmentOpenFailure = 12;

bool blank(const std::optional<std::string>& s) {
  return !s || rt::clip(*s).empty();
}

std::string orDefault(const std::optional<std::string>& s, const char* dflt) {
  return blank(s) ? dflt : *s;
}

void sendError(int number, const std::string& text) {
  rt::message("MAPI.SendMessage() failed:| Error (" + std::to_string(number) + ") " + text,
              "Send Error...", rt::Icon::Information);
}

}  // namespace

std::vector<std::string> mailListEntries(const std::string& list) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos <= list.size()) {
    size_t end = list.find_first_of("\r\n", pos);
    std::string entry =
        rt::clip(list.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
    if (entry.empty()) break;
    out.push_back(std::move(entry));
    if (end == std::string::npos) break;
    pos = end + ((list[end] == '\r' && end + 1 < list.size() && list[end + 1] == '\n') ? 2 : 1);
  }
  return out;
}

int LaunchMailMessage(const MailLaunchArguments& a) {
  std::shared_ptr<rt::mail::MailClient> client = rt::mail::mailClient();
  rt::mail::MailMessage message;
  message.to = blank(a.to) ? std::vector<std::string>{} : mailListEntries(*a.to);
  if (message.to.empty()) {
    std::string own = client->defaultAddress();
    if (!rt::clip(own).empty()) message.to.push_back(own);
  }
  message.subject = orDefault(a.subject, "This is the message subject.");
  message.body = orDefault(a.body, "This is the message body.");
  if (!blank(a.cc)) message.cc = mailListEntries(*a.cc);
  if (!blank(a.bcc)) message.bcc = mailListEntries(*a.bcc);

  std::vector<fs::path> files;
  if (blank(a.attachments)) {
    rt::ui::FileDialogRequest request;
    request.title = "Choose the files to attach";
    request.folder = rt::Paths::currentFolder();
    request.filter = "All Files (*.*)|*.*";
    request.multiple = true;
    rt::ui::FileDialogAnswer answer = rt::ui::chooseFiles(request);
    if (!answer.chosen) {
      rt::message("Email Send Attachments Cancelled.", "Operation Cancelled...",
                  rt::Icon::Information);
      return 0;
    }
    files = answer.files;
  } else {
    for (const auto& entry : mailListEntries(*a.attachments)) files.emplace_back(entry);
  }

  // Lives until the message is handed over: the archive is read into the message first.
  ZipStep zipStep;
  if (a.zip == 1) {
    std::optional<fs::path> archive = zipStep.run(files);
    if (!archive) return 0;
    files = {*archive};
  }

  for (const auto& f : files) {
    try {
      message.attachments.push_back(rt::mail::Attachment::fromFile(f));
    } catch (const std::exception& e) {
      sendError(kAttachmentOpenFailure, e.what());
      return 0;
    }
  }

  rt::mail::MailOutcome outcome = client->compose(message);
  if (!outcome.handedOver) {
    sendError(outcome.errorNumber, outcome.errorText);
    return 0;
  }
  if (!outcome.savedAs.empty())
    rt::message("No mail program is set up, so the message was saved for sending as:|" +
                    outcome.savedAs.string(),
                "Message Saved...", rt::Icon::Information);
  return 1;
}

}  // namespace cmn
