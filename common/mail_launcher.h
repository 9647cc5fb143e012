#pragma once
// The mail launcher: puts one message with attachments into the user's mail program (the
// mail-client service's compose operation), so the user reviews and sends it there. QUINDLE and
// TRAVUNE export this one implementation under their own names.
//
// Omitted or blank arguments take defaults: the recipient is the default account's address, the
// subject "This is the message subject.", the text "This is the message body.", no copy or
// blind-copy recipients, and the attachments are chosen in an open-file dialog (cancelling it
// sends nothing). Address and attachment lists hold one entry per line. With zip 1 the
// attachments are first packed into "attachments.zip" (common/zip_step.h), which is then the only
// attachment. The service embeds the attachments' bytes in what it hands over, so the caller may
// delete its files as soon as the launcher returns.
//
// Thread-safety: runs on the caller's thread; its windows and dialogs belong to that thread.

#include <optional>
#include <string>
#include <vector>

namespace cmn {

struct MailLaunchArguments {
  std::optional<std::string> to;
  std::optional<std::string> subject;
  std::optional<std::string> body;
  std::optional<std::string> cc;
  std::optional<std::string> bcc;
  std::optional<std::string> attachments;
  int zip = 0;
};

// 1 when the message was handed to the mail program, else 0 (after telling the user why).
int LaunchMailMessage(const MailLaunchArguments& arguments);

// The entries of a list argument: one per line (CR LF, LF or CR), trailing blanks dropped; the
// list ends at its first empty entry.
std::vector<std::string> mailListEntries(const std::string& list);

}  // namespace cmn

// The C entry both libraries export under their own names: null stands for an omitted argument.
#define QEV_EXPORT_MAIL_LAUNCHER(UPPER)                                                        \
  extern "C" __attribute__((visibility("default"))) unsigned char QEV_##UPPER(                 \
      const char* to, const char* subject, const char* body, const char* cc, const char* bcc,  \
      const char* attachments, unsigned char zip) {                                            \
    auto arg = [](const char* s) { return s ? std::optional<std::string>(s) : std::nullopt; }; \
    return static_cast<unsigned char>(                                                         \
        ::cmn::LaunchMailMessage({arg(to), arg(subject), arg(body), arg(cc), arg(bcc),         \
                                  arg(attachments), static_cast<int>(zip)}));                  \
  }
