/*
 * Reprints a committed bank reconciliation from its stored history. readReconHistory fills a
 * ReconHistory from the global CHECKRECBEGBAL and CHECKREC2 record buffers, so it overwrites
 * whatever those buffers held. runLastReconciliationReport reads that history once, before the
 * report starts. The report run then sets the heading in openReport and prints the whole body on
 * its first record through printHistory. lastReconLayout, LastReconControls and printHistory must
 * agree on band names and field names, because controls are resolved by those names and bands are
 * printed by them.
 */
#include "quindle/bankreports/last_recon_report.h"

#include "common/library_exports.h"
#include "common/procedure_table.h"
#include "common/related_files_open.h"
#include "common/report/report_record_source.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/system_records.h"
#include "quindle/adjustment_change.h"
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

// Builds one detail line, 7500 wide and kBankLine high. Every field but the last is 2000 wide at
// its paired x. The last field always goes to the shared right-justified amount column, and its
// paired x is ignored. For example, {"LOC:OTHERAMOUNT", 0} lands at kClearedAmountX, not at 0.
Band rows(const char* name, std::vector<std::pair<std::string, int>> fields) {
  Band b{.name = name, .kind = BandKind::Detail, .at = {0, 0, 7500, kBankLine}};
  for (size_t i = 0; i < fields.size(); ++i) {
    // An empty list adds no controls. A single field counts as last, so it goes into the amount
    // column.
    const bool last = i + 1 == fields.size();
    b.controls.push_back(last ? field(fields[i].first,
                                      {kClearedAmountX, 0, kClearedAmountW, kBankLine},
                                      Justify::Right)
                              : field(fields[i].first, {fields[i].second, 0, 2000, kBankLine}));
  }
  return b;
}

}  // namespace

// Band names here are the names printHistory prints and LastReconControls resolves. The list order
// is the order the sections appear in.
ReportLayout lastReconLayout() {
  ReportLayout l = bankReportLayout("Bank Rec Report for Last Reconciliation");
  // The title field has an empty rectangle. Its text is set when the report opens, in
  // runLastReconciliationReport.
  Band header = bankPageHeader("GLO:CONAME", field("LOC:REPORTTITLE", {}));
  l.bands = {
      header,
      clearedBeginningBand("LOC:CRBEGBAL"),
      rows("deposit", {{"LOC:CHECKDATE", 0}, {"LOC:OTHERREFERENCE", 1100}, {"LOC:OTHERAMOUNT", 0}}),
      clearedTotalBand("depositTotal",
                       "Total Deposits and Other Transactions:", "LOC:TOTALDEPOSITS"),
      clearedHeadingBand("checksHeading", "Cleared Checks:",
                         {{"Check No", 0}, {"Date", 1100}, {"Name", 2200}, {"Amount", -1}}),
      rows("check", {{"LOC:CHKNUM", 0},
                     {"LOC:CHKDATE", 1100},
                     {"LOC:CHKPAYEENAME", 2200},
                     {"LOC:CHKAMOUNT", 0}}),
      clearedTotalBand("checkTotal", "Total Checks:", "LOC:TOTALCHECKS"),
      clearedHeadingBand("adjustmentsHeading", "Cleared Adjustments:",
                         {{"Date", 0},
                          {"PM", 1100},
                          {"Description", 1500},
                          {"Offset Acct", 4200},
                          {"Amount", -1}}),
      rows("adjustment", {{"LOC:ADJDATE", 0},
                          {"LOC:ADJPM", 1100},
                          {"LOC:ADJDESC", 1500},
                          {"LOC:ADJOFFSET", 4200},
                          {"LOC:ADJAMT", 0}}),
      clearedTotalBand("adjustmentTotal", "Total Adjustments:", "LOC:TOTALADJUST"),
      clearedTotalBand("ending", "Ending Balance:", "LOC:ENDINGBALANCE", true)};
  return l;
}

// The base class resolves the shared cleared-line controls. This class adds the title in "header"
// and the beginning balance in "beginning". A band or field renamed in lastReconLayout must be
// renamed here too.
LastReconControls::LastReconControls(const ReportLayout& l)
    : ClearedLineControls(l),
      reportTitle(l.handle("header", "LOC:REPORTTITLE")),
      beginning(l.handle("beginning", "LOC:CRBEGBAL")) {}

namespace {

void setText(Report& r, ControlHandle control, const std::string& text) {
  r.control(control).text = text;
}

// Prints the sections in layout order. The checks heading and every total always print, even when
// empty or zero. The adjustments heading prints only when there is at least one adjustment.
void printHistory(Report& r, const LastReconControls& k, const std::string& account,
                  const ReconHistory& h) {
  // The caption is cut or padded to 46 characters by rt::fit, so a long account number can cut off
  // the trailing colon.
  setText(r, k.title1, rt::fit("Beginning Balance For Account " + rt::clip(account) + ":", 46));
  setText(r, k.beginning, shown("@n-18.2", h.beginning));
  r.print("beginning");
  for (const ReconLine& d : h.deposits) printDeposit(r, k, d.date, d.text, d.amount);
  setText(r, k.totalDeposits, shown("@n-17.2", h.totalDeposits));
  r.print("depositTotal");
  r.print("checksHeading");
  for (const ReconLine& c : h.checks)
    printCheck(r, k, c.checkNo, c.date, rt::fit(c.text, 30), c.amount);
  setText(r, k.totalChecks, shown("@n-17.2", h.totalChecks));
  r.print("checkTotal");
  if (!h.adjustments.empty()) r.print("adjustmentsHeading");
  for (const auto& a : h.adjustments)
    printAdjustment(r, k, a.date, a.postMonth, a.text, a.offset, a.amount);
  setText(r, k.totalAdjustments, shown("@n-17.2", h.totalAdjustments));
  r.print("adjustmentTotal");
  // ending() adds the three totals to the beginning balance, and check amounts are already
  // negative. For example, beginning 1000.00, deposits 200.00, checks -150.00 and adjustments
  // -10.00 give 1040.00.
  setText(r, k.ending, shown("@n-18.2", h.ending()));
  r.print("ending");
}

}  // namespace

// Only rows whose account matches `account` (compared by rt::sameText) and whose date equals
// reconDate are read. Reading stops at the first row past them in key order.
ReconHistory readReconHistory(const std::string& account, rt::Date reconDate) {
  ReconHistory h;
  auto& beg = glo::CHECKRECBEGBAL;
  // Clearing first keeps fields from an earlier fetch out of the key. If no stored beginning
  // balance matches, `beginning` keeps its default.
  beg.clear();
  beg.BANKACCOUNT = account;
  beg.RECONDATE = reconDate;
  if (beg.Access.TryFetch("PKBANKACCTRECONDATE").found()) h.beginning = beg.BALANCE;  // none: 0
  auto& row = glo::CHECKREC2;
  row.clear();
  row.ACCOUNT = account;
  row.RECONDATE = reconDate;
  // Positions on the first key at or after this account and date. The loop's test ends the scan as
  // soon as the account or date changes.
  row.Access.Set("BYACCOUNTRECONCILIATIONDATE");
  while (row.Access.TryNext().found() && rt::sameText(row.ACCOUNT.str(), account) &&
         row.RECONDATE == reconDate) {
    const bool cleared = row.CLEAR == 1;
    if (row.ADJUSTMENTFLAG.clipped() ==
        "Y") {  // adjustments are listed whatever their cleared flag
      // INCREASE and DECREASE are combined into one signed amount by adjustmentChange.
      const rt::Decimal amount = adjustmentChange(row.INCREASE, row.DECREASE);
      h.adjustments.push_back({row.OTHERDATE, 0, row.POSTMONTH, row.ADJDESCRIPTION.str(),
                               row.OFFSETACCT.str(), amount});
      h.totalAdjustments += amount;
      continue;  // an adjustment's date is not a deposit's: it counts once, as an adjustment
    }
    // Uncleared rows add nothing, unless they are adjustments.
    if (!cleared) continue;
    // One row can add both a deposit and a check, if both its OTHERDATE and its CHKNUM are set.
    if (row.OTHERDATE != 0) {
      h.deposits.push_back({row.OTHERDATE, 0, 0, row.OTHERREFERENCE.str(), "", row.OTHERAMOUNT});
      h.totalDeposits += h.deposits.back().amount;
    }
    if (row.CHKNUM != 0) {
      // Checks are stored negated so that they reduce the balance in ending(). For example, a
      // CHKAMOUNT of 150.00 is listed and totalled as -150.00.
      const rt::Decimal amount = -rt::Decimal(row.CHKAMOUNT);
      h.checks.push_back({row.CHKDATE, row.CHKNUM, 0,
                          row.CHKPAYEECODE.clipped() + " - " + row.CHKPAYEENAME.str(), "", amount});
      h.totalChecks += amount;
    }
  }
  return h;
}

cmn::ReportResult runLastReconciliationReport(const LastReconChoices& choices,
                                              cmn::OutputPlan plan) {
  // Declared first, so it lives to the end of the function and covers the reads below as well as
  // the report run.
  cmn::RelatedFilesOpen files{&glo::CHECKREC1,    &glo::CHECKREC2,      &glo::CHECKRECADJ,
                              &glo::CHECKRECBANK, &glo::CHECKRECBEGBAL, &glo::MULCO};
  const std::string description = bankAccountDescription(choices.account);
  // The history is read once, before the run. The lambdas below only print it.
  const ReconHistory history = readReconHistory(choices.account, choices.periodEnd);

  BankAccountRecords records;
  bool printed = false;
  cmn::ReportRunConfig config;
  config.procedureName = "PrintLastReconciliationReport";
  config.layout = lastReconLayout();
  const LastReconControls controls(config.layout);
  config.source = records.source();
  // Both lambdas capture locals by reference, so they are valid only while this function is
  // running.
  config.openReport = [&](cmn::ReportRun& run) {
    setText(run.report(), controls.company,
            rt::clip(rt::fit(headingCompanyName(HeadingCompany::ChosenName), 30)));
    setText(run.report(), controls.reportTitle,
            "Bank Reconciliation Report For Period Ending " + shown("@d2", choices.periodEnd));
    setText(run.report(), controls.description, description);
  };
  config.printRecord = [&](cmn::ReportRun& run) {
    // Without this flag, the body would print again for each further record of the source.
    if (printed) return;  // the body prints once; further records only pace the progress
    printed = true;
    printHistory(run.report(), controls, choices.account, history);
  };
  // The count of listed items, passed on to previewCheckRecReport. Totals and headings are not
  // counted.
  const int64_t listed = static_cast<int64_t>(history.deposits.size() + history.checks.size() +
                                              history.adjustments.size());
  return previewCheckRecReport(std::move(config), std::move(plan), listed);
}

cmn::WorkOutcome PrintLastReconciliationReport() {
  // Runs the report on the choices held in LastReconModule, with the reconciliation PDF stem.
  return previewFromModule<LastReconModule>(kLastReconPdfStem, runLastReconciliationReport);
}

}  // namespace quindle

QEV_EXPORT_PROCEDURE(
    quindle::quindleProcedures, PRINTLASTRECONCILIATIONREPORT, "PrintLastReconciliationReport",
    quindle::PrintLastReconciliationReport, quindle::kBankArea, QEV_REPORT,
    "A committed reconciliation reprinted from its history",
    "Criteria For Previous Reconciliation Report, for the account and reconciliation chosen there");
