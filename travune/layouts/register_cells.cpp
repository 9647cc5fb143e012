/*
 * Turns check records, their earnings and deductions tables and register totals into values for a
 * layout's report controls and into CSV columns. Each group of controls is first looked up by a
 * static resolve, which finds the named controls in a band and keeps their handles. The matching
 * write function then fills those handles through a BandWriter for each check or total. Resolve
 * and write share state only through the handle struct: flags such as fields and withRates, and
 * the amounts list, decide both which controls were looked up and which get written. A write must
 * therefore get handles resolved from the same layout with the same options.
 */
#include "travune/layouts/register_cells.h"

#include <utility>

#include "travune/layouts/register_selection.h"

namespace travune {

using bands::numbered;

namespace {

// Maps a 1-based row number to the table's row, or returns null once i passes the rows held. For a
// table of 3 rows, i = 3 gives rows[2] and i = 4 gives null, which the writers turn into a blank
// row. Callers pass only 1 through kTableRows.
const PayLine* row(const LineTable& t, int i) {
  return i <= static_cast<int>(t.rows.size()) ? &t.rows[static_cast<size_t>(i - 1)] : nullptr;
}

// The title is blank when the amount is zero and "Adv EIC" otherwise, so the title appears only
// beside a nonzero amount.
std::string eicTitle(const rt::Decimal& eic) {
  return eic.isZero() ? "" : "Adv EIC";
}

// The amount's control stem and its value in the totals.
std::pair<const char*, rt::Decimal> stemAndAmount(TotalAmount a, const RegisterAmounts& t) {
  // TotalsHandles::resolve calls this with empty amounts only to get the stem, and writeTotals
  // calls it only for the value. SsAndMedicare is the one case that sums two fields: 6.20 and 1.45
  // give 7.65 under the stem SSMED.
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
  // Reached only for a value outside the enum's named cases; the empty stem would then ask for a
  // control named plain LOC:SUB or LOC:TOTAL.
  return {"", rt::Decimal()};
}

}  // namespace

CheckFieldHandles CheckFieldHandles::resolve(const rt::report::ReportLayout& layout,
                                             CheckFields fields) {
  // Every check control sits in the DETAIL band, so the lambda keeps that band name in one place.
  auto in = [&](std::string_view control) { return layout.handle("DETAIL", control); };
  CheckFieldHandles h;
  // Groups left off in fields keep default handles. writeCheckFields tests this same stored copy,
  // so those handles are never written.
  h.fields = fields;
  h.checkNo = in("PACH:CheckNo");
  h.type = in("LOC:TYPE");
  h.empId = in("PACH:EmpID");
  h.lastFirst = in("LOC:LASTFIRST");
  h.payrollId = in("PACH:PayrollID");
  h.mainDeptId = in("PACH:MainDeptID");
  h.periodEnd = in("PACH:PeriodEndDate");
  h.issueDate = in("PACH:CheckIssueDate");
  h.gross = in("PACH:GrossAmount");
  h.net = in("PACH:NetAmount");
  if (fields.taxes) {
    h.federal = in("PACH:FWTAmount");
    h.stateTitle = in("LOC:STATETITLE");
    h.state = in("PACH:SWTAmount");
    h.localTitle = in("LOC:LOCALTITLE");
    h.local = in("PACH:LWTAmount");
  }
  if (fields.fica) {
    h.socialSecurity = in("PACH:SSFICAAmount");
    h.medicare = in("LOC:MEDICARE");
  }
  if (fields.eic) {
    h.eicTitle = in("LOC:EICTITLE");
    h.eic = in("PACH:EICAmount");
  }
  return h;
}

// The type column shows the typeText the caller passes, not a record field. The name and the tax
// titles come from helpers rather than straight from the record. Optional groups are written under
// the same flags that resolve used.
void writeCheckFields(bands::BandWriter& b, const CheckFieldHandles& h, const CheckRecord& c,
                      std::string_view typeText) {
  b.value(h.checkNo, c.CheckNo);
  b.text(h.type, typeText);
  b.text(h.empId, c.EmpID);
  b.text(h.lastFirst, lastFirst(c));
  b.text(h.payrollId, c.PayrollID);
  b.text(h.mainDeptId, c.MainDeptID);
  b.value(h.periodEnd, c.PeriodEndDate);
  b.value(h.issueDate, c.CheckIssueDate);
  b.value(h.gross, c.GrossAmount);
  b.value(h.net, c.NetAmount);
  if (h.fields.taxes) {
    b.value(h.federal, c.FWTAmount);
    b.text(h.stateTitle, stateTaxTitle(c));
    b.value(h.state, c.SWTAmount);
    b.text(h.localTitle, localTaxTitle(c));
    b.value(h.local, c.LWTAmount);
  }
  if (h.fields.fica) {
    b.value(h.socialSecurity, c.SSFICAAmount);
    // Medicare comes from c.medicare() rather than one record field; the engine tests expect 1.55
    // per check from MedFICAAmount 1.45 plus ExtraMedFICAAmount 0.10.
    b.value(h.medicare, c.medicare());
  }
  if (h.fields.eic) {
    b.text(h.eicTitle, eicTitle(c.EICAmount));
    b.value(h.eic, c.EICAmount);
  }
}

// Looks up the controls of row i by numbered names (LOC:EARNING_i, LOC:HRS_i and so on) for i from
// 1 to kTableRows, storing them in slot i - 1. Rate handles stay default unless withRates is set,
// and writeEarningRows checks the same flag.
EarningRowHandles EarningRowHandles::resolve(const rt::report::ReportLayout& layout,
                                             std::string_view band, bool withRates) {
  EarningRowHandles h;
  h.withRates = withRates;
  for (int i = 1; i <= kTableRows; ++i) {
    const auto r = static_cast<size_t>(i - 1);
    h.title[r] = layout.handle(band, numbered("LOC:EARNING_", i));
    h.hours[r] = layout.handle(band, numbered("LOC:HRS_", i));
    h.amount[r] = layout.handle(band, numbered("LOC:EARNINGAMT_", i));
    if (withRates) h.rate[r] = layout.handle(band, numbered("LOC:EARNRATE_", i));
  }
  return h;
}

void writeEarningRows(bands::BandWriter& b, const EarningRowHandles& h, const LineTable& t) {
  for (int i = 1; i <= kTableRows; ++i) {
    const PayLine* l = row(t, i);
    const auto r = static_cast<size_t>(i - 1);
    // Every one of the kTableRows rows is written. Past the table's end each row gets an empty
    // title and default Decimal values, so every row control receives a value.
    b.text(h.title[r], l ? l->title : "");
    b.value(h.hours[r], l ? l->hours : rt::Decimal());
    b.value(h.amount[r], l ? l->amount : rt::Decimal());
    if (h.withRates) b.value(h.rate[r], l ? l->rate : rt::Decimal());
  }
}

DeductionRowHandles DeductionRowHandles::resolve(const rt::report::ReportLayout& layout,
                                                 std::string_view band) {
  DeductionRowHandles h;
  for (int i = 1; i <= kTableRows; ++i) {
    const auto r = static_cast<size_t>(i - 1);
    h.title[r] = layout.handle(band, numbered("LOC:DEDUCT_", i));
    h.amount[r] = layout.handle(band, numbered("LOC:DEDUCTAMT_", i));
  }
  // A band may hold several LOC:DEDTOT controls, so allHandles gathers all of them, and
  // writeDeductionRows writes the same total to each.
  h.total = bands::allHandles(layout, band, "LOC:DEDTOT");
  return h;
}

void writeDeductionRows(bands::BandWriter& b, const DeductionRowHandles& h, const LineTable& t) {
  for (int i = 1; i <= kTableRows; ++i) {
    const PayLine* l = row(t, i);
    const auto r = static_cast<size_t>(i - 1);
    b.text(h.title[r], l ? l->title : "");
    b.value(h.amount[r], l ? l->amount : rt::Decimal());
  }
  // The total is the LineTable's own amount field, not a sum of the rows just written.
  for (ControlHandle total : h.total) b.value(total, t.amount);
}

TotalsHandles TotalsHandles::resolve(const rt::report::ReportLayout& layout, bool report,
                                     const std::vector<TotalAmount>& amounts) {
  // A true report flag picks the TOTALS band and the TOTAL suffix; otherwise SUBTOTAL and SUB are
  // used. For Gross that gives LOC:GROSSTOTAL or LOC:GROSSSUB, and for SsAndMedicare
  // LOC:SSMEDTOTAL or LOC:SSMEDSUB.
  const std::string_view band = report ? "TOTALS" : "SUBTOTAL";
  const char* suffix = report ? "TOTAL" : "SUB";
  TotalsHandles h;
  h.checks = layout.handle(band, report ? "LOC:CHECKCNT" : "LOC:CHECKCNTSUB");
  h.voidTitle = layout.handle(band, "LOC:VOIDTITLE");
  for (TotalAmount a : amounts) {
    // Only the stem is needed here, hence the empty amounts. The handle for amounts[k] lands in
    // h.amounts[k], keeping the order the caller gave.
    h.amounts.push_back(layout.handle(
        band, std::string("LOC:") + stemAndAmount(a, RegisterAmounts{}).first + suffix));
    // The EIC title control is looked up only when the EIC amount is listed, and writeTotals
    // writes it under the same test.
    if (a == TotalAmount::Eic) h.eicTitle = layout.handle(band, "LOC:EICTITLE");
  }
  return h;
}

void writeTotals(bands::BandWriter& b, const TotalsHandles& h, const TotalsFacts& t,
                 const std::vector<TotalAmount>& amounts) {
  b.value(h.checks, t.checks);
  b.text(h.voidTitle, voidTitle(t.voidChecks));
  // h.amounts is indexed in step with amounts, so the caller must pass the same list, in the same
  // order, that resolve received.
  for (size_t i = 0; i < amounts.size(); ++i) {
    b.value(h.amounts[i], stemAndAmount(amounts[i], t.amounts).second);
    if (amounts[i] == TotalAmount::Eic) b.text(h.eicTitle, eicTitle(t.amounts.eic));
  }
}

bands::CsvLine checkCsvLine(const CheckRecord& c, std::string_view typeText) {
  bands::CsvLine line;
  // The chained calls append columns in call order, which must match the first eight titles of
  // checkCsvTitles. The number column uses the picture string "n09B" as given.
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
  // A layout's own titles follow the eight shared ones in the order given, lining up with the
  // columns it appends after checkCsvLine.
  titles.insert(titles.end(), more);
  return titles;
}

void addEarningColumns(bands::CsvLine& line, const LineTable& t) {
  for (int i = 1; i <= kTableRows; ++i) {
    const PayLine* l = row(t, i);
    // Three columns per row for every one of the kTableRows rows, with a blank title and default
    // values past the table's end. Every CSV line therefore has the same column count, whatever
    // the check holds.
    line.text(l ? l->title : "").number(l ? l->hours : rt::Decimal(), "n6.2B");
    line.number(l ? l->amount : rt::Decimal(), "n-13.2B");
  }
}

void addDeductionColumns(bands::CsvLine& line, const LineTable& t) {
  for (int i = 1; i <= kTableRows; ++i) {
    const PayLine* l = row(t, i);
    // Two columns per row for every one of the kTableRows rows, padded past the table's end just
    // as the earnings columns are.
    line.text(l ? l->title : "").number(l ? l->amount : rt::Decimal(), "n-12.2B");
  }
}

}  // namespace travune
