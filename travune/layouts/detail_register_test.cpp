// The detail register over a small payroll: every output, the printed texts and the CSV file.
#include "travune/layouts/detail_register.h"

#include <gtest/gtest.h>

#include "travune/travune_test_support.h"

namespace travune {
namespace {

// Fixture for the detail register tests; the printer's jobs, the previews, previewAnswer,
// pdfFiles() and csvWindowsPath() it checks all come from RegisterReportFixture.
class DetailRegisterTest : public testing::RegisterReportFixture {
 protected:
  // Two payrolls: BW1 with a computer check and a void direct deposit, BW2 with a manual check.
  void addPayroll() {
    // Alice's middle initial "B" is why the PDF must show "Nguyen, Alice B". Sam's last name
    // carries a double quote into the CSV file compared in the second test.
    addEmployee(1, "E001", "Nguyen", "Alice", "B");
    addEmployee(2, "E002", "O\"Brien", "Sam");
    addEarningType("REGULAR", "R");
    addEarningType("OVERTIME", "O");
    addCheck({.id = 1, .no = 50001});
    // 80 hours at 12.5 give the 1000.00 amount that the PDF must print as "1,000.00".
    addEarning(1, 1, "REGULAR", "80.00", "12.50000", "1000.00");
    addDeduction(1, 1, "401K", "40.00");
    addDeduction(1, 2, "MEDICAL", "45.00");
    addDepartment(1, "ADM", "100.000");
    // Check 2 is both void and direct deposit. With ChkVoid set to 'Y' below, the PDF is expected
    // to show "VOID" and "VOID CHECKS: 1".
    addCheck({.id = 2,
              .no = 50002,
              .emp = "E002",
              .empAid = 2,
              .voidFlag = "Y",
              .directDeposit = "Y",
              .gross = "500.00",
              .net = "400.00"});
    addEarning(2, 1, "REGULAR", "40.00", "12.50000", "500.00");
    // Check 3 is on payroll BW2, which adds a second subtotal group ("PAYROLL BW2 TOTALS"). Its
    // manual flag, EIC of 12.34 and local code PD must appear as "Manual", "Adv EIC", "12.34" and
    // "Local Tax PD:".
    addCheck({.id = 3,
              .no = 50003,
              .emp = "E002",
              .empAid = 2,
              .payroll = "BW2",
              .manual = "Y",
              .eic = "12.34",
              .local = "PD"});
    addEarning(3, 2, "OVERTIME", "4.00", "18.75000", "75.00");
    // BONUS has no earning type added above and has zero hours and rate, so only its 925.00 amount
    // carries a value.
    addEarning(3, 1, "BONUS", "0", "0", "925.00");
    addDeduction(3, 1, "401K", "40.00");
  }
};

TEST_F(DetailRegisterTest, EveryOutputShowsTheChecksGroupsAndTotals) {
  // Each case sets the output flags and lists what the run must produce: print jobs, previews, a
  // PDF file and the final response.
  struct Case {
    const char* name;
    int preview;
    char pdf;
    rt::report::PreviewAnswer answer;
    size_t printJobs, previewCount;
    bool pdfFile;
    int response;  // a preview answers what the previewer did: 2 when it was closed
  } cases[] = {
      {"print", 0, 'N', {}, 1, 0, false, 1},
      {"preview closed", 1, 'N', {}, 0, 1, false, 2},
      {"preview creates PDF on exit", 1, 'N', {.createPdf = true}, 0, 1, true, 2},
      {"PDF", 0, 'Y', {}, 0, 0, true, 1},
  };
  // Each case calls SetUp and TearDown itself, so jobs, previews and PDF files from one case are
  // not counted in the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    addPayroll();
    RegisterChoices m = choices();
    m.ChkVoid = 'Y';
    m.PreviewFlag = c.preview;
    m.PdfFlag = c.pdf;
    previewAnswer = c.answer;
    // The report takes its choices from registerModule(), so they must be assigned before the
    // call.
    registerModule().assign(m);
    PrintCheckRegisterDetailReport();

    ASSERT_EQ(printer->jobs.size(), c.printJobs);
    if (!printer->jobs.empty()) {
      EXPECT_EQ(printer->jobs[0].name, "Check Register Detail Report");
    }
    ASSERT_EQ(previews.size(), c.previewCount);
    if (!previews.empty()) {
      EXPECT_EQ(previews[0].textSaveName, "~TRAVUNE.TXT");
    }
    const auto files = pdfFiles();
    ASSERT_EQ(files.size(), c.pdfFile ? 1u : 0u);
    if (c.pdfFile) {
      // Checks only the first 11 characters of the name, which is the stem "CHKREGDTAIL".
      EXPECT_EQ(files[0].filename().string().substr(0, 11), "CHKREGDTAIL");
      const std::string text = testing::pdfText(files[0]);
      for (const char* word : {"Detail Check Register",
                               "Harbor Point Supply Co.",
                               "Payroll Order",
                               "Nguyen, Alice B",
                               "000050001",
                               "VOID",
                               "Manual",
                               "REGULAR",
                               "80.00",
                               "1,000.00",
                               "401K",
                               "MEDICAL",
                               "ADM",
                               "100.000",
                               "PAYROLL BW1 TOTALS",
                               "PAYROLL BW2 TOTALS",
                               "VOID CHECKS: 1",
                               "REPORT TOTALS",
                               "Adv EIC",
                               "12.34",
                               "Local Tax PD:",
                               "State Tax OR:"})
        EXPECT_NE(text.find(word), std::string::npos) << word;
    }
    // Print and PDF runs end with response 1. Both preview cases end with 2 because the previewer
    // was closed.
    EXPECT_EQ(glo::GLOBALRESPONSE, c.response);
    TearDown();
  }
}

// The CSV file is compared byte for byte with the stored file in testdata.
TEST_F(DetailRegisterTest, CsvFileHoldsAHeaderAndOneLinePerCheck) {
  addPayroll();
  RegisterChoices m = choices();
  m.ChkVoid = 'Y';
  m.PdfFlag = 'Y';
  m.CsvFile = 1;
  m.CsvPath = csvWindowsPath();
  registerModule().assign(m);
  PrintCheckRegisterDetailReport();
  const std::string csv = testing::fileBytes(csvWindowsPath());
  EXPECT_EQ(csv, testing::fileBytes(std::filesystem::path(QEV_SOURCE_DIR) /
                                    "travune/layouts/testdata/detail_register.csv"));
  // The variant with rates writes the same file.
  std::filesystem::remove(csvWindowsPath());
  // The file was removed just before this call, so the rates variant must write it again for the
  // comparison to pass.
  PrintPAYCheckRegDtlWithRatesReport();
  EXPECT_EQ(testing::fileBytes(csvWindowsPath()), csv);
}

}  // namespace
}  // namespace travune
