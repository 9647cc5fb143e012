#pragma once
// The user's own mail settings: "QEVMAIL.INI" in her configuration folder (rt::userSettingsFile,
// ~/.config/qev/QEVMAIL.INI), never a data folder's, since what it says decides which programs run
// as her (section MAIL: ADDRESS, COMPOSE, SENDMAIL) and where her typed password may go (section
// SMTP, key CAFILE: the certificates her SMTP client trusts instead of the system's). The file, and
// the certificate file it names, are used only when nobody else can change them
// (rt::userSettingsIni, rt::readTrustedFile).
//
// Thread-safety: reads the file system only; safe from any thread.

#include <filesystem>
#include <optional>
#include <string>

#include "runtime/core/ini_file.h"
#include "runtime/mail/mail_export.h"
#include "runtime/mail/smtp_client.h"

namespace rt::mail {

// The user's QEVMAIL.INI, and one read of it (rt::userSettingsIni's rule: a file somebody else
// could change reads as missing, with why beside it).
RT_MAIL_API std::filesystem::path mailSettingsFile();
RT_MAIL_API rt::IniContents mailSettings();

// Why that read of the user's QEVMAIL.INI may not be used ("The mail settings ... are not used:
// ... can be written by other users"); empty when it may, or when there is none.
RT_MAIL_API std::string mailSettingsProblem(const rt::IniContents& settings);

// Where a typed SMTP password goes: the server, its port and the user name it logs in with.
struct PasswordTarget {
  std::string host;
  int port = 0;
  std::string user;
  bool operator==(const PasswordTarget&) const = default;
};
// For the notice under the entry that asks for the password, every value quoted short
// (rt::quotedValue: the row and the record are files others may have written):
// "\"smtp.acme.example\", port 587", "user \"mailer\"", and both:
// "\"smtp.acme.example\", port 587, user \"mailer\"".
RT_MAIL_API std::string describeServer(const PasswordTarget& target);
RT_MAIL_API std::string describeUser(const PasswordTarget& target);
RT_MAIL_API std::string describe(const PasswordTarget& target);
// The server this user last gave her SMTP password to, kept in her own settings
// ("QEVSMTP.INI" beside QEVMAIL.INI, section "PASSWORD", keys SERVER, PORT and USER), as one read
// of the record found it.
struct PasswordTargetRecord {
  // None when nothing is kept, or the file could be changed by someone else (the rule of the
  // user's settings, rt::userSettingsIni).
  std::optional<PasswordTarget> target;
  // Why the record is set aside ("The record of the server you last gave your password to,
  // <file>, is set aside: <entry> can be written by other users (...)."); empty when it is used or
  // missing.
  std::string problem;
};
RT_MAIL_API PasswordTargetRecord lastPasswordTarget();
// Keeps `target` as the server last given the password (the folder made, private, when missing);
// false when it could not be written, with `why` (when given) saying so ("The server you gave your
// password to cannot be recorded in <file>: <reason>").
RT_MAIL_API bool rememberPasswordTarget(const PasswordTarget& target, std::string* why = nullptr);

// The certificates the SMTP client trusts instead of the system's store: the file her settings
// name, read once through the descriptor the trust rule checked (rt::readTrustedFile), so what is
// trusted is the file checked, whatever links or ".." its name holds; the bytes go to the client
// (SmtpServer::caCertificates), which never opens the file by its name.
struct CaFileSetting {
  std::string file;  // as her settings name it; empty: the system's store
  // Its certificates the TLS library can read, as PEM text (readableCertificates: a block it
  // cannot read is left out); at least one.
  std::string certificates;
  std::string problem;  // why the setting may not be used; the send is then refused
  // With a problem: smtp_error::kRefusedSettings (not her own, or not there), or
  // smtp_error::kNotCertificates (hers, but no certificate in it that can be read).
  int errorNumber = 0;
};
RT_MAIL_API CaFileSetting smtpCaFile();

}  // namespace rt::mail
