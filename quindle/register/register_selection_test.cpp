// The combined check register: which checks each order reads, the status and type boxes, the
// printed lines with their missing-number marks and totals, the headings and the CSV copy.
#include "quindle/register/register_selection.h"

#include "quindle/quindle_test_support.h"
#include "quindle/register/register_headings.h"
#include "quindle/register/register_lines.h"
#include "runtime/core/strings.h"

namespace quindle {
namespace {

using testing::money;

// Nine checks, eight of them on bank 1010, mixing payables and payroll so that a shared number, a
// void flag, unusual status letters and a check on another account all occur.
class CombinedRegister : public testing::CheckFiles {
 protected:
  void SetUp() override {
    CheckFiles::SetUp();
    addPayables(100, day(2), "100.00");
    addPayables(101, day(3), "200.00", "V00002", "C", "V");
    addPayables(103, day(20), "300.00", "NON-AP", "N", "C", "1010", "Walk-in Payee");
    addPayables(104, day(21), "1.00", "V00001", "M", "X");  // listed only without a status box
    // Check 105 is on bank 2020, so every register here skips it and its number counts as missing
    // between 104 and 106.
    addPayables(105, day(22), "5.00", "V00001", "C", "O", "2020");
    addPayroll({100, day(5), "800.00"});                    // same number as a payables check
    addPayroll({102, day(6), "700.00", "E002", "O", "Y"});  // voided
    addPayroll({106, day(7), "60.00", "E001", "C", "N", "N", "Y"});
    addPayables(107, day(24), "2.00", "V00001", "C", "M");  // likewise
  }
  // Check number order on bank 1010 with no ranges and no boxes, which lists every check of that
  // account.
  RegisterCriteria criteria(RegisterOrder order = RegisterOrder::CheckNumber) {
    RegisterCriteria c;
    c.order = order;
    c.bank = "1010";
    return c;
  }
  // Sorts a copy and writes each check as number, shown status and shown type, e.g. "104XM" for
  // check 104, status X, manual.
  static std::string listed(RegisterEntries e, RegisterOrder order) {
    sortRegister(e, order);
    std::string out;
    for (const auto& x : e) out += std::to_string(x.checkNo) + x.status + x.checkType + " ";
    return out;
  }
};

TEST_F(CombinedRegister, EachOrderReadsBothHistoriesWithinItsOwnRange) {
  struct Case {
    const char* name;
    RegisterCriteria c;
    std::string expected;
  };
  RegisterCriteria all = criteria();
  RegisterCriteria numbers = criteria();
  // Payables reads 103 down to 101 and payroll reads 101 up to 103, so 102 comes from payroll.
  numbers.checkFrom = 101;
  numbers.checkTo = 103;
  // Payables gives 101 (day 3) and payroll gives 100 and 102 (days 5 and 6); sorted by date they
  // print 101, 100, 102.
  RegisterCriteria dates = criteria(RegisterOrder::CheckDate);
  dates.dateFrom = day(3);
  dates.dateTo = day(6);
  RegisterCriteria payees = criteria(RegisterOrder::PayeeCode);
  // Payroll 106 (E001) is below the range and payables 101 (V00002) above it, so both are left
  // out.
  payees.vendCodeFrom = "E002";
  payees.vendCodeTo = "V00001";
  RegisterCriteria voided = criteria();
  voided.voidChecks = true;
  RegisterCriteria outstanding = criteria();
  outstanding.outstandingChecks = true;
  // Check 107 has type C and status M, and only its type counts here: the manual box keeps 104 and
  // 106 and drops 107.
  RegisterCriteria manual = criteria();
  manual.manualChecks = true;
  const Case cases[] = {
      {"every check of the account, status M and X included", all,
       "100OC 100OC 101VC 102VC 103CC 104XM 106CM 107MC "},
      {"number range", numbers, "101VC 102VC 103CC "},
      {"date range, both ends included", dates, "101VC 100OC 102VC "},
      {"payee range", payees, "102VC 103CC 100OC 104XM 107MC "},
      {"void box", voided, "101VC 102VC "},
      {"outstanding box leaves the voided payroll check out", outstanding, "100OC 100OC "},
      {"manual box", manual, "104XM 106CM "},
  };
  // Each case is sorted in its own order first, so the expected text is in printed order.
  for (const Case& c : cases)
    EXPECT_EQ(listed(selectRegisterEntries(c.c), c.c.order), c.expected) << c.name;
}

TEST_F(CombinedRegister, NamesComeFromVendorsPayeesAndEmployees) {
  RegisterEntries e = selectRegisterEntries(criteria());
  // Date order puts payables 100 (day 2) and 101 (day 3) first, then payroll 100 and 102 (days 5
  // and 6).
  sortRegister(e, RegisterOrder::CheckDate);
  ASSERT_EQ(e.size(), 8u);
  EXPECT_EQ(rt::clip(e[0].name), "Acme Office Supply");
  EXPECT_EQ(rt::clip(e[2].name), "Smith, Anna Marie");
  EXPECT_EQ(rt::clip(e[3].name), "Jones, Bob");
  EXPECT_EQ(rt::clip(e[5].name), "Walk-in Payee");

  // A name longer than the printed 40 characters reaches the CSV copy whole.
  const std::string whole =
      "Wolfeschlegelsteinhausenbe, Alexandrina Victoria Maria Bartholomew-Ann";
  addEmployee("E003", "Wolfeschlegelsteinhausenbe", "Alexandrina Victoria Maria",
              "Bartholomew-Ann");
  // Check 108 is read along with the fixture's checks, so the list is narrowed to it.
  addPayroll({108, day(25), "10.00", "E003"});
  RegisterEntries one = selectRegisterEntries(criteria());
  std::erase_if(one, [](const RegisterEntry& x) { return x.checkNo != 108; });
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].name, whole);
  EXPECT_NE(registerCsvLine(registerPrintout(one, criteria()).lines[0]).find("\"" + whole + "\""),
            std::string::npos);
}

TEST_F(CombinedRegister, MissingNumbersAreMarkedOnlyInAnOpenNumberOrder) {
  RegisterCriteria c = criteria();
  RegisterEntries e = selectRegisterEntries(c);
  sortRegister(e, c.order);
  RegisterPrintout p = registerPrintout(e, c);
  std::string marks;
  for (const auto& l : p.lines) marks += l.missing ? "*" : ".";
  EXPECT_EQ(marks, ".*....*.");           // the second 100, and 106 after 104
  EXPECT_EQ(registerCsvLine(p.lines[5]),  // the check of status "X" is printed and copied
            "\"000000104\",\"1010\",\"03/21/2024\",\"Manual\",\"V00001\",\"Acme Office "
            "Supply\",\"1.00\",\"Cleared\"");
  ASSERT_EQ(p.totals.size(), 2u);
  EXPECT_EQ(p.totals[0].title, "      Void Check Totals:");
  // -900.00 is the two voids, 101 (200.00) and 102 (700.00).
  EXPECT_EQ(p.totals[0].amount, money("-900.00"));
  EXPECT_EQ(p.totals[0].legend, "");
  // 100 + 800 + 200 + 700 + 300 + 1 + 60 + 2 = 2163.00.
  EXPECT_EQ(p.totals[1].title, "      Report Totals:");
  EXPECT_EQ(p.totals[1].amount, money("2163.00"));  // voids included with their own amounts
  EXPECT_EQ(p.totals[1].legend, "* = Missing Check #");

  c.checkTo = 200;  // a range end: nothing is marked
  p = registerPrintout(e, c);
  for (const auto& l : p.lines) EXPECT_FALSE(l.missing);
  EXPECT_EQ(p.totals.back().legend, "");

  // An empty register keeps only the report total line, at zero.
  RegisterPrintout none = registerPrintout({}, criteria());
  ASSERT_EQ(none.totals.size(), 1u);
  EXPECT_EQ(none.totals[0].amount, money("0"));
}

TEST_F(CombinedRegister, CsvCopyOfALine) {
  RegisterEntry e{
      7,  "1010", rt::makeDate(3, 5, 2024), 'P', "V00002", "Bend \"Paper\" Co", money("-1234.5"),
      'V'};
  RegisterCriteria c = criteria();
  RegisterPrintout p = registerPrintout({e}, c);
  // The number is padded to nine digits, type P shows as DirPay, inner quotes are doubled, the
  // amount gets a thousands comma and status V reads Void.
  EXPECT_EQ(registerCsvLine(p.lines[0]),
            "\"000000007\",\"1010\",\"03/05/2024\",\"DirPay\",\"V00002\",\"Bend \"\"Paper\"\" "
            "Co\",\"-1,234.50\",\"Void\"");
  EXPECT_EQ(registerCsvHeader(),
            "\"Check No\",\"Bank Account\",\"Date\",\"Type\",\"Payee Code\",\"Payee Name\",\"Net "
            "Amount\",\"Status\"");
}

TEST(RegisterHeadings, LinesMoveIntoEmptyLinesBelow) {
  struct Case {
    bool computer, manual, isVoid, cleared, outstanding;
    const char* vendFrom;
    const char* vendTo;
    const char* bank;
    uint32_t checkFrom, checkTo;
    RegisterHeadings expected;  // title1 (bottom), title2, title3 (top)
  };
  // In the first case only the void box and the bank are set, so the bank line drops to title1,
  // "Void Checks" fills title2, and the top two stay empty. In the third case the vendor, bank and
  // check range share one line. In the fourth, equal payee ends print a single "Vendor: A".
  const Case cases[] = {
      {false,
       false,
       true,
       false,
       false,
       "",
       "",
       "1010",
       0,
       0,
       {"Bank: 1010", "Void Checks", "", ""}},
      {true,
       true,
       false,
       false,
       true,
       "",
       "",
       "1010",
       0,
       0,
       {"Computer Checks/Handwritten Checks", "Bank: 1010", "Oustanding Checks", ""}},
      {false,
       false,
       true,
       true,
       true,
       "A",
       "B",
       "1010",
       5,
       9,
       {"Vendor: A - B / Bank: 1010 Checks 5-9", "Void Checks/Cleared Checks/Outstanding Checks",
        "", ""}},
      {false,
       true,
       false,
       false,
       false,
       "A",
       "A",
       "",
       0,
       0,
       {"Handwritten Checks", "Vendor: A", "", ""}},
  };
  for (const Case& k : cases) {
    RegisterCriteria c;
    c.computerChecks = k.computer;
    c.manualChecks = k.manual;
    c.voidChecks = k.isVoid;
    c.clearedChecks = k.cleared;
    c.outstandingChecks = k.outstanding;
    c.vendCodeFrom = k.vendFrom;
    c.vendCodeTo = k.vendTo;
    c.bank = k.bank;
    c.checkFrom = k.checkFrom;
    c.checkTo = k.checkTo;
    RegisterHeadings h = registerHeadings(c);
    EXPECT_EQ(h.title1, k.expected.title1);
    EXPECT_EQ(h.title2, k.expected.title2);
    EXPECT_EQ(h.title3, k.expected.title3);
  }
  // The date range goes to the fourth heading with two-digit years.
  RegisterCriteria dated;
  dated.dateFrom = rt::makeDate(3, 1, 2024);
  dated.dateTo = rt::makeDate(3, 31, 2024);
  EXPECT_EQ(registerHeadings(dated).title4, "Date: 03/01/24 - 03/31/24");
}

}  // namespace
}  // namespace quindle
