// Form C on pre-printed paper: where each value lands, and how the alignment offsets move it.
#include <gtest/gtest.h>

#include "zorpel/statements/forms/statement_reports.h"
#include "zorpel/zorpel_test_support.h"

namespace zorpel {
namespace {

using testing::expectSpots;
using testing::find;
using testing::PaperFormTest;

// Each test seeds its own company, customer and open items through the paper form fixture.
class FormCTest : public PaperFormTest {
 protected:
  // One open-item customer: invoice 1001 (current) and invoice 1002 with a payment, 76 days old.
  void seed() {
    // Seeded amounts are in cents: 100.00, 250.00 and a -50.00 payment. The customer's total comes
    // to 300.00, and invoice 1002 owes 200.00.
    addCompany("C");
    addCustomer("C100", "Baker Hardware");
    addItem("C100", "1001", "1", day(6, 10), 10000, "Bolts");
    addItem("C100", "1002", "1", day(4, 15), 25000, "Nails");
    addItem("C100", "1002", "2", day(6, 20), -5000, "Check 88");
  }
};

// The script prints from the preview, so the same page should reach both the previewer and the
// printer.
TEST_F(FormCTest, ValuesLandAtTheirPlacesOnThePaper) {
  seed();
  ASSERT_EQ(play("preview print\n", PrintStatementC), "");
  ASSERT_EQ(preview->requests.size(), 1u);
  const auto& request = preview->requests[0];
  EXPECT_EQ(request.jobName, "A/R Statements Form C");
  EXPECT_EQ(request.settingsFile, "ZORIZIZ.INI");
  EXPECT_EQ(request.textSaveName, "~ZORPEL.TXT");
  EXPECT_FALSE(request.offersPdf);
  ASSERT_EQ(pages().size(), 1u);
  ASSERT_EQ(printer->pages.size(), 1u);

  // Header at (490, 500); item lines from (240, 4188 + 52), 177 apart; totals at (0, 9198).
  expectSpots(pages()[0], {
                              {"Acme Supply", 646, 552},
                              {"100 Main Street", 646, 708},
                              {"Springfield, IL 62701", 646, 875},
                              {"Phone: (217)555-0100", 646, 1198},
                              {"06/30/25", 6469, 1260},
                              {"C100", 6459, 1792},
                              {"Pat Doe", 1073, 2333},
                              {"Baker Hardware", 1073, 2479},
                              {"1 Oak Lane", 1073, 2625},
                              {"Peoria, IL 61602", 1073, 2771},
                              {"1001", 344, 4240},
                              {"06/10/25", 1209, 4240},
                              {"Bolts", 2553, 4240},
                              {"Nails", 2553, 4417},
                              {"250.00", 6467, 4417, true},
                              {"Check 88", 2553, 4594},
                              {"-50.00", 6467, 4594, true},
                              {"200.00", 240 + 6594 + 17 * 77, 4594, true},
                              {"Thank you", 375, 4240 + 3 * 177 + 52 + 83},
                              {"300.00", 6667 + 17 * 77, 9344, true},
                              {"Over 30 Days", 344, 9636},
                              {"Over 120 Days", 6240, 9636},
                              {"200.00", 2229 + 17 * 77, 9969, true},
                          });
  // The balance column shows only on an invoice's last line; empty buckets print nothing.
  EXPECT_EQ(find(pages()[0], "100.00").size(), 2u);  // amount and balance of invoice 1001
  // Invoice 1002 has a later line, so its 250.00 shows only as the amount; its balance 200.00
  // shows on the payment line.
  EXPECT_EQ(find(pages()[0], "250.00").size(), 1u);
  EXPECT_EQ(find(pages()[0], "I").size(), 2u);
  EXPECT_EQ(find(pages()[0], "P").size(), 1u);
  // Empty aging buckets print blank, so no 0.00 appears anywhere.
  EXPECT_EQ(find(pages()[0], "0.00").size(), 0u);
}

TEST_F(FormCTest, AlignmentOffsetsMoveEveryBand) {
  struct Case {
    short colLeft, lineUp;
    int dx, dy, lineStep;
  } cases[] = {
      {0, 0, 0, 0, 177},
      {2, 0, 160, 0, 125},
      {0, -3, 0, -150, 125},
      {-1, 1, -80, 50, 125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.colLeft << "," << c.lineUp);
    TearDown();
    SetUp();
    seed();
    // With PreviewFlag 0 the run goes straight to the printer, so the script needs no input.
    setChoices([&](StatementModule& m) {
      m.PreviewFlag = 0;
      m.ColLeft = c.colLeft;
      m.LineUp = c.lineUp;
    });
    ASSERT_EQ(play("", PrintStatementC), "");
    ASSERT_EQ(printer->pages.size(), 1u);
    // The first item line sits below the 52-high spacer at 4188 + 52 = 4240, then moves by dy.
    const int firstLine = 4240 + c.dy;
    // The due total's 7976 is the 6667 + 17 × 77 used in the first test; the message line follows
    // the three item lines, the 52 spacer and its own 83 offset.
    expectSpots(printer->pages[0],
                {
                    {"Acme Supply", 646 + c.dx, 552 + c.dy},
                    {"C100", 6459 + c.dx, 1792 + c.dy},
                    {"1001", 344 + c.dx, firstLine},
                    {"Nails", 2553 + c.dx, firstLine + c.lineStep},
                    {"Check 88", 2553 + c.dx, firstLine + 2 * c.lineStep},
                    {"Thank you", 375 + c.dx, firstLine + 3 * c.lineStep + 52 + 83},
                    {"300.00", 7976 + c.dx, 9344 + c.dy, true},
                    {"Over 30 Days", 344 + c.dx, 9636 + c.dy},
                });
    // A test print moves the last statement date as any run does.
    EXPECT_EQ(storedLastStatementDate(), day(6, 30));
  }
}

// Thirty items of 1.00 overflow the 25-line page, so five continue on a second page.
TEST_F(FormCTest, LongStatementContinuesUnderANewHeaderWithTotalsOnItsLastPage) {
  addCompany("C");
  addCustomer("C100", "Baker Hardware");
  // Invoices 7001 to 7030, each with a single line.
  for (int i = 0; i < 30; ++i) {
    const std::string invoice = std::to_string(7001 + i);
    addItem("C100", invoice.c_str(), "1", day(6, 1), 100);
  }
  setChoices([](StatementModule& m) { m.PreviewFlag = 0; });
  ASSERT_EQ(play("", PrintStatementC), "");
  ASSERT_EQ(printer->pages.size(), 2u);
  // 25 lines of 177 fill the 4604-high detail area below the opening spacer.
  const auto& first = printer->pages[0];
  const auto& second = printer->pages[1];
  // The 25th line, 7025, is the last on page one; the 30.00 total prints only after the last line.
  expectSpots(first, {{"Baker Hardware", 1073, 2479}, {"7025", 344, 4240 + 24 * 177}});
  EXPECT_TRUE(find(first, "7026").empty());
  EXPECT_TRUE(find(first, "30.00").empty());
  // On the continued page the header repeats, and the lines start at the detail area's top 4188
  // with no spacer above them.
  expectSpots(second, {
                          {"Baker Hardware", 1073, 2479},
                          {"7026", 344, 4188},
                          {"30.00", 6667 + 17 * 77, 9344, true},
                      });
}

}  // namespace
}  // namespace zorpel
