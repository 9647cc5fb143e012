#pragma once
// A small receivables company for the statement report tests: its own data folder, recorded
// message boxes, a recording printer and a scripted previewer. Used by tests only.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "globaldata/ar_records.h"
#include "globaldata/globals.h"
#include "runtime/core/message_box.h"
#include "runtime/core/paths.h"
#include "runtime/data/database.h"
#include "runtime/report/cairo_fonts.h"
#include "runtime/report/page.h"
#include "runtime/report/page_output.h"
#include "runtime/report/preview_service.h"
#include "runtime/report/printer_service.h"
#include "zorpel/statements/engine/statement_module.h"

namespace zorpel::testing {

class RecordingPrinter : public rt::report::PrinterService {
 public:
  rt::report::PrintResult print(const rt::report::PrintJob& job) override {
    jobs.push_back(job);
    return {true, "test", ""};
  }
  std::vector<rt::report::PrintJob> jobs;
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

// Statement date 1 March 2024; three customers:
//   C100 Baker Hardware, open item: invoice 1001 of 1,234.56 dated 45 days back, part paid
//        (-200.00), invoice 1002 of 50.25 dated 5 days back;
//   C200 Delta Farms, open item: invoice 2001 of 980.00 dated 100 days back;
//   C300 Idle Account, open item without items (skipped).
class StatementReportFixture : public ::testing::Test {
 protected:
  static constexpr rt::Date kOldLastDate = 80000;

  void SetUp() override {
    root = std::filesystem::temp_directory_path() / ("statement_report_test_" + std::to_string(::getpid()));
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
      if (!r.pages.empty()) keepPng(r.pages.front());
      return previewAnswer;
    });
    statementDate = rt::makeDate(3, 1, 2024);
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

  void addCompany(char form = 'D') {
    auto& f = glo::AR01COMPANY;
    ASSERT_EQ(f.Access.Open(), 0);
    f.clear();
    f.CompanyName = "Acme Supply Co";
    f.Address1 = "100 Main Street";
    f.City = "Springfield";
    f.State = "IL";
    f.Zip = "62701";
    f.PhoneNumber = "2175550100";
    f.FaxNumber = "2175550199";
    f.Website = "www.acme.test";
    f.PrintCompanyFlag = "Y";
    f.PrintContactFlag = "Y";
    f.StatementForm = std::string(1, form);
    f.LastStatementDate = kOldLastDate;
    ASSERT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
    f.Access.Close();
  }
  void addCustomer(const char* code, const char* name, const char* method = "O", const char* note = "") {
    auto& f = glo::AR02CUSTOMER;
    ASSERT_EQ(f.Access.Open(), 0);
    f.clear();
    f.CustCode = code;
    f.CustName = name;
    f.SortName = name;
    f.BillAddress1 = "1 Customer Way";
    f.BillCity = "Peoria";
    f.BillState = "IL";
    f.BillZip = "61602";
    f.Contact = "Pat Buyer";
    f.BillMethod = method;
    f.StatementNote1 = note;
    ASSERT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
    f.Access.Close();
  }
  void addItem(const char* cust, const char* invoice, const char* type, int daysBack, long cents,
               const char* reference) {
    auto& f = glo::AR07OPENITEM;
    ASSERT_EQ(f.Access.Open(), 0);
    f.clear();
    f.CustCode = cust;
    f.Invoice = invoice;
    f.Type = type;
    f.TransDate = statementDate - daysBack;
    f.Reference = reference;
    f.Amount = rt::Decimal::fromUnits(cents, 2);
    ASSERT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
    f.Access.Close();
  }
  void addSmallCompany() {
    addCompany();
    addCustomer("C100", "Baker Hardware", "O", "Thank you for your business");
    addItem("C100", "1001", "1", 45, 123456, "Shelving");
    addItem("C100", "1001", "2", 20, -20000, "Check 5521");
    addItem("C100", "1002", "1", 5, 5025, "Fasteners");
    addCustomer("C200", "Delta Farms");
    addItem("C200", "2001", "1", 100, 98000, "Fencing");
    addCustomer("C300", "Idle Account");
  }

  StatementModule choices() const {
    StatementModule m;
    m.ReportOrderCode = 'C';
    m.DetailOrderCode = 'I';
    m.StatementDate = statementDate;
    m.LastStatementDate = kOldLastDate;
    m.ApqType = "All";
    return m;
  }

  rt::Date storedLastStatementDate() {
    auto& f = glo::AR01COMPANY;
    f.Access.Open();
    f.Access.SetFileOrder();
    const rt::Date d = f.Access.TryNext() == 0 ? rt::Date{f.LastStatementDate} : -1;
    f.Access.Close();
    return d;
  }
  std::vector<std::string> messageTexts() const {
    std::vector<std::string> out;
    for (const auto& r : boxes->requests()) out.push_back(r.text);
    return out;
  }
  std::vector<std::filesystem::path> pdfFiles() const {
    std::vector<std::filesystem::path> out;
    const auto folder = root / "data" / "REPORTS" / "AR";
    if (!std::filesystem::exists(folder)) return out;
    for (const auto& e : std::filesystem::directory_iterator(folder)) out.push_back(e.path());
    return out;
  }
  // QEV_KEEP_REPORT_OUTPUT=<folder> keeps a PNG of the first previewed page for a look by eye.
  void keepPng(const std::string& pageFile) {
    const char* keep = std::getenv("QEV_KEEP_REPORT_OUTPUT");
    if (!keep || pngName.empty()) return;
    rt::report::renderPng(rt::report::readPageFile(pageFile), 100,
                          (std::filesystem::path(keep) / pngName).string());
  }

  std::filesystem::path root;
  rt::Date statementDate = 0;
  std::shared_ptr<rt::RecordingMessageBoxes> boxes = std::make_shared<rt::RecordingMessageBoxes>();
  std::shared_ptr<RecordingPrinter> printer = std::make_shared<RecordingPrinter>();
  rt::report::PreviewAnswer previewAnswer;
  std::vector<rt::report::PreviewRequest> previews;
  std::string pngName;
};

}  // namespace zorpel::testing
