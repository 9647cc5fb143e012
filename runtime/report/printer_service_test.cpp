/*
 * Checks DefaultPrinterService against real files. Without a configured printer, jobs are spooled
 * as numbered PDFs whose page order follows copies and collation. Job names are cleaned into file
 * stems. A configured printer that refuses a job is reported in one message box and never falls
 * back to spooling. A very long printer name is shown shortened. A job whose page file is missing
 * leaves the spool folder empty. Each test gets its own data and settings folders and a recorder
 * of message boxes.
 */
#include "runtime/report/printer_service.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>

#include "runtime/core/ini_file.h"
#include "runtime/core/message_box.h"
#include "runtime/core/paths.h"
#include "runtime/report/page.h"
#include "runtime/report/run_folder.h"
#include "testing/recording_message_boxes.h"

namespace rt::report {
namespace {

namespace fs = std::filesystem;

// Reads the whole text output of the external pdftotext tool for one PDF, so the tests can see
// which page texts the spooled document holds and in what order.
std::string pdfText(const std::string& pdf) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> p(popen(("pdftotext '" + pdf + "' -").c_str(), "r"),
                                          pclose);
  std::array<char, 4096> buf;
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p.get())) > 0) out.append(buf.data(), n);
  return out;
}

// Three pages "P1" "P2" "P3" in a data folder of their own, with the boxes recorded.
class Printing : public ::testing::Test {
 protected:
  void SetUp() override {
    // The data folder is a subfolder that does not exist yet. "data/PRINTSPOOL" therefore exists
    // only once a job has been spooled. The settings folder is the test folder itself, so a
    // QEVPRINT.INI written there is the one the printer service reads.
    Paths::setDataFolder(dir.path() / "data");
    Paths::setSettingsFolder(dir.path());
    setMessageBoxService(boxes);
    for (int i = 1; i <= 3; ++i) {
      Page p;
      // Each page carries its own text "P1".."P3", so the order of pages in a PDF can be read back
      // from its text.
      p.items.emplace_back(TextItem{500, 1000, p.fontIndex(Font{}), 0, "P" + std::to_string(i)});
      job.pages.push_back((dir.path() / ("p" + std::to_string(i))).string());
      writePageFile(p, job.pages.back());
    }
  }
  void TearDown() override {
    setMessageBoxService(nullptr);
    Paths::reset();
  }
  RunFolder dir;
  // The '/' and ':' in this name become '_' in the spooled file's stem.
  PrintJob job{"A/R Statements: Form D", {}, 1, true};
  std::shared_ptr<RecordingMessageBoxes> boxes = std::make_shared<RecordingMessageBoxes>();
};

TEST_F(Printing, WithoutPrinterJobsGoToTheSpoolFolderAndNeverOverwrite) {
  DefaultPrinterService printer;
  fs::path spool = dir.path() / "data" / "PRINTSPOOL";
  struct Case {
    int copies;
    bool collate;
    const char* file;
    const char* order;
  } cases[] = {
      {1, true, "A_R Statements_ Form D.pdf", "P1P2P3"},
      {2, true, "A_R Statements_ Form D-2.pdf", "P1P2P3P1P2P3"},
      {2, false, "A_R Statements_ Form D-3.pdf", "P1P1P2P2P3P3"},
  };
  // The same job name is printed three times, so the first file takes the plain name and the later
  // ones take the "-2" and "-3" suffixes.
  for (const Case& c : cases) {
    job.copies = c.copies;
    job.collate = c.collate;
    PrintResult r = printer.print(job);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.destination, (spool / c.file).string());
    std::string text = pdfText(r.destination), order;
    // Collects each "P" with the digit after it, e.g. "P1P2P3P1P2P3" for two collated copies.
    for (size_t at = text.find('P'); at != std::string::npos; at = text.find('P', at + 1))
      order += text.substr(at, 2);
    EXPECT_EQ(order, c.order) << c.file;
  }
  // A successful spool shows no message box.
  EXPECT_TRUE(boxes->requests().empty());
}

TEST_F(Printing, JobNamesBecomeSafeFileNames) {
  struct Case {
    const char* name;
    const char* stem;
  } cases[] = {{"Check Register Detail Report", "Check Register Detail Report"},
               {"../../etc/passwd", "_.._etc_passwd"},
               {"..", "Report"},
               {"", "Report"},
               {"a\\b:c*d?", "a_b_c_d_"}};
  // "../../etc/passwd" first becomes ".._.._etc_passwd", and its leading dots are then dropped.
  // ".." has nothing left and falls back to "Report". A trailing '_' stays, since only blanks and
  // dots are trimmed from the end.
  for (const Case& c : cases) EXPECT_EQ(spoolFileStem(c.name), c.stem) << c.name;
}

TEST_F(Printing, ConfiguredPrinterThatRefusesTheJobIsAnErrorNotASuccess) {
  // With a printer name set, the job goes to CUPS; no printer of this name exists, so CUPS refuses
  // it.
  ASSERT_TRUE(IniFile(dir.path() / "QEVPRINT.INI").put("PRINTER", "NAME", "qev-no-such-printer"));
  PrintResult r = DefaultPrinterService().print(job);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
  ASSERT_EQ(boxes->requests().size(), 1u);
  EXPECT_EQ(boxes->requests()[0].title, "Print Error");
  // A refused CUPS job is not written to the spool folder instead.
  EXPECT_FALSE(fs::exists(dir.path() / "data" / "PRINTSPOOL"));
}

// The name comes from a settings file any member of the folder's group may write: the windows'
// label quotes it short, and a job it refuses says so briefly.
TEST_F(Printing, APrinterNameOfTenMegabytesIsShownShort) {
  // With no settings file the name is empty and is not quoted.
  EXPECT_EQ(DefaultPrinterService::selectedPrinterLabel(), "Selected Printer: ");
  const std::string name = "qev-" + std::string(10 * 1024 * 1024, 'P');
  ASSERT_TRUE(IniFile(dir.path() / "QEVPRINT.INI").put("PRINTER", "NAME", name));
  EXPECT_EQ(DefaultPrinterService::selectedPrinterLabel(),
            "Selected Printer: \"qev-" + std::string(56, 'P') + "\u2026\"");
  EXPECT_FALSE(DefaultPrinterService().print(job).ok);
  ASSERT_EQ(boxes->requests().size(), 1u);
  // The error box stays below 1000 bytes although the printer name is 10 MB long.
  EXPECT_LT(boxes->requests()[0].text.size(), 1000u);
}

TEST_F(Printing, AJobThatCannotBeWrittenLeavesNoSpooledFile) {
  // The missing middle page makes writing the PDF fail after the spool folder has been made.
  fs::remove(job.pages[1]);  // a page file lost during the run
  PrintResult r = DefaultPrinterService().print(job);
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(boxes->requests().size(), 1u);
  EXPECT_EQ(boxes->requests()[0].title, "Print Error");
  // The folder exists but is expected to hold neither the job's temporary file nor a spooled name.
  EXPECT_TRUE(fs::is_empty(dir.path() / "data" / "PRINTSPOOL"));
}

}  // namespace
}  // namespace rt::report
