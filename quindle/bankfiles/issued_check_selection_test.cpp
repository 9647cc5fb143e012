// Which checks reach the bank's files: both sources, their date ranges, exclusions, voids and
// the CSV file's further rules.
#include "quindle/bankfiles/issued_check_selection.h"

#include "quindle/quindle_test_support.h"
#include "runtime/core/strings.h"

namespace quindle {
namespace {

// The fixture holds seven payables checks and four payroll checks around a day(1) to day(31)
// range. The trailing comments name why each exceptional check should be dropped.
class IssuedCheckSelection : public testing::CheckFiles {
 protected:
  void SetUp() override {
    CheckFiles::SetUp();
    addPayables(500, day(1), "100.00");                       // on the from-date
    addPayables(501, day(10), "200.00", "V00002", "C", "V");  // void
    addPayables(502, day(31), "300.00", "V00001", "P");       // direct pay, on the to-date
    addPayables(503, day(31), "50.00", "NON-AP", "N", "C", "1010", "Walk-in Payee");
    addPayables(504, day(15), "75.00", "V00001", "C", "M");         // status M
    addPayables(505, day(15), "1.00", "V00001", "C", "O", "2020");  // other account
    addPayables(506, rt::makeDate(4, 1, 2024), "9.00");             // after the range
    addPayroll({900, day(1), "800.00"});
    addPayroll({901, day(31), "700.00", "E002", "O", "Y"});       // voided by its flag only
    addPayroll({902, day(12), "600.00", "E001", "O", "N", "Y"});  // direct deposit
    addPayroll({903, rt::makeDate(2, 29, 2024), "1.00"});         // before the range
  }
  IssuedCheckCriteria criteria() {
    IssuedCheckCriteria c;
    c.account = "1010";
    c.from = day(1);
    c.to = day(31);
    return c;
  }
  // Takes the vector by value and sorts it, since selection returns payables checks (late dates
  // first) before payroll checks.
  static std::vector<uint32_t> numbers(IssuedChecks checks) {
    sortByDateAndNumber(checks);
    std::vector<uint32_t> out;
    for (const auto& c : checks) out.push_back(c.checkNo);
    return out;
  }
};

TEST_F(IssuedCheckSelection, TextFileTakesEveryStatusWithinTheDatesOfTheAccount) {
  IssuedCheckCriteria c = criteria();
  int taken = 0;
  IssuedChecks checks = selectIssuedChecks(c, [&] { ++taken; });
  // Trace: day 1 gives 500 and 900, day 10 gives 501, day 15 gives 504 (505 is on account 2020),
  // and day 31 gives 503 and 901. 502 and 902 are direct pay, and 506 and 903 fall outside the
  // dates. The callback fires once for each of the six.
  EXPECT_EQ(numbers(checks), (std::vector<uint32_t>{500, 900, 501, 504, 503, 901}));
  EXPECT_EQ(taken, 6);

  c.excludeDirectPay = false;
  // With direct pay allowed, 902 (day 12) and 502 (day 31) join the list.
  EXPECT_EQ(numbers(selectIssuedChecks(c)),
            (std::vector<uint32_t>{500, 900, 501, 902, 504, 502, 503, 901}));

  c.what = RecordsToWrite::ApOnly;
  EXPECT_EQ(numbers(selectIssuedChecks(c)), (std::vector<uint32_t>{500, 501, 504, 502, 503}));
  c.what = RecordsToWrite::PayOnly;
  EXPECT_EQ(numbers(selectIssuedChecks(c)), (std::vector<uint32_t>{900, 902, 901}));
}

TEST_F(IssuedCheckSelection, VoidsAndPayeesAreMarkedAsTheBankMustSeeThem) {
  IssuedChecks checks = selectIssuedChecks(criteria());
  sortByDateAndNumber(checks);
  // Returns a copy. A missing number records a failure and yields an empty check, so the test goes
  // on.
  auto find = [&](uint32_t n) {
    for (const auto& c : checks)
      if (c.checkNo == n) return c;
    ADD_FAILURE() << n;
    return IssuedCheck{};
  };
  EXPECT_TRUE(find(501).isVoid);
  EXPECT_TRUE(find(901).isVoid);  // status "O" but voided
  EXPECT_FALSE(find(500).isVoid);
  EXPECT_EQ(rt::clip(find(500).payeeFirst), "Acme Office Supply");
  EXPECT_EQ(rt::clip(find(503).payeeFirst), "Walk-in Payee");
  EXPECT_EQ(rt::clip(find(900).payeeFirst), "Anna Marie");
  EXPECT_EQ(rt::clip(find(900).payeeSecond), "Smith");
  // payeeText clips each line before joining them, so trailing blanks left by rt::fit never appear
  // between the names.
  EXPECT_EQ(payeeText(find(901)), "Bob Jones");
  EXPECT_EQ(find(501).amount, testing::money("200.00"));
}

TEST_F(IssuedCheckSelection, CsvFileLeavesOutVoidsUnlessAskedAndAppliesTheNumberRange) {
  IssuedCheckCriteria c = criteria();
  c.csvRules = true;
  // The CSV rules drop 504 (status M) and the voids 501 and 901, on top of the direct-pay
  // exclusions.
  EXPECT_EQ(numbers(selectIssuedChecks(c)), (std::vector<uint32_t>{500, 900, 503}));
  c.includeVoids = true;
  EXPECT_EQ(numbers(selectIssuedChecks(c)), (std::vector<uint32_t>{500, 900, 501, 503, 901}));

  struct Range {
    uint32_t from, to;
    std::vector<uint32_t> expected;
  };
  // A from of 0 turns the range off whatever the to is. 501 to 900 drops 500 below the range and
  // 901 above it.
  const Range ranges[] = {
      {0, 0, {500, 900, 501, 503, 901}},  // blank from: every number
      {0, 501, {500, 900, 501, 503, 901}},
      {501, 0, {}},                 // a from without a to selects nothing
      {501, 900, {900, 501, 503}},  // both ends included
  };
  // c keeps includeVoids set, so each expected list starts from the five checks above.
  for (const Range& r : ranges) {
    c.checkFrom = r.from;
    c.checkTo = r.to;
    EXPECT_EQ(numbers(selectIssuedChecks(c)), r.expected) << r.from << "-" << r.to;
  }
}

}  // namespace
}  // namespace quindle
