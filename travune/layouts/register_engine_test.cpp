/*
 * Tests RegisterEngine against a RecordingPrinter that logs each band it is asked for as a short
 * event and keeps the facts it receives. Helpers build checks with fixed amounts, choices with
 * ChkOut, ChkClear and ChkComp set to 'Y', and pay lines. The tests cover when subtotals, report
 * totals and page breaks come for each order and each way a run ends. They also cover how void
 * checks count, that folded tables add up to their totals, and how payroll subtotals and report
 * totals merge deduction lines.
 */
#include "travune/layouts/register_engine.h"

#include <gtest/gtest.h>

#include "travune/layouts/register_selection.h"

namespace travune {
namespace {

rt::Decimal dec(const char* text) {
  // The parse result is dereferenced unchecked, so every literal passed must parse.
  return *rt::Decimal::parse(text);
}

// Records what the engine asks the layout to print, one short line per band.
class RecordingPrinter : public RegisterPrinter {
 public:
  std::vector<std::string> events;
  std::vector<TotalsFacts> subtotals, totals;
  std::vector<CheckFacts> checks;
  void printCheck(const CheckFacts& f) override {
    events.push_back("check " + std::to_string(f.check->CheckNo));
    checks.push_back(f);
  }
  void printSubtotal(const TotalsFacts& f) override {
    // Subtotal and totals events carry the check count, for example "subtotal 2" for a group of
    // two checks.
    events.push_back("subtotal " + std::to_string(f.checks));
    subtotals.push_back(f);
  }
  void printReportTotals(const TotalsFacts& f) override {
    events.push_back("totals " + std::to_string(f.checks));
    totals.push_back(f);
  }
  void endPage() override { events.push_back("page"); }
};

// Net is gross less 20.00, and the Medicare fields 1.45 and 0.10 give the 1.55 per check that the
// void test expects.
CheckRecord check(uint32_t no, std::string payroll, const char* gross = "100.00") {
  CheckRecord c;
  c.CheckNo = no;
  c.PayrollID = std::move(payroll);
  c.MainDeptID = "ADM";
  c.EmpID = "E" + std::to_string(no);
  c.CheckStatus = 'O';
  c.VoidCheckFlag = 'N';
  c.GrossAmount = dec(gross);
  c.NetAmount = dec(gross) - dec("20.00");
  c.MedFICAAmount = dec("1.45");
  c.ExtraMedFICAAmount = dec("0.10");
  return c;
}

RegisterChoices choices(const char* order, char pageBreak = 'N', char noSubtotals = 'N') {
  RegisterChoices m;
  m.ReportOrder = order;
  m.ChkOut = m.ChkClear = m.ChkComp = 'Y';
  m.PageBreak = pageBreak;
  m.NoSubtotals = noSubtotals;
  return m;
}

PayLine pay(int id, std::string title, const char* amount) {
  PayLine l;
  l.id = id;
  l.title = std::move(title);
  l.amount = dec(amount);
  return l;
}

using Events = std::vector<std::string>;

TEST(RegisterEngine, WhenSubtotalsTotalsAndPageBreaksCome) {
  struct Case {
    const char* name;
    RegisterChoices choices;
    std::vector<const char*> payrolls;  // one check per entry, checks numbered from 1
    bool rangeEnd;
    RegisterFeatures features;
    Events expected;
  };
  // Default features except for the page break before range totals, as the one-line register uses.
  RegisterFeatures oneLine;
  oneLine.pageBreakBeforeRangeTotals = false;
  // A payroll range from A to B with page breaks, so a range end can cover two groups.
  RegisterChoices payrollRange = choices("Payroll ID", 'Y');
  payrollRange.PayFrom = "A";
  payrollRange.PayTo = "B";
  // The range starts and ends at the same payroll, so it cannot span groups.
  RegisterChoices onePayroll = choices("Payroll ID");
  onePayroll.PayFrom = onePayroll.PayTo = "A";
  // In "two groups", check 3 opens payroll B, so A's "subtotal 2" prints before it and B's
  // "subtotal 1" prints at the end; two closed groups then allow "totals 3". With NoSubtotals the
  // subtotal bands vanish but their page breaks remain. The one-line case prints range totals with
  // no page before them.
  const Case cases[] = {
      {"one group: its subtotal and no report totals",
       choices("Employee ID"),
       {"A"},
       false,
       {},
       {"check 1", "subtotal 1"}},
      {"two groups",
       choices("Payroll ID"),
       {"A", "A", "B"},
       false,
       {},
       {"check 1", "check 2", "subtotal 2", "check 3", "subtotal 1", "totals 3"}},
      {"suppressed subtotals with page breaks",
       choices("Payroll ID", 'Y', 'Y'),
       {"A", "B"},
       false,
       {},
       {"check 1", "page", "check 2", "page", "totals 2"}},
      {"check number order: no subtotals, totals at the end",
       choices("Check Number"),
       {"A", "B"},
       false,
       {},
       {"check 1", "check 2", "totals 2"}},
      {"check number range end with page breaks",
       choices("Check Number", 'Y'),
       {"A"},
       true,
       {},
       {"check 1", "page", "totals 1"}},
      {"one-line register: range totals on the same page",
       choices("Check Number", 'Y'),
       {"A"},
       true,
       oneLine,
       {"check 1", "totals 1"}},
      {"range end over two groups",
       payrollRange,
       {"A", "B"},
       true,
       {},
       {"check 1", "subtotal 1", "page", "check 2", "subtotal 1", "page", "totals 2"}},
      {"range of one payroll: no report totals",
       onePayroll,
       {"A"},
       true,
       {},
       {"check 1", "subtotal 1"}},
  };
  for (const Case& c : cases) {
    // SCOPED_TRACE adds the case name to any failure reported inside the loop.
    SCOPED_TRACE(c.name);
    RecordingPrinter printer;
    RegisterEngine engine(c.choices, c.features, printer);
    uint32_t no = 0;
    // Each check is taken with empty lines, so only the check's own amounts count.
    for (const char* p : c.payrolls) engine.takeCheck(check(++no, p), {});
    if (c.rangeEnd)
      engine.endOfRange();
    else
      engine.endOfData();
    EXPECT_EQ(printer.events, c.expected);
  }
}

TEST(RegisterEngine, VoidChecksCountButTheirAmountsOnlyWithoutOutstandingOrCleared) {
  RegisterChoices m = choices("Check Number");
  m.ChkVoid = 'Y';
  // The void check's 500.00 appears in the totals only when outstanding and cleared checks are not
  // chosen. Gross is then 100.00 + 500.00 = 600.00 and Medicare 3.10; otherwise gross is 100.00
  // and Medicare 1.55.
  CheckRecord v = check(2, "A", "500.00");
  v.VoidCheckFlag = 'Y';
  for (bool outstandingToo : {true, false}) {
    SCOPED_TRACE(outstandingToo);
    m.ChkOut = m.ChkClear = outstandingToo ? 'Y' : 'N';
    RecordingPrinter printer;
    RegisterEngine engine(m, {.deductions = true, .earnings = true}, printer);
    engine.takeCheck(check(1, "A"), {});
    // The void check carries the only deduction, so the totals table has a row only when the void
    // check's amounts count.
    engine.takeCheck(v, {.deductions = {pay(1, "401K", "9.00")}});
    engine.endOfData();
    ASSERT_EQ(printer.totals.size(), 1u);
    const TotalsFacts& t = printer.totals[0];
    EXPECT_EQ(t.checks, 2);
    EXPECT_EQ(t.voidChecks, 1);
    EXPECT_EQ(t.amounts.gross, dec(outstandingToo ? "100.00" : "600.00"));
    EXPECT_EQ(t.deductions.rows.size(), outstandingToo ? 0u : 1u);
    EXPECT_EQ(t.amounts.medicare, dec(outstandingToo ? "1.55" : "3.10"));
  }
}

TEST(RegisterEngine, TotalsAddUpWhenChecksHaveLongLists) {
  // A check with 30 deductions and 30 earnings: its own total, the group's and the report's all
  // count every row, and each band's table adds up to its total.
  CheckLines lines;
  // Thirty deductions of 1.00 and thirty earnings of 10.00 per check, so one check's deductions
  // total 30.00. Two checks give 60.00 in deductions and 600.00 in earnings.
  for (int i = 1; i <= 30; ++i) {
    lines.deductions.push_back(pay(i, "D" + std::to_string(100 + i), "1.00"));
    lines.earnings.push_back(pay(i, "E" + std::to_string(100 + i), "10.00"));
  }
  RecordingPrinter printer;
  RegisterEngine engine(choices("Payroll ID"),
                        {.deductions = true, .earnings = true, .rankedEarnings = true}, printer);
  engine.takeCheck(check(1, "A"), lines);
  engine.takeCheck(check(2, "B"), lines);
  engine.endOfData();
  ASSERT_EQ(printer.checks.size(), 2u);
  EXPECT_EQ(printer.checks[0].deductions.amount, dec("30.00"));
  // The check's table ends in the fold row holding 7.00: the seven 1.00 deductions past the 23
  // rows listed before it.
  EXPECT_EQ(printer.checks[0].deductions.rows.back().title, kDeductFold);
  EXPECT_EQ(printer.checks[0].deductions.rows.back().amount, dec("7.00"));
  ASSERT_EQ(printer.subtotals.size(), 2u);
  // Both the first payroll's subtotal and the report totals must show rows, fold rows included,
  // that sum to their totals.
  for (const TotalsFacts& t : {printer.subtotals[0], printer.totals.at(0)}) {
    EXPECT_EQ(t.deductions.amount, t.amounts.deductions);
    rt::Decimal shown;
    for (const PayLine& l : t.deductions.rows) shown += l.amount;
    EXPECT_EQ(shown, t.amounts.deductions);
    rt::Decimal earned;
    for (const PayLine& l : t.earnings.rows) earned += l.amount;
    EXPECT_EQ(earned, t.earnings.amount);
  }
  EXPECT_EQ(printer.totals[0].amounts.deductions, dec("60.00"));
  EXPECT_EQ(printer.totals[0].earnings.amount, dec("600.00"));
}

TEST(RegisterEngine, PayrollSubtotalsMergeByIdReportTotalsByTitle) {
  // Two deductions with the same title and different ids stay two lines in the payroll's
  // subtotal and merge into one in the report totals.
  CheckLines a{.deductions = {pay(1, "UNION", "5.00")}};
  CheckLines b{.deductions = {pay(2, "UNION", "7.00")}};
  RecordingPrinter printer;
  RegisterEngine engine(choices("Payroll ID"), {.deductions = true}, printer);
  engine.takeCheck(check(1, "A"), a);
  engine.takeCheck(check(2, "A"), b);
  engine.takeCheck(check(3, "B"), a);
  engine.endOfData();
  // Payroll A's subtotal keeps ids 1 and 2 apart as two rows. The report merges all three by title
  // into 5.00 + 7.00 + 5.00 = 17.00.
  ASSERT_EQ(printer.subtotals.size(), 2u);
  EXPECT_EQ(printer.subtotals[0].deductions.rows.size(), 2u);
  EXPECT_EQ(printer.subtotals[0].payrollId, "A");
  EXPECT_EQ(printer.subtotals[1].payrollId, "B");
  ASSERT_EQ(printer.totals.size(), 1u);
  ASSERT_EQ(printer.totals[0].deductions.rows.size(), 1u);
  EXPECT_EQ(printer.totals[0].deductions.rows[0].amount, dec("17.00"));
}

}  // namespace
}  // namespace travune
