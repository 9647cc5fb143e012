#include "runtime/mail/user_mail_settings.h"

#include <utility>

#include "runtime/core/ini_file.h"
#include "runtime/core/program_trust.h"
#include "runtime/core/strings.h"
#include "runtime/core/user_settings.h"

namespace rt::mail {

std::filesystem::path mailSettingsFile() {
  return userSettingsFile("QEVMAIL.INI");
}

IniContents mailSettings() {
  return IniFile(mailSettingsFile(), IniFile::Trust::UsersOwn).read();
}

std::string mailSettingsProblem(const IniContents& settings) {
  const std::string& problem = settings.problem();
  return problem.empty()
             ? problem
             : "The mail settings " + mailSettingsFile().string() + " are not used: " + problem;
}

namespace {

constexpr const char* kPasswordSection = "PASSWORD";

std::filesystem::path passwordTargetFile() {
  return userSettingsFile("QEVSMTP.INI");
}

}  // namespace

std::string describe(const PasswordTarget& target) {
  return target.user + " at " + target.host + ", port " + std::to_string(target.port);
}

PasswordTargetRecord lastPasswordTarget() {
  const IniContents ini = IniFile(passwordTargetFile(), IniFile::Trust::UsersOwn).read();
  PasswordTargetRecord record;
  if (!ini.problem().empty()) {  // refused: none kept
    record.problem = "The record of the server you last gave your password to, " +
                     passwordTargetFile().string() + ", is set aside: " + ini.problem() + ".";
    return record;
  }
  PasswordTarget target;
  target.host = ini.get(kPasswordSection, "SERVER", "");
  target.port = static_cast<int>(ini.getInt(kPasswordSection, "PORT", 0, 0, 65535));
  target.user = ini.get(kPasswordSection, "USER", "");
  if (!target.host.empty()) record.target = std::move(target);
  return record;
}

bool rememberPasswordTarget(const PasswordTarget& target) {
  // Written under the rule it is read by: a record someone else could change is not rewritten,
  // and what is made of it and its folder is made for her alone.
  return IniFile(passwordTargetFile(), IniFile::Trust::UsersOwn)
      .put(IniChanges()
               .set(kPasswordSection, "SERVER", target.host)
               .set(kPasswordSection, "PORT", std::to_string(target.port))
               .set(kPasswordSection, "USER", target.user));
}

CaFileSetting smtpCaFile() {
  CaFileSetting s;
  const IniContents settings = mailSettings();
  if ((s.problem = mailSettingsProblem(settings)).empty()) {
    s.file = rt::clip(settings.get("SMTP", "CAFILE", ""));
    if (!s.file.empty())
      if (const std::string problem = untrustedFileProblem(s.file); !problem.empty())
        s.problem = "The certificate file " + s.file + " is not used: " + problem;
  }
  return s;
}

}  // namespace rt::mail
