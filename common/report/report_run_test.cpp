// The report run's end paths, cancel questions and close-down, over the small test report.
#include "common/report/report_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>

#include "common/report/report_progress_window.h"
#include "common/report/report_run_test_report.h"
#include "globaldata/globals.h"
#include "runtime/data/read_result.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/script_message_boxes.h"
#include "runtime/ui/script_runner.h"
#include "runtime/ui/window.h"

namespace cmn {
namespace {

using testing::ReportRunFixture;
using testing::VectorSource;

// This is the file name every PDF case expects to find in the PDF folder.
const std::string kPdfName = "TESTREPORT24030500101.PDF";
// The message shown once a PDF has been written.
const std::string kPdfDone = "PDF File Created in QEVR8DAT\\REPORTS\\AR Folder.";

// Runs a shell command and returns its whole standard output, or "" when the command cannot start.
std::string commandOutput(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

class ReportRunTest : public ReportRunFixture {};

// 25 records on ten lines a page plus the totals line: three pages.
TEST_F(ReportRunTest, EndPathsOfACompletedRun) {
  // answer is what the fake previewer replies; response is the expected outcome and
  // GLOBALRESPONSE.
  struct Case {
    const char* name;
    OutputChoice output;
    bool offersPdf;
    rt::report::PreviewAnswer answer;
    int response;
    size_t previews, printJobs;
    bool pdf;
    std::vector<std::string> messages;
  } cases[] = {
      {"preview closed", OutputChoice::Preview, true, {}, 2, 1, 0, false, {}},
      {"preview printed",
       OutputChoice::Preview,
       false,
       {.print = true, .copies = 2},
       1,
       1,
       1,
       false,
       {}},
      {"preview creates PDF on exit",
       OutputChoice::Preview,
       true,
       {.createPdf = true},
       2,
       1,
       0,
       true,
       {kPdfDone}},
      {"preview prints and creates PDF",
       OutputChoice::Preview,
       true,
       {.print = true, .createPdf = true},
       1,
       1,
       1,
       true,
       {kPdfDone}},
      {"preview that could not show a page",
       OutputChoice::Preview,
       true,
       {.pageUnreadable = true},
       2,
       1,
       0,
       false,
       {}},
      {"print", OutputChoice::Print, false, {}, 1, 0, 1, false, {}},
      {"PDF", OutputChoice::Pdf, false, {}, 1, 0, 0, true, {kPdfDone}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // Ten lines a page: records 1 to 10, 11 to 20, then 21 to 25 with the totals line.
    VectorSource source(25);
    // The config asks for 3 copies; a previewer answer with copies, such as 2, takes their place.
    auto cfg = config(source, c.output, {.offersPdf = c.offersPdf, .copies = 3});
    // Set before the run, because the previewer answers during run().
    previewAnswer = c.answer;
    const ReportRunOutcome out = ReportRun(std::move(cfg)).run();

    // Printing from the previewer counts as completed (1); closing it, or only creating a PDF,
    // leaves 2.
    EXPECT_EQ(out.response, c.response);
    EXPECT_EQ(glo::GLOBALRESPONSE, c.response);
    EXPECT_TRUE(out.dataCompleted);
    EXPECT_EQ(out.pages, 3);
    EXPECT_EQ(previews.size(), c.previews);
    if (!previews.empty()) {
      EXPECT_EQ(previews[0].pages.size(), 3u);
      EXPECT_EQ(previews[0].offersPdf, c.offersPdf);
      EXPECT_EQ(previews[0].pdfButtonText, c.offersPdf ? "Create PDF on Exit" : "");
      EXPECT_EQ(previews[0].settingsFile, "RIROVEDU.INI");
    }
    ASSERT_EQ(printer->jobs.size(), c.printJobs);
    if (!printer->jobs.empty()) {
      EXPECT_EQ(printer->jobs[0].pages.size(), 3u);
      // A copies value of 0 in the answer means the config's 3 is used.
      EXPECT_EQ(printer->jobs[0].copies, c.answer.copies ? c.answer.copies : 3);
      EXPECT_EQ(printer->jobs[0].name, "Test Report");
    }
    EXPECT_EQ(out.previewUnreadable, c.answer.pageUnreadable);
    EXPECT_EQ(out.pdfFile.has_value(), c.pdf);
    EXPECT_EQ(pdfFolderFiles(),
              c.pdf ? std::vector<std::string>{kPdfName} : std::vector<std::string>{});
    EXPECT_EQ(messageTexts(), c.messages);
    // The source is closed exactly once on every end path.
    EXPECT_EQ(source.closes, 1);
    expectCleanedUp();
    TearDown();
  }
}

TEST_F(ReportRunTest, NothingToShowSaysSoOnceAndLeavesNoPdfFile) {
  struct Case {
    const char* name;
    OutputChoice output;
    // With 0 records, the opening finds nothing and no report opens.
    int records;   // 0: the filter selected nothing
    bool skipAll;  // records selected, but none printed a band
    const char* message;
  } cases[] = {
      {"preview, nothing selected", OutputChoice::Preview, 0, false, "Nothing to Preview."},
      {"print, nothing selected", OutputChoice::Print, 0, false, "Nothing to Print."},
      {"PDF, nothing selected", OutputChoice::Pdf, 0, false, "Nothing to Print."},
      {"preview, no page", OutputChoice::Preview, 7, true, "Nothing to Preview."},
      {"print, no page", OutputChoice::Print, 7, true, "Nothing to Print."},
      {"PDF, no page", OutputChoice::Pdf, 7, true, "Nothing to Print."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // With skipAll, records are read but the per-record work prints no band.
    skipAll = c.skipAll;
    VectorSource source(c.records);
    auto cfg = config(source, c.output, {.offersPdf = true});
    // Without endOfData, no totals band can make a page, so 7 records with skipAll still leave
    // zero pages.
    cfg.endOfData = nullptr;
    const ReportRunOutcome out = ReportRun(std::move(cfg)).run();

    EXPECT_EQ(out.reportOpened, c.records > 0);
    EXPECT_EQ(out.pages, 0);
    EXPECT_TRUE(previews.empty());
    EXPECT_TRUE(printer->jobs.empty());
    EXPECT_FALSE(out.pdfFile);
    EXPECT_TRUE(pdfFolderFiles().empty());
    // Exactly one message, a note with a single Ok button.
    ASSERT_EQ(boxes->requests().size(), 1u);
    EXPECT_EQ(boxes->requests()[0].text, c.message);
    EXPECT_EQ(boxes->requests()[0].title, "NOTE...");
    EXPECT_EQ(boxes->requests()[0].icon, rt::Icon::Exclamation);
    EXPECT_EQ(boxes->requests()[0].captions, std::vector<std::string>{"&Ok"});
    // The response is checked only for preview or an empty selection.
    if (c.output == OutputChoice::Preview || c.records == 0) {
      EXPECT_EQ(glo::GLOBALRESPONSE, 2);
    }
    expectCleanedUp();
    TearDown();
  }
}

// The user presses Cancel (or Esc) after record 15; the press is seen after the cycle of 25, when
// two pages of ten lines are finished, or when the first page of 36 lines is still under way (no
// partial preview to offer).
TEST_F(ReportRunTest, CancelQuestionsAndWhatEachAnswerLeaves) {
  struct Case {
    const char* name;
    OutputChoice output;
    bool esc;
    bool keepsPages;
    // bands[1] is the detail band; its height sets the lines per page.
    int lineHeight;  // of the detail band: 900 gives ten lines a page, 250 gives 36
    std::vector<const char*> answers;
    int recordsPrinted;  // records handled by the per-record work
    int previewedPages;  // -1: no preview
    int printedPages;    // -1: no print job
    bool pdf, csv;
  } cases[] = {
      {"preview, No goes on",
       OutputChoice::Preview,
       false,
       false,
       900,
       {"No"},
       30,
       4,
       -1,
       false,
       true},
      {"preview, Yes then preview so far",
       OutputChoice::Preview,
       false,
       false,
       900,
       {"Yes", "Yes"},
       25,
       3,
       -1,
       false,
       false},
      {"preview, Yes then No",
       OutputChoice::Preview,
       true,
       false,
       900,
       {"Yes", "No"},
       25,
       -1,
       -1,
       false,
       false},
      {"preview, Yes then Ignore goes on",
       OutputChoice::Preview,
       false,
       false,
       900,
       {"Yes", "Ignore"},
       30,
       4,
       -1,
       false,
       true},
      {"preview, Yes while the first page is under way",
       OutputChoice::Preview,
       false,
       false,
       250,
       {"Yes"},
       25,
       -1,
       -1,
       false,
       false},
      {"print, Yes prints nothing",
       OutputChoice::Print,
       false,
       false,
       900,
       {"Yes"},
       25,
       -1,
       -1,
       false,
       false},
      {"print keeping pages, Yes prints them",
       OutputChoice::Print,
       false,
       true,
       900,
       {"Yes"},
       25,
       -1,
       3,
       false,
       false},
      {"print keeping pages, Esc drops them",
       OutputChoice::Print,
       true,
       true,
       900,
       {"Yes"},
       25,
       -1,
       -1,
       false,
       false},
      {"PDF, Yes writes nothing",
       OutputChoice::Pdf,
       true,
       false,
       900,
       {"Yes"},
       25,
       -1,
       -1,
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // 30 records give 30 detail lines, 4 pages at ten a page once the totals are added.
    VectorSource source(30);
    auto cfg = config(source, c.output,
                      {.keepsPages = c.keepsPages, .csvPath = (root / "TEST.CSV").string()});
    cfg.layout.bands[1].at.h = c.lineHeight;
    // Called after the work for each record; record 15 is in the first cycle, so the press is seen
    // only once records 1 to 25 are done.
    afterRecord = [esc = c.esc](int n) {
      if (n != 15) return;
      // The progress window is the active window while the run reads.
      rt::ui::Window* w = rt::ui::activeWindow();
      if (esc)
        w->userKey(rt::ui::key::Esc);
      else
        w->userPress(ReportProgressWindow::kCancel);
    };
    // Queued answers are given to the message boxes in the order they appear.
    for (const char* a : c.answers) boxes->answerCaption(a);
    const ReportRunOutcome out = ReportRun(std::move(cfg)).run();

    EXPECT_EQ(printed, c.recordsPrinted);
    const std::vector<rt::MessageRequest> shown = boxes->requests();
    ASSERT_GE(shown.size(), c.answers.size());
    const auto& sure = shown[0];
    EXPECT_EQ(sure.text, "Are you sure you want to CANCEL this Report?");
    EXPECT_EQ(sure.title, "Question");
    EXPECT_EQ(sure.icon, rt::Icon::Question);
    EXPECT_EQ(sure.captions, (std::vector<std::string>{"&Yes", "&No"}));
    // Default button 2 is No.
    EXPECT_EQ(sure.defaultButton, 2);
    if (c.answers.size() == 2) {
      const auto& partial = shown[1];
      EXPECT_EQ(partial.text, "Report Cancellation Requested!||Preview Report generated so far?");
      EXPECT_EQ(partial.captions, (std::vector<std::string>{"&Yes", "&No", "&Ignore"}));
      EXPECT_EQ(partial.defaultButton, 2);
    }
    // Only the questions are shown: no Nothing-to-print note and no PDF message.
    EXPECT_EQ(shown.size(), c.answers.size()) << "no other message";
    EXPECT_EQ(previews.size(), c.previewedPages < 0 ? 0u : 1u);
    if (!previews.empty()) {
      EXPECT_EQ(static_cast<int>(previews[0].pages.size()), c.previewedPages);
    }
    EXPECT_EQ(printer->jobs.size(), c.printedPages < 0 ? 0u : 1u);
    if (!printer->jobs.empty()) {
      EXPECT_EQ(static_cast<int>(printer->jobs[0].pages.size()), c.printedPages);
    }
    EXPECT_EQ(out.pdfFile.has_value(), c.pdf);
    EXPECT_TRUE(pdfFolderFiles().empty());
    // The CSV file exists only in the cases where the run went on to the end.
    EXPECT_EQ(std::filesystem::exists(root / "TEST.CSV"), c.csv);
    EXPECT_EQ(out.csvWritten, c.csv);
    expectCleanedUp();
    TearDown();
  }
}

TEST_F(ReportRunTest, MaxReachedEndsTheRunBeforeItStartsAndChangesNoFile) {
  const auto folder = root / "data" / "REPORTS" / "AR";
  std::filesystem::create_directories(folder);
  // Writes 999 files of the name pattern, each holding the 3 bytes "old", so the PDF output finds
  // no free name.
  for (int n = 1; n <= 999; ++n) {
    char name[64];
    std::snprintf(name, sizeof name, "TESTREPORT240305%03d01.PDF", n);
    std::ofstream(folder / name) << "old";
  }
  VectorSource source(5);
  const ReportRunOutcome out = ReportRun(config(source, OutputChoice::Pdf)).run();

  EXPECT_TRUE(out.maxReached);
  EXPECT_EQ(glo::GLOBALRESPONSE, 2);
  // The run ends before the source is opened.
  EXPECT_EQ(source.opens, 0);
  EXPECT_EQ(printed, 0);
  ASSERT_EQ(boxes->requests().size(), 1u);
  EXPECT_EQ(boxes->requests()[0].title, "Max Reached");
  EXPECT_EQ(boxes->requests()[0].text,
            "You Have 999 reports with this name. Erase/Move some and try again.");
  // None of the 999 files is added to, removed or rewritten.
  EXPECT_EQ(pdfFolderFiles().size(), 999u);
  for (const auto& e : std::filesystem::directory_iterator(folder))
    EXPECT_EQ(std::filesystem::file_size(e), 3u);
  expectCleanedUp();
}

// A layout without a page size prints on letter paper instead of making pages nobody can measure.
TEST_F(ReportRunTest, PdfHoldsEveryPageAndTheirText) {
  // The second paper has no size, and the constructor replaces it with letter paper.
  for (rt::report::Rect paper :
       {rt::report::Rect{0, 0, 8500, 11000}, rt::report::Rect{0, 0, 0, 0}}) {
    // The trace names the case by width: 8500 or 0.
    SCOPED_TRACE(paper.w);
    SetUp();
    VectorSource source(25);
    auto cfg = config(source, OutputChoice::Pdf);
    cfg.layout.page = paper;
    const ReportRunOutcome out = ReportRun(std::move(cfg)).run();
    ASSERT_TRUE(out.pdfFile);
    EXPECT_EQ(out.pdfFile->filename().string(), kPdfName);
    const std::string file = out.pdfFile->string();
    const std::string info = commandOutput("pdfinfo '" + file + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +3\n"))) << info;
    // Both papers must come out 612 by 792 points.
    EXPECT_TRUE(std::regex_search(info, std::regex("Page size: +612 x 792 pts"))) << info;
    const std::string text = commandOutput("pdftotext -layout '" + file + "' -");
    // The first and last records, the heading and the totals must all be in the PDF's text.
    for (const char* word : {"Test Report Heading", "Record 001", "Record 025", "Total Records"})
      EXPECT_NE(text.find(word), std::string::npos) << word;
    TearDown();
  }
}

TEST_F(ReportRunTest, APdfThatCannotBeWrittenIsReportedAndNeverCalledDone) {
  VectorSource source(5);
  // The folder does not exist, so the PDF cannot be written.
  const std::filesystem::path name = root / "no such folder" / "TESTREPORT.PDF";
  const ReportRunOutcome out =
      ReportRun(config(source, OutputChoice::Pdf, {.pdfFile = name})).run();
  EXPECT_FALSE(out.pdfFile);
  EXPECT_TRUE(out.outputFailed);
  const auto shown = messageTexts();
  ASSERT_EQ(shown.size(), 1u);
  // rfind at position 0 returns 0 only when the message begins with this text.
  EXPECT_EQ(shown[0].rfind("Unable to write the PDF file " + name.string(), 0), 0u) << shown[0];
  expectCleanedUp();
}

TEST_F(ReportRunTest, AViewThatCannotBeOpenedIsReported) {
  VectorSource source(10);
  // The failed open shows warning 36, titled "View Open Error"; the source is still closed once.
  source.openSucceeds = false;
  const ReportRunOutcome out = ReportRun(config(source, OutputChoice::Print)).run();
  EXPECT_EQ(printed, 0);
  ASSERT_GE(boxes->requests().size(), 1u);
  EXPECT_EQ(boxes->requests()[0].title, "View Open Error");
  EXPECT_FALSE(out.dataCompleted);
  EXPECT_EQ(source.closes, 1);
  expectCleanedUp();
}

// A read that fails is no end of the data: it is told once (the source's read by the run's
// warning, a read of the per-record work by its file manager when it failed), and the run stops
// there without its totals or outputs: no PDF (an earlier file of the name is left as it was), no
// CSV copy, no preview, no print job, no "PDF Done".
TEST_F(ReportRunTest, AFailedReadStopsTheRunWithoutItsOutputs) {
  struct Case {
    const char* name;
    OutputChoice output;
    rt::report::PreviewAnswer answer;
    bool byTheWork;  // the per-record work's read fails, not the source's
    std::vector<std::string> told;
  } cases[] = {
      {"PDF", OutputChoice::Pdf, {}, false, {"Record Retrieval Error"}},
      {"preview, PDF on exit",
       OutputChoice::Preview,
       {.createPdf = true},
       false,
       {"Record Retrieval Error"}},
      {"print", OutputChoice::Print, {}, false, {"Record Retrieval Error"}},
      {"PDF, the work's read", OutputChoice::Pdf, {}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const std::filesystem::path pdf = root / "data" / "EARLIER.PDF";
    const std::filesystem::path csv = root / "data" / "COPY.CSV";
    std::ofstream(pdf) << "earlier document";
    previewAnswer = c.answer;
    // With 14, the source's read fails after 13 records have been worked, as printed == 13 checks;
    // 0 leaves the source reading all 30.
    VectorSource source(30, c.byTheWork ? 0 : 14);
    if (c.byTheWork)
      afterRecord = [](int n) {
        // Marked as reported, so the run shows no warning 35 and nothing at all is told.
        if (n == 13) throw rt::ReadFailed(rt::data_error::kDriver, "damaged", true);
      };
    const ReportRunOutcome out =
        ReportRun(this->config(source, c.output,
                               {.offersPdf = true, .pdfFile = pdf, .csvPath = csv.string()}))
            .run();

    EXPECT_EQ(printed, 13);
    EXPECT_TRUE(out.readFailed);
    EXPECT_FALSE(out.dataCompleted);
    EXPECT_EQ(out.response, 2);
    EXPECT_FALSE(out.pdfFile.has_value());
    EXPECT_FALSE(out.printed);
    EXPECT_FALSE(out.csvWritten);
    EXPECT_FALSE(std::filesystem::exists(csv));
    std::ifstream in(pdf);
    const std::string kept((std::istreambuf_iterator<char>(in)), {});
    // The earlier PDF of the same name keeps its content.
    EXPECT_EQ(kept, "earlier document");
    EXPECT_TRUE(previews.empty());
    std::vector<std::string> titles;
    for (const auto& r : boxes->requests()) titles.push_back(r.title);
    // One "Record Retrieval Error" for the source's read, or none when the work's own read was
    // already reported.
    EXPECT_EQ(titles, c.told);
    EXPECT_EQ(source.closes, 1);
    expectCleanedUp();
    TearDown();
  }
}

TEST_F(ReportRunTest, AnExceptionInTheReportsWorkStillClosesEverything) {
  VectorSource source(30);
  afterRecord = [](int n) {
    // run() does not catch runtime_error; it leaves the run, yet the destructors close the source
    // and drop the pages.
    if (n == 12) throw std::runtime_error("report fault");
  };
  EXPECT_THROW(ReportRun(config(source, OutputChoice::Pdf)).run(), std::runtime_error);
  EXPECT_EQ(source.closes, 1);
  EXPECT_TRUE(pdfFolderFiles().empty());
  expectCleanedUp();
}

// Amounts the work cannot add up stop the run where they are: the message names the file and the
// record, nothing is delivered (no PDF, not even a partial one), and the caller is told.
TEST_F(ReportRunTest, ArithmeticTheWorkCannotDoStopsTheRunWithoutOutput) {
  for (OutputChoice choice : {OutputChoice::Pdf, OutputChoice::Print}) {
    SetUp();
    VectorSource source(30);
    afterRecord = [](int n) {
      // Adding 1 unit to INT64_MAX units cannot be held; the run turns what this throws into the
      // "Report Stopped" message.
      if (n == 12) (void)(rt::Decimal::fromUnits(INT64_MAX, 2) + rt::Decimal::fromUnits(1, 2));
    };
    ReportRunOutcome out;
    EXPECT_NO_THROW(out = ReportRun(config(source, choice)).run());
    EXPECT_TRUE(out.stopped);
    EXPECT_FALSE(out.dataCompleted);
    EXPECT_FALSE(out.printed);
    EXPECT_FALSE(out.pdfFile);
    EXPECT_EQ(out.response, 2);
    EXPECT_EQ(source.closes, 1);
    EXPECT_TRUE(pdfFolderFiles().empty());
    ASSERT_EQ(boxes->requests().size(), 1u);
    EXPECT_EQ(boxes->requests()[0].title, "Report Stopped");
    // The message names the fake source's file text and record 12, where the sum failed.
    EXPECT_NE(boxes->requests()[0].text.find("TESTFILE record 12"), std::string::npos)
        << boxes->requests()[0].text;
    expectCleanedUp();
    TearDown();
  }
}

// A user at the progress window: sees the percentage, presses Esc and thinks better of it, then
// creates the PDF from the previewer.
TEST_F(ReportRunTest, ScriptDrivesTheProgressWindowAndThePreviewer) {
  // After the opening has read 1 of 25 records, the window shows 4%. Esc answered No keeps the run
  // going, and the previewer's PDF button writes the file.
  auto script = rt::ui::ScriptRunner::fromString(R"(
window "Generating Report"
expect ?PROGRESS:PCTTEXT "4% Completed"
key "Cancel" Esc
answer "Are you sure you want to CANCEL this Report?" "No"
preview pdf
answer "PDF File Created in QEVR8DAT\\REPORTS\\AR Folder." "Ok"
)");
  VectorSource source(25);
  ReportRunOutcome out;
  {
    rt::ui::ScriptSession session(script);
    out = ReportRun(config(source, OutputChoice::Preview, {.offersPdf = true})).run();
  }
  EXPECT_NO_THROW(script->expectFinished());
  EXPECT_TRUE(out.dataCompleted);
  EXPECT_TRUE(out.pdfCreatedOnExit);
  ASSERT_TRUE(out.pdfFile);
  EXPECT_TRUE(std::filesystem::exists(*out.pdfFile));
  EXPECT_NE(commandOutput("pdftotext '" + out.pdfFile->string() + "' -").find("Record 025"),
            std::string::npos);
  // Creating a PDF from the previewer is not printing, so the response stays 2.
  EXPECT_EQ(glo::GLOBALRESPONSE, 2);  // the previewer was closed without printing
}

// Naming the progress window and then answering the previewer: the progress window goes on by its
// timer until the run reaches the previewer.
TEST_F(ReportRunTest, AScriptThatNamesTheProgressWindowWaitsForTheRun) {
  // The script names only the window; timer cycles carry the run to the previewer, which the
  // script then closes.
  auto script = rt::ui::ScriptRunner::fromString("window \"Generating Report\"\npreview close\n");
  VectorSource source(25);
  ReportRunOutcome out;
  {
    rt::ui::ScriptSession session(script);
    out = ReportRun(config(source, OutputChoice::Preview)).run();
  }
  EXPECT_NO_THROW(script->expectFinished());
  EXPECT_TRUE(out.dataCompleted);
  EXPECT_TRUE(out.previewed);
}

// 1 of 3 rounds down to 33, 2500 of 1000 is held at 100, and a total of 0 always gives 0.
TEST(ReportProgressPercent, WholePercentHeldTo100AndZeroWithoutATotal) {
  struct Case {
    int64_t done, total;
    int percent;
  } cases[] = {{0, 0, 0},       {5, 0, 0},         {10, 1000, 1},    {1, 3, 33},
               {999, 1000, 99}, {1000, 1000, 100}, {2500, 1000, 100}};
  for (const Case& c : cases)
    EXPECT_EQ(ReportProgressPercent(c.done, c.total), c.percent) << c.done << "/" << c.total;
}

}  // namespace
}  // namespace cmn
