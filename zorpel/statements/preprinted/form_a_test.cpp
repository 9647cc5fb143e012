// Form A on pre-printed paper with its remittance stub: positions, stub values and paging.
#include <gtest/gtest.h>

#include "zorpel/statements/forms/statement_reports.h"
#include "zorpel/zorpel_test_support.h"

namespace zorpel {
namespace {

using testing::expectSpots;
using testing::find;
using testing::PaperFormTest;

// Item lines start below the 52-high spacer at the top of the detail area (240, 2729).
constexpr int kFirstLine = 2729 + 52;
constexpr int kLine = 156;
constexpr int kStubRefX = 240 + 6063;
constexpr int kStubAmountRight = 240 + 7042 + 10 * 77;
constexpr int kPageNumberRight = 5365 + 7 * 77;

class FormATest : public PaperFormTest {
 protected:
  void SetUp() override {
    PaperFormTest::SetUp();
    addCompany("A");
  }
};

TEST_F(FormATest, ValuesAndStubLandAtTheirPlaces) {
  // Balance forward of 300.00 and invoice 2001 with a payment and a credit memo.
  addCustomer("B200", "Corner Cafe", "B");
  addItem("B200", "1990", "1", day(5, 10), 30000, "Old invoice");
  addItem("B200", "2001", "1", day(6, 5), 10000, "Coffee");
  addItem("B200", "2001", "2", day(6, 10), -3000, "Check 12");
  addItem("B200", "2001", "6", day(6, 15), -2000, "Returned");
  ASSERT_EQ(play("preview print\n", PrintStatementA), "");
  ASSERT_EQ(preview->requests.size(), 1u);
  EXPECT_EQ(preview->requests[0].jobName, "A/R Statements Form A");
  EXPECT_EQ(preview->requests[0].textSaveName, "~ZORPELM.TXT");
  EXPECT_FALSE(preview->requests[0].offersPdf);
  ASSERT_EQ(pages().size(), 1u);
  ASSERT_EQ(printer->pages.size(), 1u);
  const rt::report::Page& page = pages()[0];

  const int third = kFirstLine + 3 * kLine;
  expectSpots(page, {
                        {"Acme Supply", 552, 94},
                        {"Springfield, IL 62701", 552, 417},
                        {"06/30/25", 4792, 656},
                        {"06/30/25", 7052, 656},
                        {"B200", 4875, 1021},
                        {"B200", 7135, 1021},
                        {"Corner Cafe", 6313, 1208},
                        {"Pat Doe", 979, 1406},
                        {"Corner Cafe", 979, 1542},
                        {"Peoria, IL 61602", 979, 1833},
                        {"1", kPageNumberRight, 2156, true},
                        // The balance forward: "Bal Fwd" and its amount on the stub.
                        {"05/31/25", 1209, kFirstLine + 10},
                        {"Balance Forward", 2553, kFirstLine + 10},
                        {"300.00", 240 + 4104 + 802, kFirstLine + 10, true},
                        {"Bal Fwd", kStubRefX, kFirstLine},
                        {"300.00", kStubAmountRight, kFirstLine, true},
                        // The invoice's last line: its number and balance on the stub.
                        {"2001", 348, third + 8},
                        {"C", 240 + 1885, third + 10},
                        {"50.00", 240 + 5063 + 10 * 77, third + 10, true},
                        {"2001", kStubRefX, third},
                        {"50.00", kStubAmountRight, third, true},
                        {"Thank you", 375, kFirstLine + 4 * kLine + 52 + 21},
                        {"350.00", 198 + 4906 + 17 * 77, 6125 + 104, true},
                        {"350.00", 198 + 6760 + 14 * 77, 6125 + 104, true},
                        {"250.00", 198 + 94 + 17 * 77, 6125 + 542, true},
                    });
  // Only the invoice's last line carries the stub and balance; the forward line hides its balance.
  EXPECT_EQ(find(page, "300.00").size(), 2u);
  EXPECT_EQ(find(page, "2001").size(), 4u);
  EXPECT_EQ(find(page, "50.00").size(), 2u);
}

TEST_F(FormATest, DateOrderStubShowsEveryAmount) {
  setChoices([](StatementModule& m) { m.DetailOrderCode = 'D'; });
  addCustomer("C300", "Dune Books");
  addItem("C300", "3001", "1", day(6, 1), 10000);
  addItem("C300", "3001", "2", day(6, 3), -1000);
  addItem("C300", "3002", "1", day(6, 5), 20000);
  ASSERT_EQ(play("preview close\n", PrintStatementA), "");
  ASSERT_EQ(pages().size(), 1u);
  expectSpots(pages()[0], {
                              {"100.00", kStubAmountRight, kFirstLine, true},
                              {"-10.00", kStubAmountRight, kFirstLine + kLine, true},
                              {"3001", kStubRefX, kFirstLine + kLine},
                              {"200.00", kStubAmountRight, kFirstLine + 2 * kLine, true},
                              {"3002", kStubRefX, kFirstLine + 2 * kLine},
                          });
  // No stub reference on the first line: the invoice goes on below it.
  EXPECT_EQ(find(pages()[0], "3001").size(), 3u);
}

TEST_F(FormATest, FifteenLinesAPageAndPageNumbersPerStatement) {
  setChoices([](StatementModule& m) { m.PreviewFlag = 0; });
  addCustomer("D400", "Elm Garage");
  for (int i = 0; i < 16; ++i) {
    const std::string invoice = std::to_string(4001 + i);
    addItem("D400", invoice.c_str(), "1", day(6, 1 + i), 1000);
  }
  addCustomer("D500", "Fir Bakery");
  addItem("D500", "5001", "1", day(6, 20), 700);
  ASSERT_EQ(play("", PrintStatementA), "");
  ASSERT_EQ(printer->pages.size(), 3u);

  const auto& first = printer->pages[0];
  EXPECT_EQ(find(first, "4015").size(), 2u);  // invoice and stub reference
  EXPECT_TRUE(find(first, "4016").empty());
  EXPECT_TRUE(find(first, "160.00").empty());  // the totals wait for the last page
  expectSpots(first, {{"1", kPageNumberRight, 2156, true}});

  const auto& second = printer->pages[1];
  expectSpots(second, {
                          {"2", kPageNumberRight, 2156, true},
                          {"4016", 348, 2729 + 8},
                          {"160.00", 198 + 4906 + 17 * 77, 6125 + 104, true},
                      });
  const auto& third = printer->pages[2];
  expectSpots(third, {
                         {"Fir Bakery", 979, 1542},
                         {"1", kPageNumberRight, 2156, true},
                         {"5001", 348, kFirstLine + 8},
                     });
}

}  // namespace
}  // namespace zorpel
