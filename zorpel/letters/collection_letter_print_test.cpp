// The letter print over a small company: who gets a letter, what each letter says, the sample.
#include "zorpel/letters/collection_letter_print.h"

#include <gtest/gtest.h>

#include <fstream>

#include "zorpel/zorpel_test_support.h"

namespace zorpel {
namespace {

// Uses all three placeholders, so a single letter shows the merged total, overdue amount and
// class.
const char* const kText = "Your balance is %1%, of which %2% is over %3% days.";

class LetterPrintTest : public testing::LetterFixture {
 protected:
  void SetUp() override {
    LetterFixture::SetUp();
    addCompany();
    // C100's buckets sum to 1200.50 at class 30 and to 1100.50 at class 60.
    addCustomer("C100", "Pat Buyer", "2500.00", "100.00", "200.00", "900.50");
    // C200 owes money but has nothing overdue, so it is skipped rather than stopping the walk.
    addCustomer("C200", "", "800.00", "0.00", "0.00", "0.00");    // nothing overdue
    // C300 and C400 sit on either side of the 500.00 minimum used in SelectionRules.
    addCustomer("C300", "", "600.00", "500.00", "0.00", "0.00");  // exactly 500.00 overdue
    addCustomer("C400", "", "600.00", "500.01", "0.00", "0.00");
    addLetter(kText);
    // Puts the letter row in the buffer, because runCollectionLetters reads the text straight from
    // it.
    glo::AR19COLLECTLETTER.Access.SetFileOrder();
    ASSERT_TRUE(glo::AR19COLLECTLETTER.Access.TryNext()
                    .found());  // the window leaves the row in the buffer
  }
  // Defaults plus a fixed date, so the printed date line is predictable as 03/05/2024.
  CollectModule choices() {
    CollectModule m;
    m.LetterDate = rt::makeDate(3, 5, 2024);
    return m;
  }
  // The customer name line of each printed letter.
  std::vector<std::string> addressees() {
    std::vector<std::string> out;
    for (const auto& page : printer->pages)
      for (const auto& line : page)
        if (line.find(" Hardware") != std::string::npos && line.rfind("Dear", 0) != 0)
          out.push_back(line);
    return out;
  }
};

TEST_F(LetterPrintTest, EachOverdueCustomerGetsAMergedLetterOnAPageOfItsOwn) {
  // With a default plan the letters go to the fixture's printer pages and no file is written.
  const cmn::ReportResult result = runCollectionLetters(choices(), cmn::OutputPlan{});
  EXPECT_EQ(addressees(),
            (std::vector<std::string>{"C100 Hardware", "C300 Hardware", "C400 Hardware"}));
  // Three letters from four customers, because C200 has nothing overdue.
  EXPECT_EQ(result.items, 3);
  EXPECT_TRUE(result.filesWritten.empty());
  const auto& first = printer->pages.at(0);
  for (const char* line :
       {"03/05/2024", "Pat Buyer", "1 Customer Way", "Peoria, IL   61602",
        "Dear Pat Buyer:", "Your balance is 2,500.00, of which 1,200.50 is over 30 days."})
    EXPECT_TRUE(shows(first, line)) << line;
  EXPECT_FALSE(shows(first, "Acme Supply Co"));  // no company block unless asked
  // C300 has no contact, so its salutation falls back to the customer name.
  EXPECT_TRUE(shows(printer->pages.at(1), "Dear C300 Hardware:"));
}

TEST_F(LetterPrintTest, SelectionRules) {
  struct Case {
    const char* name;
    void (*change)(CollectModule&);
    std::vector<std::string> letters;
  } cases[] = {
      {"minimum at its boundary",
       [](CollectModule& m) {
         // The minimum is exclusive: C300 at exactly 500.00 gets no letter, while C400 at 500.01
         // does.
         m.MinBalanceFlag = 'Y';
         m.MinBalanceAmount = rt::Decimal::fromUnits(50000, 2);
       },
       {"C100 Hardware", "C400 Hardware"}},
      {"class of the second period ignores the first bucket",
       [](CollectModule& m) { m.OverdueCode = 60; },
       {"C100 Hardware"}},
      {"a start code alone is a range of one",
       [](CollectModule& m) { m.StartCustCode = "C300"; },
       {"C300 Hardware"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The pages are cleared for each case, so addressees sees only that case's run.
    printer->pages.clear();
    CollectModule m = choices();
    c.change(m);
    runCollectionLetters(m, cmn::OutputPlan{});
    EXPECT_EQ(addressees(), c.letters);
  }
}

TEST_F(LetterPrintTest, CompanyBlockAndSample) {
  CollectModule m = choices();
  m.PrintNameAddressFlag = 'Y';
  m.SampleFlag = 'Y';
  // The sample ignores the stored customers and prints one letter, with the company block because
  // the flag is on and company data exists.
  EXPECT_EQ(runCollectionLetters(m, cmn::OutputPlan{}).items, 1);
  ASSERT_EQ(printer->pages.size(), 1u);  // exactly one sample letter
  for (const char* line :
       {"Acme Supply Co", "100 Main Street", "Springfield, IL   62701", "Bob Sample",
        "Sample Company", "Suite 222", "Sample City, MN   55555",
        "Dear Bob Sample:", "Your balance is 2,000.00, of which 1,000.00 is over 30 days."})
    EXPECT_TRUE(shows(printer->pages[0], line)) << line;
}

TEST_F(LetterPrintTest, PdfCopyUnderReports) {
  CollectModule m = choices();
  m.PdfFlag = 'Y';
  std::filesystem::create_directories(root / "data" / "REPORTS" / "AR");
  const auto pdf = root / "data" / "REPORTS" / "AR" / "COLLECTLTTR24030500101.PDF";
  { std::ofstream reserve(pdf); }
  m.PdfFileName = pdf.string();
  // PdfFlag 'Y' in the shared choices makes the exported procedure write the PDF instead of
  // printing, so no printer pages appear.
  collectModule().assign(m);
  EXPECT_EQ(run(PrintCollectionLetter,
                "answer \"PDF File Created in QEVR8DAT\\\\REPORTS\\\\AR Folder.\" \"OK\"\n"),
            "");
  EXPECT_TRUE(printer->pages.empty());
  ASSERT_GT(std::filesystem::file_size(pdf), 0u);
}

TEST_F(LetterPrintTest, PreviewOffersThePdfUnderTheLettersOwnCaption) {
  std::optional<cmn::OutputPlan> plan =
      cmn::OutputPlan::forChoice(cmn::OutputChoice::Preview, kCollectionLetterPdfStem);
  ASSERT_TRUE(plan);
  const auto pdf = root / "data" / "REPORTS" / "AR" / "COLLECTLTTR24030500101.PDF";
  // The plan reserves its name under REPORTS\AR, built from the letters' stem.
  ASSERT_EQ(plan->pdf->path(), pdf);
  const cmn::ReportResult result = runCollectionLetters(choices(), std::move(*plan));
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_TRUE(previews[0].offersPdf);
  EXPECT_EQ(previews[0].pdfButtonText, "Create PDF On Exit");
  // Not taken in the previewer: the reserved name is given up and no file written.
  EXPECT_TRUE(result.filesWritten.empty());
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

// Every control the letter printer fills is resolved when the layout is built: a misspelt name
// fails here, not in a user's run.
TEST(LetterLayoutTest, EveryControlThePrinterFillsIsInTheLayout) {
  const rt::report::ReportLayout layout = collectionLetterLayout();
  CollectionLetterControls c;
  ASSERT_NO_THROW(c = collectionLetterControls(layout));
  std::vector<rt::report::ControlHandle> all = {c.letterDate, c.salutation, c.body};
  all.insert(all.end(), c.company.begin(), c.company.end());
  all.insert(all.end(), c.customer.begin(), c.customer.end());
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j) EXPECT_FALSE(all[i] == all[j]) << i << " and " << j;
}

}  // namespace
}  // namespace zorpel
