#include "quindle/reconcile/reconciliation_report.h"


#include "common/report_run.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/globals.h"
#include "globaldata/system_records.h"
#include "quindle/quindle_frame.h"
#include "quindle/reconcile/recon_module.h"
#include "quindle/reconcile/reconciliation_report_layout.h"
#include "runtime/core/picture.h"
#include "runtime/core/strings.h"
#include "runtime/data/view.h"
#include "runtime/report/report.h"

namespace quindle {

using namespace recon_report;

ReconReportBody collectReconciliationReport(const std::string& account, const rt::Decimal& beginningBalance,
                                            const rt::Decimal& increaseAdj, const rt::Decimal& decreaseAdj) {
  ReconReportBody body;
  body.title = "Beginning Balance For Account " + rt::clip(account) + ":";
  body.beginningBalance = beginningBalance;
  auto& w = glo::CHECKREC1;
  w.Access.UseFile();
  w.Access.SetFirst("BYOTHERDATE");
  while (w.Access.TryNext() == 0) {
    if (w.OTHERDATE == 0 || w.CLEAR != 1) continue;
    body.deposits.push_back({w.OTHERDATE, w.OTHERREFERENCE.clipped(), w.OTHERAMOUNT});
    body.totalDeposits += w.OTHERAMOUNT.get();
  }
  w.Access.SetFirst("BYCHECKNUMBERDATE");
  while (w.Access.TryNext() == 0) {
    if (w.CHKNUM == 0 || w.CLEAR != 1) continue;
    const rt::Decimal amount = -w.CHKAMOUNT.get();
    body.checks.push_back({w.CHKNUM, w.CHKDATE, w.CHKPAYEECODE.clipped() + " - " + w.CHKPAYEENAME.clipped(), amount});
    body.totalChecks += amount;
  }
  body.adjustmentHeading = !increaseAdj.isZero() || !decreaseAdj.isZero();
  auto& adj = glo::CHECKRECADJ;
  adj.Access.UseFile();
  adj.Access.SetFirst("BYSYSID");
  while (adj.Access.TryNext() == 0) {
    rt::Decimal amount;
    if (!adj.DEBITAMT.get().isZero()) amount = adj.DEBITAMT;
    if (!adj.CREDITAMT.get().isZero()) amount = -adj.CREDITAMT.get();
    body.adjustments.push_back({adj.DATE, adj.POSTMONTH, adj.DESCRIPTION.clipped(), adj.OFFSETACCT.clipped(), amount});
    body.totalAdjust += amount;
  }
  body.endingBalance = body.beginningBalance + body.totalAdjust + body.totalDeposits + body.totalChecks;
  return body;
}

namespace {

void set(rt::report::Report& r, const char* name, const rt::Value& v, const char* picture) {
  rt::report::setValue(r.control(name), v, picture);
}

void printBody(rt::report::Report& r, const ReconReportBody& b) {
  set(r, "LOC:TITLE1", rt::Value(b.title), "@s46");
  set(r, "LOC:BEGBALANCE", b.beginningBalance, "@n-18.2");
  r.print(kBeginning);
  for (const auto& d : b.deposits) {
    set(r, "LOC:CHECKDATE", rt::Value(static_cast<long>(d.date)), "@d2");
    set(r, "LOC:OTHERREFERENCE", rt::Value(d.reference), "@s40");
    set(r, "LOC:OTHERAMOUNT", d.amount, "@n-17.2");
    r.print(kDeposit);
  }
  set(r, "LOC:TOTALDEPOSITS", b.totalDeposits, "@n-17.2");
  r.print(kDepositTotal);
  r.print(kCheckHeading);
  for (const auto& c : b.checks) {
    set(r, "LOC:CHKNUM", rt::Value(static_cast<long>(c.number)), "@N09");
    set(r, "LOC:CHKDATE", rt::Value(static_cast<long>(c.date)), "@d2");
    set(r, "LOC:CHKPAYEENAME", rt::Value(c.payee), "@s40");
    set(r, "LOC:CHKAMOUNT", c.amount, "@n-17.2");
    r.print(kCheck);
  }
  set(r, "LOC:TOTALCHECKS", b.totalChecks, "@n-17.2");
  r.print(kCheckTotal);
  if (b.adjustmentHeading) r.print(kAdjustHeading);
  for (const auto& a : b.adjustments) {
    set(r, "LOC:ADJDATE", rt::Value(static_cast<long>(a.date)), "@d2");
    set(r, "LOC:ADJPM", rt::Value(static_cast<long>(a.postMonth)), "@N2");
    set(r, "LOC:ADJDESC", rt::Value(a.description), "@s40");
    set(r, "LOC:ADJOFFSET", rt::Value(a.offset), "@s15");
    set(r, "LOC:ADJAMT", a.amount, "@n-17.2");
    r.print(kAdjustment);
  }
  set(r, "LOC:TOTALADJUST", b.totalAdjust, "@n-17.2");
  r.print(kAdjustTotal);
  set(r, "LOC:ENDINGBALANCE", b.endingBalance, "@n-18.2");
  r.print(kEnding);
}

// Prints `committed` (what a commit read before it emptied the work files), or else what the
// work files hold now.
void runReport(const ReconReportBody* committed) {
  const ReconModule m = reconModule().snapshot();
  auto& bank = glo::CHECKRECBANK;
  bank.Access.UseFile();
  glo::MULCO.Access.UseFile();
  bank.clear();
  bank.ACCOUNT = m.AccountToRec;
  bank.Access.TryFetch("BYACCOUNTNUMBER");
  const std::string description = bank.DESCRIPTION.str();
  const ReconReportBody body =
      committed ? *committed
                : collectReconciliationReport(m.AccountToRec, bank.BEGINNINGBALANCE.get(), m.IncreaseAdj, m.DecreaseAdj);

  // The run is driven by every bank account, for its progress only: the body prints once.
  rt::View view(bank);
  cmn::ViewRecordSource source(view, bank.Access, "CheckRecBank", {"", "+CRB:ACCOUNT", nullptr, nullptr});
  bool printed = false;
  cmn::ReportRunConfig config;
  config.procedureName = "PrintReconciliationReport";
  config.layout = reconciliationReportLayout();
  config.source = &source;
  config.errors = quindleErrors();
  config.outputs.push_back(std::make_unique<cmn::PreviewOutput>(cmn::PreviewSettings{.textSaveName = "~CheckRec.TXT"},
                                                                 cmn::CompanyPdfTarget("REPORTS\\CR\\RECONCILIAT")));
  config.openReport = [&](cmn::ReportRun& run) {
    glo::MULCO.clear();
    glo::MULCO.COCODE = glo::GLO_CURRENTCODE.clipped();
    glo::MULCO.Access.TryFetch("KEYCOCODE");
    rt::report::Report& r = run.report();
    rt::report::setValue(r.control("MUL:DESCRIP"), rt::Value(glo::MULCO.DESCRIP.str()), "@s30");
    rt::report::setValue(r.control("LOC:HEADING"),
                         rt::Value("Bank Reconciliation Report For Period Ending " +
                                   rt::clip(rt::format(rt::Value(static_cast<long>(m.PeriodEnd)), "@d1"))),
                         "");
    rt::report::setValue(r.control("LOC:DESCRIPTION"), rt::Value(description), "@s30");
  };
  config.printRecord = [&](cmn::ReportRun& run) {
    if (printed) return;
    printed = true;
    printBody(run.report(), body);
  };
  cmn::ReportRun run(std::move(config));
  const cmn::ReportRunOutcome outcome = run.run();
  if (outcome.pdfFile) reconModule().update([&](ReconModule& v) { v.PDFFileName = outcome.pdfFile->string(); });
}

}  // namespace

void printCommittedReconciliation(const ReconReportBody& committed) { runReport(&committed); }

void PrintReconciliationReport() { runReport(nullptr); }

}  // namespace quindle
