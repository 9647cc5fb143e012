#pragma once
// The user's own mail settings: "QEVMAIL.INI" in her configuration folder (rt::userSettingsFile,
// ~/.config/qev/QEVMAIL.INI), never a data folder's, since what it says decides which programs run
// as her (section MAIL: ADDRESS, COMPOSE, SENDMAIL) and where her typed password may go (section
// SMTP, key CAFILE: the certificates her SMTP client trusts instead of the system's). The file, and
// the certificate file it names, are used only when nobody else can change them
// (rt::untrustedFileProblem).
//
// Thread-safety: reads the file system only; safe from any thread.

#include <filesystem>
#include <string>

#include "runtime/mail/mail_export.h"

namespace rt::mail {

// The user's QEVMAIL.INI.
RT_MAIL_API std::filesystem::path mailSettingsFile();

// Why the user's QEVMAIL.INI may not be used ("The mail settings ... are not used: ... can be
// written by other users"); empty when it may, or when there is none.
RT_MAIL_API std::string mailSettingsProblem();

// The certificate file the SMTP client trusts instead of the system's store.
struct CaFileSetting {
  std::string file;     // empty: the system's store
  std::string problem;  // why the setting may not be used; the send is then refused
};
RT_MAIL_API CaFileSetting smtpCaFile();

}  // namespace rt::mail
