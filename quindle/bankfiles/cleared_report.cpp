/*
 * Prints a bank reconciliation for one account and statement period, and produces the same figures
 * as CSV lines. runClearedTransactionsReport takes the account, period and output choices from the
 * shared ClearedModule and looks up the account's description. It gathers the period once, then
 * runs a report over the company view. For each record, printPeriod prints named bands in a fixed
 * order and clearedCsvLines adds matching CSV lines. The band and control names built in
 * clearedLayout must match the names the print helpers use.
 */
#include "quindle/bankfiles/cleared_report.h"

#include "common/csv_quote.h"
#include "common/library_exports.h"
#include "common/procedure_table.h"
#include "common/related_files_open.h"
#include "common/report_record_source.h"
#include "globaldata/ap_records.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/globals.h"
#include "globaldata/system_records.h"
#include "quindle/bankfiles/register_module.h"
#include "quindle/bankfiles/report_controls.h"
#include "quindle/quindle_frame.h"
#include "runtime/core/picture.h"
#include "runtime/core/strings.h"
#include "runtime/data/view.h"
#include "runtime/report/report.h"

namespace quindle {

namespace {

using namespace rt::report;
using namespace quindle::layout;

// One detail line is 170 report units high. Every amount column uses the same x and width, so
// amounts line up under one another across bands.
constexpr int kLine = 170;
constexpr int kAmountX = 5600, kAmountW = 1400;

// quoted wraps a field as it stands; textField also doubles quotes inside it. Free text such as
// descriptions, payees and offsets goes through textField, while formatted dates and numbers use
// quoted alone.
std::string quoted(const std::string& field) { return "\"" + field + "\""; }
std::string textField(const std::string& text) { return quoted(cmn::EscapeCSVQuotes(text)); }
// A comma is added before every field once `out` is non-empty. Every field passed here is already
// quoted, so none is empty and no comma is lost.
std::string line(std::initializer_list<std::string> fields) {
  std::string out;
  for (const std::string& f : fields) out += (out.empty() ? "" : ",") + f;
  return out;
}

// A total band draws a rule over the amount column, starting 300 in, so it runs from 5900 and is
// 1100 wide. It puts its caption right-justified to the left and the total in the amount column.
Band totalBand(const char* name, const char* text, const char* field) {
  Band b{.name = name, .kind = BandKind::Detail, .at = {0, 0, 7500, 380}};
  b.controls = {rule({kAmountX + 300, 50, kAmountW - 300, 0}), caption(text, {1500, 120, 4000, 170}, Justify::Right),
                layout::field(field, {kAmountX, 120, kAmountW, 170}, Justify::Right)};
  return b;
}

// A negative x places that column head right-justified over the amount column; any other x places
// it at that position.
Band headingBand(const char* name, const char* heading, std::vector<std::pair<const char*, int>> heads) {
  Band b{.name = name, .kind = BandKind::Detail, .at = {0, 0, 7500, 480}};
  b.controls.push_back(caption(heading, {0, 60, 0, 170}));
  for (auto [text, x] : heads)
    b.controls.push_back(x < 0 ? caption(text, {kAmountX, 270, kAmountW, 170}, Justify::Right)
                               : caption(text, {x, 270, 0, 170}));
  return b;
}

// The bands are printed by name. The in-transit sections reuse the deposit and check bands and add
// only their own heading and total bands.
ReportLayout clearedLayout() {
  ReportLayout l;
  l.jobName = "Bank Reconciliation Report";
  l.body = {500, 1167, 7500, 9083};
  l.font = arial(9);
  Band header{.name = "header", .kind = BandKind::PageHeader, .at = {500, 300, 7500, 850}};
  // The run stamp's time controls are given the "@t1" picture after addRunStamp adds them.
  addRunStamp(header);
  for (Control& c : header.controls)
    if (c.kind == ControlKind::RunTime) c.picture = "@t1";
  header.controls.push_back(field("GLO:CONAME", {1500, 0, 4500, 170}, Justify::Center));
  Control title = caption("Bank Reconciliation Report", {0, 360, 7500, 220}, Justify::Center);
  title.font = arial(11, true);
  header.controls.push_back(title);
  header.controls.push_back(field("LOC:PERIODYEAR", {0, 600, 2000, 170}));
  header.controls.push_back(field("LOC:DESCRIPTION", {0, 600, 7500, 170}, Justify::Center));
  header.controls.push_back(rule({0, 820, 7500, 0}));

  Band beginning{.name = "beginning", .kind = BandKind::Detail, .at = {0, 0, 7500, 700}};
  beginning.controls = {field("LOC:TITLE1", {0, 40, 4500, 170}),
                        field("LOC:BEGBALFORREPORT", {kAmountX, 40, kAmountW, 170}, Justify::Right),
                        caption("Cleared Deposits and Other Transactions:", {0, 260, 0, 170}),
                        caption("Date", {0, 480, 0, 170}), caption("Description", {1100, 480, 0, 170}),
                        caption("Amount", {kAmountX, 480, kAmountW, 170}, Justify::Right)};
  Band deposit{.name = "deposit", .kind = BandKind::Detail, .at = {0, 0, 7500, kLine}};
  deposit.controls = {field("LOC:CHECKDATE", {0, 0, 1000, kLine}), field("LOC:OTHERREFERENCE", {1100, 0, 4300, kLine}),
                      field("LOC:OTHERAMOUNT", {kAmountX, 0, kAmountW, kLine}, Justify::Right)};
  Band check{.name = "check", .kind = BandKind::Detail, .at = {0, 0, 7500, kLine}};
  check.controls = {field("LOC:CHKNUM", {0, 0, 1000, kLine}), field("LOC:CHKDATE", {1100, 0, 1000, kLine}),
                    field("LOC:CHKPAYEENAME", {2200, 0, 3300, kLine}),
                    field("LOC:CHKAMOUNT", {kAmountX, 0, kAmountW, kLine}, Justify::Right)};
  Band adjustment{.name = "adjustment", .kind = BandKind::Detail, .at = {0, 0, 7500, kLine}};
  adjustment.controls = {field("LOC:ADJDATE", {0, 0, 1000, kLine}), field("LOC:ADJPM", {1100, 0, 300, kLine}),
                         field("LOC:ADJDESC", {1500, 0, 2600, kLine}), field("LOC:ADJOFFSET", {4200, 0, 1300, kLine}),
                         field("LOC:ADJAMT", {kAmountX, 0, kAmountW, kLine}, Justify::Right)};
  Band endingCleared{.name = "endingCleared", .kind = BandKind::Detail, .at = {0, 0, 7500, 400}};
  endingCleared.controls = {rule({0, 60, 7500, 0}),
                            caption("Ending Cleared Balance:", {1500, 150, 4000, 170}, Justify::Right),
                            field("LOC:ENDINGBALANCE", {kAmountX, 150, kAmountW, 170}, Justify::Right)};
  Band final{.name = "final", .kind = BandKind::Detail, .at = {0, 0, 7500, 400}};
  final.controls = {rule({0, 60, 7500, 0}), caption("Ending Balance:", {1500, 150, 4000, 170}, Justify::Right),
                    field("LOC:FINALENDINGBALANCE", {kAmountX, 150, kAmountW, 170}, Justify::Right)};
  const std::vector<std::pair<const char*, int>> checkHeads = {
      {"Check No", 0}, {"Date", 1100}, {"Name", 2200}, {"Amount", -1}};
  l.bands = {header,
             beginning,
             deposit,
             totalBand("depositTotal", "Total Deposits and Other Transactions:", "LOC:TOTALDEPOSITS"),
             headingBand("checksHeading", "Cleared Checks:", checkHeads),
             check,
             totalBand("checkTotal", "Total Checks:", "LOC:TOTALCHECKS"),
             headingBand("adjustmentsHeading", "Cleared Adjustments:",
                         {{"Date", 0}, {"PM", 1100}, {"Description", 1500}, {"Offset Acct", 4200}, {"Amount", -1}}),
             adjustment,
             totalBand("adjustmentTotal", "Total Adjustments:", "LOC:TOTALADJUST"),
             endingCleared,
             headingBand("transitDepositsHeading", "Deposits In Transit and Other Outstanding Transactions",
                         {{"Date", 0}, {"Description", 1100}, {"Amount", -1}}),
             totalBand("transitDepositTotal", "Total Deposits and Other Transactions In Transit:",
                       "LOC:TOTALDEPANDOTHERINTRANSIT"),
             headingBand("transitChecksHeading", "Outstanding Checks:", checkHeads),
             totalBand("transitCheckTotal", "Total Checks In Transit:", "LOC:TOTALCHECKSINTRANSIT"),
             final};
  return l;
}

// Sets a control's text by the name it has in clearedLayout.
void setText(Report& r, const char* control, const std::string& text) { r.control(control).text = text; }

// Used for both cleared deposits and deposits in transit, which share the "deposit" band.
void printDeposit(Report& r, const ClearedDeposit& d) {
  setText(r, "LOC:CHECKDATE", shown("@d2", d.date));
  setText(r, "LOC:OTHERREFERENCE", rt::clip(d.description));
  setText(r, "LOC:OTHERAMOUNT", shown("@n-17.2", d.amount));
  r.print("deposit");
}

// The payee is fitted to 30 characters and then clipped of trailing blanks before printing. The
// same band serves cleared checks and outstanding checks.
void printCheck(Report& r, const ClearedCheck& c) {
  setText(r, "LOC:CHKNUM", shown("@n09", rt::Value(static_cast<int64_t>(c.checkNo))));
  setText(r, "LOC:CHKDATE", shown("@d2", c.date));
  setText(r, "LOC:CHKPAYEENAME", rt::clip(rt::fit(c.payee, 30)));
  setText(r, "LOC:CHKAMOUNT", shown("@n-17.2", c.amount));
  r.print("check");
}

void printTotal(Report& r, const char* band, const char* field, const rt::Decimal& amount) {
  setText(r, field, shown("@n-17.2", amount));
  r.print(band);
}

// The beginning balance, the deposits with their total, and the checks heading, rows and total
// always print. The adjustments heading prints only when there are adjustments, but their total
// always prints. The ending cleared balance always follows. Each in-transit section prints only
// when it has rows, and the final ending balance closes the period.
void printPeriod(Report& r, const std::string& account, const ClearedPeriod& p) {
  setText(r, "LOC:TITLE1", "Beginning Balance For Account " + rt::clip(account) + ":");
  setText(r, "LOC:BEGBALFORREPORT", shown("@n-18.2", p.beginning));
  r.print("beginning");
  for (const auto& d : p.deposits) printDeposit(r, d);
  printTotal(r, "depositTotal", "LOC:TOTALDEPOSITS", p.totalDeposits);
  r.print("checksHeading");
  for (const auto& c : p.checks) printCheck(r, c);
  printTotal(r, "checkTotal", "LOC:TOTALCHECKS", p.totalChecks);
  if (!p.adjustments.empty()) r.print("adjustmentsHeading");
  for (const auto& a : p.adjustments) {
    setText(r, "LOC:ADJDATE", shown("@d2", a.date));
    setText(r, "LOC:ADJPM", shown("@n2", a.postMonth));
    setText(r, "LOC:ADJDESC", rt::clip(a.description));
    setText(r, "LOC:ADJOFFSET", rt::clip(a.offset));
    setText(r, "LOC:ADJAMT", shown("@n-17.2", a.amount));
    r.print("adjustment");
  }
  printTotal(r, "adjustmentTotal", "LOC:TOTALADJUST", p.totalAdjustments);
  setText(r, "LOC:ENDINGBALANCE", shown("@n-18.2", p.endingCleared()));
  r.print("endingCleared");
  if (!p.depositsInTransit.empty()) {
    r.print("transitDepositsHeading");
    for (const auto& d : p.depositsInTransit) printDeposit(r, d);
    printTotal(r, "transitDepositTotal", "LOC:TOTALDEPANDOTHERINTRANSIT", p.totalDepositsInTransit);
  }
  if (!p.checksInTransit.empty()) {
    r.print("transitChecksHeading");
    for (const auto& c : p.checksInTransit) printCheck(r, c);
    printTotal(r, "transitCheckTotal", "LOC:TOTALCHECKSINTRANSIT", p.totalChecksInTransit);
  }
  setText(r, "LOC:FINALENDINGBALANCE", shown("@n-18.2", p.finalEnding()));
  r.print("final");
}


}  // namespace

// The period key is the year in 4 characters followed by the period in 2, as passed to
// gatherClearedPeriod.
std::string ClearedModule::period() const { return rt::fit(RPTYEAR, 4) + rt::fit(RPTPERIOD, 2); }

// A function-local static, created on the first call; every caller shares the same criteria and
// flags.
ClearedModule& clearedModule() {
  static ClearedModule module;
  return module;
}

// The CSV follows the printed order. Each `label` call adds two lines, the caption and then its
// amount. For example, a period with no rows still yields 12 lines from the six labels that are
// always written.
std::vector<std::string> clearedCsvLines(const ClearedPeriod& p) {
  std::vector<std::string> out;
  auto label = [&](const char* text, const std::string& amount) {
    out.push_back(quoted(text));
    out.push_back(quoted(amount));
  };
  // Deposit and check head lines appear only when there are rows, so an empty section contributes
  // only its total label.
  auto deposits = [&](const std::vector<ClearedDeposit>& rows) {
    if (!rows.empty()) out.push_back(line({quoted("Trans Date"), quoted("Description"), quoted("Amount")}));
    for (const auto& d : rows)
      out.push_back(line({quoted(shown("@d2", d.date)), textField(d.description), quoted(shown("@n-17.2", d.amount))}));
  };
  // The number column head differs: "Check Num" for cleared checks and "Check No" for outstanding
  // ones.
  auto checks = [&](const std::vector<ClearedCheck>& rows, const char* numberHead) {
    if (!rows.empty())
      out.push_back(line({quoted("Trans Date"), quoted(numberHead), quoted("Payee Name"), quoted("Check Amt")}));
    for (const auto& c : rows)
      out.push_back(line({quoted(shown("@d2", c.date)), quoted(shown("@n09", rt::Value(static_cast<int64_t>(c.checkNo)))),
                          textField(c.payee), quoted(shown("@n-17.2", c.amount))}));
  };
  label("Beginning Balance", shown("@n-18.2", p.beginning));
  deposits(p.deposits);
  label("Total Deposit/Other", shown("@n-17.2", p.totalDeposits));
  checks(p.checks, "Check Num");
  label("Check Total", shown("@n-17.2", p.totalChecks));
  // Adjustment columns list the amount before the post month, unlike the printed band.
  if (!p.adjustments.empty())
    out.push_back(line({quoted("Trans Date"), quoted("Amount"), quoted("Post Month"), quoted("Description"),
                        quoted("Offset")}));
  for (const auto& a : p.adjustments)
    out.push_back(line({quoted(shown("@d2", a.date)), quoted(shown("@n-17.2", a.amount)),
                        quoted(shown("@n2", a.postMonth)), textField(a.description), textField(a.offset)}));
  label("Total Adjust", shown("@n-17.2", p.totalAdjustments));
  label("Ending Balance", shown("@n-18.2", p.endingCleared()));
  // The in-transit sections and their totals appear only when they have rows, matching
  // printPeriod.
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

cmn::ReportRunOutcome runClearedTransactionsReport() {
  ClearedModule& m = clearedModule();
  // These are the files the run reads: company, bank, cleared history, in-transit, bank settings
  // and companies.
  cmn::RelatedFilesOpen files{&glo::AP01COMPANY, &glo::CHECKRECBANK, &glo::ZKCHECKRECHIST, &glo::ZKCHECKRECINTRANSIT, &glo::ZKQUINDLEBANK, &glo::MULCO};
  glo::CHECKRECBANK.clear();
  glo::CHECKRECBANK.ACCOUNT = m.BANKACCOUNT;
  // If the account is not found, the description is empty and the report still runs.
  const std::string description =
      glo::CHECKRECBANK.Access.TryFetch("BYACCOUNTNUMBER") == 0 ? glo::CHECKRECBANK.DESCRIPTION.clipped() : "";
  // The period is gathered once before the run. printRecord reuses it for each company record, so
  // every record prints the same period.
  const ClearedPeriod period = gatherClearedPeriod(m.BANKACCOUNT, m.period());

  rt::View companies(glo::AP01COMPANY);
  cmn::ViewRecordSource records(companies, glo::AP01COMPANY.Access, "AP01Company", {});
  cmn::ReportRunConfig config;
  config.procedureName = "PrintClearedTransactionsReportZK";
  config.layout = clearedLayout();
  config.source = &records;
  // The header fields are filled once, when the report opens, from the company name, the period
  // and year, and the account description.
  config.openReport = [&](cmn::ReportRun& run) {
    setText(run.report(), "GLO:CONAME", glo::GLO_CONAME.clipped());
    setText(run.report(), "LOC:PERIODYEAR", "Period/Year: " + rt::clip(m.RPTPERIOD) + "/" + rt::clip(m.RPTYEAR));
    setText(run.report(), "LOC:DESCRIPTION", description);
  };
  config.printRecord = [&](cmn::ReportRun& run) {
    printPeriod(run.report(), m.BANKACCOUNT, period);
    // The CSV lines are added in the same call that prints the bands, so both outputs hold the
    // same figures.
    for (std::string& l : clearedCsvLines(period)) run.addCsvLine(std::move(l));
  };
  config.errors = quindleErrors();
  // PDFFLAG "Y" asks for PDF and a non-zero PREVIEWFLAG asks for preview; PdfPreviewOrPrint picks
  // the single output from the two.
  const cmn::OutputChoice choice = cmn::PdfPreviewOrPrint(m.PDFFLAG == "Y", m.PREVIEWFLAG != 0);
  cmn::OutputSetup output;
  output.preview.textSaveName = "~ZKCleared.TXT";
  // A PDF target is set only when the choice is not direct printing.
  if (choice != cmn::OutputChoice::Print) output.pdf = cmn::CompanyPdfTarget("REPORTS\\CR\\CLEARDTRANS", m.PDFNAME);
  config.outputs.push_back(cmn::MakeReportOutput(choice, std::move(output)));
  // A CSV copy to CSVPATH is added only when CSVFILE is 1.
  if (m.CSVFILE == 1) config.outputs.push_back(std::make_unique<cmn::CsvCopy>(m.CSVPATH));
  cmn::ReportRunOutcome outcome = cmn::ReportRun(std::move(config)).run();
  // pdfOnExit is reset to 0 after every run, whatever the outcome.
  pdfOnExit() = 0;
  return outcome;
}

// Drops the outcome so the report fits the procedure table's no-argument, no-result form.
void PrintClearedTransactionsReportZK() { runClearedTransactionsReport(); }

}  // namespace quindle

// Registers the procedure under its name in the bank area as a report.
QEV_EXPORT_PROCEDURE(quindle::quindleProcedures, PRINTCLEAREDTRANSACTIONSREPORTZK,
                     "PrintClearedTransactionsReportZK", quindle::PrintClearedTransactionsReportZK,
                     quindle::kBankArea, QEV_REPORT, "Transactions cleared in a statement period");
