#pragma once
// What the report tests of the libraries share: a recording printer, a printer that keeps each
// page's text, the text of a PDF file and
// the bytes of a file, and a fixture that gives a test its own data folder (company 01, real
// font metrics) with recorded message boxes, the recording printer and a previewer that records
// each request and gives the answer the test set. Header-only; used by tests only.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "globaldata/globals.h"
#include "runtime/core/message_box.h"
#include "runtime/core/paths.h"
#include "runtime/core/strings.h"
#include "runtime/data/database.h"
#include "runtime/report/cairo_fonts.h"
#include "runtime/report/page.h"
#include "runtime/report/preview_service.h"
#include "runtime/report/printer_service.h"
#include "testing/recording_message_boxes.h"

namespace qev_testing {

class RecordingPrinter : public rt::report::PrinterService {
 public:
  rt::report::PrintResult print(const rt::report::PrintJob& job) override {
    jobs.push_back(job);
    return {true, "test", ""};
  }
  std::vector<rt::report::PrintJob> jobs;
};

// Keeps the text lines of every printed page (clipped), and counts the jobs.
class PageTextPrinter : public rt::report::PrinterService {
 public:
  rt::report::PrintResult print(const rt::report::PrintJob& job) override {
    ++jobs;
    for (const std::string& file : job.pages) {
      pages.emplace_back();
      for (const auto& item : rt::report::readPageFile(file).items)
        if (const auto* t = std::get_if<rt::report::TextItem>(&item))
          pages.back().push_back(rt::clip(t->text));
    }
    return {true, "test", ""};
  }
  int jobs = 0;
  std::vector<std::vector<std::string>> pages;
};

inline std::string commandOutput(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

// The text of a PDF file, laid out as on the page.
inline std::string pdfText(const std::filesystem::path& pdf) {
  return commandOutput("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null");
}

inline std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The data folder is <temp>/<name>_<pid>/data; the reports of the library under test are
// written below it in `reports` ("REPORTS/AR").
class ReportTestFixture : public ::testing::Test {
 protected:
  ReportTestFixture(std::string name, std::filesystem::path reports)
      : name_(std::move(name)), reports_(std::move(reports)) {}

  void SetUp() override {
    root = std::filesystem::temp_directory_path() / (name_ + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data");
    rt::Database::setFolder((root / "data").string());
    rt::Paths::setDataFolder(root / "data");
    rt::Paths::setSettingsFolder(root);
    rt::Paths::setCurrentFolder(root);
    glo::GLO_CURRENTCODE.set("01");
    rt::setTextMeasurer(std::make_shared<rt::report::CairoTextMeasurer>());
    boxes = std::make_shared<rt::RecordingMessageBoxes>();
    printer = std::make_shared<RecordingPrinter>();
    previews.clear();
    previewAnswer = {};
    rt::setMessageBoxService(boxes);
    rt::report::setPrinterService(printer);
    rt::report::setPreviewAnswer([this](const rt::report::PreviewRequest& r) {
      previews.push_back(r);
      onPreview(r);
      return previewAnswer;
    });
  }
  void TearDown() override {
    rt::report::setPreviewAnswer({});
    rt::setTextMeasurer(nullptr);
    rt::report::setPrinterService(nullptr);
    rt::setMessageBoxService(nullptr);
    rt::Database::closeThreadConnection();
    rt::Paths::reset();
    std::filesystem::remove_all(root);
  }
  // Sees each preview request before the previewer answers it.
  virtual void onPreview(const rt::report::PreviewRequest&) {}

  std::vector<std::string> messageTexts() const {
    std::vector<std::string> out;
    for (const auto& r : boxes->requests()) out.push_back(r.text);
    return out;
  }
  // The report files written so far.
  std::vector<std::filesystem::path> pdfFiles() const {
    std::vector<std::filesystem::path> out;
    const auto folder = root / "data" / reports_;
    if (!std::filesystem::exists(folder)) return out;
    for (const auto& e : std::filesystem::directory_iterator(folder)) out.push_back(e.path());
    return out;
  }

  std::filesystem::path root;
  std::shared_ptr<rt::RecordingMessageBoxes> boxes = std::make_shared<rt::RecordingMessageBoxes>();
  std::shared_ptr<RecordingPrinter> printer = std::make_shared<RecordingPrinter>();
  rt::report::PreviewAnswer previewAnswer;
  std::vector<rt::report::PreviewRequest> previews;

 private:
  std::string name_;
  std::filesystem::path reports_;
};

}  // namespace qev_testing
