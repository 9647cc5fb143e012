/*
 * Checks the display-string loader against INI files in a fresh per-process temp folder set as the
 * settings folder, where bare names are resolved. The tests cover the defaults when no file
 * exists, entries overriding defaults and being cut to size, a blank name falling back to WIN.INI,
 * and every key's name, default and size against a list written out separately.
 */
#include "common/report/display_strings.h"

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
    // The process id keeps concurrent test processes apart, and a leftover folder of the same name
    // is removed before use.
    dir = fs::temp_directory_path() / ("display_strings_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // A bare INI name given to the loader is looked for in this folder.
    rt::Paths::setSettingsFolder(dir);
  }
  void TearDown() override {
    rt::Paths::reset();
    fs::remove_all(dir);
  }
  void load(std::string_view file = "RIROVEDU.INI") {
    // An empty userText makes ProgWinUsrText's default empty; the other two become the preview
    // dialog defaults.
    cmn::LoadReportDisplayStrings(texts, file, "", "Preview",
                                  "Do you wish to PREVIEW this Report?");
  }
  fs::path dir;
  cmn::ReportDisplayStrings texts;
};

TEST_F(DisplayStringsTest, NoFileGivesEveryDefault) {
  struct Case {
    std::string cmn::ReportDisplayStrings::*member;
    const char* expected;
  } cases[] = {
      {&cmn::ReportDisplayStrings::ProgWinTitlePrvw, "Generating Report"},
      {&cmn::ReportDisplayStrings::ProgWinTitlePrnt, "Printing Report"},
      {&cmn::ReportDisplayStrings::ProgWinPctText, "% Completed"},
      {&cmn::ReportDisplayStrings::ProgWinUsrText, ""},
      {&cmn::ReportDisplayStrings::AskPrvwDialogTitle, "Preview"},
      {&cmn::ReportDisplayStrings::AskPrvwDialogText, "Do you wish to PREVIEW this Report?"},
      {&cmn::ReportDisplayStrings::CancelAreYouSureText,
       "Are you sure you want to CANCEL this Report?"},
      {&cmn::ReportDisplayStrings::CancelPrvwPartialText,
       "Report Cancellation Requested!||Preview Report generated so far?"},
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
  // The file name is lower case, the section mixed case and the name passed to load has trailing
  // spaces, yet the entries are read, so the test expects case not to matter and the name to be
  // clipped; entries of 70, 130 and 300 characters are cut to 63, 127 and 254.
  std::ofstream(dir / "rirovedu.ini") << "[Display Strings 2.0]\r\nProgWinTitlePrnt=Druck läuft\r\n"
                                      << "NothingToPrntText=" << std::string(70, 'a') << "\r\n"
                                      << "CancelPrvwPartialText=" << std::string(130, 'b') << "\r\n"
                                      << "NoDfltPrtrText=" << std::string(300, 'c') << "\r\n";
  load("RIROVEDU.INI   ");
  EXPECT_EQ(texts.ProgWinTitlePrnt, "Druck läuft");
  // A key the file lacks keeps its default even though the file exists.
  EXPECT_EQ(texts.ProgWinTitlePrvw, "Generating Report");
  EXPECT_EQ(texts.NothingToPrntText, std::string(63, 'a'));
  EXPECT_EQ(texts.CancelPrvwPartialText, std::string(127, 'b'));
  EXPECT_EQ(texts.NoDfltPrtrText, std::string(254, 'c'));
}

TEST_F(DisplayStringsTest, BlankNameReadsWinIniAndEachLoadReplacesTheLast) {
  // LF line endings here and CRLF in the test above; both are read.
  std::ofstream(dir / "WIN.INI") << "[DISPLAY STRINGS 2.0]\nButtonOk=&Fine\n";
  load("   ");
  EXPECT_EQ(texts.ButtonOk, "&Fine");
  // Loading again after removing the file brings back "&Ok", so each load replaces every member,
  // not only those the file sets.
  fs::remove(dir / "WIN.INI");
  load("");
  EXPECT_EQ(texts.ButtonOk, "&Ok");
}

// Every key by its name, with its default and its size: read from an INI file that sets each key
// to a long text beginning with the key's own name, each text is that entry cut to its size.
TEST_F(DisplayStringsTest, EveryKeyHasItsNameDefaultAndSize) {
  using S = cmn::ReportDisplayStrings;
  // Written out apart from kReportDisplayKeys, so a changed name, default or size in the table
  // fails here.
  struct Key {
    const char* name;
    std::string S::*member;
    const char* dflt;
    size_t size;
  } keys[] = {
      {"ProgWinTitlePrvw", &S::ProgWinTitlePrvw, "Generating Report", 63},
      {"ProgWinTitlePrnt", &S::ProgWinTitlePrnt, "Printing Report", 63},
      {"ProgWinPctText", &S::ProgWinPctText, "% Completed", 63},
      {"ProgWinRecText", &S::ProgWinRecText, "Records Read", 63},
      {"ProgWinUsrText", &S::ProgWinUsrText, "user line", 63},
      {"PrinterDlgTitle", &S::PrinterDlgTitle, "Report Destination", 63},
      {"AskPrvwDialogTitle", &S::AskPrvwDialogTitle, "Preview", 63},
      {"AskPrvwDialogText", &S::AskPrvwDialogText, "Do you wish to PREVIEW this Report?", 63},
      {"CancelAreYouSureTitle", &S::CancelAreYouSureTitle, "Question", 63},
      {"CancelAreYouSureText", &S::CancelAreYouSureText,
       "Are you sure you want to CANCEL this Report?", 63},
      {"CancelPrvwPartialTitle", &S::CancelPrvwPartialTitle, "Question", 63},
      {"CancelPrvwPartialText", &S::CancelPrvwPartialText,
       "Report Cancellation Requested!||Preview Report generated so far?", 127},
      {"NoDfltPrtrTitle", &S::NoDfltPrtrTitle, "WARNING!", 63},
      {"NoDfltPrtrText", &S::NoDfltPrtrText,
       "Warning:  No DEFAULT Printer Driver Found!||Printing may not occur correctly (or at "
       "all)|without a Default "
       "printer assigned.||Use CONTROL PANEL (PRINTERS) to set a|printer as your "
       "Default.||Continue with report "
       "anyway?",
       254},
      {"NothingToPrvwTitle", &S::NothingToPrvwTitle, "NOTE...", 63},
      {"NothingToPrvwText", &S::NothingToPrvwText, "Nothing to Preview.", 63},
      {"NothingToPrntTitle", &S::NothingToPrntTitle, "NOTE...", 63},
      {"NothingToPrntText", &S::NothingToPrntText, "Nothing to Print.", 63},
      {"AsciiOutTitle", &S::AsciiOutTitle, "Save to what Filename?", 63},
      {"AsciiOutMasks", &S::AsciiOutMasks, "Text|*.TXT|All Files|*.*", 63},
      {"DynLblErrTitle", &S::DynLblErrTitle, "Problem!", 63},
      {"DynLblErrText1", &S::DynLblErrText1, "Sorry!||", 63},
      {"DynLblErrText2", &S::DynLblErrText2, "||Does not support paper type:", 63},
      {"ButtonYesNoCancel", &S::ButtonYesNoCancel, "&Yes|&No|&Cancel", 63},
      {"ButtonYesNo", &S::ButtonYesNo, "&Yes|&No", 63},
      {"ButtonYes", &S::ButtonYes, "&Yes", 63},
      {"ButtonYesNoIgnore", &S::ButtonYesNoIgnore, "&Yes|&No|&Ignore", 63},
      {"ButtonOk", &S::ButtonOk, "&Ok", 63},
  };
  // The list must hold as many keys as the table, 28.
  ASSERT_EQ(std::size(keys), 28u);

  // With no file yet, each member equals its default, and "user line" shows ProgWinUsrText takes
  // userText.
  cmn::LoadReportDisplayStrings(texts, "ZORIZIZ.INI", "user line", "Preview",
                                "Do you wish to PREVIEW this Report?");
  for (const Key& k : keys) EXPECT_EQ(texts.*k.member, k.dflt) << k.name;

  std::ofstream ini(dir / "ZORIZIZ.INI");
  ini << "[DISPLAY STRINGS 2.0]\n";
  // Each value is its key's name followed by 300 '+', so a value landing in the wrong member or
  // cut at the wrong size shows up; ButtonOk keeps "ButtonOk" and 55 '+', 63 characters.
  for (const Key& k : keys) ini << k.name << "=" << k.name << std::string(300, '+') << "\n";
  ini.close();
  cmn::LoadReportDisplayStrings(texts, "ZORIZIZ.INI", "user line", "Preview",
                                "Do you wish to PREVIEW this Report?");
  for (const Key& k : keys)
    EXPECT_EQ(texts.*k.member, (k.name + std::string(300, '+')).substr(0, k.size)) << k.name;
}

}  // namespace
