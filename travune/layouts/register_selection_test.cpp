/*
 * Table-driven tests of the register's selection rules, filter, range ends and texts. check()
 * makes a record from a status and three flags, ticked() turns letter strings into the status and
 * type boxes, and each test feeds these to the functions of register_selection.h and compares the
 * exact result. Expected strings are checked character for character, so trailing spaces and
 * padding in them are part of each rule.
 */
#include "travune/layouts/register_selection.h"

#include <gtest/gtest.h>

namespace travune {
namespace {

// Arguments go in the order status, void flag, direct-deposit flag, manual flag; every other field
// keeps its default value.
CheckRecord check(char status, char voidFlag, char directDeposit, char manual) {
  CheckRecord c;
  c.CheckStatus = status;
  c.VoidCheckFlag = voidFlag;
  c.DirectDepositFlag = directDeposit;
  c.ManualCheckFlag = manual;
  return c;
}

// Each letter found sets its box to 'Y', otherwise 'N'. Statuses use O, C, V (outstanding,
// cleared, void) and types use C, M, D (computer, manual, direct deposit), so 'C' means different
// boxes in the two strings: ticked("OV", "C") ticks outstanding, void and computer only.
RegisterChoices ticked(const char* statuses, const char* types) {
  RegisterChoices m;
  const std::string s(statuses), t(types);
  m.ChkOut = s.find('O') != std::string::npos ? 'Y' : 'N';
  m.ChkClear = s.find('C') != std::string::npos ? 'Y' : 'N';
  m.ChkVoid = s.find('V') != std::string::npos ? 'Y' : 'N';
  m.ChkComp = t.find('C') != std::string::npos ? 'Y' : 'N';
  m.ChkMan = t.find('M') != std::string::npos ? 'Y' : 'N';
  m.ChkDirDep = t.find('D') != std::string::npos ? 'Y' : 'N';
  return m;
}

TEST(RegisterSelection, StatusAndTypeTests) {
  struct Case {
    const char* name;
    CheckRecord check;
    const char* statuses;
    const char* types;
    bool prints;
  };
  // Each case gives a check, the ticked boxes and whether printsCheck must hold; the void flag and
  // the manual flag each override another field here.
  const Case cases[] = {
      {"outstanding computer check", check('O', 'N', 'N', 'N'), "O", "C", true},
      {"cleared check when only outstanding ticked", check('C', 'N', 'N', 'N'), "O", "C", false},
      {"void check prints through Void whatever its status", check('O', 'Y', 'N', 'N'), "V", "C",
       true},
      {"void check not ticked", check('C', 'Y', 'N', 'N'), "O", "C", false},
      // A manual direct deposit passes only through Manual.
      {"manual direct deposit, direct deposit ticked", check('O', 'N', 'Y', 'Y'), "O", "D", false},
      {"manual direct deposit, manual ticked", check('O', 'N', 'Y', 'Y'), "O", "M", true},
      {"direct deposit", check('O', 'N', 'Y', 'N'), "O", "D", true},
      {"direct deposit is not a computer check", check('O', 'N', 'Y', 'N'), "O", "C", false},
      {"lower-case direct-deposit flag n is a computer check", check('O', 'N', 'n', 'N'), "O", "C",
       true},
      // Blank flags read as "N": a computer check is not left out of every register.
      {"blank manual flag", check('O', 'N', 'N', ' '), "O", "C", true},
      {"blank direct-deposit flag", check('O', 'N', ' ', 'N'), "O", "C", true},
      {"no type ticked", check('O', 'N', 'N', 'N'), "O", "", false},
  };
  for (const Case& c : cases) {
    // The case name is streamed so a failing line shows which case broke.
    EXPECT_EQ(printsCheck(c.check, ticked(c.statuses, c.types)), c.prints) << c.name;
  }
}

// An outstanding void check's amounts drop out when outstanding or cleared is ticked beside void,
// count when void alone is ticked, and a non-void check always counts under "OV".
TEST(RegisterSelection, VoidAmountsCountOnlyWithoutOutstandingOrCleared) {
  const CheckRecord v = check('O', 'Y', 'N', 'N');
  EXPECT_FALSE(amountsCount(v, ticked("OV", "C")));
  EXPECT_FALSE(amountsCount(v, ticked("CV", "C")));
  EXPECT_TRUE(amountsCount(v, ticked("V", "C")));
  EXPECT_TRUE(amountsCount(check('O', 'N', 'N', 'N'), ticked("OV", "C")));
}

TEST(RegisterSelection, FilterPiecesInOrder) {
  RegisterChoices m = ticked("O", "C");
  // With only outstanding and computer ticked and no ranges, just the void-mask and void-flag
  // exclusions remain.
  EXPECT_EQ(registerFilter(m), "(PACH:EmpID <> '|VOIDMASK') AND (PACH:VoidCheckFlag <> 'Y')");
  m.ReportOrder = "Check Issue Date";
  m.State = "OR";
  m.IssueDateFrom = 100;
  m.IssueDateTo = 200;
  m.EmployeeFrom = "E0001";
  m.ChkVoid = 'Y';
  m.CashAccount = "1020-00";
  // Pieces come in the order state, issue dates, void mask, employee, cash account; the void-flag
  // piece is gone because ChkVoid is now 'Y'.
  EXPECT_EQ(registerFilter(m),
            "(PACH:StateCode = MOD:State) AND (PACH:CheckIssueDate >= MOD:IssueDateFrom AND "
            "PACH:CheckIssueDate <= MOD:IssueDateTo) AND (PACH:EmpID <> '|VOIDMASK') AND "
            "(PACH:EmpID = MOD:EmployeeFrom) AND (PACH:CashAccount = MOD:CashAccount)");
  m.ReportOrder = "Check Number";  // the void-mask rows show in check number order
  m.State = "";
  m.IssueDateFrom = 0;
  m.CashAccount = "";
  // The expectation shows that in check number order none of the settings left (EmployeeFrom,
  // IssueDateTo of 200, ChkVoid) adds a piece.
  EXPECT_EQ(registerFilter(m), "");
}

TEST(RegisterSelection, RangeEnds) {
  RegisterChoices m;
  CheckRecord c;
  c.PayrollID = "BW2";
  c.LastName = "Abcdefghijklmnopqrstuvwxyz";  // 26 characters
  c.CheckNo = 50'010;
  c.CheckIssueDate = 500;
  m.PayTo = "BW1";
  // "BW1" sorts before the check's "BW2", so the run has passed the range end.
  EXPECT_TRUE(pastRange(RegisterOrder::PayrollId, c, m));
  m.PayTo = "BW2 ";
  // A trailing space in the range end still matches "BW2", and an empty end means no end.
  EXPECT_FALSE(pastRange(RegisterOrder::PayrollId, c, m));
  m.PayTo = "";
  EXPECT_FALSE(pastRange(RegisterOrder::PayrollId, c, m));
  // A last-name range of one long name holds that name at its full width.
  m.LastNameTo = c.LastName;
  EXPECT_FALSE(pastRange(RegisterOrder::LastName, c, m));
  m.CheckTo = 50'009;
  // Check 50010 lies past an end of 50009.
  EXPECT_TRUE(pastRange(RegisterOrder::CheckNumber, c, m));
  m.IssueDateTo = 499;
  EXPECT_FALSE(pastRange(RegisterOrder::IssueDate, c, m));  // no issue date range
  m.IssueDateFrom = 400;
  // Once a from-date gives a range, issue date 500 lies past the end of 499.
  EXPECT_TRUE(pastRange(RegisterOrder::IssueDate, c, m));
}

TEST(RegisterSelection, Texts) {
  CheckRecord c = check('O', 'N', 'Y', 'Y');
  c.LastName = "Nguyen";
  c.FirstName = "Alice";
  c.StateCode = "OR";
  // With no middle name the text still ends in the space before it.
  EXPECT_EQ(lastFirst(c), "Nguyen, Alice ");
  // The check has both the manual and direct-deposit flags; all three type texts show Manual.
  EXPECT_EQ(detailTypeText(c), "Manual");
  EXPECT_EQ(checkNumberCaption(c), "Manual Check#:");
  EXPECT_EQ(oneLineTypeText(c), "Manual");
  EXPECT_EQ(stateTaxTitle(c), "State Tax OR:");
  // A blank local code leaves the code out of the title.
  EXPECT_EQ(localTaxTitle(c), "Local Tax:");
  c.LocalCode = "PD";
  EXPECT_EQ(localTaxTitle(c), "Local Tax PD:");
  c.VoidCheckFlag = 'Y';
  // The void flag overrides the type in the detail text and caption, while the one-line status
  // still follows CheckStatus 'O'.
  EXPECT_EQ(detailTypeText(c), "VOID");
  EXPECT_EQ(checkNumberCaption(c), "Void Check#:");
  EXPECT_EQ(oneLineStatusText(c), "Outstand");
  c.CheckStatus = 'X';
  // A status other than the known ones gives a blank text.
  EXPECT_EQ(oneLineStatusText(c), "");

  // From the expectations, the payroll key is padded to 3 characters and the employee key to 9
  // before " TOTALS".
  EXPECT_EQ(namedSubtitle(RegisterOrder::PayrollId, "BW", "", ""), "PAYROLL BW  TOTALS");
  EXPECT_EQ(namedSubtitle(RegisterOrder::LastName, "", "", "E0001"), "EMPLOYEE E0001     TOTALS");
  EXPECT_EQ(fixedSubtitle(RegisterOrder::LastName), "EMPLOYEE TOTALS");
  // Fixed captions differ per order: last-name order has no colon, employee-ID order has one.
  EXPECT_EQ(fixedSubtitle(RegisterOrder::EmployeeId), "EMPLOYEE TOTALS:");
  EXPECT_EQ(voidTitle(0), "");
  EXPECT_EQ(voidTitle(3), "VOID CHECKS: 3");

  RegisterChoices m;
  m.ReportOrder = "Check Issue Date";
  m.State = "OR";
  m.CashAccount = "1020-00";
  m.EmployeeFrom = "E0001";
  // "Check Issue Date Order / State: OR / Bank: 1020-00" is exactly 50 characters, so the employee
  // part does not appear.
  EXPECT_EQ(orderTitle(m), "Check Issue Date Order / State: OR / Bank: 1020-00");  // cut at 50
  m.PayEndFrom = rt::makeDate(1, 5, 2024);
  m.PayEndTo = rt::makeDate(1, 19, 2024);
  // From makeDate(1, 5, 2024) the range prints as 01/05/24: month, day, two-digit year.
  EXPECT_EQ(dateTitle(m), "Pay Ending Date: 01/05/24 - 01/19/24");
}

}  // namespace
}  // namespace travune
