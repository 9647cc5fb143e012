/*
 * Reads and writes the user's own mail settings: one read of QEVMAIL.INI with a sentence saying
 * why it may not be used, the record in QEVSMTP.INI of the server last given the password, and the
 * CAFILE setting turned into certificate bytes. lastPasswordTarget and rememberPasswordTarget
 * share the PASSWORD section and its SERVER, PORT and USER keys. smtpCaFile runs in order: read
 * the settings, clip CAFILE, refuse a name too long for a path, read the file once through
 * readTrustedFile with a size cap, keep only its readable certificates, then give every problem an
 * error number.
 */
#include "runtime/mail/user_mail_settings.h"

#include <climits>
#include <string_view>
#include <utility>

#include "runtime/core/ini_file.h"
#include "runtime/core/program_trust.h"
#include "runtime/core/quoted_value.h"
#include "runtime/core/strings.h"
#include "runtime/core/user_settings.h"
#include "runtime/mail/pem_certificates.h"

namespace rt::mail {

namespace {

constexpr const char* kMailSettings = "QEVMAIL.INI";
constexpr const char* kPasswordRecord = "QEVSMTP.INI";

}  // namespace

std::filesystem::path mailSettingsFile() {
  return userSettingsFile(kMailSettings);
}

IniContents mailSettings() {
  return userSettingsIni(kMailSettings).read();
}

std::string mailSettingsProblem(const IniContents& settings) {
  const std::string& problem = settings.problem();
  // The empty problem is returned as it is, so callers can test the result with empty().
  return problem.empty()
             ? problem
             : "The mail settings " + mailSettingsFile().string() + " are not used: " + problem;
}

namespace {

constexpr const char* kPasswordSection = "PASSWORD";
// Far above any bundle of certificates (the system's whole store is some 200 KB).
constexpr size_t kMaxCertificateBytes = 4 * 1024 * 1024;

// Whether `name` is longer than the system takes a path, or a part of one.
bool longerThanAPath(std::string_view name) {
  // A name longer than PATH_MAX fails before its parts are checked.
  if (name.size() > PATH_MAX) return true;
  // Each pass measures one '/'-separated part, from `from` up to the next slash or the end. The
  // loop runs while from <= size, so the empty part after a final slash is checked too. For
  // "a/bc", the passes cover "a", then "bc", then from becomes 5 and the loop ends.
  for (size_t from = 0; from <= name.size();) {
    const size_t to = std::min(name.find('/', from), name.size());
    if (to - from > NAME_MAX) return true;
    from = to + 1;
  }
  return false;
}

}  // namespace

std::string describeServer(const PasswordTarget& target) {
  return quotedHostName(target.host) + ", port " + std::to_string(target.port);
}

std::string describeUser(const PasswordTarget& target) {
  return "user " + quotedValue(target.user);
}

std::string describe(const PasswordTarget& target) {
  return describeServer(target) + ", " + describeUser(target);
}

PasswordTargetRecord lastPasswordTarget() {
  const IniFile file = userSettingsIni(kPasswordRecord);
  const IniContents ini = file.read();
  PasswordTargetRecord record;
  if (!ini.problem().empty()) {  // refused: none kept
    record.problem = "The record of the server you last gave your password to, " +
                     file.path().string() + ", is set aside: " + ini.problem() + ".";
    return record;
  }
  PasswordTarget target;
  target.host = ini.get(kPasswordSection, "SERVER", "");
  // PORT is kept within 0 to 65535 and reads as 0 when it is missing.
  target.port = static_cast<int>(ini.getInt(kPasswordSection, "PORT", 0, 0, 65535));
  target.user = ini.get(kPasswordSection, "USER", "");
  // A record without SERVER gives no target, even when PORT or USER is there.
  if (!target.host.empty()) record.target = std::move(target);
  return record;
}

bool rememberPasswordTarget(const PasswordTarget& target, std::string* why) {
  // Written under the rule it is read by: a record someone else could change is not rewritten,
  // and what is made of it and its folder is made for her alone.
  IniFile record = userSettingsIni(kPasswordRecord);
  if (record.put(IniChanges()
                     .set(kPasswordSection, "SERVER", target.host)
                     .set(kPasswordSection, "PORT", std::to_string(target.port))
                     .set(kPasswordSection, "USER", target.user)))
    return true;
  if (why)
    *why = "The server you gave your password to cannot be recorded in " + record.path().string() +
           ": " + record.putError();
  return false;
}

CaFileSetting smtpCaFile() {
  CaFileSetting s;
  const IniContents settings = mailSettings();
  // The assignment stores the problem and tests it at once: CAFILE is read only from settings that
  // may be used, and otherwise file stays empty.
  if ((s.problem = mailSettingsProblem(settings)).empty())
    s.file = rt::clip(settings.get("SMTP", "CAFILE", ""));
  // The length check comes before any attempt to open the file.
  if (longerThanAPath(s.file)) {
    s.problem = "The certificate file " + quotedWithLength(s.file) +
                " is not used: it is longer than a file name may be";
  } else if (!s.file.empty()) {
    TrustedRead read = readTrustedFile(s.file, kMaxCertificateBytes);
    if (!read.bytes) {
      // Not there at all: named as the rule names a missing entry.
      std::string why = read.problem.empty() ? untrustedFileProblem(s.file) : read.problem;
      if (why.empty()) why = "it cannot be read";
      s.problem = "The certificate file " + quotedValue(s.file) + " is not used: " + why;
    } else if (s.certificates = readableCertificates(*read.bytes); s.certificates.empty()) {
      s.problem = "The certificate file " + quotedValue(s.file) +
                  " holds no certificate that can be read (PEM text, \"-----BEGIN "
                  "CERTIFICATE-----\")";
      s.errorNumber = smtp_error::kNotCertificates;
    }
  }
  // A problem with no number of its own becomes kRefusedSettings, while a kNotCertificates set
  // above is kept.
  if (!s.problem.empty() && s.errorNumber == 0) s.errorNumber = smtp_error::kRefusedSettings;
  return s;
}

}  // namespace rt::mail
