/*
 * Builds and prints the on-screen preview of the checks that a bank text or CSV file would hold.
 * Each previewChoices overload copies a window module's snapshot into one BankFilePreviewChoices.
 * runBankFilePreview then sorts a copy of the checks, looks up the bank record for the account,
 * and builds the layout and its control handles. It passes runBankReport a config whose
 * printRecord callback prints the account band, one check band per listed check and a total band.
 * The exported procedures take a module snapshot and pass its PDF name with the stem for the file
 * kind.
 */
#include "quindle/bankfiles/bank_preview_report.h"

#include "common/library_exports.h"
#include "common/procedure_table.h"
#include "common/related_files_open.h"
#include "common/report/report_record_source.h"
#include "common/report/report_work_outcome.h"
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

// The column X positions are shared by the captions of the account band and the fields of the
// check band, so each heading sits over its column.
constexpr int kLine = 170;
constexpr int kDateX = 1000, kNameX = 2100, kAmountX = 5400, kAmountW = 1500;

}  // namespace

ReportLayout bankFilePreviewLayout(const char* title) {
  ReportLayout l = bankReportLayout("Bank Rec Outstanding Items Report");
  l.page = {0, 0, 8500, 11000};
  // The header band carries the company field and the title caption.
  Band header = bankPageHeader("MUL:DESCRIP", caption(title, {}));

  Band account{.name = "account", .kind = BandKind::Detail, .at = {0, 0, 7500, 620}};
  account.controls = {field("LOC:HEADING1", {0, 40, 7500, 170}),
                      field("LOC:HEADING2", {0, 210, 7500, 170}),
                      caption("Check No", {0, 420, 0, 170}),
                      caption("Date", {kDateX, 420, 0, 170}),
                      caption("Name", {kNameX, 420, 0, 170}),
                      caption("Amount", {kAmountX, 420, kAmountW, 170}, Justify::Right)};
  Band line{.name = "check", .kind = BandKind::Detail, .at = {0, 0, 7500, kLine}};
  line.controls = {field("LOC:CHKNUM", {0, 0, 900, kLine}),
                   field("LOC:CHKDATE", {kDateX, 0, 1000, kLine}),
                   field("LOC:CHKPAYEENAME", {kNameX, 0, 3200, kLine}),
                   field("LOC:CHKAMOUNT", {kAmountX, 0, kAmountW, kLine}, Justify::Right)};
  Band total{.name = "total", .kind = BandKind::Detail, .at = {0, 0, 7500, 400}};
  // The rule starts 300 right of the amount column and is 300 shorter (5700 plus 1200), so it ends
  // at the column's right edge, 6900.
  total.controls = {rule({kAmountX + 300, 50, kAmountW - 300, 0}),
                    caption("Total Checks:", {3800, 120, 1500, 170}),
                    field("LOC:TOTAL", {kAmountX, 120, kAmountW, 170}, Justify::Right)};
  l.bands = {header, account, line, total};
  return l;
}

// Handles are looked up by band and field name, so these names must match the ones the layout
// builds; a renamed field there must be renamed here too.
BankFilePreviewControls::BankFilePreviewControls(const ReportLayout& l)
    : company(l.handle("header", "MUL:DESCRIP")),
      description(l.handle("header", "LOC:DESCRIPTION")),
      heading1(l.handle("account", "LOC:HEADING1")),
      heading2(l.handle("account", "LOC:HEADING2")),
      checkNumber(l.handle("check", "LOC:CHKNUM")),
      checkDate(l.handle("check", "LOC:CHKDATE")),
      checkPayee(l.handle("check", "LOC:CHKPAYEENAME")),
      checkAmount(l.handle("check", "LOC:CHKAMOUNT")),
      total(l.handle("total", "LOC:TOTAL")) {}

namespace {

std::string padded(const char* picture, const rt::Value& v) {
  return rt::Picture::parse(picture).format(v);
}

// Sets a control's text in the running report; it shows the next time its band is printed.
void setText(cmn::ReportRun& run, ControlHandle control, const std::string& text) {
  run.report().control(control).text = text;
}

}  // namespace

const char* bankFilePreviewPdfStem(BankFileKind kind) {
  // Any kind other than Text gets the CSV stem.
  return kind == BankFileKind::Text ? "REPORTS\\CR\\ASCIICHKFLE" : "REPORTS\\CR\\CSVCHKSFILE";
}

BankFilePreviewChoices previewChoices(const BankTextFileModule& module) {
  BankFilePreviewChoices c;
  c.kind = BankFileKind::Text;
  c.account = module.BANKACCOUNT;
  c.dateFrom = module.DATEFROM;
  c.dateTo = module.DATETO;
  // Only an exact "Y" includes void checks.
  c.includeVoids = module.INCLUDEVOIDS == "Y";
  c.checks = module.queue;
  return c;
}

BankFilePreviewChoices previewChoices(const BankCsvFileModule& module) {
  BankFilePreviewChoices c;
  // includeVoids keeps its default false, so a CSV preview never lists void checks, and the dates
  // stay 0.
  c.kind = BankFileKind::Csv;
  c.account = module.BANKACCOUNT;
  c.bankAccount = module.BANKFORRPT;
  c.routingNo = module.ROUTINGFORRPT;
  c.checks = module.queue;
  return c;
}

cmn::ReportResult runBankFilePreview(const BankFilePreviewChoices& choices, cmn::OutputPlan plan) {
  const bool text = choices.kind == BankFileKind::Text;
  const std::string& account = choices.account;
  // A copy, so sorting leaves the caller's choices unchanged.
  IssuedChecks checks = choices.checks;
  sortByDateAndNumber(checks);

  cmn::RelatedFilesOpen files{&glo::CHECKRECBANK, &glo::MULCO};
  // The buffer is cleared before the key field is set, so a failed fetch leaves no stale values;
  // then description and bankAccount stay empty.
  glo::CHECKRECBANK.clear();
  glo::CHECKRECBANK.ACCOUNT = account;
  const bool found = glo::CHECKRECBANK.Access.TryFetch("BYACCOUNTNUMBER").found();
  const std::string description = found ? rt::clip(glo::CHECKRECBANK.DESCRIPTION.str()) : "";
  const std::string bankAccount = found ? rt::clip(glo::CHECKRECBANK.BANKACCOUNT.str()) : "";
  const std::string company = headingCompanyName(HeadingCompany::CompanyList);

  BankAccountRecords records;
  // Counted across every printRecord call and returned as the result's items.
  int64_t listed = 0;

  cmn::ReportRunConfig config;
  config.procedureName = text ? "PrintBankASCIIFilePreviewReport" : "PrintCSVFilePreviewReport";
  config.layout = bankFilePreviewLayout(text ? "Preview of Checks Selected for ASCII File"
                                             : "Preview of Checks Selected for CSV File");
  // Resolved from config.layout after it is assigned, so the handles match the layout the run
  // prints.
  const BankFilePreviewControls controls(config.layout);
  config.source = records.source();
  // Both callbacks capture locals by reference, which stay valid only because runBankReport runs
  // them before this function returns.
  config.openReport = [&](cmn::ReportRun& run) {
    setText(run, controls.company, company);
    setText(run, controls.description, description);
  };
  config.printRecord = [&](cmn::ReportRun& run) {
    // Records of other accounts print nothing.
    if (!rt::sameText(glo::CHECKRECBANK.ACCOUNT.str(), account)) return;
    if (text) {
      setText(run, controls.heading1, "Selected Checks for Bank Account: " + bankAccount);
      setText(run, controls.heading2,
              "For Date Range: " + padded("@d1", choices.dateFrom) + " Through " +
                  padded("@d1", choices.dateTo));
    } else {
      setText(run, controls.heading1, "Selected Checks:");
      setText(run, controls.heading2,
              "Bank Acct: " + rt::clip(choices.bankAccount) +
                  "    Routing No: " + rt::clip(choices.routingNo));
    }
    run.report().print("account");
    // Restarts for each matching record, unlike listed.
    rt::Decimal total;
    for (const IssuedCheck& c : checks) {
      if (c.isVoid && !choices.includeVoids) continue;
      setText(run, controls.checkNumber,
              padded("@n09", rt::Value(static_cast<int64_t>(c.checkNo))));
      setText(run, controls.checkDate, padded("@d2", c.issueDate));
      setText(run, controls.checkPayee, rt::fit(payeeText(c), 42));
      setText(run, controls.checkAmount, layout::shown("@n-17.2", c.amount));
      total += c.amount;
      ++listed;
      run.report().print("check");
    }
    setText(run, controls.total, layout::shown("@n-17.2", total));
    run.report().print("total");
  };
  // Forced to Preview whatever the caller's plan chose.
  plan.choice = cmn::OutputChoice::Preview;
  cmn::ReportResult result = runBankReport(std::move(config), std::move(plan), "~CheckRec.TXT");
  result.items = listed;
  return result;
}

namespace {

// The exported previews run on the window's module variables.
cmn::WorkOutcome previewFromModule(BankFilePreviewChoices choices, const std::string& pdfName) {
  const char* stem = bankFilePreviewPdfStem(choices.kind);
  return cmn::workOutcomeOf(
      runBankFilePreview(choices,
                         cmn::OutputPlan::forModule(cmn::OutputChoice::Preview, stem, pdfName))
          .outcome);
}

}  // namespace

cmn::WorkOutcome PrintBankASCIIFilePreviewReport() {
  // The report reads this copy, not the live module.
  const BankTextFileModule m = bankTextFileModule().snapshot();
  return previewFromModule(previewChoices(m), m.PDFNAME);
}

cmn::WorkOutcome PrintCSVFilePreviewReport() {
  const BankCsvFileModule m = bankCsvFileModule().snapshot();
  return previewFromModule(previewChoices(m), m.PDFNAME);
}

}  // namespace quindle

// Registers the text preview as a report procedure under its name; the CSV one follows.
QEV_EXPORT_PROCEDURE(quindle::quindleProcedures, PRINTBANKASCIIFILEPREVIEWREPORT,
                     "PrintBankASCIIFilePreviewReport", quindle::PrintBankASCIIFilePreviewReport,
                     quindle::kBankArea, QEV_REPORT, "Checks the bank ASCII file would hold",
                     "Preview in Criteria For Bank ASCII File, for the checks chosen there");
QEV_EXPORT_PROCEDURE(quindle::quindleProcedures, PRINTCSVFILEPREVIEWREPORT,
                     "PrintCSVFilePreviewReport", quindle::PrintCSVFilePreviewReport,
                     quindle::kBankArea, QEV_REPORT, "Checks the bank CSV file would hold",
                     "Preview in Criteria For Bank CSV File, for the checks chosen there");
