/*
 * Builds and prints the bank reconciliation report. collectReconciliationReport reads the
 * account's work rows and keeps the cleared ones as checks or deposits. reconciliationReportBody
 * sorts them, turns check amounts negative and sums each section into the ending balance.
 * runReconciliationReport fetches the bank account, takes the committed body or collects a fresh
 * one, and drives a report run whose record callback prints the whole body once through printBody.
 * PrintReconciliationReport fills the choices from the recon module, falls back to the first saved
 * reconciliation when no account is set, and stores the written PDF's path back into the module.
 */
#include "quindle/reconcile/reconciliation_report.h"

#include <algorithm>

#include "common/report/report_run.h"
#include "common/report/report_work_outcome.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/globals.h"
#include "globaldata/system_records.h"
#include "quindle/bank_report_run.h"
#include "quindle/payroll_restriction.h"
#include "quindle/quindle_frame.h"
#include "quindle/reconcile/recon_claim.h"
#include "quindle/reconcile/reconciliation_report_layout.h"
#include "quindle/reconcile/work_rows.h"
#include "runtime/core/message_box.h"
#include "runtime/core/picture.h"
#include "runtime/core/strings.h"
#include "runtime/data/view.h"
#include "runtime/report/report.h"

namespace quindle {

using namespace recon_report;

ReconReportBody reconciliationReportBody(
    const std::string& account, const rt::Decimal& beginningBalance, const rt::Decimal& increaseAdj,
    const rt::Decimal& decreaseAdj, const std::vector<WorkRow>& checks,
    const std::vector<WorkRow>& deposits, const std::vector<WorkAdjustment>& adjustments) {
  ReconReportBody body;
  body.title = "Beginning Balance For Account " + rt::clip(account) + ":";
  body.beginningBalance = beginningBalance;
  // Pointers are sorted instead of the rows, so the const inputs stay as given.
  std::vector<const WorkRow*> byDate, byNumber;
  for (const WorkRow& d : deposits) byDate.push_back(&d);
  for (const WorkRow& c : checks) byNumber.push_back(&c);
  // stable_sort keeps the input order of deposits that share a date.
  std::stable_sort(byDate.begin(), byDate.end(),
                   [](const auto* a, const auto* b) { return a->otherDate < b->otherDate; });
  // Checks are ordered by number, then by date: (105, date 1), (101, date 9), (101, date 2) become
  // (101, 2), (101, 9), (105, 1).
  std::stable_sort(byNumber.begin(), byNumber.end(), [](const auto* a, const auto* b) {
    return a->checkNo != b->checkNo ? a->checkNo < b->checkNo : a->checkDate < b->checkDate;
  });
  body.deposits.reserve(byDate.size());
  for (const WorkRow* d : byDate) {
    body.deposits.push_back({d->otherDate, rt::clip(d->reference), d->otherAmount});
    body.totalDeposits += d->otherAmount;
  }
  body.checks.reserve(byNumber.size());
  for (const WorkRow* c : byNumber) {
    // Negated so that a check of 250.00 lists as -250.00 and adds straight into the ending
    // balance.
    const rt::Decimal amount = -c->checkAmount;
    body.checks.push_back({c->checkNo, c->checkDate,
                           rt::clip(c->payeeCode) + " - " + rt::clip(c->payeeName), amount});
    body.totalChecks += amount;
  }
  // The heading follows the two adjustment totals passed in, not the number of adjustment rows.
  body.adjustmentHeading = !increaseAdj.isZero() || !decreaseAdj.isZero();
  for (const WorkAdjustment& a : adjustments) {
    const rt::Decimal amount = adjustmentChange(a);
    body.adjustments.push_back(
        {a.date, a.postMonth, rt::clip(a.description), rt::clip(a.offset), amount});
    body.totalAdjust += amount;
  }
  // E.g. a beginning balance of 1000.00, adjustments of 50.00, deposits of 300.00 and checks of
  // -250.00 end at 1100.00.
  body.endingBalance =
      body.beginningBalance + body.totalAdjust + body.totalDeposits + body.totalChecks;
  return body;
}

ReconReportBody collectReconciliationReport(const std::string& account,
                                            const rt::Decimal& beginningBalance,
                                            const rt::Decimal& increaseAdj,
                                            const rt::Decimal& decreaseAdj) {
  std::vector<WorkRow> checks, deposits;
  // Rows not yet cleared are left out of both lists.
  for (WorkRow& row : readWorkRows(account)) {
    if (!row.cleared) continue;
    // A row meeting both rules goes into both lists; the copy into checks is made before the move
    // into deposits, so these two lines keep their order.
    if (isCheckRow(row)) checks.push_back(row);
    if (isDepositRow(row)) deposits.push_back(std::move(row));
  }
  return reconciliationReportBody(account, beginningBalance, increaseAdj, decreaseAdj, checks,
                                  deposits, readAdjustments(account));
}

namespace {

void set(rt::report::Report& r, rt::report::ControlHandle control, const rt::Value& v,
         const char* picture) {
  rt::report::setValue(r.control(control), v, picture);
}

// The bands print in a fixed order, and each section's total band prints even when the section is
// empty; only the adjustment heading depends on the body's flag.
void printBody(rt::report::Report& r, const ReconReportControls& c, const ReconReportBody& b) {
  set(r, c.title, rt::Value(b.title), "@s46");
  set(r, c.beginningBalance, b.beginningBalance, "@n-18.2");
  r.print(kBeginning);
  for (const auto& d : b.deposits) {
    set(r, c.depositDate, rt::Value(static_cast<long>(d.date)), "@d2");
    set(r, c.depositReference, rt::Value(d.reference), "@s40");
    set(r, c.depositAmount, d.amount, "@n-17.2");
    r.print(kDeposit);
  }
  set(r, c.totalDeposits, b.totalDeposits, "@n-17.2");
  r.print(kDepositTotal);
  r.print(kCheckHeading);
  for (const auto& k : b.checks) {
    set(r, c.checkNumber, rt::Value(static_cast<long>(k.number)), "@N09");
    set(r, c.checkDate, rt::Value(static_cast<long>(k.date)), "@d2");
    set(r, c.checkPayee, rt::Value(k.payee), "@s40");
    set(r, c.checkAmount, k.amount, "@n-17.2");
    r.print(kCheck);
  }
  set(r, c.totalChecks, b.totalChecks, "@n-17.2");
  r.print(kCheckTotal);
  if (b.adjustmentHeading) r.print(kAdjustHeading);
  for (const auto& a : b.adjustments) {
    set(r, c.adjustmentDate, rt::Value(static_cast<long>(a.date)), "@d2");
    set(r, c.adjustmentMonth, rt::Value(static_cast<long>(a.postMonth)), "@N2");
    set(r, c.adjustmentDescription, rt::Value(a.description), "@s40");
    set(r, c.adjustmentOffset, rt::Value(a.offset), "@s15");
    set(r, c.adjustmentAmount, a.amount, "@n-17.2");
    r.print(kAdjustment);
  }
  set(r, c.totalAdjust, b.totalAdjust, "@n-17.2");
  r.print(kAdjustTotal);
  set(r, c.endingBalance, b.endingBalance, "@n-18.2");
  r.print(kEnding);
}

}  // namespace

ReconReportChoices ReconReportChoices::fromModule(const ReconModule& module) {
  // committed stays empty, so a run from these choices collects the body from the work files.
  ReconReportChoices c;
  c.account = module.AccountToRec;
  c.periodEnd = module.PeriodEnd;
  c.increaseAdj = module.IncreaseAdj;
  c.decreaseAdj = module.DecreaseAdj;
  return c;
}

cmn::ReportResult runReconciliationReport(const ReconReportChoices& choices, cmn::OutputPlan plan) {
  auto& bank = glo::CHECKRECBANK;
  bank.Access.UseFile();
  glo::MULCO.Access.UseFile();
  // The buffer is cleared before the fetch, so an unknown account leaves a blank description and a
  // zero beginning balance.
  bank.clear();
  bank.ACCOUNT = choices.account;
  bank.Access.TryFetch("BYACCOUNTNUMBER").found();  // none: a blank bank account
  const std::string description = bank.DESCRIPTION.str();
  // The beginning balance comes from the bank record just fetched, so the collect has to follow
  // the fetch.
  const ReconReportBody body =
      choices.committed ? *choices.committed
                        : collectReconciliationReport(choices.account, bank.BEGINNINGBALANCE.get(),
                                                      choices.increaseAdj, choices.decreaseAdj);

  // The run is driven by every bank account, for its progress only: the body prints once.
  rt::View view(bank);
  cmn::ViewRecordSource source(view, bank.Access, "CheckRecBank",
                               {"", "+CRB:ACCOUNT", nullptr, nullptr});
  // The record callback fires once per bank account; this flag lets only the first call print the
  // body.
  bool printed = false;
  cmn::ReportRunConfig config;
  config.procedureName = "PrintReconciliationReport";
  rt::report::ReportLayout layout = reconciliationReportLayout();
  const ReconReportControls controls = ReconReportControls::resolve(layout);
  config.layout = std::move(layout);
  config.source = &source;
  config.errors = quindleErrors();
  config.outputs =
      cmn::MakeReportOutputs(plan, cmn::PreviewSettings{.textSaveName = "~CheckRec.TXT"});
  config.openReport = [&](cmn::ReportRun& run) {
    rt::report::Report& r = run.report();
    set(r, controls.company, rt::Value(headingCompanyName(HeadingCompany::CompanyList)), "@s30");
    set(r, controls.heading,
        rt::Value("Bank Reconciliation Report For Period Ending " +
                  rt::clip(rt::format(rt::Value(static_cast<long>(choices.periodEnd)), "@d1"))),
        "");
    set(r, controls.description, rt::Value(description), "@s30");
  };
  config.printRecord = [&](cmn::ReportRun& run) {
    if (printed) return;
    printed = true;
    printBody(run.report(), controls, body);
  };
  cmn::ReportRun run(std::move(config));
  cmn::ReportResult result = cmn::ResultOf(run.run());
  // When nothing was printed the run's own item count stands; otherwise it is the number of lines,
  // e.g. 3 deposits, 4 checks and 1 adjustment give 8.
  if (printed)
    result.items =
        static_cast<int64_t>(body.deposits.size() + body.checks.size() + body.adjustments.size());
  return result;
}

cmn::WorkOutcome PrintReconciliationReport() {
  ReconReportChoices choices = ReconReportChoices::fromModule(reconModule().snapshot());
  // Without an account the report is of the saved reconciliation a work window would take up,
  // with its adjustment totals; its claim keeps other windows from changing it meanwhile.
  SavedReconciliation saved;
  if (rt::clip(choices.account).empty()) {
    // A blank module account takes up the first saved reconciliation; an empty saved account skips
    // the payroll check.
    saved = claimFirstSaved();
    if (!saved.account.empty() && !mayUseAccount(saved.account)) {
      rt::message(kPayrollRefusal, "Invalid Account", rt::Icon::Exclamation, rt::Button::Ok);
      glo::GLOBALRESPONSE = 2;
      return cmn::WorkOutcome::failed("the account " + saved.account + " is refused here", true);
    }
    choices.account = saved.account;
    const AdjustmentSums sums = accountAdjustments(saved.account);
    // The adjustment totals are replaced only when the account has adjustment rows; otherwise the
    // module's values stay.
    if (sums.rows > 0) {
      choices.increaseAdj = sums.increase;
      choices.decreaseAdj = sums.decrease;
    }
  }
  cmn::OutputPlan plan;
  plan.choice = cmn::OutputChoice::Preview;
  plan.pdfFolderAndStem = kReconReportPdfStem;
  const cmn::ReportResult result = runReconciliationReport(choices, std::move(plan));
  if (result.pdfFile())
    reconModule().update([&](ReconModule& v) { v.PDFFileName = result.pdfFile()->string(); });
  return cmn::workOutcomeOf(result.outcome);
}

}  // namespace quindle
