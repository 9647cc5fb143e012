// Where a run writes outside the data folder is each user's own choice: a colleague's setting
// naming her home is not used, what she chose herself is kept in her own settings, and names a
// settings file would not keep, or that hold a control character or a folder, are refused.
#include "runtime/core/outside_name.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "runtime/core/file_commit.h"
#include "runtime/core/paths.h"
#include "runtime/core/user_settings.h"
#include "testing/colleague_files.h"
#include "testing/temp_folder.h"
#include "testing/user_settings_folder.h"

namespace rt {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(OutputName, ControlCharactersFoldersAndWhatASettingsFileWouldNotKeepAreRefused) {
  struct Case {
    std::string name;
    const char* problem;  // empty: usable
  };
  const Case cases[] = {
      {"BANK.CSV", ""},
      {"checks 2024.txt  ", ""},  // the field's trailing blanks
      {"BA\0NK"s, "holds a control character"},
      {"BA\tNK", "holds a control character"},
      // Characters that would break the line or turn the name around count as controls too.
      {"BA\u0085NK", "holds a control character"},
      {"BA\u2028NK", "holds a control character"},
      {"evil\u202Egpj.exe", "holds a control character"},
      {"\u200BBANK", "holds a control character"},
      {"\u2066BANK\u2069", "holds a control character"},
      // So do those drawn as nothing: "AB CD" with a Hangul filler, a grapheme joiner.
      {"AB\u3164CD053124.TXT", "holds a control character"},
      {"AB\u034FCD.TXT", "holds a control character"},
      {"B\u00C9NK \u2030.csv", ""},
      {"../x", "holds a folder separator"},
      {"a\\b", "holds a folder separator"},
      {"C:BANK", "holds a folder separator"},
      {"..", "names no file"},
      {".QEV-bankrun-1.2.3.4-BANK", "kept for the program's own files"},
      {"   ", "names no file"},
      {" BANK", "starts with a blank"},
      {"\"BANK\"", "is enclosed in quotes"},
      {"BA\xff", "is not valid text"},
      {std::string(300, 'a'), "longer than a file name may be"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string problem = fileNameProblem(c.name);
    if (*c.problem == '\0') {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
  }
  EXPECT_EQ(outputNameProblem("/home/ann/csv", "A.CSV"), "");
  EXPECT_NE(outputNameProblem("/home/ann\ncsv", "A.CSV").find("The folder name"),
            std::string::npos);
  EXPECT_EQ(outputNameProblem("/home/ann/\u202Ecsv", "A.CSV"),
            "The folder name \"/home/ann/?csv\" holds a control character");
}

// A refused name is quoted short whatever its size (a shared settings file may hold megabytes
// under one key), with its length in characters where the length is the reason, and a blank in
// front shows inside the quotes.
TEST(OutputName, ARefusedNameIsQuotedShort) {
  const std::string huge(10 << 20, 'A');
  const std::string shown = std::string(60, 'A') + "\u2026\"";
  EXPECT_EQ(fileNameProblem(huge), "The file name \"" + shown +
                                       " (10485760 characters) is longer than a file name may be "
                                       "(255 bytes)");
  EXPECT_EQ(fileNameProblem(std::string(200, 'x') + std::string(30, '\0')),
            "The file name \"" + std::string(60, 'x') + "\u2026\" holds a control character");
  EXPECT_EQ(folderNameProblem(huge), "The folder name \"" + shown +
                                         " (10485760 characters) is longer than a folder name may "
                                         "be");
  EXPECT_EQ(folderNameProblem("REPORTS/" + std::string(300, 'A')).substr(0, 16),
            "The folder name ");
  EXPECT_EQ(folderNameProblem("REPORTS/" + std::string(255, 'A')), "");
  EXPECT_EQ(fileNameProblem(" BANK"), "The file name \" BANK\" starts with a blank");
}

class WriteFolderSettingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Paths::setDataFolder(data);
    Paths::setProgramFolder(data / "PROGRAM");
    fs::create_directories(data / "PROGRAM");
    std::ofstream(data / "qevdata.sqlite") << "the data";
  }
  void TearDown() override { Paths::reset(); }

  // What the window offers, as the register window asks for it.
  WriteLocation offered(WriteFolderSetting& where) {
    return where.offered({"COMBOCHKFOLDER01", "LOCATION01"}, data.string(), "COMBOCHKFILE01",
                         "CRCC01.CSV");
  }

  qev_testing::TempFolder folder{"qevdata"}, home{"qevhome"};
  const fs::path data = folder.path();
  const fs::path shared = data / "PROGRAM" / "CSVCR.INI";
};

TEST_F(WriteFolderSettingTest, InsideTheDataFolderOnlyWithoutADotDotOnTheWay) {
  for (const fs::path& p : {data, data / "csv", data / "csv" / "x"})
    EXPECT_TRUE(insideDataFolder(p.string())) << p;
  for (const fs::path& p : {data / ".." / fs::path(home.path()).filename(), home.path(),
                            fs::path(data.string() + "x"), fs::path("/")})
    EXPECT_FALSE(insideDataFolder(p.string())) << p;
}

// The user's own choices: a folder outside goes to her own settings with its name, the shared
// file untouched; a folder inside goes to the shared file and clears hers.
TEST_F(WriteFolderSettingTest, HerFolderOutsideIsKeptInHerOwnSettingsOnly) {
  const qev_testing::UserSettingsFolder mine;
  IniFile(shared).put("CRCSV", "COMBOCHKFOLDER01", (data / "csv").string());
  WriteFolderSetting where(shared, "CRCSV");
  EXPECT_EQ(offered(where).folder, (data / "csv").string());

  IniChanges toShared, toOwn;
  where.keep("COMBOCHKFOLDER01", "COMBOCHKFILE01", {home.string(), "MINE.CSV"}, toShared, toOwn);
  EXPECT_TRUE(toShared.entries().empty());
  ASSERT_TRUE(where.ownSettings().put(toOwn));
  EXPECT_EQ(where.ownSettings().path(), mine.file("CSVCR.INI"));
  const WriteLocation again = offered(where);
  EXPECT_EQ(again.folder, home.string());
  EXPECT_EQ(again.name, "MINE.CSV");
  EXPECT_EQ(where.notice(), "");

  IniChanges backShared, backOwn;
  where.keep("COMBOCHKFOLDER01", "COMBOCHKFILE01", {(data / "out").string(), "R.CSV"}, backShared,
             backOwn);
  ASSERT_TRUE(IniFile(shared).put(backShared));
  ASSERT_TRUE(where.ownSettings().put(backOwn));
  EXPECT_EQ(offered(where).folder, (data / "out").string());
  EXPECT_EQ(offered(where).name, "R.CSV");
}

// A colleague's settings name her home and her .bashrc, or the data file: her run, as the window
// offers it, writes neither.
TEST_F(WriteFolderSettingTest, AColleaguesSettingNeverSendsHerRunOutsideOrOverTheData) {
  if (!qev_testing::canActAsOtherUsers()) GTEST_SKIP() << "acting as another OS user needs root";
  qev_testing::shareWithOffice(data);
  qev_testing::shareWithOffice(data / "PROGRAM");
  ::chmod((data / "qevdata.sqlite").c_str(), 0664);
  (void)!::chown((data / "qevdata.sqlite").c_str(), qev_testing::kOwnerUser,
                 qev_testing::kOfficeGroup);
  // Her home, with her own settings folder in it.
  (void)!::chown(home.path().c_str(), qev_testing::kOwnerUser, static_cast<gid_t>(-1));
  ::chmod(home.path().c_str(), 0700);
  const fs::path bashrc = home.path() / ".bashrc";
  std::ofstream(bashrc) << "her shell\n";
  (void)!::chown(bashrc.c_str(), qev_testing::kOwnerUser, static_cast<gid_t>(-1));

  struct Case {
    const char* what;
    std::string folder, name;
    std::string notice;  // what the window says of the setting; empty: nothing
  };
  const Case cases[] = {
      {"her home", home.string(), ".bashrc", "names \"" + home.string() + "\", a folder outside"},
      // A value of 10 MB is quoted short.
      {"a long folder", "/" + std::string(10 << 20, 'A'), ".bashrc",
       "names \"/" + std::string(59, 'A') + "\u2026\", a folder outside"},
      {"her home by a dot dot", (data / ".." / home.path().filename()).string(), ".bashrc",
       "outside the data folder"},
      {"the data file", data.string(), "qevdata.sqlite", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(qev_testing::asColleague([&] {
      return IniFile(shared).put(IniChanges()
                                     .set("CRCSV", "COMBOCHKFOLDER01", c.folder)
                                     .set("CRCSV", "COMBOCHKFILE01", c.name));
    }));
    const std::string said = qev_testing::asUser(qev_testing::kOwnerUser, [&] {
      ::setenv("XDG_CONFIG_HOME", (home.path() / ".config").c_str(), 1);
      WriteFolderSetting where(shared, "CRCSV");
      const WriteLocation at = offered(where);
      std::string why;
      const int err = writeFileWhole(Paths::inFolder(at.folder, at.name), "\"$(id)\"\r\n",
                                     WholeFileOptions(".qev-csv-", ".part").asOutput(), &why);
      return where.notice() + "|" + std::to_string(err) + "|" + why;
    });
    if (c.notice.empty()) {
      EXPECT_EQ(said.find("|"), 0u) << said;  // nothing to say of an in-folder setting
      EXPECT_NE(said.find("|" + std::to_string(EPERM) + "|" + (data / "qevdata.sqlite").string() +
                          " is one of the program's own files"),
                std::string::npos)
          << said;
    } else {
      EXPECT_NE(said.find(c.notice), std::string::npos) << said;
      EXPECT_NE(said.find("|0|"), std::string::npos) << said;  // written in the data folder
      EXPECT_EQ(read(data / ".bashrc"), "\"$(id)\"\r\n");
    }
    EXPECT_EQ(read(bashrc), "her shell\n");
    EXPECT_EQ(read(data / "qevdata.sqlite"), "the data");
    EXPECT_EQ(std::distance(fs::directory_iterator(home.path()), {}), 1);  // nothing new there
  }
}

// Her own settings file is hers only when nobody else can change it or a folder or link above it:
// one a colleague could write is not used (the window offers its in-folder default and says which
// file and why), and her choice is not saved into it.
TEST_F(WriteFolderSettingTest, HerOwnSettingsAreUsedOnlyWhenNobodyElseCanChangeThem) {
  if (!qev_testing::canActAsOtherUsers()) GTEST_SKIP() << "acting as another OS user needs root";
  using qev_testing::kOfficeGroup;
  using qev_testing::kOwnerUser;
  qev_testing::shareWithOffice(data);
  qev_testing::shareWithOffice(data / "PROGRAM");
  (void)!::chown(home.path().c_str(), kOwnerUser, static_cast<gid_t>(-1));
  ::chmod(home.path().c_str(), 0700);
  const fs::path bashrc = home.path() / ".bashrc";
  std::ofstream(bashrc) << "her shell\n";
  (void)!::chown(bashrc.c_str(), kOwnerUser, static_cast<gid_t>(-1));
  const std::string hers =
      "[CRCSV]\nCOMBOCHKFOLDER01=" + home.string() + "\nCOMBOCHKFILE01=.bashrc\n";
  const fs::path inShared = data / "cfg";
  const fs::path inHome = home.path() / ".config";
  const std::string byGroup = " can be written by other users (the members of group nogroup)";

  struct Case {
    const char* what;
    fs::path config;               // XDG_CONFIG_HOME
    std::function<bool()> plant;   // done as the colleague, before her run
    std::function<bool()> herOwn;  // done as her, in her run
    std::string refusal;           // why her file is not used; empty: it is
  };
  auto hersAt = [&](const fs::path& file, mode_t mode, gid_t group) {
    return [=] {
      fs::create_directories(file.parent_path());
      std::ofstream(file) << hers;
      return ::chown(file.c_str(), static_cast<uid_t>(-1), group) == 0 &&
             ::chmod(file.c_str(), mode) == 0;
    };
  };
  const fs::path mine = inHome / "qev" / "CSVCR.INI";
  const Case cases[] = {
      {"her own file, hers alone", inHome, [] { return true; },
       hersAt(mine, 0600, static_cast<gid_t>(-1)), ""},
      {"XDG_CONFIG_HOME inside the shared folder", inShared,
       [&] { return hersAt(inShared / "qev" / "CSVCR.INI", 0644, kOfficeGroup)(); },
       [] { return true; }, data.string() + byGroup},
      {"her file a link to the shared CSVCR.INI", inHome,
       [&] { return IniFile(shared).put("CRCSV", "COMBOCHKFILE01", ".bashrc"); },
       [&] {
         fs::create_directories(mine.parent_path());
         return ::symlink(shared.c_str(), mine.c_str()) == 0;
       },
       data.string() + byGroup},
      {"her file writable by the group", inHome, [] { return true; },
       hersAt(mine, 0660, kOfficeGroup), mine.string() + byGroup},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(inHome);
    fs::remove_all(inShared);
    fs::remove(shared);
    ASSERT_TRUE(qev_testing::asColleague(c.plant));
    const std::string said = qev_testing::asUser(
        kOwnerUser,
        [&] {
          ::setenv("XDG_CONFIG_HOME", c.config.c_str(), 1);
          if (!c.herOwn()) return std::string("not set up");
          WriteFolderSetting where(shared, "CRCSV");
          const WriteLocation at = offered(where);
          IniChanges toShared, toOwn;
          where.keep("COMBOCHKFOLDER01", "COMBOCHKFILE01", {home.string(), "MINE.CSV"}, toShared,
                     toOwn);
          const bool saved = userSettingsIni("CSVCR.INI").put(toOwn);
          return where.notice() + "|" + at.folder + "/" + at.name + "|" + (saved ? "saved" : "");
        },
        022);
    if (c.refusal.empty()) {
      EXPECT_EQ(said, "|" + home.string() + "/.bashrc|saved");
    } else {
      EXPECT_EQ(said.substr(0, said.find('|')), "Your settings file " +
                                                    (c.config / "qev" / "CSVCR.INI").string() +
                                                    " is not used: " + c.refusal + ".");
      EXPECT_NE(said.find("|" + data.string() + "/"), std::string::npos) << said;
      EXPECT_EQ(said.substr(said.rfind('|')), "|") << "her choice is not saved there";
      EXPECT_EQ(read(shared).find("MINE.CSV"), std::string::npos);
    }
    EXPECT_EQ(read(bashrc), "her shell\n");
  }
}

}  // namespace
}  // namespace rt
