// The mail programs and certificates of a user come from her own settings only, and start only
// when nobody else can change them: a colleague sharing the data folder can neither name a program
// that then runs as her nor change one she named.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "runtime/core/paths.h"
#include "runtime/core/program_trust.h"
#include "runtime/core/quoted_value.h"
#include "runtime/mail/desktop_mail_client.h"
#include "runtime/mail/user_mail_settings.h"
#include "testing/colleague_files.h"
#include "testing/temp_folder.h"
#include "testing/user_settings_folder.h"

namespace rt::mail {
namespace {

namespace fs = std::filesystem;

class MailSettingsTrustTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qev_testing::canActAsOtherUsers()) GTEST_SKIP() << "acting as another OS user needs root";
    qev_testing::shareWithOffice(data);
    fs::create_directories(data / "SETTINGS");
    qev_testing::shareWithOffice(data / "SETTINGS");
    rt::Paths::setDataFolder(data);
    rt::Paths::setSettingsFolder(data / "SETTINGS");
  }
  void TearDown() override { rt::Paths::reset(); }

  // A program that leaves `marker` behind when it runs, written by `who`.
  fs::path program(const fs::path& p, mode_t mode, bool byColleague) {
    auto write = [&] {
      std::ofstream(p) << "#!/bin/sh\ncat >/dev/null\ntouch '" << marker.string() << "'\n";
      return ::chmod(p.c_str(), mode) == 0;
    };
    EXPECT_TRUE(byColleague ? qev_testing::asColleague(write) : write());
    return p;
  }
  void userSettings(const std::string& text, mode_t mode = 0600) {
    const fs::path file = mailSettingsFile();
    std::ofstream(file) << text;
    ::chmod(file.c_str(), mode);
  }
  static MailMessage message() {
    MailMessage m;
    m.to = {"ap@example.com"};
    m.subject = "Statement";
    m.body = "Attached";
    return m;
  }

  qev_testing::UserSettingsFolder config;
  qev_testing::TempFolder folder{"qevdata"}, own{"qevown"};
  const fs::path data = folder.path();
  const fs::path marker = own.path() / "ran";
};

TEST_F(MailSettingsTrustTest, OnlyTheUsersOwnTrustedSettingsAndProgramsAreUsed) {
  struct Case {
    const char* what;
    std::function<void()> set;
    std::string refusal;  // the outcome's text; empty: the message went to OUTBOX/
  };
  const fs::path wrapper = data / "SETTINGS" / "wrapper";
  const fs::path ownProgram = own.path() / "mailer";
  const Case cases[] = {
      {"a colleague's program named in the data folder's settings is ignored",
       [&] {
         std::ofstream(data / "SETTINGS" / "QEVMAIL.INI")
             << "[MAIL]\nSENDMAIL=" << program(wrapper, 0775, true).string()
             << "\nCOMPOSE=" << wrapper.string() << "\n[SMTP]\nCAFILE=/etc/hostname\n";
         userSettings("[MAIL]\nSENDMAIL=NONE\n");
       },
       ""},
      {"the user's settings naming a program in the shared folder",
       [&] { userSettings("[MAIL]\nSENDMAIL=" + program(wrapper, 0775, true).string() + "\n"); },
       "The mail program \"" + wrapper.string() + "\" is not started: " + data.string() +
           " can be written by other users (the members of group nogroup)"},
      {"the user's settings naming a program of hers others may write",
       [&] {
         userSettings("[MAIL]\nSENDMAIL=" + program(ownProgram, 0777, false).string() + "\n");
       },
       "The mail program \"" + ownProgram.string() + "\" is not started: " + ownProgram.string() +
           " can be written by other users (any user)"},
      {"the user's settings others may write",
       [&] {
         userSettings("[MAIL]\nSENDMAIL=" + program(ownProgram, 0755, false).string() + "\n", 0666);
       },
       "The mail settings " + mailSettingsFile().string() + " are not used: " +
           mailSettingsFile().string() + " can be written by other users (any user)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(data / "OUTBOX");
    c.set();
    DesktopMailClient client(DesktopMailSettings::load());
    const MailOutcome sent = client.send(message());
    client.compose(message());
    EXPECT_FALSE(fs::exists(marker)) << "nothing is started";
    if (c.refusal.empty()) {
      EXPECT_TRUE(sent.handedOver) << sent.errorText;
      EXPECT_EQ(sent.savedAs.parent_path(), data / "OUTBOX");
      EXPECT_TRUE(smtpCaFile().file.empty());
    } else {
      EXPECT_FALSE(sent.handedOver);
      EXPECT_EQ(sent.errorNumber, mail_error::kRefused);
      EXPECT_EQ(sent.errorText, c.refusal);
    }
    fs::remove(data / "SETTINGS" / "QEVMAIL.INI");
    fs::remove(wrapper);
  }
}

// The certificates are the bytes of the file checked, read once; a file of hers that holds no
// certificate is said as such, apart from the settings refused as not hers.
TEST_F(MailSettingsTrustTest, CertificatesAreTrustedOnlyFromTheUsersOwnFile) {
  const fs::path ca = own.path() / "ca.pem";
  std::ifstream fixture(std::string(QEV_SOURCE_DIR) + "/testing/testdata/ca_certificate.pem");
  const std::string pem{std::istreambuf_iterator<char>(fixture), {}};
  const std::string broken = "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n";
  // Her link to a folder with no certificate file above it: the name's ".." is taken out on the
  // name, so "off/../ca.pem" is her ca.pem, looked for and read there alone.
  const fs::path elsewhere = own.path() / "elsewhere";
  const std::string viaLink = (own.path() / "off" / ".." / "ca.pem").string();
  const std::string tooLong = "/" + std::string(100000, 'c');
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string problem;  // empty: used
    int errorNumber;
    std::string named = "";  // the CAFILE setting; empty: ca
  };
  const Case cases[] = {
      {"hers", [&] { std::ofstream(ca) << pem; }, "", 0},
      // A broken block beside a good one: the good one is used, alone.
      {"hers, a good and a broken block", [&] { std::ofstream(ca) << pem << broken; }, "", 0},
      {"hers, named through her link and \"..\"",
       [&] {
         std::ofstream(ca) << pem;
         fs::create_directories(elsewhere / "inner");
         fs::create_symlink(elsewhere / "inner", own.path() / "off");
       },
       "", 0, viaLink},
      {"others may write it",
       [&] {
         std::ofstream(ca) << pem;
         ::chmod(ca.c_str(), 0666);
       },
       ca.string() + " can be written by other users (any user)", smtp_error::kRefusedSettings},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(ca.c_str(), 0600), 0); },
       ca.string() + " is not a plain file", smtp_error::kRefusedSettings},
      {"not there", [] {}, ca.string() + ": No such file or directory",
       smtp_error::kRefusedSettings},
      {"a name longer than a file name may be", [] {}, "it is longer than a file name may be",
       smtp_error::kRefusedSettings, tooLong},
      {"text that is no certificate", [&] { std::ofstream(ca) << "certificate"; },
       "holds no certificate that can be read", smtp_error::kNotCertificates},
      {"only a broken block", [&] { std::ofstream(ca) << broken; },
       "holds no certificate that can be read", smtp_error::kNotCertificates},
      // A block without its END takes nothing of the certificate after it.
      {"hers, a block without its END before a good one",
       [&] { std::ofstream(ca) << "-----BEGIN CERTIFICATE-----\nMIIB\n"
                               << pem; }, "", 0},
      {"a megabyte of BEGIN lines",
       [&] {
         std::ofstream out(ca);
         for (int i = 0; i < 40000; ++i) out << "-----BEGIN CERTIFICATE-----\n";
       },
       "holds no certificate that can be read", smtp_error::kNotCertificates},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string named = c.named.empty() ? ca.string() : c.named;
    userSettings("[SMTP]\nCAFILE=" + named + "\n");
    fs::remove(ca);
    fs::remove(own.path() / "off");
    c.make();
    const CaFileSetting setting = smtpCaFile();
    EXPECT_EQ(setting.file, named);
    EXPECT_EQ(setting.errorNumber, c.errorNumber);
    // The name as her settings hold it, quoted short: with its length where that is the reason.
    const std::string quoted =
        named == tooLong ? rt::quotedWithLength(named) : rt::quotedValue(named);
    if (c.problem.empty()) {
      EXPECT_EQ(setting.problem, "");
      EXPECT_EQ(setting.certificates, pem);
    } else if (c.errorNumber == smtp_error::kRefusedSettings) {
      EXPECT_EQ(setting.problem, "The certificate file " + quoted + " is not used: " + c.problem);
      EXPECT_EQ(setting.certificates, "");
    } else {
      EXPECT_EQ(setting.problem, "The certificate file " + quoted + " " + c.problem +
                                     " (PEM text, \"-----BEGIN CERTIFICATE-----\")");
      EXPECT_EQ(setting.certificates, "");
    }
  }
}

// The record of the server she last gave her password to is hers only when nobody else could have
// written it; one set aside is named with why.
TEST_F(MailSettingsTrustTest, ARecordOfTheLastServerOthersCouldWriteIsSetAsideByName) {
  const fs::path record = config.file("QEVSMTP.INI");
  std::ofstream(record) << "[PASSWORD]\nSERVER=smtp.acme.example\nPORT=587\nUSER=ann\n";
  ::chmod(record.c_str(), 0600);
  const PasswordTargetRecord used = lastPasswordTarget();
  EXPECT_EQ(used.target, (PasswordTarget{"smtp.acme.example", 587, "ann"}));
  EXPECT_EQ(used.problem, "");

  ::chmod(record.c_str(), 0666);
  const PasswordTargetRecord setAside = lastPasswordTarget();
  EXPECT_FALSE(setAside.target.has_value());
  EXPECT_EQ(setAside.problem, "The record of the server you last gave your password to, " +
                                  record.string() + ", is set aside: " + record.string() +
                                  " can be written by other users (any user).");
  // Nor is it written: what others could have put there is left for her to see and remove.
  EXPECT_FALSE(rememberPasswordTarget({"smtp.other.example", 25, "ann"}));
  std::ifstream in(record);
  const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "[PASSWORD]\nSERVER=smtp.acme.example\nPORT=587\nUSER=ann\n");
}

// The README's recipe that moves the settings into the user's own folder gives settings the trust
// rule takes, also under umask 002 (Debian's users with a group of their own), where a folder on
// the way was made group-writable before.
TEST_F(MailSettingsTrustTest, TheReadmeRecipeGivesTrustedSettingsUnderAGroupUmask) {
  const gid_t ownGroup = 65533;
  qev_testing::TempFolder home("qevhome");
  ASSERT_EQ(::chown(home.path().c_str(), qev_testing::kOwnerUser, ownGroup), 0);
  ASSERT_EQ(::chmod(home.path().c_str(), 0755), 0);
  std::ofstream(data / "SETTINGS" / "QEVMAIL.INI") << "[MAIL]\nSENDMAIL=NONE\n";
  const std::string recipe =
      "(umask 077 && mkdir -p ~/.config/qev) && chmod go-w ~/.config ~/.config/qev && cp " +
      (data / "SETTINGS" / "QEVMAIL.INI").string() +
      " ~/.config/qev/ && chmod 600 ~/.config/qev/QEVMAIL.INI";
  const std::string problem = qev_testing::asUser(
      qev_testing::kOwnerUser,
      [&] {
        ::setenv("HOME", home.path().c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
        if (::mkdir((home.path() / ".config").c_str(), 0777) != 0) return std::string("no .config");
        if (std::system(recipe.c_str()) != 0) return std::string("the recipe failed");
        return untrustedFileProblem(home.path() / ".config" / "qev" / "QEVMAIL.INI");
      },
      002, ownGroup);
  EXPECT_EQ(problem, "");
}

}  // namespace
}  // namespace rt::mail
