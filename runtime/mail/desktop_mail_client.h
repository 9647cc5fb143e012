#pragma once
// The real mail-client service on this machine.
//
// compose: hands the message to the desktop mail program's compose window:
//   1. the configured compose command, when one is set;
//   2. else xdg-email, when a desktop session is running (DISPLAY or WAYLAND_DISPLAY) and
//      xdg-email is installed;
//   3. else the message is written as a draft .eml file (attachments embedded) into OUTBOX/ of
//      the data folder, and the outcome says where.
//   The compose command takes xdg-email's arguments (--subject, --body, --cc, --bcc, --attach
//   FILE, then the recipients); attachments are written into a folder of their own under
//   OUTBOX/ so the mail program can still read them after the caller has deleted its files.
// send: hands the message, as one MIME text on standard input, to the mail submission program
//   (a sendmail-compatible command, "/usr/sbin/sendmail -t -i" when that exists), else writes it
//   into OUTBOX/ as an .eml file.
// Programs are started by an argument list, never through a shell, and only when the program and
// the settings that name it are trusted (rt::findTrustedProgram: this user's or root's, writable
// by nobody else, nor are their folders); otherwise nothing is started and the outcome says which
// file and why (mail_error::kRefused).
//
// Settings: the user's own "QEVMAIL.INI" (user_mail_settings.h, ~/.config/qev/QEVMAIL.INI), never
// the data folder's, as the mail program and account are each user's own; section MAIL:
//   ADDRESS   the default account's address (the sender, and the recipient when none is given)
//   COMPOSE   the compose command (program and leading arguments)
//   SENDMAIL  the submission command; "NONE" writes every sent message into OUTBOX/
//
// Thread-safety: an object holds only its settings; calls on any thread are independent.

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/core/program_trust.h"
#include "runtime/mail/mail_client.h"
#include "runtime/mail/mail_export.h"

namespace rt::mail {

struct RT_MAIL_API DesktopMailSettings {
  std::string address;
  std::vector<std::string> composeCommand;  // empty: xdg-email in a desktop session, else OUTBOX
  std::vector<std::string> submitCommand;   // empty: OUTBOX
  bool desktopSession = false;
  std::filesystem::path outbox;
  // Why the settings file is not used (it could be changed by another user): every compose and
  // send is then refused with it.
  std::string refusal;

  // Reads the user's QEVMAIL.INI and the environment, with OUTBOX/ under the data folder.
  static DesktopMailSettings load();
};

// Error numbers of the outcome when a program fails.
namespace mail_error {
inline constexpr int kNotStarted = 2;     // the program could not be started
inline constexpr int kProgramFailed = 3;  // it ended with a status other than 0
inline constexpr int kNotWritten = 4;     // the OUTBOX file could not be written
inline constexpr int kRefused = 5;        // the program or its settings are not trusted
}  // namespace mail_error

class RT_MAIL_API DesktopMailClient : public MailClient {
 public:
  explicit DesktopMailClient(DesktopMailSettings settings);

  std::string defaultAddress() override;
  MailOutcome compose(const MailMessage& message) override;
  MailOutcome send(const MailMessage& message) override;

  // Writes the message as a new .eml file in OUTBOX/ (created when missing), whole: it takes its
  // name only once every byte is on the disk, so a killed run leaves no part of a message there.
  MailOutcome saveToOutbox(const MailMessage& message, bool draft);

 private:
  MailMessage withSender(const MailMessage& message) const;
  MailOutcome runCompose(const std::vector<std::string>& command, const MailMessage& message);
  static MailOutcome refusedProgram(const std::string& name, const TrustedProgram& program);

  DesktopMailSettings settings_;
};

}  // namespace rt::mail
