/*
 * Prints one committed bank reconciliation for an account and reconciliation date from its stored
 * history. readReconHistory collects the beginning balance and the cleared deposits, checks and
 * adjustments into a ReconHistory. printHistory fills the layout's controls and prints its bands
 * in a fixed order. runLastReconciliationReport opens the related files, reads the bank
 * description and the history before the run, then drives a ReportRun whose printRecord prints the
 * whole body on the first record. The account, period end and PDF name come from the shared
 * LastReconModule, which the criteria window fills.
 */
#include "quindle/bankfiles/last_recon_report.h"

#include "common/library_exports.h"
#include "common/procedure_table.h"
#include "common/related_files_open.h"
#include "common/report_record_source.h"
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

// Height of one detail line. kAmountX and kAmountW place the single amount column that rows,
// headings and totals all align on.
constexpr int kLine = 170;
constexpr int kAmountX = 5600, kAmountW = 1400;


// Every field but the last sits at its own x, 2000 wide. The last always goes right-justified into
// the amount column and its x is ignored, which is why callers pass 0 for it.
Band rows(const char* name, std::vector<std::pair<std::string, int>> fields) {
  Band b{.name = name, .kind = BandKind::Detail, .at = {0, 0, 7500, kLine}};
  for (size_t i = 0; i < fields.size(); ++i) {
    const bool last = i + 1 == fields.size();
    b.controls.push_back(last ? field(fields[i].first, {kAmountX, 0, kAmountW, kLine}, Justify::Right)
                              : field(fields[i].first, {fields[i].second, 0, 2000, kLine}));
  }
  return b;
}

Band heading(const char* name, const char* text, std::vector<std::pair<const char*, int>> heads) {
  Band b{.name = name, .kind = BandKind::Detail, .at = {0, 0, 7500, 480}};
  b.controls.push_back(caption(text, {0, 60, 0, 170}));
  for (auto [t, x] : heads)
    b.controls.push_back(x < 0 ? caption(t, {kAmountX, 270, kAmountW, 170}, Justify::Right) : caption(t, {x, 270, 0, 170}));
  return b;
}

// The rule spans the page for the ending balance. Otherwise it covers only the amount column less
// its first 300, starting at 5900 and running 1100 wide.
Band total(const char* name, const char* text, const char* value, bool fullRule = false) {
  Band b{.name = name, .kind = BandKind::Detail, .at = {0, 0, 7500, 380}};
  b.controls = {fullRule ? rule({0, 50, 7500, 0}) : rule({kAmountX + 300, 50, kAmountW - 300, 0}),
                caption(text, {1500, 120, 4000, 170}, Justify::Right),
                field(value, {kAmountX, 120, kAmountW, 170}, Justify::Right)};
  return b;
}

// printHistory prints these bands by name and fills these control names, so a renamed band or
// control must be renamed there too.
ReportLayout lastReconLayout() {
  ReportLayout l;
  l.jobName = "Bank Rec Report for Last Reconciliation";
  l.body = {500, 1167, 7500, 9083};
  l.font = arial(9);
  Band header = bankPageHeader("GLO:CONAME", field("LOC:REPORTTITLE", {}));
  Band beginning{.name = "beginning", .kind = BandKind::Detail, .at = {0, 0, 7500, 700}};
  beginning.controls = {field("LOC:TITLE1", {0, 40, 4500, 170}),
                        field("LOC:CRBEGBAL", {kAmountX, 40, kAmountW, 170}, Justify::Right),
                        caption("Cleared Deposits and Other Transactions:", {0, 260, 0, 170}),
                        caption("Date", {0, 480, 0, 170}), caption("Description", {1100, 480, 0, 170}),
                        caption("Amount", {kAmountX, 480, kAmountW, 170}, Justify::Right)};
  l.bands = {header,
             beginning,
             rows("deposit", {{"LOC:CHECKDATE", 0}, {"LOC:OTHERREFERENCE", 1100}, {"LOC:OTHERAMOUNT", 0}}),
             total("depositTotal", "Total Deposits and Other Transactions:", "LOC:TOTALDEPOSITS"),
             heading("checksHeading", "Cleared Checks:", {{"Check No", 0}, {"Date", 1100}, {"Name", 2200}, {"Amount", -1}}),
             rows("check", {{"LOC:CHKNUM", 0}, {"LOC:CHKDATE", 1100}, {"LOC:CHKPAYEENAME", 2200}, {"LOC:CHKAMOUNT", 0}}),
             total("checkTotal", "Total Checks:", "LOC:TOTALCHECKS"),
             heading("adjustmentsHeading", "Cleared Adjustments:",
                     {{"Date", 0}, {"PM", 1100}, {"Description", 1500}, {"Offset Acct", 4200}, {"Amount", -1}}),
             rows("adjustment", {{"LOC:ADJDATE", 0}, {"LOC:ADJPM", 1100}, {"LOC:ADJDESC", 1500}, {"LOC:ADJOFFSET", 4200},
                                 {"LOC:ADJAMT", 0}}),
             total("adjustmentTotal", "Total Adjustments:", "LOC:TOTALADJUST"),
             total("ending", "Ending Balance:", "LOC:ENDINGBALANCE", true)};
  return l;
}

void setText(Report& r, const char* control, const std::string& text) { r.control(control).text = text; }

// Prints the beginning balance, deposits, checks and adjustments in this fixed order. The checks
// heading prints even with no checks, the adjustments heading only when there is at least one, and
// every total always prints.
void printHistory(Report& r, const std::string& account, const ReconHistory& h) {
  // The title is fitted to 46 characters.
  setText(r, "LOC:TITLE1", rt::fit("Beginning Balance For Account " + rt::clip(account) + ":", 46));
  setText(r, "LOC:CRBEGBAL", shown("@n-18.2", h.beginning));
  r.print("beginning");
  for (const ReconLine& d : h.deposits) {
    setText(r, "LOC:CHECKDATE", shown("@d2", d.date));
    setText(r, "LOC:OTHERREFERENCE", rt::clip(d.text));
    setText(r, "LOC:OTHERAMOUNT", shown("@n-17.2", d.amount));
    r.print("deposit");
  }
  setText(r, "LOC:TOTALDEPOSITS", shown("@n-17.2", h.totalDeposits));
  r.print("depositTotal");
  r.print("checksHeading");
  for (const ReconLine& c : h.checks) {
    setText(r, "LOC:CHKNUM", shown("@n09", rt::Value(static_cast<int64_t>(c.checkNo))));
    setText(r, "LOC:CHKDATE", shown("@d2", c.date));
    // The payee is cut to 30 characters, then its trailing blanks are dropped.
    setText(r, "LOC:CHKPAYEENAME", rt::clip(rt::fit(c.text, 30)));
    setText(r, "LOC:CHKAMOUNT", shown("@n-17.2", c.amount));
    r.print("check");
  }
  setText(r, "LOC:TOTALCHECKS", shown("@n-17.2", h.totalChecks));
  r.print("checkTotal");
  if (!h.adjustments.empty()) r.print("adjustmentsHeading");
  for (const ReconLine& a : h.adjustments) {
    setText(r, "LOC:ADJDATE", shown("@d2", a.date));
    setText(r, "LOC:ADJPM", shown("@n2", a.postMonth));
    setText(r, "LOC:ADJDESC", rt::clip(a.text));
    setText(r, "LOC:ADJOFFSET", rt::clip(a.offset));
    setText(r, "LOC:ADJAMT", shown("@n-17.2", a.amount));
    r.print("adjustment");
  }
  setText(r, "LOC:TOTALADJUST", shown("@n-17.2", h.totalAdjustments));
  r.print("adjustmentTotal");
  // The ending balance comes from ReconHistory::ending, not from a running sum kept here.
  setText(r, "LOC:ENDINGBALANCE", shown("@n-18.2", h.ending()));
  r.print("ending");
}


}  // namespace

LastReconModule& lastReconModule() {
  static LastReconModule module;
  return module;
}

// Collects one reconciliation: the beginning balance from CHECKRECBEGBAL by account and date, then
// each CHECKREC2 row of that same account and date.
ReconHistory readReconHistory(const std::string& account, rt::Date reconDate) {
  ReconHistory h;
  auto& beg = glo::CHECKRECBEGBAL;
  beg.clear();
  beg.BANKACCOUNT = account;
  beg.RECONDATE = reconDate;
  if (beg.Access.TryFetch("PKBANKACCTRECONDATE") == 0) h.beginning = beg.BALANCE;  // none: 0
  auto& row = glo::CHECKREC2;
  row.clear();
  row.ACCOUNT = account;
  row.RECONDATE = reconDate;
  row.Access.Set("BYACCOUNTRECONCILIATIONDATE");
  // The walk stops at the first row of another account or date, so only rows of this exact
  // reconciliation count. The account is compared through rt::sameText.
  while (row.Access.TryNext() == 0 && rt::sameText(row.ACCOUNT.str(), account) && row.RECONDATE == reconDate) {
    const bool cleared = row.CLEAR == 1;
    if (row.ADJUSTMENTFLAG.clipped() == "Y") {  // adjustments are listed whatever their cleared flag
      const rt::Decimal increase = row.INCREASE, decrease = row.DECREASE;
      rt::Decimal amount;
      // A nonzero decrease wins over an increase. Increase 25 and decrease 0 give +25, increase 0
      // and decrease 10 give -10, and both zero leave the amount at 0.
      if (!increase.isZero()) amount = increase;
      if (!decrease.isZero()) amount = -decrease;
      h.adjustments.push_back({row.OTHERDATE, 0, row.POSTMONTH, row.ADJDESCRIPTION.str(), row.OFFSETACCT.str(), amount});
      h.totalAdjustments += amount;
      continue;  // an adjustment's date is not a deposit's: it counts once, as an adjustment
    }
    // Only cleared rows supply deposits and checks. One row can supply both: a deposit when it has
    // an other-date and a check when it has a check number.
    if (!cleared) continue;
    if (row.OTHERDATE != 0) {
      h.deposits.push_back({row.OTHERDATE, 0, 0, row.OTHERREFERENCE.str(), "", row.OTHERAMOUNT});
      h.totalDeposits += h.deposits.back().amount;
    }
    if (row.CHKNUM != 0) {
      // Checks are listed and totalled as negatives, so a stored 150.00 prints as -150.00.
      const rt::Decimal amount = -rt::Decimal(row.CHKAMOUNT);
      // The text reads the clipped payee code, " - ", then the unclipped name, which printHistory
      // cuts to 30 characters.
      h.checks.push_back({row.CHKDATE, row.CHKNUM, 0, row.CHKPAYEECODE.clipped() + " - " + row.CHKPAYEENAME.str(), "",
                          amount});
      h.totalChecks += amount;
    }
  }
  return h;
}

// Reads everything it prints before the run, using the account and period end in the shared
// module. The related files stay open for the whole function.
cmn::ReportRunOutcome runLastReconciliationReport() {
  LastReconModule& m = lastReconModule();
  cmn::RelatedFilesOpen files{&glo::CHECKREC1, &glo::CHECKREC2, &glo::CHECKRECADJ, &glo::CHECKRECBANK, &glo::CHECKRECBEGBAL, &glo::MULCO};
  glo::CHECKRECBANK.clear();
  glo::CHECKRECBANK.ACCOUNT = m.ACCOUNTTOPRINT;
  const std::string description =
      glo::CHECKRECBANK.Access.TryFetch("BYACCOUNTNUMBER") == 0 ? glo::CHECKRECBANK.DESCRIPTION.clipped() : "";
  const ReconHistory history = readReconHistory(m.ACCOUNTTOPRINT, m.PERIODENDTOPRINT);

  rt::View banks(glo::CHECKRECBANK);
  // printRecord is the only place the body prints, so the body appears only if this source yields
  // at least one bank record.
  cmn::ViewRecordSource records(banks, glo::CHECKRECBANK.Access, "CheckRecBank", {"", "+CRB:ACCOUNT", {}, {}});
  bool printed = false;
  cmn::ReportRunConfig config;
  config.procedureName = "PrintLastReconciliationReport";
  config.layout = lastReconLayout();
  config.source = &records;
  config.openReport = [&](cmn::ReportRun& run) {
    setText(run.report(), "GLO:CONAME", rt::clip(rt::fit(glo::GLO_CONAME.value(), 30)));
    setText(run.report(), "LOC:REPORTTITLE",
            "Bank Reconciliation Report For Period Ending " + shown("@d2", m.PERIODENDTOPRINT));
    setText(run.report(), "LOC:DESCRIPTION", description);
  };
  config.printRecord = [&](cmn::ReportRun& run) {
    if (printed) return;  // the body prints once; further records only pace the progress
    printed = true;
    printHistory(run.report(), m.ACCOUNTTOPRINT, history);
  };
  config.errors = quindleErrors();
  // The PDF goes to the same folder in which the criteria window reserved m.PDFNAME.
  config.outputs.push_back(std::make_unique<cmn::PreviewOutput>(
      cmn::PreviewSettings{.textSaveName = "~CheckRec.TXT"}, cmn::CompanyPdfTarget("REPORTS\\CR\\RECONCILIAT", m.PDFNAME)));
  cmn::ReportRunOutcome outcome = cmn::ReportRun(std::move(config)).run();
  pdfOnExit() = 0;
  return outcome;
}

// Exported entry point; the run's outcome is discarded.
void PrintLastReconciliationReport() { runLastReconciliationReport(); }

}  // namespace quindle

// Registers the print procedure as a report in the bank area.
QEV_EXPORT_PROCEDURE(quindle::quindleProcedures, PRINTLASTRECONCILIATIONREPORT,
                     "PrintLastReconciliationReport", quindle::PrintLastReconciliationReport,
                     quindle::kBankArea, QEV_REPORT,
                     "A committed reconciliation reprinted from its history");
