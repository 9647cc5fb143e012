/*
 * Tests cmn::LoadReportDisplayStrings against a settings folder rebuilt for each test. The cases
 * are: every default when no file exists, entries overriding defaults and cut to each field's
 * size, and a blank file name reading WIN.INI. The fixture points rt::Paths at the folder before
 * each test and resets Paths afterwards. load passes "Preview" and the preview question as that
 * dialog's defaults.
 */
#include "common/display_strings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "runtime/core/paths.h"

namespace fs = std::filesystem;

namespace {

class DisplayStringsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel test processes apart, and remove_all first clears anything
    // left by an earlier run that stopped early.
    dir = fs::temp_directory_path() / ("display_strings_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    rt::Paths::setSettingsFolder(dir);
  }
  void TearDown() override {
    rt::Paths::reset();
    fs::remove_all(dir);
  }
  void load(std::string_view file = "RIROVEDU.INI") {
    cmn::LoadReportDisplayStrings(texts, file, "", "Preview", "Do you wish to PREVIEW this Report?");
  }
  fs::path dir;
  cmn::ReportDisplayStrings texts;
};

TEST_F(DisplayStringsTest, NoFileGivesEveryDefault) {
  struct Case {
    // A pointer to member lets one table check each field by its expected text.
    std::string cmn::ReportDisplayStrings::*member;
    const char* expected;
  } cases[] = {
      {&cmn::ReportDisplayStrings::ProgWinTitlePrvw, "Generating Report"},
      {&cmn::ReportDisplayStrings::ProgWinTitlePrnt, "Printing Report"},
      {&cmn::ReportDisplayStrings::ProgWinPctText, "% Completed"},
      {&cmn::ReportDisplayStrings::ProgWinUsrText, ""},
      {&cmn::ReportDisplayStrings::AskPrvwDialogTitle, "Preview"},
      {&cmn::ReportDisplayStrings::AskPrvwDialogText, "Do you wish to PREVIEW this Report?"},
      {&cmn::ReportDisplayStrings::CancelAreYouSureText, "Are you sure you want to CANCEL this Report?"},
      {&cmn::ReportDisplayStrings::CancelPrvwPartialText, "Report Cancellation Requested!||Preview Report generated so far?"},
      {&cmn::ReportDisplayStrings::NothingToPrvwText, "Nothing to Preview."},
      {&cmn::ReportDisplayStrings::NothingToPrntText, "Nothing to Print."},
      {&cmn::ReportDisplayStrings::ButtonYesNo, "&Yes|&No"},
      {&cmn::ReportDisplayStrings::ButtonYesNoIgnore, "&Yes|&No|&Ignore"},
      {&cmn::ReportDisplayStrings::ButtonOk, "&Ok"},
  };
  load();
  for (const auto& c : cases) EXPECT_EQ(texts.*c.member, c.expected);
  // Every default fits its size, so none is cut.
  for (const auto& key : cmn::kReportDisplayKeys) {
    if (key.dflt) {
      EXPECT_EQ(texts.*key.member, key.dflt) << key.name;
    }
  }
  EXPECT_FALSE(fs::exists(dir / "RIROVEDU.INI"));  // the loader never writes
}

TEST_F(DisplayStringsTest, EntriesOverrideDefaultsAndAreCutToTheirSize) {
  // The file is written in lower case and loaded as "RIROVEDU.INI   ", so the test expects the
  // name to match whatever its case and trailing blanks. Lines end in CRLF.
  std::ofstream(dir / "rirovedu.ini") << "[Display Strings 2.0]\r\nProgWinTitlePrnt=Druck läuft\r\n"
                                      << "NothingToPrntText=" << std::string(70, 'a') << "\r\n"
                                      << "CancelPrvwPartialText=" << std::string(130, 'b') << "\r\n"
                                      << "NoDfltPrtrText=" << std::string(300, 'c') << "\r\n";
  load("RIROVEDU.INI   ");
  // A UTF-8 entry with a multi-byte letter comes through unchanged, while a key absent from the
  // file keeps its default.
  EXPECT_EQ(texts.ProgWinTitlePrnt, "Druck läuft");
  EXPECT_EQ(texts.ProgWinTitlePrvw, "Generating Report");
  // Longer entries are cut to their field's size: 70 'a' become 63, 130 'b' become 127, and 300
  // 'c' become 254.
  EXPECT_EQ(texts.NothingToPrntText, std::string(63, 'a'));
  EXPECT_EQ(texts.CancelPrvwPartialText, std::string(127, 'b'));
  EXPECT_EQ(texts.NoDfltPrtrText, std::string(254, 'c'));
}

TEST_F(DisplayStringsTest, BlankNameReadsWinIniAndEachLoadReplacesTheLast) {
  std::ofstream(dir / "WIN.INI") << "[DISPLAY STRINGS 2.0]\nButtonOk=&Fine\n";
  // A name of blanks reads WIN.INI, whose section header is upper case here. Removing that file
  // and loading again brings back "&Ok", so each load starts from the defaults.
  load("   ");
  EXPECT_EQ(texts.ButtonOk, "&Fine");
  fs::remove(dir / "WIN.INI");
  load("");
  EXPECT_EQ(texts.ButtonOk, "&Ok");
}

}  // namespace
