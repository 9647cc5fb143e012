#pragma once
// The mail launcher: hands one message with attachments to the user's mail program through the
// mail-client service, by one of its two roads: into the compose window, so the user reviews and
// sends it there (the launcher QUINDLE and TRAVUNE export under their own names), or sent without
// one (ZORPEL's system-mail sender of the statement e-mail run, zorpel/email/email_system_sender.h,
// which gives its own dialog texts).
//
// Omitted or blank arguments take defaults: the recipient is the default account's address, the
// subject "This is the message subject.", the text "This is the message body.", no copy or
// blind-copy recipients, and the attachments are chosen in an open-file dialog (cancelling it
// sends nothing). Address and attachment lists hold one entry per line. With zip 1 the
// attachments are first packed into "attachments.zip" (common/zip_step.h), which is then the only
// attachment. The service embeds the attachments' bytes in what it hands over, so the caller may
// delete its files as soon as the launcher returns. A hand-over that fails shows
// "MAPI.SendMessage() failed:| Error (<number>) <text>" (title "Send Error..."); an attachment that
// cannot be read fails so, with kUnreadableAttachment, before anything is handed over.
//
// Thread-safety: runs on the caller's thread; its windows and dialogs belong to that thread.

#include <optional>
#include <string>
#include <vector>

#include "common/common_export.h"
#include "common/exported_call.h"
#include "common/library_exports.h"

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

// How a launcher hands its message on and what its attachment dialog says; the defaults are the
// compose launcher's.
struct MailLauncherStyle {
  bool compose = true;  // false: sent without a compose window, and no word of a saved message
  std::string dialogTitle = "Choose the files to attach";
  std::string dialogFilter = "All Files (*.*)|*.*";
  bool chooseSeveral = true;
  std::string cancelledText = "Email Send Attachments Cancelled.";
  bool zipsGivenAttachments = true;  // false: with zip 1 only files chosen in the dialog are packed
};

// The error number of an attachment that cannot be read (MAPI's attachment open failure).
inline constexpr int kUnreadableAttachment = 12;

// What one launch did: result 1 when the message was handed over (or the service reported error
// number 0), else 0; errorNumber is the number shown when the hand-over failed, 0 when none was
// tried (the dialog cancelled, the zip step failed) or it succeeded.
struct MailLaunchResult {
  int result = 0;
  int errorNumber = 0;
};

CMN_API MailLaunchResult LaunchMail(const MailLaunchArguments& arguments,
                                    const MailLauncherStyle& style);

// The compose launcher: 1 when the message was handed to the mail program, else 0 (after telling
// the user why).
CMN_API int LaunchMailMessage(const MailLaunchArguments& arguments);

// The entries of a list argument: one per line (CR LF, LF or CR), trailing blanks dropped; the
// list ends at its first empty entry.
CMN_API std::vector<std::string> mailListEntries(const std::string& list);

}  // namespace cmn

// The C entry both libraries export under their own names: null stands for an omitted argument.
#define QEV_EXPORT_MAIL_LAUNCHER(UPPER)                                                        \
  extern "C" QEV_ENTRY_API unsigned char QEV_##UPPER(                                          \
      const char* to, const char* subject, const char* body, const char* cc, const char* bcc,  \
      const char* attachments, unsigned char zip) {                                            \
    auto arg = [](const char* s) { return s ? std::optional<std::string>(s) : std::nullopt; }; \
    return ::cmn::guardEntry<unsigned char>(0, [&] {                                           \
      return static_cast<unsigned char>(                                                       \
          ::cmn::LaunchMailMessage({arg(to), arg(subject), arg(body), arg(cc), arg(bcc),       \
                                    arg(attachments), static_cast<int>(zip)}));                \
    });                                                                                        \
  }
