#pragma once
// Test support for the pre-printed statement forms: a fresh data folder with the receivables
// files, seeding helpers, the statement module set for a run, a script player, and the pages the
// run previewed or printed read back from its page files (text runs with their positions).
// Used by tests only; one thread.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "globaldata/ar_records.h"
#include "globaldata/globals.h"
#include "runtime/core/paths.h"
#include "runtime/data/test_support.h"
#include "runtime/report/page.h"
#include "runtime/report/page_output.h"
#include "runtime/report/preview_service.h"
#include "runtime/report/printer_service.h"
#include "runtime/ui/script_message_boxes.h"
#include "runtime/ui/script_runner.h"
#include "zorpel/statements/engine/statement_module.h"

namespace zorpel::testing {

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

}  // namespace zorpel::testing
