// Form B on pre-printed paper: positions, and the totals band's headings by company form.
#include <gtest/gtest.h>

#include "zorpel/statements/forms/statement_reports.h"
#include "zorpel/zorpel_test_support.h"

namespace zorpel {
namespace {

using testing::expectSpots;
using testing::PaperFormTest;

// The fixture adds nothing. The test itself tears down and sets up again for each case.
class FormBTest : public PaperFormTest {};

// An invoice 46 days old under aging periods 15, 45, 75 and 105: bucket 2 on form B; a company
// on form D is not a form B knows, so the fixed periods put it in bucket 1.
TEST_F(FormBTest, ValuesLandAtTheirPlacesAndHeadingsFollowTheCompanyForm) {
  // Each case gives the company's form letter, the script the player follows, the four expected
  // aging headings and the right edge where 120.00 must land.
  struct Case {
    const char* form;
    const char* script;
    std::array<const char*, 4> headings;
    // The right edge is the column's x plus 17 widths of 77. For bucket 2 that is 2229 + 1309 =
    // 3538, and for bucket 1 it is 281 + 1309 = 1590.
    int bucketRight;
  } cases[] = {
      {"B",
       "preview print\n",
       {"Over 15 Days", "Over 45 Days", "Over 75 Days", "Over 105 Days"},
       2229 + 17 * 77},
      {"D",
       "answer \"Statement Form Type Invalid. Using Form 'A'\" \"OK\"\npreview print\n",
       {"30 Days", "60 Days", "90 Days", "120 Days"},
       281 + 17 * 77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    // TearDown then SetUp gives each case fresh records, since the fixture's SetUp ran only once
    // before the loop.
    TearDown();
    SetUp();
    addCompany(c.form);
    addCustomer("E600", "Gale Farms");
    // The item is dated 05/15/25 against the statement date 06/30/25, which makes it 46 days old.
    addItem("E600", "6001", "1", day(5, 15), 12000, "Seed");
    // With these periods, 46 days passes 45 but not 75. Form B therefore ages it into bucket 2,
    // while the form D case keeps the fixed periods and puts it in bucket 1.
    setChoices([](StatementModule& m) {
      m.AgingPeriod1 = 15;
      m.AgingPeriod2 = 45;
      m.AgingPeriod3 = 75;
      m.AgingPeriod4 = 105;
    });
    // The script previews and then prints from the previewer, which is why both the preview pages
    // and the printer hold a page.
    ASSERT_EQ(play(c.script, PrintStatementB), "");
    ASSERT_EQ(preview->requests.size(), 1u);
    EXPECT_EQ(preview->requests[0].jobName, "A/R Statements Form B");
    EXPECT_EQ(preview->requests[0].textSaveName, "~ZORPEL.TXT");
    EXPECT_FALSE(preview->requests[0].offersPdf);
    // A single item line and the message fit on one page, so every spot below is checked on that
    // page.
    ASSERT_EQ(pages().size(), 1u);
    ASSERT_EQ(printer->pages.size(), 1u);

    // Header at (490, 500); item lines from (240, 4188 + 52); totals at (0, 9802).
    expectSpots(pages()[0], {
                                {"Acme Supply", 646, 552},
                                {"Phone: (217)555-0100", 646, 1208},
                                {"06/30/25", 6469, 1313},
                                {"E600", 6459, 1781},
                                {"Pat Doe", 1073, 2344},
                                {"Gale Farms", 1073, 2479},
                                {"Peoria, IL 61602", 1073, 2771},
                                {"6001", 348, 4248},
                                {"05/15/25", 1209, 4250},
                                {"I", 2136, 4250},
                                {"Seed", 2553, 4250},
                                {"120.00", 240 + 4927 + 1300, 4250, true},
                                {"120.00", 240 + 6594 + 17 * 77, 4250, true},
                                {"Thank you", 375, 4240 + 167 + 52 + 83},
                                {"120.00", 6667 + 17 * 77, 9948, true},
                                {c.headings[0], 344, 10271},
                                {c.headings[1], 2281, 10271},
                                {c.headings[2], 4229, 10281},
                                {c.headings[3], 6240, 10292},
                                {"120.00", c.bucketRight, 10594, true},
                            });
  }
}

}  // namespace
}  // namespace zorpel
