#include "runtime/core/paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("paths_test_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "settings");
    fs::create_directories(root / "cwd" / "Sub");
    // A data folder far longer than any 40- or 60-character field of the procedures.
    data = root / "a_very_long_data_folder_name_that_exceeds_every_field_width_by_far" / "QEVR8DAT";
    fs::create_directories(data / "Reports" / "rptini");
    std::ofstream(data / "Reports" / "rptini" / "ArRpts.ini") << "x";
    rt::Paths::setDataFolder(data);
    rt::Paths::setSettingsFolder(root / "settings");
    rt::Paths::setCurrentFolder(root / "cwd");
    rt::Paths::setProgramFolder(root / "prog");
    rt::Paths::setDriveRoot(root / "drives");
  }
  void TearDown() override {
    rt::Paths::reset();
    fs::remove_all(root);
  }
  fs::path root, data;
};

TEST_F(PathsTest, MapsEachKindOfWindowsName) {
  struct Case {
    const char* windows;
    fs::path expected;
  } cases[] = {
      {"WIN.INI", root / "settings" / "WIN.INI"},
      {"RIROVEDU.INI  ", root / "settings" / "RIROVEDU.INI"},
      {"\\DATADRV.INI", root / "settings" / "DATADRV.INI"},
      {".\\zorpel.INI", root / "cwd" / "zorpel.INI"},
      {"sub\\x.txt", root / "cwd" / "Sub" / "x.txt"},
      {"C:\\QEV\\A.TXT", root / "drives" / "c" / "QEV" / "A.TXT"},
      {"d:/X", root / "drives" / "d" / "X"},
  };
  for (const auto& c : cases) EXPECT_EQ(rt::Paths::resolve(c.windows), c.expected) << c.windows;
}

TEST_F(PathsTest, ExistingComponentsMatchIgnoringCaseAndLongFoldersAreNeverCut) {
  fs::path p = rt::Paths::underData("REPORTS\\RPTINI\\ARRPTS.INI");
  EXPECT_EQ(p, data / "Reports" / "rptini" / "ArRpts.ini");
  // A name that does not exist keeps its spelling below the matched folders.
  EXPECT_EQ(rt::Paths::underData("REPORTS\\AR\\NEW.PDF"), data / "Reports" / "AR" / "NEW.PDF");
  // A path of this machine (the data folder joined by text) is taken as it is.
  EXPECT_EQ(rt::Paths::resolve(data.string() + "/REPORTS\\RPTINI\\ARRPTS.INI"), p);
}

TEST_F(PathsTest, ABackslashInAFolderOfThisMachineIsPartOfItsName) {
  // A data folder named "d\..\escape" is one folder beside "escape", not a way into it.
  const fs::path odd = root / "tr" / "d\\..\\escape";
  fs::create_directories(odd);
  fs::create_directories(root / "tr" / "escape" / "REPORTS");
  rt::Paths::setDataFolder(odd);
  const fs::path pdf = odd / "REPORTS" / "AR" / "X.PDF";
  EXPECT_EQ(rt::Paths::underData("REPORTS\\AR\\X.PDF"), pdf);
  EXPECT_EQ(rt::Paths::resolve(pdf.string()), pdf);  // a reserved name read back
  EXPECT_EQ(rt::Paths::resolve(odd.string() + "\\REPORTS\\AR\\X.PDF"), pdf);
  // Outside the program's folders a path of this machine is taken exactly as given.
  EXPECT_EQ(rt::Paths::resolve("/srv/a\\..\\b/LOGO.BMP"), fs::path("/srv/a\\..\\b/LOGO.BMP"));
}

// A CSV folder chosen in the folder dialog is a folder of this machine: the file goes inside it.
TEST_F(PathsTest, AFileNameJoinsTheFolderItWasChosenFor) {
  fs::create_directories(root / "csv");
  const std::string csv = (root / "csv").string();
  struct Case {
    std::string folder;
    fs::path expected;
  } cases[] = {
      {csv, root / "csv" / "REG.CSV"},
      {csv + "/", root / "csv" / "REG.CSV"},
      {"C:\\DOCS\\QEVCSV", root / "drives" / "c" / "DOCS" / "QEVCSV" / "REG.CSV"},
      {"", root / "settings" / "REG.CSV"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rt::Paths::resolve(rt::Paths::inFolder(c.folder, "REG.CSV")), c.expected) << c.folder;
  EXPECT_EQ(rt::Paths::inFolder("C:\\DOCS", "REG.CSV"), "C:\\DOCS\\REG.CSV");
}

}  // namespace
