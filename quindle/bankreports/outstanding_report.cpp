/*
 * Lists a bank account's outstanding deposits and checks as of a period ending date.
 * outstandingLayout builds the bands, and OutstandingControls resolves their fields by band and
 * field name. printItems fills and prints those bands in order. runOutstandingReport gathers the
 * items on the run's first record and prints the whole report then. For an end-of-period run, it
 * first takes a per-account claim and saves the gathered items as the period's items in transit.
 * If the save fails, a message is shown but the report still prints.
 */
#include "quindle/bankreports/outstanding_report.h"

#include <optional>

#include "common/data_claim.h"
#include "common/library_exports.h"
#include "common/procedure_table.h"
#include "common/related_files_open.h"
#include "common/report/report_record_source.h"
#include "globaldata/ap_records.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/gl_records.h"
#include "globaldata/globals.h"
#include "globaldata/pa_records.h"
#include "globaldata/system_records.h"
#include "quindle/bank_report_run.h"
#include "quindle/outstanding_items.h"
#include "quindle/quindle_frame.h"
#include "quindle/report_controls.h"
#include "runtime/core/message_box.h"
#include "runtime/core/picture.h"
#include "runtime/core/quoted_value.h"
#include "runtime/core/strings.h"
#include "runtime/data/view.h"
#include "runtime/report/report.h"

namespace quindle {

using namespace rt::report;
using namespace quindle::layout;

namespace {

// Height of one deposit or check line.
constexpr int kLine = 170;
// The shared amount column. Amounts, their captions and the rules above totals all line up on it.
constexpr int kAmountX = 5400, kAmountW = 1500;

}  // namespace

ReportLayout outstandingLayout() {
  ReportLayout l = bankReportLayout("Bank Rec Outstanding Items Report");
  Band header =
      bankPageHeader("MUL:DESCRIP", caption("Bank Reconciliation Outstanding Items Report", {}));

  // Three rows inside one band, at y 40, 260 and 480: the balance line, the "through" caption with
  // the date, and the column captions.
  Band account{.name = "account", .kind = BandKind::Detail, .at = {0, 0, 7500, 700}};
  account.controls = {
      field("LOC:TITLE1", {0, 40, 4500, 170}),
      field("MOD:ENDINGBAL", {kAmountX, 40, kAmountW, 170}, Justify::Right),
      caption("Deposits In Transit and Other Outstanding Transactions Through", {0, 260, 0, 170}),
      field("MOD:PERIODEND", {4700, 260, 800, 170}),
      caption("Date", {0, 480, 0, 170}),
      caption("Description", {1100, 480, 0, 170}),
      caption("Amount", {kAmountX, 480, kAmountW, 170}, Justify::Right)};
  Band deposit{.name = "deposit", .kind = BandKind::Detail, .at = {0, 0, 7500, kLine}};
  deposit.controls = {field("LOC:CHECKDATE", {0, 0, 1000, kLine}),
                      field("LOC:OTHERREFERENCE", {1100, 0, 4000, kLine}),
                      field("LOC:OTHERAMOUNT", {kAmountX, 0, kAmountW, kLine}, Justify::Right)};
  Band depositTotal{.name = "depositTotal", .kind = BandKind::Detail, .at = {0, 0, 7500, 400}};
  // The rule spans 5700 to 6900, the right part of the amount column, above the total.
  depositTotal.controls = {
      rule({kAmountX + 300, 50, kAmountW - 300, 0}),
      caption("Total Deposits and Other Transactions:", {2500, 120, 2800, 170}, Justify::Right),
      field("LOC:TOTALDEPOSITS", {kAmountX, 120, kAmountW, 170}, Justify::Right)};
  Band checksHeading{.name = "checksHeading", .kind = BandKind::Detail, .at = {0, 0, 7500, 480}};
  checksHeading.controls = {
      caption("Outstanding Checks:", {0, 60, 0, 170}), caption("Check No", {0, 270, 0, 170}),
      caption("Date", {1100, 270, 0, 170}), caption("Name", {2200, 270, 0, 170}),
      caption("Amount", {kAmountX, 270, kAmountW, 170}, Justify::Right)};
  Band check{.name = "check", .kind = BandKind::Detail, .at = {0, 0, 7500, kLine}};
  check.controls = {field("LOC:CHKNUM", {0, 0, 1000, kLine}),
                    field("LOC:CHKDATE", {1100, 0, 1000, kLine}),
                    field("LOC:CHKPAYEENAME", {2200, 0, 3100, kLine}),
                    field("LOC:CHKAMOUNT", {kAmountX, 0, kAmountW, kLine}, Justify::Right)};
  Band checkTotal{.name = "checkTotal", .kind = BandKind::Detail, .at = {0, 0, 7500, 400}};
  checkTotal.controls = {rule({kAmountX + 300, 50, kAmountW - 300, 0}),
                         caption("Total Checks:", {2500, 120, 2800, 170}, Justify::Right),
                         field("LOC:TOTALCHECKS", {kAmountX, 120, kAmountW, 170}, Justify::Right)};
  Band ending{.name = "ending", .kind = BandKind::Detail, .at = {0, 0, 7500, 400}};
  // The rule runs across the full 7500 width, setting the ending balance apart from the totals.
  ending.controls = {rule({0, 60, 7500, 0}),
                     caption("Ending Balance", {2500, 150, 2800, 170}, Justify::Right),
                     field("LOC:ENDINGBALANCE", {kAmountX, 150, kAmountW, 170}, Justify::Right)};
  // printItems prints by these names. Removing or renaming a band breaks both the printing and the
  // handles in OutstandingControls.
  l.bands = {header, account, deposit, depositTotal, checksHeading, check, checkTotal, ending};
  return l;
}

// Each handle is looked up by band and field name in the layout passed in. It must be built from
// the same layout the report uses.
OutstandingControls::OutstandingControls(const ReportLayout& l)
    : company(l.handle("header", "MUL:DESCRIP")),
      description(l.handle("header", "LOC:DESCRIPTION")),
      title1(l.handle("account", "LOC:TITLE1")),
      carried(l.handle("account", "MOD:ENDINGBAL")),
      periodEnd(l.handle("account", "MOD:PERIODEND")),
      depositDate(l.handle("deposit", "LOC:CHECKDATE")),
      depositText(l.handle("deposit", "LOC:OTHERREFERENCE")),
      depositAmount(l.handle("deposit", "LOC:OTHERAMOUNT")),
      totalDeposits(l.handle("depositTotal", "LOC:TOTALDEPOSITS")),
      checkNumber(l.handle("check", "LOC:CHKNUM")),
      checkDate(l.handle("check", "LOC:CHKDATE")),
      checkPayee(l.handle("check", "LOC:CHKPAYEENAME")),
      checkAmount(l.handle("check", "LOC:CHKAMOUNT")),
      totalChecks(l.handle("checkTotal", "LOC:TOTALCHECKS")),
      ending(l.handle("ending", "LOC:ENDINGBALANCE")) {}

namespace {

void setText(cmn::ReportRun& run, ControlHandle control, const std::string& text) {
  run.report().control(control).text = text;
}

// Deposit and check totals print only when they are non-zero. The checks heading and the ending
// balance always print.
void printItems(cmn::ReportRun& run, const OutstandingControls& k,
                const OutstandingChoices& choices, const OutstandingItems& items) {
  Report& r = run.report();
  // The account is clipped so no trailing blanks come before the colon.
  setText(run, k.title1, "Bank Account Balance " + rt::clip(choices.account) + ":");
  setText(run, k.carried, shown("@n-18.2", items.carried));
  // The period end uses the @d1 picture, while item dates below use @d2.
  setText(run, k.periodEnd, shown("@d1", choices.periodEnd));
  r.print("account");
  for (const TransitDeposit& d : items.deposits) {
    setText(run, k.depositDate, shown("@d2", d.date));
    setText(run, k.depositText, rt::clip(d.description));
    setText(run, k.depositAmount, shown("@n-17.2", d.amount));
    r.print("deposit");
  }
  if (!items.totalDeposits.isZero()) {
    setText(run, k.totalDeposits, shown("@n-17.2", items.totalDeposits));
    r.print("depositTotal");
  }
  r.print("checksHeading");
  for (const TransitCheck& c : items.checks) {
    // The check number is widened to int64_t before it is shown with the @n09 picture.
    setText(run, k.checkNumber, shown("@n09", rt::Value(static_cast<int64_t>(c.checkNo))));
    setText(run, k.checkDate, shown("@d2", c.date));
    // The payee is fitted to 40 characters, then its trailing blanks are clipped.
    setText(run, k.checkPayee, rt::clip(rt::fit(c.payee, 40)));
    setText(run, k.checkAmount, shown("@n-17.2", c.amount));
    r.print("check");
  }
  if (!items.totalChecks.isZero()) {
    setText(run, k.totalChecks, shown("@n-17.2", items.totalChecks));
    r.print("checkTotal");
  }
  setText(run, k.ending, shown("@n-18.2", items.ending()));
  r.print("ending");
}

}  // namespace

// A run that is not end-of-period takes no claim and saves nothing.
cmn::ReportResult runOutstandingReport(const OutstandingChoices& choices, cmn::OutputPlan plan) {
  // An end-of-period run saves the account's items in transit: it runs only with the account's
  // claim, so two processes never save one account's month in turn.
  std::optional<cmn::DataClaim> claim;
  if (choices.endOfPeriod) {
    // The claim key is the clipped account, so an account given with and without trailing blanks
    // gets the same claim.
    claim.emplace(itemsInTransitClaim(rt::clip(choices.account)));
    // When another process holds the claim, the run stops before any file opens. A default
    // ReportResult is returned, and its response is copied to GLOBALRESPONSE.
    if (!claim->held()) {
      claim->refuse("The items-in-transit save of bank account " +
                    rt::shownValue(rt::clip(choices.account)));
      cmn::ReportResult refused;
      glo::GLOBALRESPONSE = refused.outcome.response;
      return refused;
    }
  }
  // Lives to the end of the function, covering both the gathering and the save inside printRecord.
  cmn::RelatedFilesOpen files{&glo::CHECKRECBANK,
                              &glo::AP02VENDOR,
                              &glo::GL01,
                              &glo::ZKCHECKRECINTRANSIT,
                              &glo::MULCO,
                              &glo::PA05CHECKHIST,
                              &glo::AP06CHECKHISTORY,
                              &glo::AP06NONAPCHECKHEADER,
                              &glo::PA02EMPLOYEE};
  // Read once, before the run starts.
  const std::string company = headingCompanyName(HeadingCompany::CompanyList);

  BankAccountRecords records;
  bool produced = false;
  int64_t listed = 0;

  cmn::ReportRunConfig config;
  config.procedureName = "PrintOutstandingReport";
  config.layout = outstandingLayout();
  const OutstandingControls controls(config.layout);
  config.source = records.source();
  config.printRecord = [&](cmn::ReportRun& run) {
    // The items are gathered only on the first record, so the save happens at most once per run.
    if (produced) return;  // the whole report comes with the first record
    produced = true;
    // The items are gathered inside the run, not before it, so the save and the printed lines come
    // from one gathering.
    const OutstandingItems items = gatherOutstandingItems(choices.account, choices.periodEnd);
    listed = static_cast<int64_t>(items.deposits.size() + items.checks.size());
    setText(run, controls.company, company);
    setText(run, controls.description, rt::clip(items.description));
    std::string why;
    // The save is tried only for an end-of-period run. why is added to the message only when the
    // save filled it in.
    if (choices.endOfPeriod &&
        !saveItemsInTransit(choices.account, transitPeriod(choices.periodEnd), items, &why))
      rt::message("The items in transit of " + transitPeriod(choices.periodEnd) +
                      " could not be saved" + (why.empty() ? std::string() : " (" + why + ")") +
                      "; the saved items of that month are unchanged.",
                  "Save Error", rt::Icon::Exclamation);
    // The report prints whether or not the save succeeded.
    printItems(run, controls, choices, items);
  };
  return previewCheckRecReport(std::move(config), std::move(plan), listed);
}

cmn::WorkOutcome PrintOutstandingReport() {
  // Runs the report on the choices held in OutstandingModule, with the items-in-transit PDF stem.
  return previewFromModule<OutstandingModule>(kOutstandingPdfStem, runOutstandingReport);
}

}  // namespace quindle

QEV_EXPORT_PROCEDURE(quindle::quindleProcedures, PRINTOUTSTANDINGREPORT, "PrintOutstandingReport",
                     quindle::PrintOutstandingReport, quindle::kBankArea, QEV_REPORT,
                     "Bank items in transit (outstanding items)",
                     "Items in Transit Report, for the account chosen there");
