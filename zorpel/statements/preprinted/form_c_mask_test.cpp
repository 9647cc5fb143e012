// The form C alignment mask: one previewed page of placeholders, shifted like form C.
#include <gtest/gtest.h>

#include "zorpel/statements/forms/statement_reports.h"
#include "zorpel/zorpel_test_support.h"

namespace zorpel {
namespace {

using testing::expectSpots;
using testing::find;
using testing::PaperFormTest;

// Each case resets the fixture, so the fixture's own set-up runs before every case.
class FormCMaskTest : public PaperFormTest {};

TEST_F(FormCMaskTest, OnePageOfPlaceholdersWhateverTheCompaniesAndShifted) {
  struct Case {
    int companies;
    short colLeft, lineUp;
    int dx, dy, lineStep;
  } cases[] = {
      {1, 0, 0, 0, 0, 177},
      {2, 0, 0, 0, 0, 177},
      {2, -1, 1, -80, 50, 125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.companies << " companies, " << c.colLeft << "," << c.lineUp);
    // Resetting per case keeps companies and choices from one case out of the next.
    TearDown();
    SetUp();
    for (int i = 0; i < c.companies; ++i) addCompany("C");
    setChoices([&](StatementModule& m) {
      m.PreviewFlag = 0;  // the mask is previewed whatever the flag holds
      m.ColLeft = c.colLeft;
      m.LineUp = c.lineUp;
    });
    // The script closes the preview; the mask run offers no PDF.
    ASSERT_EQ(play("preview close\n", PrintStatementCMask), "");
    ASSERT_EQ(preview->requests.size(), 1u);
    EXPECT_EQ(preview->requests[0].jobName, "A/R Statements Form C");
    EXPECT_EQ(preview->requests[0].textSaveName, "~ZORPEL.TXT");
    EXPECT_FALSE(preview->requests[0].offersPdf);
    ASSERT_EQ(pages().size(), 1u);
    const rt::report::Page& page = pages()[0];

    // All 25 mask lines appear, starting at the detail area's top 4188 because the mask has no
    // spacer band.
    const auto invoices = find(page, std::string(8, 'X'));
    ASSERT_EQ(invoices.size(), 25u);
    for (size_t i = 0; i < invoices.size(); ++i) {
      EXPECT_EQ(invoices[i].left, 344 + c.dx);
      EXPECT_EQ(invoices[i].top, 4188 + c.dy + static_cast<int>(i) * c.lineStep);
    }
    // Each place is band origin plus offset, e.g. 646 = 490 + 156 and 6532 = 490 + 6042, then
    // moved by the case's shift.
    expectSpots(page, {
                          {"XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", 646 + c.dx, 552 + c.dy},
                          {"99/99/99", 6532 + c.dx, 1260 + c.dy},
                          {"XXXXXXX", 6459 + c.dx, 1792 + c.dy},
                          {"XXXXXXXXXXXXXXXXXXXXXXXXXXX", 1073 + c.dx, 2385 + c.dy},
                          {"XXXXXXXXXXXXXXXXXXXXXXXXXXX", 1073 + c.dx, 2917 + c.dy},
                          {"99/99/99", 1240 + c.dx, 4188 + c.dy},
                          {"9,999,999.99", 6467 + c.dx, 4188 + c.dy, true},
                          {"9,999,999.99", 7250 + c.dx, 4188 + c.dy},
                          {"9,999,999.99", 7073 + c.dx, 9344 + c.dy},
                          {"Over 30 Days", 344 + c.dx, 9636 + c.dy},
                          {"Over 120 Days", 6240 + c.dx, 9636 + c.dy},
                          {"9,999,999.99", 6417 + c.dx, 9969 + c.dy},
                      });
    // The mask changes no data.
    EXPECT_EQ(storedLastStatementDate(), day(5, 31));
  }
}

// With an empty company file the run shows its notice, which the script answers with Ok.
TEST_F(FormCMaskTest, NoCompanyRecordPreviewsNothing) {
  ASSERT_EQ(play("answer \"Nothing to Preview.\" \"&Ok\"\n", PrintStatementCMask), "");
  EXPECT_TRUE(preview->requests.empty());
  EXPECT_TRUE(printer->jobs.empty());
}

}  // namespace
}  // namespace zorpel
