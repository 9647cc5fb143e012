#include "travune/layouts/register_cells.h"

#include <utility>

#include "travune/layouts/register_selection.h"

namespace travune {

using bands::numbered;

namespace {

const PayLine* row(const LineTable& t, int i) {
  return i <= static_cast<int>(t.rows.size()) ? &t.rows[static_cast<size_t>(i - 1)] : nullptr;
}

std::string eicTitle(const rt::Decimal& eic) {
  return eic.isZero() ? "" : "Adv EIC";
}

// The amount's control stem and its value in the totals.
std::pair<const char*, rt::Decimal> stemAndAmount(TotalAmount a, const RegisterAmounts& t) {
  switch (a) {
    case TotalAmount::Gross:
      return {"GROSS", t.gross};
    case TotalAmount::Deductions:
      return {"DED", t.deductions};
    case TotalAmount::SocialSecurity:
      return {"SS", t.socialSecurity};
    case TotalAmount::Medicare:
      return {"MED", t.medicare};
    case TotalAmount::SsAndMedicare:
      return {"SSMED", t.socialSecurity + t.medicare};
    case TotalAmount::Federal:
      return {"FWT", t.federal};
    case TotalAmount::State:
      return {"SWT", t.state};
    case TotalAmount::Local:
      return {"LWT", t.local};
    case TotalAmount::Eic:
      return {"EIC", t.eic};
    case TotalAmount::Net:
      return {"NET", t.net};
    case TotalAmount::Hours:
      return {"HRS", t.hours};
  }
  return {"", rt::Decimal()};
}

}  // namespace

void writeCheckFields(bands::BandWriter& b, const CheckRecord& c, std::string_view typeText,
                      CheckFields fields) {
  b.value("PACH:CheckNo", c.CheckNo);
  b.text("LOC:TYPE", typeText);
  b.text("PACH:EmpID", c.EmpID);
  b.text("LOC:LASTFIRST", lastFirst(c));
  b.text("PACH:PayrollID", c.PayrollID);
  b.text("PACH:MainDeptID", c.MainDeptID);
  b.value("PACH:PeriodEndDate", c.PeriodEndDate);
  b.value("PACH:CheckIssueDate", c.CheckIssueDate);
  b.value("PACH:GrossAmount", c.GrossAmount);
  b.value("PACH:NetAmount", c.NetAmount);
  if (fields.taxes) {
    b.value("PACH:FWTAmount", c.FWTAmount);
    b.text("LOC:STATETITLE", stateTaxTitle(c));
    b.value("PACH:SWTAmount", c.SWTAmount);
    b.text("LOC:LOCALTITLE", localTaxTitle(c));
    b.value("PACH:LWTAmount", c.LWTAmount);
  }
  if (fields.fica) {
    b.value("PACH:SSFICAAmount", c.SSFICAAmount);
    b.value("LOC:MEDICARE", c.medicare());
  }
  if (fields.eic) {
    b.text("LOC:EICTITLE", eicTitle(c.EICAmount));
    b.value("PACH:EICAmount", c.EICAmount);
  }
}

void writeEarningRows(bands::BandWriter& b, const LineTable& t, bool withRates) {
  for (int i = 1; i <= kTableRows; ++i) {
    const PayLine* l = row(t, i);
    b.text(numbered("LOC:EARNING_", i), l ? l->title : "");
    b.value(numbered("LOC:HRS_", i), l ? l->hours : rt::Decimal());
    b.value(numbered("LOC:EARNINGAMT_", i), l ? l->amount : rt::Decimal());
    if (withRates) b.value(numbered("LOC:EARNRATE_", i), l ? l->rate : rt::Decimal());
  }
}

void writeDeductionRows(bands::BandWriter& b, const LineTable& t) {
  for (int i = 1; i <= kTableRows; ++i) {
    const PayLine* l = row(t, i);
    b.text(numbered("LOC:DEDUCT_", i), l ? l->title : "");
    b.value(numbered("LOC:DEDUCTAMT_", i), l ? l->amount : rt::Decimal());
  }
  b.value("LOC:DEDTOT", t.amount);
}

void writeTotals(bands::BandWriter& b, const TotalsFacts& t, bool report,
                 const std::vector<TotalAmount>& amounts) {
  const char* suffix = report ? "TOTAL" : "SUB";
  b.value(report ? "LOC:CHECKCNT" : "LOC:CHECKCNTSUB", t.checks);
  b.text("LOC:VOIDTITLE", voidTitle(t.voidChecks));
  for (TotalAmount a : amounts) {
    const auto [stem, amount] = stemAndAmount(a, t.amounts);
    b.value(std::string("LOC:") + stem + suffix, amount);
    if (a == TotalAmount::Eic) b.text("LOC:EICTITLE", eicTitle(t.amounts.eic));
  }
}

bands::CsvLine checkCsvLine(const CheckRecord& c, std::string_view typeText) {
  bands::CsvLine line;
  line.number(c.CheckNo, "n09B")
      .text(typeText)
      .text(c.EmpID)
      .text(lastFirst(c))
      .text(c.PayrollID)
      .text(c.MainDeptID)
      .date(c.PeriodEndDate)
      .date(c.CheckIssueDate);
  return line;
}

std::vector<std::string> checkCsvTitles(std::initializer_list<std::string> more) {
  std::vector<std::string> titles = {"Check #", "Special Type", "Employee ID", "Name",
                                     "Payroll", "Main Dept",    "Pay Period",  "Issue Date"};
  titles.insert(titles.end(), more);
  return titles;
}

void addEarningColumns(bands::CsvLine& line, const LineTable& t) {
  for (int i = 1; i <= kTableRows; ++i) {
    const PayLine* l = row(t, i);
    line.text(l ? l->title : "").number(l ? l->hours : rt::Decimal(), "n6.2B");
    line.number(l ? l->amount : rt::Decimal(), "n-13.2B");
  }
}

void addDeductionColumns(bands::CsvLine& line, const LineTable& t) {
  for (int i = 1; i <= kTableRows; ++i) {
    const PayLine* l = row(t, i);
    line.text(l ? l->title : "").number(l ? l->amount : rt::Decimal(), "n-12.2B");
  }
}

}  // namespace travune
