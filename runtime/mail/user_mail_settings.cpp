#include "runtime/mail/user_mail_settings.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "runtime/core/ini_file.h"
#include "runtime/core/program_trust.h"
#include "runtime/core/strings.h"
#include "runtime/core/user_settings.h"

namespace rt::mail {

std::filesystem::path mailSettingsFile() {
  return userSettingsFile("QEVMAIL.INI");
}

IniFile mailSettings() {
  return IniFile(mailSettingsFile(), IniFile::Trust::UsersOwn);
}

std::string mailSettingsProblem() {
  const std::filesystem::path file = mailSettingsFile();
  const std::string problem = userSettingsProblem(file);
  return problem.empty() ? problem
                         : "The mail settings " + file.string() + " are not used: " + problem;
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

std::optional<PasswordTarget> lastPasswordTarget() {
  const IniFile ini(passwordTargetFile(), IniFile::Trust::UsersOwn);  // refused: none kept
  PasswordTarget target;
  target.host = ini.get(kPasswordSection, "SERVER", "");
  target.port = static_cast<int>(ini.getInt(kPasswordSection, "PORT", 0, 0, 65535));
  target.user = ini.get(kPasswordSection, "USER", "");
  if (target.host.empty()) return std::nullopt;
  return target;
}

std::string passwordTargetProblem() {
  const std::filesystem::path file = passwordTargetFile();
  const std::string problem = userSettingsProblem(file);
  return problem.empty() ? problem
                         : "The record of the server you last gave your password to, " +
                               file.string() + ", is set aside: " + problem + ".";
}

bool rememberPasswordTarget(const PasswordTarget& target) {
  const std::filesystem::path folder = userSettingsFolder();
  std::error_code ec;
  std::filesystem::create_directories(folder.parent_path(), ec);
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  // Written under the rule it is read by: a record someone else could change is not rewritten.
  return IniFile(passwordTargetFile(), IniFile::Trust::UsersOwn)
      .put(IniChanges()
               .set(kPasswordSection, "SERVER", target.host)
               .set(kPasswordSection, "PORT", std::to_string(target.port))
               .set(kPasswordSection, "USER", target.user));
}

CaFileSetting smtpCaFile() {
  CaFileSetting s;
  if ((s.problem = mailSettingsProblem()).empty()) {
    s.file = rt::clip(mailSettings().get("SMTP", "CAFILE", ""));
    if (!s.file.empty())
      if (const std::string problem = untrustedFileProblem(s.file); !problem.empty())
        s.problem = "The certificate file " + s.file + " is not used: " + problem;
  }
  return s;
}

}  // namespace rt::mail
