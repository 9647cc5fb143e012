// The summary, one-line, detailed-earnings and detailed-deductions registers over one small
// payroll: each prints its bands to PDF and writes its CSV file as the fixture holds it; and
// every layout's CSV file carries an employee's whole name, however much the page cuts.
#include <gtest/gtest.h>

#include <functional>

#include "travune/layouts/deductions_register.h"
#include "travune/layouts/detail_register.h"
#include "travune/layouts/earnings_register.h"
#include "travune/layouts/one_line_register.h"
#include "travune/layouts/summary_register.h"
#include "travune/travune_test_support.h"

namespace travune {
namespace {

// Runs the register layouts over a three-check payroll. The same data feeds both the PDF word
// checks and the byte-exact CSV fixtures, so any change here needs new fixture files.
class RegisterLayoutsTest : public testing::RegisterReportFixture {
 protected:
  // BW1: a computer check with two deductions (one lowering the Social Security base) and a
  // direct deposit voided; BW2: a manual check with a second Medicare amount and advance EIC.
  void addPayroll() {
    // The second employee's last name holds a double quote. The CSV files written for this name
    // must match the fixtures byte for byte.
    addEmployee(1, "E001", "Nguyen", "Alice", "B");
    addEmployee(2, "E002", "O\"Brien", "Sam");
    // Fields the check does not set take the fixture's defaults. Its Social Security amount of
    // 55.80 appears beside the percent in the deductions register.
    addCheck({.id = 1, .no = 50001, .ss = "55.80"});
    addEarning(1, 1, "REGULAR", "80.00", "12.50000", "1000.00");
    addDeduction(1, 1, "401K", "40.00");
    addDeduction(1, 2, "MEDICAL", "100.00");
    // Marks deduction aid 2 (MEDICAL, added above for check 1) as lowering the Social Security
    // wage base. DeductAID must equal the aid passed to addDeduction, or no deduction carries the
    // flag.
    auto& d = glo::PA06PAYROLLDEDUCT;
    d.Access.Open();
    d.clear();
    d.DeductAID = 2;
    d.DeductTitle = "MEDICAL";
    d.SSWageReductionFlag = "Y";
    d.Access.Insert();
    d.Access.Close();
    addCheck({.id = 2,
              .no = 50002,
              .emp = "E002",
              .empAid = 2,
              .voidFlag = "Y",
              .status = "V",
              .directDeposit = "Y",
              .gross = "500.00",
              .net = "400.00"});
    addEarning(2, 1, "REGULAR", "40.00", "12.50000", "500.00");
    addCheck({.id = 3,
              .no = 50003,
              .emp = "E002",
              .empAid = 2,
              .payroll = "BW2",
              .status = "C",
              .manual = "Y",
              .extraMed = "1.00",
              .eic = "12.34",
              .local = "PD"});
    addEarning(3, 1, "REGULAR", "8.00", "12.50000", "100.00");
    addEarning(3, 2, "OVERTIME", "2.50", "18.75000", "46.88");
    addDeduction(3, 1, "401K", "40.00");
  }
};

// One layout under test. Its name labels the trace and run prints the report. pdfStem must equal
// the first 11 characters of the PDF's file name, csvFixture names the expected file in testdata,
// and each entry of printed must appear somewhere in the PDF's text.
struct Layout {
  const char* name;
  std::function<void()> run;
  const char* pdfStem;
  const char* csvFixture;
  std::vector<const char*> printed;
};

TEST_F(RegisterLayoutsTest, EachLayoutPrintsItsBandsAndWritesItsCsvFile) {
  const Layout layouts[] = {
      {"summary",
       PrintCheckRegisterSummaryReport,
       "CHKREGSUMRY",
       "summary_register.csv",
       {"Summary Check Register", "SS & Med:", "77.50", "Void Check#:", "Manual Check#:",
        "PAYROLL TOTALS:", "REPORT TOTALS:", "VOID CHECKS: 1", "Adv EIC", "10.50"}},
      {"one line",
       PrintCheckRegisterOneLineReport,
       "CHKREGONELN",
       "one_line_register.csv",
       {"Check Register", "Employee Name", "Computer", "DirDep", "Manual", "Outstand", "Void",
        "Cleared", "PAYROLL TOTALS:", "REPORT TOTALS:"}},
      {"detailed earnings",
       PrintCheckRegisterDetEarnReport,
       "CHKREGDTERN",
       "earnings_register.csv",
       {"Check Register - Detailed Earnings/Summary Deductions", "REGULAR", "OVERTIME", "46.88",
        "PAYROLL BW1 TOTALS", "REPORT TOTALS", "Void Check#:"}},
      {"detailed deductions",
       PrintCheckRegisterDetDedReport,
       "CHKREGDTDED",
       "deductions_register.csv",
       {"Check Register - Summary Earnings/Detailed Deductions", "401K", "MEDICAL",
        "Total Deductions:", "6.20%", "PAYROLL BW2 TOTALS", "REPORT TOTALS"}},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    // Each layout reruns SetUp and addPayroll and ends with TearDown, so every layout prints from
    // fresh data into an empty output. That is why exactly one PDF file is expected below.
    SetUp();
    addPayroll();
    RegisterChoices m = choices();
    m.ChkVoid = 'Y';
    m.PdfFlag = 'Y';
    m.SsPc = 'Y';
    // A CSV file is written to csvWindowsPath, which is read back after the run.
    m.CsvFile = 1;
    m.CsvPath = csvWindowsPath();
    registerModule().assign(m);
    layout.run();

    const auto files = pdfFiles();
    ASSERT_EQ(files.size(), 1u);
    // Every stem is 11 characters, so a prefix comparison tells the layouts' PDF files apart.
    EXPECT_EQ(files[0].filename().string().substr(0, 11), layout.pdfStem);
    const std::string text = testing::pdfText(files[0]);
    for (const char* word : layout.printed) EXPECT_NE(text.find(word), std::string::npos) << word;
    const std::string csv = testing::fileBytes(csvWindowsPath());
    const auto fixture =
        std::filesystem::path(QEV_SOURCE_DIR) / "travune/layouts/testdata" / layout.csvFixture;
    // Compared byte for byte, so field order, quoting and line endings must all match the fixture.
    EXPECT_EQ(csv, testing::fileBytes(fixture));
    TearDown();
  }
}

TEST_F(RegisterLayoutsTest, EveryLayoutWritesTheWholeNameToItsCsvFile) {
  // Last name, a comma, then first and middle names: 70 characters, longer than the one-line
  // register's 41-character name cell.
  const std::string whole =
      "Wolfeschlegelsteinhausenbe, Alexandrina Victoria Maria Bartholomew-Ann";
  for (const auto& layout : testing::kEveryRegisterLayout) {
    SCOPED_TRACE(layout.name);
    SetUp();
    addEmployee(1, "E001", "Wolfeschlegelsteinhausenbe", "Alexandrina Victoria Maria",
                "Bartholomew-Ann");
    addCheck({.id = 1, .no = 50001});
    RegisterChoices m = choices();
    m.CsvFile = 1;
    m.CsvPath = csvWindowsPath();
    registerModule().assign(m);
    layout.run();
    const std::string csv = testing::fileBytes(csvWindowsPath());
    // The name must stand as one whole quoted field with a comma on each side. A cut name, or one
    // left unquoted, fails the match. Only the first 400 bytes are shown on failure, to keep the
    // message short.
    EXPECT_NE(csv.find(",\"" + whole + "\","), std::string::npos) << csv.substr(0, 400);
    TearDown();
  }
}

}  // namespace
}  // namespace travune
