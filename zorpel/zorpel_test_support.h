#pragma once
// Test support for ZORPEL's statement tests, used by tests only, on one thread:
//  - the pre-printed forms' fixture (PaperFormTest) with the pages read back as placed texts;
//  - the statement report fixture (StatementReportFixture), a small receivables company;
//  - the criteria window fixture (CriteriaFixture), with a hook in place of the reports.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "globaldata/ar_records.h"
#include "globaldata/globals.h"
#include "runtime/core/clock.h"
#include "runtime/core/ini_file.h"
#include "runtime/core/paths.h"
#include "runtime/data/database.h"
#include "runtime/data/test_support.h"
#include "runtime/report/page.h"
#include "runtime/report/page_output.h"
#include "runtime/report/preview_service.h"
#include "runtime/report/printer_service.h"
#include "runtime/ui/script.h"
#include "runtime/ui/script_message_boxes.h"
#include "runtime/ui/script_runner.h"
#include "testing/report_test_fixture.h"
#include "zorpel/statements/criteria/criteria_reports.h"
#include "zorpel/statements/criteria/criteria_settings.h"
#include "zorpel/statements/engine/statement_module.h"

namespace zorpel::testing {

// ------------------------------------------------------------------------------------------------
// Test support for the pre-printed statement forms: a fresh data folder with the receivables
// files, seeding helpers, the statement module set for a run, a script player, and the pages the
// run previewed or printed read back from its page files (text runs with their positions).
// Used by tests only; one thread.

// The previewer as the script answers it, keeping a copy of each previewed page.
class CapturingPreview : public rt::report::PreviewService {
 public:
  rt::report::PreviewAnswer show(const rt::report::PreviewRequest& request) override {
    requests.push_back(request);
    for (const std::string& p : request.pages) pages.push_back(rt::report::readPageFile(p));
    return rt::report::HeadlessPreviewService().show(request);
  }
  std::vector<rt::report::PreviewRequest> requests;
  std::vector<rt::report::Page> pages;
};

// Keeps a copy of each printed page instead of printing.
class CapturingPrinter : public rt::report::PrinterService {
 public:
  rt::report::PrintResult print(const rt::report::PrintJob& job) override {
    jobs.push_back(job);
    for (const std::string& p : job.pages) pages.push_back(rt::report::readPageFile(p));
    return {true, "test", ""};
  }
  std::vector<rt::report::PrintJob> jobs;
  std::vector<rt::report::Page> pages;
};

// A text run as it stands on the page: left edge, right edge and top, in thousandths of an inch.
struct PlacedText {
  std::string text;
  int left = 0, right = 0, top = 0;
};

inline std::vector<PlacedText> textsOf(const rt::report::Page& page) {
  std::vector<PlacedText> out;
  const auto held = rt::textMeasurer();
  rt::TextMeasurer& m = *held;
  for (const auto& item : page.items) {
    const auto* t = std::get_if<rt::report::TextItem>(&item);
    if (!t) continue;
    const rt::FontSpec& font = page.fonts.at(t->font);
    const int ascent = static_cast<int>(std::lround(m.ascent(font)));
    const int width = static_cast<int>(std::lround(m.width(t->text, font)));
    out.push_back({t->text, t->x, t->x + width, t->baseline - ascent});
  }
  return out;
}

// Every run of `text` on the page, top to bottom.
inline std::vector<PlacedText> find(const rt::report::Page& page, const std::string& text) {
  std::vector<PlacedText> out;
  for (const PlacedText& t : textsOf(page))
    if (t.text == text) out.push_back(t);
  return out;
}

// Where a text must stand: its left edge (text fields) or right edge (amounts), and its top.
struct Spot {
  const char* text;
  int x;
  int top;
  bool rightEdge = false;
};

// Each spot names a run of its text on the page at its top whose edge is within 1 of its x.
inline void expectSpots(const rt::report::Page& page, const std::vector<Spot>& spots) {
  for (const Spot& s : spots) {
    SCOPED_TRACE(s.text);
    const auto found = find(page, s.text);
    ASSERT_FALSE(found.empty()) << "not on the page";
    bool placed = false;
    std::string seen;
    for (const PlacedText& t : found) {
      const int x = s.rightEdge ? t.right : t.left;
      placed = placed || (t.top == s.top && std::abs(x - s.x) <= 1);
      seen += " (" + std::to_string(x) + "," + std::to_string(t.top) + ")";
    }
    EXPECT_TRUE(placed) << "expected (" << s.x << "," << s.top << "), found" << seen;
  }
}

class PaperFormTest : public rt::testing::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    rt::Paths::setDataFolder(folder_);
    rt::Paths::setSettingsFolder(folder_);
    rt::Paths::setCurrentFolder(folder_);
    preview = std::make_shared<CapturingPreview>();
    printer = std::make_shared<CapturingPrinter>();
    rt::report::setPreviewService(preview);
    rt::report::setPrinterService(printer);
    ASSERT_EQ(glo::AR01COMPANY.Access.Open(), 0);
    ASSERT_EQ(glo::AR02CUSTOMER.Access.Open(), 0);
    ASSERT_EQ(glo::AR07OPENITEM.Access.Open(), 0);
    statementModule().assign(choices());
  }
  void TearDown() override {
    keepFirstPage();
    statementModule().assign(StatementModule{});
    glo::AR07OPENITEM.Access.Close();
    glo::AR02CUSTOMER.Access.Close();
    glo::AR01COMPANY.Access.Close();
    rt::report::setPrinterService(nullptr);
    rt::report::setPreviewService(nullptr);
    rt::Paths::reset();
    DataFolderTest::TearDown();
  }

  static rt::Date day(int month, int d) { return rt::makeDate(month, d, 2025); }

  // Statement date 6/30/25, last statement 5/31/25, customer code order, invoice order, all.
  static StatementModule choices() {
    StatementModule m;
    m.ReportOrderCode = 'C';
    m.DetailOrderCode = 'I';
    m.StatementDate = day(6, 30);
    m.LastStatementDate = day(5, 31);
    m.ApqType = "All";
    m.PreviewFlag = 1;
    return m;
  }
  template <typename F>
  void setChoices(F&& change) {
    statementModule().update(std::forward<F>(change));
  }

  void addCompany(const char* form, const char* name = "Acme Supply") {
    auto& f = glo::AR01COMPANY;
    f.clear();
    f.CompanyName = name;
    f.Address1 = "100 Main Street";
    f.City = "Springfield";
    f.State = "IL";
    f.Zip = "62701";
    f.PhoneNumber = "2175550100";
    f.PrintCompanyFlag = "Y";
    f.PrintContactFlag = "Y";
    f.StatementForm = form;
    f.LastStatementDate = day(5, 31);
    ASSERT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
  }
  void addCustomer(const char* code, const char* name, const char* method = "O") {
    auto& f = glo::AR02CUSTOMER;
    f.clear();
    f.CustCode = code;
    f.CustName = name;
    f.SortName = name;
    f.BillAddress1 = "1 Oak Lane";
    f.BillCity = "Peoria";
    f.BillState = "IL";
    f.BillZip = "61602";
    f.Contact = "Pat Doe";
    f.BillMethod = method;
    f.StatementNote1 = "Thank you";
    ASSERT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
  }
  void addItem(const char* cust, const char* invoice, const char* type, rt::Date date,
               int64_t cents, const char* reference = "") {
    auto& f = glo::AR07OPENITEM;
    f.clear();
    f.CustCode = cust;
    f.Invoice = invoice;
    f.Type = type;
    f.TransDate = date;
    f.Reference = reference;
    f.Amount = rt::Decimal::fromUnits(cents, 2);
    ASSERT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
  }
  rt::Date storedLastStatementDate() {
    auto& f = glo::AR01COMPANY;
    f.Access.SetFileOrder();
    return f.Access.TryNext() == 0 ? rt::Date{f.LastStatementDate} : -1;
  }

  // Runs `proc` under the script; "" when the script played through, else the script's error.
  std::string play(const std::string& script, void (*proc)()) {
    auto runner = rt::ui::ScriptRunner::fromString(script);
    runner->setWaitTimeout(std::chrono::milliseconds(2000));
    rt::ui::ScriptSession session(runner);
    try {
      proc();
      runner->expectFinished();
    } catch (const rt::ui::ScriptError& e) {
      return e.what();
    }
    return "";
  }

  // The pages the run showed in the previewer, or else sent to the printer.
  const std::vector<rt::report::Page>& pages() const {
    return preview->pages.empty() ? printer->pages : preview->pages;
  }

  // QEV_KEEP_REPORT_OUTPUT=<folder> keeps a PNG of the run's first page, named after the test,
  // for a look by eye.
  void keepFirstPage() const {
    const char* keep = std::getenv("QEV_KEEP_REPORT_OUTPUT");
    if (!keep || pages().empty()) return;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(info->test_suite_name()) + "." + info->name() + ".png";
    rt::report::renderPng(pages().front(), 100, (std::filesystem::path(keep) / name).string());
  }

  std::shared_ptr<CapturingPreview> preview;
  std::shared_ptr<CapturingPrinter> printer;
};

// ------------------------------------------------------------------------------------------------
// A small receivables company for the statement report tests: its own data folder, recorded
// message boxes, a recording printer and a scripted previewer. Used by tests only.

using qev_testing::commandOutput;
using qev_testing::pdfText;
using qev_testing::RecordingPrinter;

// Statement date 1 March 2024; three customers:
//   C100 Baker Hardware, open item: invoice 1001 of 1,234.56 dated 45 days back, part paid
//        (-200.00), invoice 1002 of 50.25 dated 5 days back;
//   C200 Delta Farms, open item: invoice 2001 of 980.00 dated 100 days back;
//   C300 Idle Account, open item without items (skipped).
class StatementReportFixture : public qev_testing::ReportTestFixture {
 protected:
  static constexpr rt::Date kOldLastDate = 80000;

  StatementReportFixture() : ReportTestFixture("statement_report_test", "REPORTS/AR") {}

  void SetUp() override {
    ReportTestFixture::SetUp();
    statementDate = rt::makeDate(3, 1, 2024);
  }
  void onPreview(const rt::report::PreviewRequest& r) override {
    if (!r.pages.empty()) keepPng(r.pages.front());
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
  // QEV_KEEP_REPORT_OUTPUT=<folder> keeps a PNG of the first previewed page for a look by eye.
  void keepPng(const std::string& pageFile) {
    const char* keep = std::getenv("QEV_KEEP_REPORT_OUTPUT");
    if (!keep || pngName.empty()) return;
    rt::report::renderPng(rt::report::readPageFile(pageFile), 100,
                          (std::filesystem::path(keep) / pngName).string());
  }

  rt::Date statementDate = 0;
  std::string pngName;
};

// ------------------------------------------------------------------------------------------------
// Test fixture for the statement criteria windows: a receivables company in a data folder of its
// own, the settings folders, a fixed "today" (28 June 2024), scripted input, and a hook in place
// of the report procedures that records which one ran and the module variables it saw.

struct ReportRun {
  std::string name;
  StatementModule seen;  // the choices it was given
  LastStatementDate date = LastStatementDate::WrittenByReport;
};

class CriteriaFixture : public ::testing::Test {
 protected:
  rt::Date today = rt::makeDate(6, 28, 2024);
  rt::Date lastDate = rt::makeDate(5, 31, 2024);

  void SetUp() override {
    root = std::filesystem::temp_directory_path() / ("criteria_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data" / "REPORTS" / "AR");
    std::filesystem::create_directories(root / "program");
    rt::Database::setFolder((root / "data").string());
    rt::Paths::setDataFolder(root / "data");
    rt::Paths::setSettingsFolder(root);
    rt::Paths::setCurrentFolder(root / "program");
    glo::GLO_CURRENTCODE.set("01");
    rt::setFixedNow(today);
    statementModule().assign(StatementModule{});
    runs.clear();
    setCriteriaReportHook([this](const CriteriaReportRequest& request) {
      const std::string_view name = criteriaReportName(request.report);
      runs.push_back({std::string(name), request.choices, request.date});
      if (onRun) onRun(name);
      return runResult;
    });
  }

  void TearDown() override {
    setCriteriaReportHook({});
    rt::clearFixedNow();
    glo::GLO_CURRENTCODE.clear();
    rt::Database::closeThreadConnection();
    rt::Paths::reset();
    std::filesystem::remove_all(root);
  }

  void addCompany(char form, const char* statementMessage = "") {
    auto& f = glo::AR01COMPANY;
    ASSERT_EQ(f.Access.Open(), 0);
    f.clear();
    f.CompanyName = "Acme Supply Co";
    f.StatementForm = std::string(1, form);
    f.StatementMessage = statementMessage;
    f.LastStatementDate = lastDate;
    ASSERT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
    f.Access.Close();
  }
  rt::Date companyLastDate() {
    auto& f = glo::AR01COMPANY;
    f.Access.Open();
    f.Access.SetFirst("PKCompAID");
    rt::Date d = f.Access.TryNext() == 0 ? static_cast<rt::Date>(f.LastStatementDate) : -1;
    f.Access.Close();
    return d;
  }
  void addCustomer(const char* code, const char* name, const char* sortName, const char* zip, const char* type) {
    auto& f = glo::AR02CUSTOMER;
    ASSERT_EQ(f.Access.Open(), 0);
    f.clear();
    f.CustCode = code;
    f.CustName = name;
    f.SortName = sortName;
    f.BillZip = zip;
    f.CustomerType = type;
    ASSERT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
    f.Access.Close();
  }
  void addType(const char* code, const char* description) {
    auto& f = glo::AR15CUSTOMERTYPE;
    ASSERT_EQ(f.Access.Open(), 0);
    f.clear();
    f.CustomerType = code;
    f.Description = description;
    ASSERT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
    f.Access.Close();
  }

  // Runs `procedure` under `script`; returns the script's failure ("" when it played through).
  template <typename Procedure>
  std::string run(Procedure procedure, const std::string& script) {
    auto runner = rt::ui::ScriptRunner::fromString(script);
    runner->setWaitTimeout(std::chrono::milliseconds(2000));
    rt::ui::ScriptSession session(runner);
    try {
      procedure();
      runner->expectFinished();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }

  std::string ini(std::string_view section, std::string_view key) {
    return rt::IniFile(criteriaIniPath()).get(section, key, "<missing>");
  }
  void putIni(std::string_view section, std::string_view key, std::string_view value) {
    std::filesystem::create_directories(criteriaIniPath().parent_path());
    ASSERT_TRUE(rt::IniFile(criteriaIniPath()).put(section, key, value));
  }
  std::vector<std::filesystem::path> arFiles() {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(root / "data" / "REPORTS" / "AR")) out.push_back(e.path());
    return out;
  }

  std::filesystem::path root;
  std::vector<ReportRun> runs;
  std::function<void(std::string_view)> onRun;
  StatementReportResult runResult;  // what each hooked run answers
};

}  // namespace zorpel::testing
