// PrintPreliminaryStatement over a small company: outputs, texts and the untouched company date.
#include <gtest/gtest.h>

#include "zorpel/statements/forms/preliminary_statement_printer.h"
#include "zorpel/statements/forms/statement_reports.h"
#include "zorpel/zorpel_test_support.h"

namespace zorpel {
namespace {

// The city keeps none of its trailing blanks before the comma. With no second address line the
// city line moves up into slot 2; with "Suite 4" that line takes slot 2 and the city line slot 3.
TEST(PreliminaryAddressTest, CityLineMovesUpUnderTheFirstAddressLine) {
  StatementCustomer c;
  c.CustName = "Baker Hardware";
  c.BillAddress1 = "1 Customer Way";
  c.BillCity = "ANYTOWN   ";
  c.BillState = "ST";
  c.BillZip = "12345";
  EXPECT_EQ(preliminaryAddressLines(c),
            (TextBlock{"Baker Hardware", "1 Customer Way", "ANYTOWN, ST   12345", "", "", ""}));
  c.BillAddress2 = "Suite 4";
  EXPECT_EQ(preliminaryAddressLines(c)[2], "Suite 4");
  EXPECT_EQ(preliminaryAddressLines(c)[3], "ANYTOWN, ST   12345");
}

class PreliminaryStatementTest : public testing::StatementReportFixture {};

// Covers each output path: print, a preview closed as it is, a preview that creates a PDF on exit,
// and PDF mode.
TEST_F(PreliminaryStatementTest, EveryOutputShowsTheCustomersAndLeavesTheCompanyDate) {
  struct Case {
    const char* name;
    short preview;
    char pdf;
    rt::report::PreviewAnswer answer;
    size_t printJobs, previewCount;
    bool pdfFile;
  } cases[] = {
      {"print", 0, 'N', {}, 1, 0, false},
      {"preview closed", 1, 'N', {}, 0, 1, false},
      {"preview creates PDF on exit", 1, 'N', {.createPdf = true}, 0, 1, true},
      {"PDF", 0, 'Y', {}, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case calls SetUp and TearDown itself, so it starts from a fresh company, printer and
    // message list.
    SetUp();
    pngName = "preliminary.png";
    addSmallCompany();
    // A balance-forward customer: 500.00 brought forward, one new item.
    addCustomer("C400", "Forward Mills", "B");
    // Amounts are in hundredths: 50000 forward plus 2500 new gives the "500.00" and "525.00" the
    // PDF must show.
    addItem("C400", "4001", "1", 60, 50000, "Old order");
    addItem("C400", "4002", "1", 10, 2500, "New order");
    StatementModule m = choices();
    m.LastStatementDate = statementDate - 30;
    m.ReportOrderCode = 'S';
    m.EndBillingCycle = "05";
    m.PreviewFlag = c.preview;
    m.PDFFlag = c.pdf;
    previewAnswer = c.answer;
    statementModule().assign(m);
    PrintPreliminaryStatement();

    // Only the print case makes a printer job, and it fits on one page because customers share
    // pages.
    ASSERT_EQ(printer->jobs.size(), c.printJobs);
    if (!printer->jobs.empty()) {
      EXPECT_EQ(printer->jobs[0].pages.size(), 1u);  // customers follow one another
      EXPECT_EQ(printer->jobs[0].name, "A/R Preliminary Statement Report");
    }
    ASSERT_EQ(previews.size(), c.previewCount);
    if (!previews.empty()) {
      EXPECT_EQ(previews[0].textSaveName, "~ARPRESTM.TXT");
    }
    const auto files = pdfFiles();
    ASSERT_EQ(files.size(), c.pdfFile ? 1u : 0u);
    if (c.pdfFile) {
      // The file name is checked only by its first 11 characters.
      EXPECT_EQ(files[0].filename().string().substr(0, 11), "PRELIMSTATE");
      const std::string text = testing::pdfText(files[0]);
      for (const char* word : {"Accounts Receivable Preliminary Statement Report",
                               "Acme Supply Co",
                               "Customer Sort Order",
                               "Cycle:",
                               "All",
                               "Aging Date:",
                               "03/01/2024",
                               "Customer:",
                               "C100",
                               "Pat Buyer",
                               "Baker Hardware",
                               "Peoria, IL",
                               "Invoice",
                               "Description",
                               "1,234.56",
                               "Total Due:",
                               "1,084.81",
                               "Thank you for your business",
                               "Over 30 Days",
                               "Over 120 Days",
                               "Delta Farms",
                               "Forward Mills",
                               "Balance Forward",
                               "500.00",
                               "525.00"})
        EXPECT_NE(text.find(word), std::string::npos) << word;
      // The customer "Idle Account" must be left out, and no line may read "STATEMENT" alone.
      EXPECT_EQ(text.find("Idle Account"), std::string::npos);
      EXPECT_EQ(text.find("STATEMENT\n"), std::string::npos);
    }
    // Whatever the output, the stored last statement date stays as it was.
    EXPECT_EQ(storedLastStatementDate(), kOldLastDate);
    // One message appears only in the cases that write a PDF file; print and preview show none.
    EXPECT_EQ(messageTexts().size(), c.pdfFile ? 1u : 0u);
    TearDown();
  }
}

}  // namespace
}  // namespace zorpel
