#include "runtime/mail/user_mail_settings.h"

#include <sys/stat.h>

#include <cerrno>

#include "runtime/core/ini_file.h"
#include "runtime/core/program_trust.h"
#include "runtime/core/strings.h"
#include "runtime/core/user_settings.h"

namespace rt::mail {

std::filesystem::path mailSettingsFile() {
  return userSettingsFile("QEVMAIL.INI");
}

std::string mailSettingsProblem() {
  const std::filesystem::path file = mailSettingsFile();
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0 && errno == ENOENT) return {};
  const std::string problem = untrustedFileProblem(file);
  return problem.empty() ? problem
                         : "The mail settings " + file.string() + " are not used: " + problem;
}

CaFileSetting smtpCaFile() {
  CaFileSetting s;
  if ((s.problem = mailSettingsProblem()).empty()) {
    s.file = rt::clip(rt::IniFile(mailSettingsFile()).get("SMTP", "CAFILE", ""));
    if (!s.file.empty())
      if (const std::string problem = untrustedFileProblem(s.file); !problem.empty())
        s.problem = "The certificate file " + s.file + " is not used: " + problem;
  }
  return s;
}

}  // namespace rt::mail
