/*
 * Builds and runs the cleared-transactions report for one bank account and one period.
 * gatherClearedPeriod collects every figure once, before the report starts. runBankReport then
 * walks the AP01COMPANY view, and for each record it gives, printRecord prints the whole period
 * through printPeriod and appends the lines from clearedCsvLines. Bands are found by name in both
 * printPeriod (r.print) and ClearedControls (l.handle), so the band and field names in
 * clearedLayout must match both. PrintClearedTransactionsReportZK turns the window's module
 * variables into an output plan and runs the same path.
 */
#include "quindle/bankreports/cleared_report.h"

#include "common/csv_quote.h"
#include "common/library_exports.h"
#include "common/procedure_table.h"
#include "common/related_files_open.h"
#include "common/report/report_record_source.h"
#include "common/report/report_work_outcome.h"
#include "globaldata/ap_records.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/system_records.h"
#include "quindle/bank_report_run.h"
#include "quindle/quindle_frame.h"
#include "quindle/report_controls.h"
#include "runtime/core/picture.h"
#include "runtime/core/strings.h"
#include "runtime/data/view.h"
#include "runtime/report/report.h"

namespace quindle {

using namespace rt::report;
using namespace quindle::layout;

namespace {

// No escaping is done here. It is used for fixed labels and for formatted dates and amounts; free
// text goes through textField instead.
std::string quoted(const std::string& field) {
  return "\"" + field + "\"";
}
// Free text such as payee, description or offset is passed through cmn::EscapeCSVQuotes before it
// is wrapped, so a quote inside the text cannot end the field early.
std::string textField(const std::string& text) {
  return quoted(cmn::EscapeCSVQuotes(text));
}
// Commas are put only between fields. For example, {"\"a\"", "\"b\""} gives "a","b" with the
// quotes kept, and an empty list gives "".
std::string line(std::initializer_list<std::string> fields) {
  std::string out;
  for (const std::string& f : fields) out += (out.empty() ? "" : ",") + f;
  return out;
}

}  // namespace

ReportLayout clearedLayout() {
  ReportLayout l = bankReportLayout("Bank Reconciliation Report");
  Band header{.name = "header", .kind = BandKind::PageHeader, .at = {500, 300, 7500, 850}};
  addRunStamp(header);
  // The run-time control that addRunStamp adds is given the picture @t1; its other controls are
  // left unchanged.
  for (Control& c : header.controls)
    if (c.kind == ControlKind::RunTime) c.picture = "@t1";
  header.controls.push_back(field("GLO:CONAME", {1500, 0, 4500, 170}, Justify::Center));
  Control title = caption("Bank Reconciliation Report", {0, 360, 7500, 220}, Justify::Center);
  title.font = arial(11, true);
  header.controls.push_back(title);
  header.controls.push_back(field("LOC:PERIODYEAR", {0, 600, 2000, 170}));
  header.controls.push_back(field("LOC:DESCRIPTION", {0, 600, 7500, 170}, Justify::Center));
  header.controls.push_back(rule({0, 820, 7500, 0}));

  // Each detail band is one line of height kBankLine. The amount columns share kClearedAmountX and
  // kClearedAmountW, so totals line up under the rows.
  Band deposit{.name = "deposit", .kind = BandKind::Detail, .at = {0, 0, 7500, kBankLine}};
  deposit.controls = {
      field("LOC:CHECKDATE", {0, 0, 1000, kBankLine}),
      field("LOC:OTHERREFERENCE", {1100, 0, 4300, kBankLine}),
      field("LOC:OTHERAMOUNT", {kClearedAmountX, 0, kClearedAmountW, kBankLine}, Justify::Right)};
  Band check{.name = "check", .kind = BandKind::Detail, .at = {0, 0, 7500, kBankLine}};
  check.controls = {
      field("LOC:CHKNUM", {0, 0, 1000, kBankLine}),
      field("LOC:CHKDATE", {1100, 0, 1000, kBankLine}),
      field("LOC:CHKPAYEENAME", {2200, 0, 3300, kBankLine}),
      field("LOC:CHKAMOUNT", {kClearedAmountX, 0, kClearedAmountW, kBankLine}, Justify::Right)};
  Band adjustment{.name = "adjustment", .kind = BandKind::Detail, .at = {0, 0, 7500, kBankLine}};
  adjustment.controls = {
      field("LOC:ADJDATE", {0, 0, 1000, kBankLine}), field("LOC:ADJPM", {1100, 0, 300, kBankLine}),
      field("LOC:ADJDESC", {1500, 0, 2600, kBankLine}),
      field("LOC:ADJOFFSET", {4200, 0, 1300, kBankLine}),
      field("LOC:ADJAMT", {kClearedAmountX, 0, kClearedAmountW, kBankLine}, Justify::Right)};
  Band endingCleared{.name = "endingCleared", .kind = BandKind::Detail, .at = {0, 0, 7500, 400}};
  endingCleared.controls = {
      rule({0, 60, 7500, 0}),
      caption("Ending Cleared Balance:", {1500, 150, 4000, 170}, Justify::Right),
      field("LOC:ENDINGBALANCE", {kClearedAmountX, 150, kClearedAmountW, 170}, Justify::Right)};
  Band final{.name = "final", .kind = BandKind::Detail, .at = {0, 0, 7500, 400}};
  final.controls = {rule({0, 60, 7500, 0}),
                    caption("Ending Balance:", {1500, 150, 4000, 170}, Justify::Right),
                    field("LOC:FINALENDINGBALANCE", {kClearedAmountX, 150, kClearedAmountW, 170},
                          Justify::Right)};
  // The cleared and outstanding check sections use the same column headings.
  const std::vector<std::pair<const char*, int>> checkHeads = {
      {"Check No", 0}, {"Date", 1100}, {"Name", 2200}, {"Amount", -1}};
  // The band names listed here are the ones printPeriod prints and ClearedControls looks up, for
  // example "beginning", "transitCheckTotal" and "final". Renaming one here without renaming it
  // there breaks the lookup.
  l.bands = {
      header,
      clearedBeginningBand("LOC:BEGBALFORREPORT"),
      deposit,
      clearedTotalBand("depositTotal",
                       "Total Deposits and Other Transactions:", "LOC:TOTALDEPOSITS"),
      clearedHeadingBand("checksHeading", "Cleared Checks:", checkHeads),
      check,
      clearedTotalBand("checkTotal", "Total Checks:", "LOC:TOTALCHECKS"),
      clearedHeadingBand("adjustmentsHeading", "Cleared Adjustments:",
                         {{"Date", 0},
                          {"PM", 1100},
                          {"Description", 1500},
                          {"Offset Acct", 4200},
                          {"Amount", -1}}),
      adjustment,
      clearedTotalBand("adjustmentTotal", "Total Adjustments:", "LOC:TOTALADJUST"),
      endingCleared,
      clearedHeadingBand("transitDepositsHeading",
                         "Deposits In Transit and Other Outstanding Transactions",
                         {{"Date", 0}, {"Description", 1100}, {"Amount", -1}}),
      clearedTotalBand("transitDepositTotal", "Total Deposits and Other Transactions In Transit:",
                       "LOC:TOTALDEPANDOTHERINTRANSIT"),
      clearedHeadingBand("transitChecksHeading", "Outstanding Checks:", checkHeads),
      clearedTotalBand("transitCheckTotal", "Total Checks In Transit:", "LOC:TOTALCHECKSINTRANSIT"),
      final};
  return l;
}

// Each handle is found once by band name and field name. The field names must match those in
// clearedLayout and in the shared band helpers.
ClearedControls::ClearedControls(const ReportLayout& l)
    : ClearedLineControls(l),
      periodYear(l.handle("header", "LOC:PERIODYEAR")),
      beginning(l.handle("beginning", "LOC:BEGBALFORREPORT")),
      totalDepositsInTransit(l.handle("transitDepositTotal", "LOC:TOTALDEPANDOTHERINTRANSIT")),
      totalChecksInTransit(l.handle("transitCheckTotal", "LOC:TOTALCHECKSINTRANSIT")),
      finalEnding(l.handle("final", "LOC:FINALENDINGBALANCE")) {}

namespace {

// The text must be set before the band that holds the control is printed, because printing a band
// uses the text its controls have at that moment.
void setText(Report& r, ControlHandle control, const std::string& text) {
  r.control(control).text = text;
}

void printDeposit(Report& r, const ClearedControls& k, const ClearedDeposit& d) {
  layout::printDeposit(r, k, d.date, d.description, d.amount);
}

void printCheck(Report& r, const ClearedControls& k, const ClearedCheck& c) {
  // The payee is passed through rt::fit at width 30 before printing.
  layout::printCheck(r, k, c.checkNo, c.date, rt::fit(c.payee, 30), c.amount);
}
// The amount is formatted with @n-17.2, then the named band is printed.
void printTotal(Report& r, const char* band, ControlHandle field, const rt::Decimal& amount) {
  setText(r, field, shown("@n-17.2", amount));
  r.print(band);
}

// The order of printing is fixed: beginning, deposits, deposit total, checks heading, checks,
// check total, adjustments and their total, ending cleared balance, the in-transit sections, then
// the final balance.
void printPeriod(Report& r, const ClearedControls& k, const std::string& account,
                 const ClearedPeriod& p) {
  setText(r, k.title1, "Beginning Balance For Account " + rt::clip(account) + ":");
  setText(r, k.beginning, shown("@n-18.2", p.beginning));
  r.print("beginning");
  for (const auto& d : p.deposits) printDeposit(r, k, d);
  printTotal(r, "depositTotal", k.totalDeposits, p.totalDeposits);
  r.print("checksHeading");
  for (const auto& c : p.checks) printCheck(r, k, c);
  printTotal(r, "checkTotal", k.totalChecks, p.totalChecks);
  // The adjustments heading is skipped when there are none, but the adjustment total is still
  // printed.
  if (!p.adjustments.empty()) r.print("adjustmentsHeading");
  for (const auto& a : p.adjustments)
    printAdjustment(r, k, a.date, a.postMonth, a.description, a.offset, a.amount);
  printTotal(r, "adjustmentTotal", k.totalAdjustments, p.totalAdjustments);
  setText(r, k.ending, shown("@n-18.2", p.endingCleared()));
  r.print("endingCleared");
  // An empty in-transit list drops its heading, its rows and its total, not just the rows.
  if (!p.depositsInTransit.empty()) {
    r.print("transitDepositsHeading");
    for (const auto& d : p.depositsInTransit) printDeposit(r, k, d);
    printTotal(r, "transitDepositTotal", k.totalDepositsInTransit, p.totalDepositsInTransit);
  }
  if (!p.checksInTransit.empty()) {
    r.print("transitChecksHeading");
    for (const auto& c : p.checksInTransit) printCheck(r, k, c);
    printTotal(r, "transitCheckTotal", k.totalChecksInTransit, p.totalChecksInTransit);
  }
  setText(r, k.finalEnding, shown("@n-18.2", p.finalEnding()));
  r.print("final");
}

}  // namespace

// Each part is fitted to its width before joining. For example, year "2024" and code "03" give
// "202403", the period key the in-transit rows are saved under.
std::string ClearedChoices::period() const {
  return rt::fit(year, 4) + rt::fit(periodCode, 2);
}

// The CSV output follows the printed order. Labels use two lines each, while row blocks put all
// their fields on one line.
std::vector<std::string> clearedCsvLines(const ClearedPeriod& p) {
  std::vector<std::string> out;
  // A label block puts the label and its amount on separate lines. For example, "Beginning
  // Balance" is followed by "1,250.00" on the next line.
  auto label = [&](const char* text, const std::string& amount) {
    out.push_back(quoted(text));
    out.push_back(quoted(amount));
  };
  // The header row is written only when there are rows, so an empty list adds nothing.
  auto deposits = [&](const std::vector<ClearedDeposit>& rows) {
    if (!rows.empty())
      out.push_back(line({quoted("Trans Date"), quoted("Description"), quoted("Amount")}));
    for (const auto& d : rows)
      out.push_back(line({quoted(shown("@d2", d.date)), textField(d.description),
                          quoted(shown("@n-17.2", d.amount))}));
  };
  // The number column heading is passed in: "Check Num" for cleared checks and "Check No" for
  // outstanding ones.
  auto checks = [&](const std::vector<ClearedCheck>& rows, const char* numberHead) {
    if (!rows.empty())
      out.push_back(line(
          {quoted("Trans Date"), quoted(numberHead), quoted("Payee Name"), quoted("Check Amt")}));
    for (const auto& c : rows)
      out.push_back(line({quoted(shown("@d2", c.date)),
                          quoted(shown("@n09", rt::Value(static_cast<int64_t>(c.checkNo)))),
                          textField(c.payee), quoted(shown("@n-17.2", c.amount))}));
  };
  label("Beginning Balance", shown("@n-18.2", p.beginning));
  deposits(p.deposits);
  label("Total Deposit/Other", shown("@n-17.2", p.totalDeposits));
  checks(p.checks, "Check Num");
  label("Check Total", shown("@n-17.2", p.totalChecks));
  // The adjustment columns follow a different order from the printed band: the amount comes before
  // the post month here.
  if (!p.adjustments.empty())
    out.push_back(line({quoted("Trans Date"), quoted("Amount"), quoted("Post Month"),
                        quoted("Description"), quoted("Offset")}));
  for (const auto& a : p.adjustments)
    out.push_back(
        line({quoted(shown("@d2", a.date)), quoted(shown("@n-17.2", a.amount)),
              quoted(shown("@n2", a.postMonth)), textField(a.description), textField(a.offset)}));
  label("Total Adjust", shown("@n-17.2", p.totalAdjustments));
  // "Ending Balance" is written twice. This first one is the cleared ending balance; the last one
  // is finalEnding after the in-transit totals.
  label("Ending Balance", shown("@n-18.2", p.endingCleared()));
  if (!p.depositsInTransit.empty()) {
    deposits(p.depositsInTransit);
    label("Total Dep In Trans", shown("@n-17.2", p.totalDepositsInTransit));
  }
  if (!p.checksInTransit.empty()) {
    checks(p.checksInTransit, "Check No");
    label("Total Checks In Trans", shown("@n-17.2", p.totalChecksInTransit));
  }
  label("Ending Balance", shown("@n-18.2", p.finalEnding()));
  return out;
}

cmn::ReportResult runClearedTransactionsReport(const ClearedChoices& choices,
                                               cmn::OutputPlan plan) {
  // The six tables are listed in one RelatedFilesOpen object that lives for the whole function, so
  // they are all in it while the period is gathered and the report runs.
  cmn::RelatedFilesOpen files{&glo::AP01COMPANY,         &glo::CHECKRECBANK,  &glo::ZKCHECKRECHIST,
                              &glo::ZKCHECKRECINTRANSIT, &glo::ZKQUINDLEBANK, &glo::MULCO};
  // The description and the period are gathered once, before the report starts. printRecord reuses
  // these same figures for every record the source gives.
  const std::string description = bankAccountDescription(choices.account);
  const ClearedPeriod period = gatherClearedPeriod(choices.account, choices.period());

  rt::View companies(glo::AP01COMPANY);
  cmn::ViewRecordSource records(companies, glo::AP01COMPANY.Access, "AP01Company", {});
  cmn::ReportRunConfig config;
  config.procedureName = "PrintClearedTransactionsReportZK";
  config.layout = clearedLayout();
  const ClearedControls controls(config.layout);
  config.source = &records;
  // openReport fills the heading once: the company name, "Period/Year: 03/2024" for code 03 and
  // year 2024, and the account description.
  config.openReport = [&](cmn::ReportRun& run) {
    setText(run.report(), controls.company, headingCompanyName(HeadingCompany::ChosenName));
    setText(run.report(), controls.periodYear,
            "Period/Year: " + rt::clip(choices.periodCode) + "/" + rt::clip(choices.year));
    setText(run.report(), controls.description, description);
  };
  // Both the printed lines and the CSV lines come from the same period, so the CSV figures match
  // the page.
  config.printRecord = [&](cmn::ReportRun& run) {
    printPeriod(run.report(), controls, choices.account, period);
    for (std::string& l : clearedCsvLines(period)) run.addCsvLine(std::move(l));
  };
  // runBankReport takes the config, the plan and the file name "~ZKCleared.TXT" together.
  cmn::ReportResult result = runBankReport(std::move(config), std::move(plan), "~ZKCleared.TXT");
  // items counts only the cleared rows. For example, 2 deposits, 3 checks and no adjustments give
  // 5, whatever is in transit.
  result.items = static_cast<int64_t>(period.deposits.size() + period.checks.size() +
                                      period.adjustments.size());
  return result;
}

// The snapshot is taken once at the start. PDFFLAG "Y" chooses PDF and any nonzero PREVIEWFLAG
// chooses preview. The CSV path is added only when CSVFILE is 1, using the CSVPATH that takeRun
// last built.
cmn::WorkOutcome PrintClearedTransactionsReportZK() {
  const ClearedModule m = moduleVariables<ClearedModule>().snapshot();
  cmn::OutputPlan plan = cmn::OutputPlan::forModule(
      cmn::OutputChoiceOf(m.PDFFLAG == "Y", m.PREVIEWFLAG != 0), kClearedPdfStem, m.PDFNAME);
  if (m.CSVFILE == 1) plan.csvPath = m.CSVPATH;
  return cmn::workOutcomeOf(runClearedTransactionsReport(m.choices(), std::move(plan)).outcome);
}

}  // namespace quindle

// Registers the report under the name "PrintClearedTransactionsReportZK" in quindleProcedures, as
// a QEV_REPORT in kBankArea.
QEV_EXPORT_PROCEDURE(quindle::quindleProcedures, PRINTCLEAREDTRANSACTIONSREPORTZK,
                     "PrintClearedTransactionsReportZK", quindle::PrintClearedTransactionsReportZK,
                     quindle::kBankArea, QEV_REPORT, "Transactions cleared in a statement period",
                     "Cleared Transactions Report, for the account and period chosen there");
