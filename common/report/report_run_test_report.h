#pragma once
// A small report for the report run's tests: records "Record 001", "Record 002", ... from a
// vector, ten detail lines a page under a "Test Report" heading, a totals line at the end, and a
// fixture with its own data folder, recorded message boxes, a recording printer and a scripted
// previewer answer. Used by tests only.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/report/report_record_source.h"
#include "common/report/report_run.h"
#include "runtime/core/error_manager.h"
#include "runtime/core/message_box.h"
#include "runtime/core/paths.h"
#include "runtime/report/layout_controls.h"
#include "runtime/report/preview_service.h"
#include "runtime/report/printer_service.h"
#include "runtime/ui/window.h"
#include "testing/recording_message_boxes.h"
#include "testing/report_test_fixture.h"

namespace cmn::testing {

// Records 1..count; `failAt` (1-based) makes that read fail instead.
class VectorSource : public ReportRecordSource {
 public:
  explicit VectorSource(int count, int failAt = 0, int64_t total = -1)
      : count_(count), failAt_(failAt), total_(total < 0 ? count : total) {}
  bool open() override {
    ++opens;
    return openSucceeds;
  }
  RecordFetch next() override {
    if (current == count_) return RecordFetch::End;
    ++current;
    if (current == failAt_) return RecordFetch::Error;
    return RecordFetch::Record;
  }
  int64_t progressTotal() override { return total_; }
  std::string fileText() const override { return "TESTFILE"; }
  std::string recordText() const override { return "record " + std::to_string(current); }
  void close() override { ++closes; }

  int current = 0;
  int opens = 0, closes = 0;
  bool openSucceeds = true;

 private:
  int count_, failAt_;
  int64_t total_;
};

// Letter paper; a body of 9000 with detail lines of 900: ten lines a page.
inline rt::report::ReportLayout testReportLayout() {
  using namespace rt::report;
  ReportLayout l;
  l.jobName = "Test Report";
  l.page = {0, 0, 8500, 11000};
  l.body = {500, 1000, 7500, 9000};
  l.bands = {
      pageHeaderBand("header", {500, 400, 7500, 400},
                     {field("title", {0, 0, 0, 250}).showing("Test Report Heading")}),
      detailBand("detail", 7500, 900, {field("value", {100, 0, 0, 250})}),
      detailBand("totals", 7500, 900, {field("total", {100, 0, 0, 250})}),
  };
  return l;
}

inline std::string recordText(int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "Record %03d", n);
  return buf;
}

using qev_testing::RecordingPrinter;  // remembers every print job instead of printing

// How the test report's output is set up: the PDF folder and stem "REPORTS\\AR\\TESTREPORT",
// company 01, run date 5 March 2024, unless a PDF file is given.
struct TestOutput {
  bool offersPdf = false;  // the previewer offers "Create PDF on Exit"
  int copies = 1;
  bool keepsPages = false;  // a print run cancelled with Cancel prints its pages
  std::optional<std::filesystem::path> pdfFile = std::nullopt;
  std::optional<std::string> csvPath = std::nullopt;
};

class ReportRunFixture : public ::testing::Test {
 protected:
  // Also called between the cases of a table: every recorder starts empty.
  void SetUp() override {
    boxes = std::make_shared<rt::RecordingMessageBoxes>();
    printer = std::make_shared<RecordingPrinter>();
    previewAnswer = {};
    previews.clear();
    printed = 0;
    skipAll = false;
    afterRecord = nullptr;
    root =
        std::filesystem::temp_directory_path() / ("report_run_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data");
    rt::Paths::setDataFolder(root / "data");
    rt::Paths::setSettingsFolder(root);
    rt::Paths::setCurrentFolder(root);
    rt::setMessageBoxService(boxes);
    rt::report::setPrinterService(printer);
    // The previewer's file dialog may move the current folder; the run must put it back.
    rt::report::setPreviewAnswer([this](const rt::report::PreviewRequest& r) {
      previews.push_back(r);
      rt::Paths::setCurrentFolder(root / "elsewhere");
      return previewAnswer;
    });
    errors.SetProcedureName("CallerWindow");
    block.entries = {{101, "QEV Accounts Receivable", "%Field is invalid. Please Re-enter."}};
  }
  void TearDown() override {
    rt::report::setPreviewAnswer({});
    rt::report::setPrinterService(nullptr);
    rt::setMessageBoxService(nullptr);
    rt::Paths::reset();
    std::filesystem::remove_all(root);
  }

  // A run of the test report over `source`: each record prints one detail line and one CSV line;
  // the end of the data prints the totals line.
  ReportRunConfig config(ReportRecordSource& source, OutputChoice choice, TestOutput o = {}) {
    ReportRunConfig c;
    c.procedureName = "PrintTestReport";
    c.layout = testReportLayout();
    c.source = &source;
    c.printRecord = [this](ReportRun& run) {
      ++printed;
      if (skipAll) return;
      run.report().control("value").text = recordText(printed);
      run.report().print("detail");
      run.addCsvLine("\"" + recordText(printed) + "\"");
      if (afterRecord) afterRecord(printed);
    };
    c.endOfData = [](ReportRun& run) {
      run.report().control("total").text = "Total Records";
      run.report().print("totals");
    };
    c.errors = &errors;
    c.errorBlock = &block;
    OutputSetup setup;
    setup.preview.copies = o.copies;
    setup.print.copies = o.copies;
    setup.print.cancelledKeepsPages = o.keepsPages;
    if (choice == OutputChoice::Pdf || o.offersPdf) {
      PdfTarget pdf;
      pdf.folderAndStem = "REPORTS\\AR\\TESTREPORT";
      pdf.companyCode = "01";
      pdf.runDate = rt::makeDate(3, 5, 2024);
      if (o.pdfFile) pdf.file = ReservedPdf::adopt(*o.pdfFile);
      setup.pdf = std::move(pdf);
    }
    c.outputs.push_back(MakeReportOutput(choice, std::move(setup)));
    if (o.csvPath) c.outputs.push_back(std::make_unique<CsvCopy>(*o.csvPath));
    return c;
  }

  std::vector<std::string> messageTexts() const {
    std::vector<std::string> out;
    for (const auto& r : boxes->requests()) out.push_back(r.text);
    return out;
  }
  // Files left in the PDF folder.
  std::vector<std::string> pdfFolderFiles() const {
    std::vector<std::string> out;
    const auto folder = root / "data" / "REPORTS" / "AR";
    if (!std::filesystem::exists(folder)) return out;
    for (const auto& e : std::filesystem::directory_iterator(folder))
      out.push_back(e.path().filename().string());
    return out;
  }
  // The run left nothing behind: error block removed, caller's procedure name and current folder
  // back, no window open.
  void expectCleanedUp() const {
    EXPECT_EQ(errors.MessageText(101), "Unknown error id 101");
    EXPECT_EQ(errors.GetProcedureName(), "CallerWindow");
    EXPECT_EQ(rt::Paths::currentFolder(), root);
    EXPECT_TRUE(rt::ui::threadWindows().empty());
  }

  std::filesystem::path root;
  std::shared_ptr<rt::RecordingMessageBoxes> boxes = std::make_shared<rt::RecordingMessageBoxes>();
  std::shared_ptr<RecordingPrinter> printer = std::make_shared<RecordingPrinter>();
  rt::report::PreviewAnswer previewAnswer;
  std::vector<rt::report::PreviewRequest> previews;
  rt::ErrorClass errors;
  rt::ErrorBlock block;
  int printed = 0;
  bool skipAll = false;
  std::function<void(int)> afterRecord;
};

}  // namespace cmn::testing
