#pragma once
// Test support for ZORPEL's tests, one header for the library, used by tests only, on one thread:
//  - the pre-printed forms' fixture (PaperFormTest) with the pages read back as placed texts;
//  - the statement report fixture (StatementReportFixture), a small receivables company;
//  - the criteria window fixture (CriteriaFixture), with a hook in place of the reports;
//  - the statement e-mail run's fixture (EmailRunFixture): that company plus C400 and C500, e-mail
//    addresses, settings rows for a local SMTP server, a signed-in user, a fixed "today" and a
//    recording mail client;
//  - the collection letters' fixture (LetterFixture): aging periods, overdue customers, a stored
//    letter text and a printer that keeps each page's text lines;
//  - the closed-invoice transfer's fixture (TransferFixture): its files open, builders for
//    customers and open items, readers of what the files hold, and a recorder of what a run
//    reports.

#include <gtest/gtest.h>
#include <unistd.h>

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
#include "globaldata/system_records.h"
#include "runtime/core/clock.h"
#include "runtime/core/ini_file.h"
#include "runtime/core/paths.h"
#include "runtime/core/strings.h"
#include "runtime/data/database.h"
#include "runtime/mail/mail_client.h"
#include "runtime/report/page.h"
#include "runtime/report/page_output.h"
#include "runtime/report/preview_service.h"
#include "runtime/report/printer_service.h"
#include "runtime/ui/accept_loop.h"
#include "runtime/ui/script.h"
#include "runtime/ui/script_message_boxes.h"
#include "runtime/ui/script_runner.h"
#include "testing/data_folder_test.h"
#include "testing/recording_mail_client.h"
#include "testing/report_test_fixture.h"
#include "testing/script_play.h"
#include "zorpel/email/email_run_state.h"
#include "zorpel/letters/collection_letter_module.h"
#include "zorpel/statements/criteria/criteria_reports.h"
#include "zorpel/statements/criteria/criteria_settings.h"
#include "zorpel/statements/engine/statement_module.h"
#include "zorpel/statements/forms/statement_d_email_module.h"
#include "zorpel/transfer/closed_invoice_transfer.h"
#include "zorpel/zorpel_frame.h"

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
    const rt::Font& font = page.fonts.at(t->font);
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

class PaperFormTest : public qev_testing::DataFolderTest {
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
    return f.Access.TryNext().found() ? rt::Date{f.LastStatementDate} : -1;
  }

  // Runs `proc` under the script; "" when the script played through, else the script's error.
  std::string play(const std::string& script, cmn::WorkOutcome (*proc)()) {
    return qev_testing::playScript(script, [&] { proc(); });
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
  void addCustomer(const char* code, const char* name, const char* method = "O",
                   const char* note = "") {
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
    const rt::Date d = f.Access.TryNext().found() ? rt::Date{f.LastStatementDate} : -1;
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
    rt::Date d = f.Access.TryNext().found() ? static_cast<rt::Date>(f.LastStatementDate) : -1;
    f.Access.Close();
    return d;
  }
  void addCustomer(const char* code, const char* name, const char* sortName, const char* zip,
                   const char* type) {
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
    return qev_testing::playScript(script, [&] { procedure(); });
  }

  std::string ini(std::string_view section, std::string_view key) {
    return rt::IniFile(criteriaIniPath()).read().get(section, key, "<missing>");
  }
  void putIni(std::string_view section, std::string_view key, std::string_view value) {
    std::filesystem::create_directories(criteriaIniPath().parent_path());
    ASSERT_TRUE(rt::IniFile(criteriaIniPath()).put(section, key, value));
  }
  std::vector<std::filesystem::path> arFiles() {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(root / "data" / "REPORTS" / "AR"))
      out.push_back(e.path());
    return out;
  }

  std::filesystem::path root;
  std::vector<ReportRun> runs;
  std::function<void(std::string_view)> onRun;
  StatementReportResult runResult;  // what each hooked run answers
};

struct HistoryRow {
  std::string cust, address, user, note;
  rt::Date stateDate = 0, lastDate = 0;
};

class EmailRunFixture : public StatementReportFixture {
 protected:
  void SetUp() override {
    StatementReportFixture::SetUp();
    rt::setFixedNow(statementDate, rt::makeTime(9, 30, 0));
    zorpelFrame().DllIniManager().Init(".\\zorpel.INI");
    addSmallCompany();
    addCustomer("C400", "Refused Mailbox Ltd");
    addItem("C400", "4001", "1", 10, 12000, "Paint");
    addCustomer("C500", "Two Address Co");
    addItem("C500", "5001", "1", 10, 7000, "Rope");
    setAddress("C100", "ap@baker.example");
    setAddress("C300", "idle@idle.example");
    setAddress("C400", "refused@mailbox.example");
    setAddress("C500", "a@two.example, b@two.example");
    addUser("JDOE");
    glo::GLO_SECUSERPASSWORD.set("JDOE");
    glo::GLO_USESMTP.clear();
    glo::GLO_SMTPCODE.clear();
    glo::GLO_USERPASSWORD.clear();
    emailStatementModule().assign({});
    emailRun().update([](EmailRunState& v) { v = EmailRunState{}; });
    mail = std::make_shared<rt::mail::RecordingMailClient>();
    rt::mail::setMailClient(mail);
  }
  void TearDown() override {
    rt::ui::joinStartedProcedures();
    rt::mail::setMailClient(nullptr);
    glo::GLO_SECUSERPASSWORD.clear();
    glo::GLO_USESMTP.clear();
    glo::GLO_SMTPCODE.clear();
    glo::GLO_USERPASSWORD.clear();
    rt::clearFixedNow();
    StatementReportFixture::TearDown();
  }

  void setAddress(const char* cust, const std::string& address) {
    auto& f = glo::AR02CUSTOMER;
    f.Access.Open();
    f.clear();
    f.CustCode = cust;
    ASSERT_TRUE(f.Access.TryFetch("UKCustCode").found());
    f.EmailAddress = address;
    ASSERT_EQ(f.Access.TryUpdate(), 0);
    f.Access.Close();
  }
  void addUser(const char* code) {
    auto& f = glo::QEVUSERS;
    f.Access.Open();
    f.clear();
    f.USERCODE = code;
    f.USERNAME = "Jane Doe";
    ASSERT_EQ(f.Access.TryInsert(), 0);
    f.Access.Close();
  }
  void addSmtpRow(const char* name, const std::string& server, int port, const char* ssl = "N",
                  const char* passwordRequired = "N", const char* user = "") {
    auto& f = glo::SMTPSETTINGS;
    f.Access.Open();
    f.clear();
    f.SMTPNAME = name;
    f.SERVER = server;
    f.PORT = port;
    f.SSLFLAG = ssl;
    f.USERNAME = user;
    f.FROMADDRESS = "statements@acme.example";
    f.PASSWORDREQUIRED = passwordRequired;
    ASSERT_EQ(f.Access.TryInsert(), 0);
    f.Access.Close();
  }

  std::vector<HistoryRow> history() {
    std::vector<HistoryRow> out;
    auto& h = glo::AR45STATEEMAILHST;
    h.Access.Open();
    h.Access.SetFirst("AKCUSTDATE");
    while (h.Access.TryNext().found())
      out.push_back({h.CUSTCODE.clipped(), h.EMAILADDRTO.clipped(), h.USERCODE.clipped(),
                     h.NOTES.clipped(), h.STATEDATE, h.LASTSTDATE});
    h.Access.Close();
    return out;
  }
  std::vector<std::string> userActions() {
    std::vector<std::string> out;
    auto& a = glo::QEVUSERACTIONS;
    a.Access.Open();
    a.Access.SetFirst("PKACTIONAID");
    while (a.Access.TryNext().found())
      out.push_back(a.COMPANYCODE.clipped() + "|" + a.USERCODE.clipped() + "|" +
                    a.MODULE.clipped() + "|" + a.ACTION.clipped() + "|" + a.DETAIL.clipped());
    a.Access.Close();
    return out;
  }
  std::filesystem::path statementPdf(const std::string& cust) const {
    return root / "data" / "REPORTS" / "AR" / "STATE" / (cust + "030124.PDF");
  }
  std::string iniValue(const char* key) {
    return rt::IniFile(criteriaIniPath()).read().get("AREMSTATE", key, "<missing>");
  }

  // Runs `procedure` under `script`; returns the script's failure ("" when it played through).
  template <typename Procedure>
  std::string run(Procedure procedure, const std::string& script) {
    return qev_testing::playScript(script, [&] { procedure(); }, {.joinStarted = true});
  }

  std::shared_ptr<rt::mail::RecordingMailClient> mail;
};

using qev_testing::PageTextPrinter;

// The data folder, message boxes, previewer and fonts come from the shared report fixture; the
// printer is one that keeps the text of each page.
class LetterFixture : public qev_testing::ReportTestFixture {
 protected:
  LetterFixture() : ReportTestFixture("letter_test", "REPORTS/AR") {}

  void SetUp() override {
    ReportTestFixture::SetUp();
    rt::setFixedNow(rt::makeDate(3, 5, 2024));
    printer = std::make_shared<PageTextPrinter>();
    rt::report::setPrinterService(printer);
    collectModule().assign(CollectModule{});
    for (glo::FileObject* f : files()) ASSERT_EQ(f->Access.Open(), 0);
  }
  void TearDown() override {
    for (glo::FileObject* f : files()) f->Access.Close();
    rt::clearFixedNow();
    glo::GLO_CURRENTCODE.clear();
    ReportTestFixture::TearDown();
  }
  static std::vector<glo::FileObject*> files() {
    return {&glo::AR01COMPANY, &glo::AR02CUSTOMER, &glo::AR19COLLECTLETTER};
  }

  void addCompany() {
    auto& f = glo::AR01COMPANY;
    f.clear();
    f.CompAID = 1;
    f.CompanyName = "Acme Supply Co";
    f.Address1 = "100 Main Street";
    f.City = "Springfield";
    f.State = "IL";
    f.Zip = "62701";
    f.AgingPeriod1 = 30;
    f.AgingPeriod2 = 60;
    f.AgingPeriod3 = 90;
    ASSERT_EQ(f.Access.TryInsert(), 0);
  }
  // A customer with its total due and the amounts over 30, 60 and 90 days.
  void addCustomer(const char* code, const char* contact, const char* total, const char* over1,
                   const char* over2, const char* over3, const char* zip = "61602") {
    auto& f = glo::AR02CUSTOMER;
    f.clear();
    f.CustCode = code;
    f.CustName = std::string(code) + " Hardware";
    f.SortName = code;
    f.Contact = contact;
    f.BillAddress1 = "1 Customer Way";
    f.BillCity = "Peoria";
    f.BillState = "IL";
    f.BillZip = zip;
    f.TotalDue = *rt::Decimal::parse(total);
    f.OverPeriod1Amount = *rt::Decimal::parse(over1);
    f.OverPeriod2Amount = *rt::Decimal::parse(over2);
    f.OverPeriod3Amount = *rt::Decimal::parse(over3);
    ASSERT_EQ(f.Access.TryInsert(), 0);
  }
  void addLetter(const std::string& text) {
    auto& f = glo::AR19COLLECTLETTER;
    f.clear();
    f.CollectionAID = 1;
    f.Text = text;
    ASSERT_EQ(f.Access.TryInsert(), 0);
  }
  std::string storedLetter() {
    auto& f = glo::AR19COLLECTLETTER;
    f.Access.SetFileOrder();
    return f.Access.TryNext().found()
               ? std::to_string(f.CollectionAID.get()) + "|" + f.Text.clipped()
               : "<none>";
  }

  // Runs `procedure` under `script`; returns the script's failure ("" when it played through).
  std::string run(cmn::WorkOutcome (*procedure)(), const std::string& script) {
    return qev_testing::playScript(script, [&] { procedure(); });
  }
  // Whether a page shows a line.
  static bool shows(const std::vector<std::string>& page, const std::string& line) {
    return std::find(page.begin(), page.end(), line) != page.end();
  }

  std::shared_ptr<PageTextPrinter> printer;  // in place of the shared fixture's recording printer
};

inline rt::Decimal money(const char* text) {
  return *rt::Decimal::parse(text);
}

// Records what a run reports.
class RecordingTransferEvents : public TransferEvents {
 public:
  std::vector<std::string> lines;  // "CUST|text"
  std::vector<std::string> errors;
  std::vector<std::string> stops;
  void statusLine(const std::string& cust, const std::string& text) override {
    lines.push_back(cust + "|" + text);
  }
  void internalError(const std::string& field, const std::string& message) override {
    errors.push_back(field + "|" + message);
  }
  void invalidBillMethod(const std::string& text) override { stops.push_back(text); }
};

class TransferFixture : public qev_testing::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    for (glo::FileObject* f : files()) ASSERT_EQ(f->Access.Open(), 0);
  }
  void TearDown() override {
    for (glo::FileObject* f : files()) f->Access.Close();
    DataFolderTest::TearDown();
  }
  static std::vector<glo::FileObject*> files() {
    return {&glo::AR02CUSTOMER, &glo::AR07OPENITEM, &glo::AR07OPENITEMACCOUNT,
            &glo::AR08CLOSEDINVOICEHIST, &glo::WTD};
  }

  void addCustomer(const char* code, const char* method, const char* cycle = "01", int average = 0,
                   int count = 0) {
    auto& f = glo::AR02CUSTOMER;
    f.clear();
    f.CustCode = code;
    f.CustName = code;
    f.BillMethod = method;
    f.BillingCycle = cycle;
    f.AvgDaysToRemit = average;
    f.RemitCount = count;
    ASSERT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
  }
  // An open item with one account row; returns its identifier.
  int addItem(const char* cust, const char* invoice, const char* type, rt::Date date,
              const char* amount) {
    auto& f = glo::AR07OPENITEM;
    f.clear();
    f.OpenItemAID = ++lastId_;
    f.CustCode = cust;
    f.Invoice = invoice;
    f.Type = type;
    f.TransDate = date;
    f.Amount = money(amount);
    f.Reference = "REF";
    f.ApplyToInvoice = "APPLY";
    EXPECT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
    auto& a = glo::AR07OPENITEMACCOUNT;
    a.clear();
    a.OpenItemAID = lastId_;
    a.AccountNo = "4000-00";
    a.Amount = -money(amount);
    EXPECT_EQ(a.Access.TryInsert(), 0) << a.Access.Error();
    return lastId_;
  }

  // The selection of every customer, as the criteria window fills it by default.
  static TransferSelection everyCustomer() {
    TransferSelection s;
    s.transferType = 'A';
    return s;
  }

  TransferResult run(TransferSelection s = everyCustomer(),
                     rt::Date today = rt::makeDate(3, 5, 2024)) {
    events = {};
    return ClosedInvoiceTransfer(s, events, today).run();
  }

  // Empties the files and drops a fault trigger, for the next case of a table.
  void clearAll() {
    rt::Database::exec("DROP TRIGGER IF EXISTS fault");
    for (const char* t :
         {"AR02CUSTOMER", "AR07OPENITEM", "AR07OPENITEMACCOUNT", "AR08CLOSEDINVOICEHIST", "WTD"})
      rt::Database::exec(std::string("DELETE FROM ") + t);
    lastId_ = 0;
  }

  // Rows of a query, columns joined by '|'.
  static std::vector<std::string> rows(const std::string& sql) {
    rt::Statement st(rt::Database::connection(), sql);
    std::vector<std::string> out;
    while (st.step()) {
      std::string row;
      for (int i = 0; i < sqlite3_column_count(st.get()); ++i) {
        const unsigned char* t = sqlite3_column_text(st.get(), i);
        row += (i ? "|" : "") + std::string(t ? reinterpret_cast<const char*>(t) : "");
      }
      out.push_back(row);
    }
    return out;
  }
  static std::string one(const std::string& sql) {
    auto r = rows(sql);
    return r.empty() ? "" : r.front();
  }
  // Open items: "invoice|type|amount in cents", in key order.
  static std::vector<std::string> openItems(const std::string& cust) {
    return rows("SELECT Invoice, Type, Amount FROM AR07OPENITEM WHERE CustCode='" + cust +
                "' ORDER BY Invoice, Type, TransDate, OpenItemAID");
  }
  static std::vector<std::string> history(const std::string& cust) {
    return rows("SELECT Invoice, Type, Amount FROM AR08CLOSEDINVOICEHIST WHERE CustCode='" + cust +
                "' ORDER BY ClosedInvoiceAID");
  }
  // Everything the transfer may write, for "nothing changed" checks.
  static std::vector<std::string> everything() {
    std::vector<std::string> all;
    for (const char* q : {"SELECT * FROM AR07OPENITEM ORDER BY qev_pos",
                          "SELECT * FROM AR07OPENITEMACCOUNT ORDER BY qev_pos",
                          "SELECT * FROM AR08CLOSEDINVOICEHIST ORDER BY qev_pos"})
      for (auto& r : rows(q)) all.push_back(r);
    return all;
  }
  // Open plus history total of a customer, in cents.
  static long long total(const std::string& cust) {
    return std::stoll(
        one("SELECT (SELECT COALESCE(SUM(Amount),0) FROM AR07OPENITEM WHERE CustCode='" + cust +
            "') + (SELECT COALESCE(SUM(Amount),0) FROM AR08CLOSEDINVOICEHIST WHERE CustCode='" +
            cust + "')"));
  }

  RecordingTransferEvents events;
  int lastId_ = 0;
};

}  // namespace zorpel::testing
