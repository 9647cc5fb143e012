#include "common/settings_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "runtime/core/paths.h"
#include "runtime/mail/user_mail_settings.h"
#include "testing/other_user.h"
#include "testing/recording_message_boxes.h"
#include "testing/temp_folder.h"

namespace {

std::string contentOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The permission bits of `file`, in octal ("700").
std::string modeOf(const std::filesystem::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return "missing";
  std::ostringstream octal;
  octal << std::oct << (st.st_mode & 07777);
  return octal.str();
}

// A save that fails says so, naming the file and why, and leaves the file as it was; one that
// works says nothing.
TEST(SettingsSave, ASaveThatFailsSaysSoAndChangesNothing) {
  const qev_testing::TempFolder temp("settings");
  const auto boxes = std::make_shared<rt::RecordingMessageBoxes>();
  rt::setMessageBoxService(boxes);
  const std::filesystem::path readOnly = temp.path() / "QUINDLE.INI";
  std::ofstream(readOnly) << "[CKBNK]\nEXCL=Y\n";
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);  // refused even to root: no write bit at all
  std::ofstream(temp.path() / "RPTINI") << "a file where the folder belongs";
  // A folder others may write, where a link at the settings' folder's name is nobody's to follow.
  const std::filesystem::path open = temp.path() / "OPEN";
  std::filesystem::create_directories(temp.path() / "elsewhere");
  std::filesystem::create_directory(open);
  ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
  std::filesystem::create_directory_symlink(temp.path() / "elsewhere", open / "RPTINI");
  const std::string linked =
      (open / "RPTINI").string() + " is a symbolic link in a folder other users can write";
  const struct {
    std::filesystem::path file;
    const char* why;  // empty: saved
  } cases[] = {
      {temp.path() / "REPORTS" / "RPTINI" / "QUINDLE.INI", ""},
      {readOnly, "Permission denied"},
      {temp.path() / "RPTINI" / "QUINDLE.INI", "its folder cannot be created (Not a directory)"},
      {open / "RPTINI" / "QUINDLE.INI", linked.c_str()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string before = contentOf(c.file);
    const size_t shown = boxes->requests().size();
    const bool saved = cmn::SaveSettings(
        c.file, rt::IniChanges().set("CKBNK", "EXCL", "N").set("CKBNK", "WHAT", "AP"));
    EXPECT_EQ(saved, *c.why == '\0');
    if (saved) {
      EXPECT_EQ(contentOf(c.file), "[CKBNK]\r\nEXCL=N\r\nWHAT=AP\r\n");
      EXPECT_EQ(boxes->requests().size(), shown);
      continue;
    }
    EXPECT_EQ(contentOf(c.file), before);
    ASSERT_EQ(boxes->requests().size(), shown + 1);
    EXPECT_EQ(boxes->requests().back().title, "Settings Error");
    EXPECT_EQ(boxes->requests().back().text,
              "The settings cannot be saved in " + c.file.string() + ": " + c.why);
  }
  rt::setMessageBoxService(nullptr);
}

// What the program makes among her own settings, her settings folder, the folders above it that
// are missing and every file, is made for her alone whatever her umask (Debian gives a user with
// a group of her own umask 002), so that what it saves is then hers to use: her CSV folder offered
// again, the record of her mail server kept, and a QEVMAIL.INI she puts there later accepted.
TEST(SettingsSave, WhatIsMadeOfHerSettingsIsHersAloneWhateverHerUmask) {
  if (!qev_testing::canActAsOtherUsers()) GTEST_SKIP() << "acting as another OS user needs root";
  namespace fs = std::filesystem;
  const gid_t ownGroup = 65533;  // her personal group
  const qev_testing::TempFolder data("qevdata");
  rt::Paths::setDataFolder(data.path());
  const auto boxes = std::make_shared<rt::RecordingMessageBoxes>();
  rt::setMessageBoxService(boxes);
  const struct {
    const char* what;
    mode_t umask;
    const char* config;  // XDG_CONFIG_HOME in her home; none: ~/.config, not there yet
    bool csvFirst;       // the CSV folder is saved first, else the record of her mail server
  } cases[] = {
      {"umask 002, the CSV folder first", 002, nullptr, true},
      {"umask 022, the CSV folder first", 022, nullptr, true},
      {"umask 002, the mail server first, no ~/.config", 002, nullptr, false},
      {"umask 002, the mail server first, XDG_CONFIG_HOME two folders deep", 002, "cfg/deep",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const qev_testing::TempFolder folder("qevhome");
    const fs::path home = folder.path();
    ASSERT_EQ(::chown(home.c_str(), qev_testing::kOwnerUser, ownGroup), 0);
    ASSERT_EQ(::chmod(home.c_str(), 0755), 0);
    const fs::path exports = home / "exports";
    const std::string said = qev_testing::asUser(
        qev_testing::kOwnerUser,
        [&] {
          ::setenv("HOME", home.c_str(), 1);
          if (c.config)
            ::setenv("XDG_CONFIG_HOME", (home / c.config).c_str(), 1);
          else
            ::unsetenv("XDG_CONFIG_HOME");
          rt::WriteFolderSetting where(data.path() / "CSVCR.INI", "CRCSV");
          auto saveCsv = [&] {
            return cmn::SaveWriteLocation(where, "COMBOCHKFOLDER01", "COMBOCHKFILE01",
                                          {exports.string(), "MINE.CSV"});
          };
          auto saveServer = [] {
            return rt::mail::rememberPasswordTarget({"smtp.acme.example", 587, "ann"});
          };
          if (!(c.csvFirst ? saveCsv() && saveServer() : saveServer() && saveCsv()))
            return std::string("not saved");
          // Her mail settings, put there later as the README says: a file for her alone.
          const fs::path mail = rt::mail::mailSettingsFile();
          std::ofstream(mail) << "[MAIL]\nSENDMAIL=NONE\n";
          ::chmod(mail.c_str(), 0600);
          const rt::WriteLocation at =
              where.offered({"COMBOCHKFOLDER01"}, data.string(), "COMBOCHKFILE01", "CRCC.CSV");
          const rt::mail::PasswordTargetRecord server = rt::mail::lastPasswordTarget();
          const rt::IniContents settings = rt::mail::mailSettings();
          return where.notice() + server.problem + settings.problem() + "|" + at.folder + "/" +
                 at.name + "|" + (server.target ? server.target->host : "") + "|" +
                 settings.get("MAIL", "SENDMAIL");
        },
        c.umask, ownGroup);
    EXPECT_EQ(said, "|" + exports.string() + "/MINE.CSV|smtp.acme.example|NONE");
    const fs::path config = c.config ? home / c.config : home / ".config";
    std::vector<fs::path> made = {config, config / "qev"};
    if (c.config) made.push_back(config.parent_path());
    for (const fs::path& f : made) EXPECT_EQ(modeOf(f), "700") << f;
    for (const char* name : {"CSVCR.INI", "QEVSMTP.INI"})
      EXPECT_EQ(modeOf(config / "qev" / name), "600") << name;
  }
  rt::setMessageBoxService(nullptr);
  rt::Paths::reset();
}

}  // namespace
