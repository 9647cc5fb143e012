/*
 * Builds and prints the report of the transfer's status lines. transferStatusLayout describes a
 * page header with the company name, run date, run time, page number and column captions, plus a
 * two-field detail band. transferStatusControls resolves the fields the run fills by band and
 * field name. runTransferStatusReport keeps the company file open for the call, uses the company
 * rows as the report's records, fills the company name when the report opens, and prints the whole
 * status list for each company row while counting the lines printed. PrintTransferStatusReport
 * runs it on a snapshot of the transfer module.
 */
#include "zorpel/transfer/transfer_status_report.h"

#include "common/report/report_record_source.h"
#include "common/report/report_work_outcome.h"
#include "globaldata/ar_records.h"
#include "runtime/data/view.h"
#include "runtime/report/layout_controls.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

using namespace rt::report;

namespace {

// These band names are used to build the layout, to resolve the control handles and to print the
// detail band, so all three uses have to match.
constexpr const char* kHeader = "Header";
constexpr const char* kDetail = "Detail";

// The company file open for the run, closed on every way out.
class CompanyFileOpen {
 public:
  CompanyFileOpen() { glo::AR01COMPANY.Relate.Open(); }
  ~CompanyFileOpen() { glo::AR01COMPANY.Relate.Close(); }
  // Copying is deleted so the file is closed only once, by the single owning object.
  CompanyFileOpen(const CompanyFileOpen&) = delete;
  CompanyFileOpen& operator=(const CompanyFileOpen&) = delete;
};

// Sets the file order and tries a single read; true when the company file holds at least one row.
bool companyExists() {
  auto& f = glo::AR01COMPANY;
  f.Access.SetFileOrder();
  return f.Access.TryNext().found();
}

}  // namespace

ReportLayout transferStatusLayout() {
  ReportLayout l;
  l.page = {0, 0, 8500, 11000};
  l.body = {500, 1521, 7500, 8990};
  l.font = arial(10);
  Band header =
      pageHeaderBand(kHeader, {510, 500, 7500, 1031},
                     {
                         field("ARCMP:COMPANYNAME", {1042, 21, 5573, 208}, "@s40", Justify::Center),
                         caption("Transfer Closed Invoices To History Status Messages",
                                 {1042, 208, 5573, 208}, Justify::Center),
                         // The run date and time stand close to their captions: the captions
                         // are set smaller than the report's 10 points so that they end before
                         // the values begin.
                         caption("Date:", {73, 52, 0, 170}).inFont(arial(8)),
                         runDate({396, 63, 900, 170}).named("?RunDate").withPicture("@D1"),
                         caption("Time:", {73, 240, 0, 170}).inFont(arial(8)),
                         runTime({396, 240, 900, 170}).named("?RunTime").withPicture("@T3"),
                         caption("Page:", {6635, 52, 0, 170}),
                         pageNumber({7042, 52, 400, 170}).named("?PageNumber").withPicture("@N4"),
                         rule({21, 500, 7438, 0}),
                         box({21, 698, 7438, 281}, 0xD3D3D3),
                         caption("Customer Code", {1521, 771, 0, 170}),
                         caption("Status Message", {3646, 771, 0, 170}),
                     });
  // The message field is 32 characters wide, the same limit statusText applies to each status
  // line.
  Band detail = detailBand(kDetail, 7500, 208,
                           {field("TQ:CUSTCODE", {1698, 0, 1400, 208}, "@s9"),
                            field("TQ:STATUSMESSAGE", {3313, 0, 3000, 208}, "@s32")});
  l.bands = {header, detail};
  return l;
}

// The handles come back in the struct's order: company name, customer code, message.
TransferStatusControls transferStatusControls(const ReportLayout& layout) {
  return {layout.handle(kHeader, "ARCMP:COMPANYNAME"), layout.handle(kDetail, "TQ:CUSTCODE"),
          layout.handle(kDetail, "TQ:STATUSMESSAGE")};
}

cmn::ReportResult runTransferStatusReport(const TransferModule& transfer, cmn::OutputPlan plan) {
  CompanyFileOpen files;
  // The list is a reference into the module snapshot passed by the caller, so that snapshot must
  // outlive the run below.
  const std::vector<TransferStatusLine>& lines = transfer.statusLines;
  // An empty list prints no page; with a company row there is nothing to say either.
  if (lines.empty() && companyExists()) return {};
  rt::View companies(glo::AR01COMPANY);
  cmn::ViewRecordSource records(companies, glo::AR01COMPANY.Access, "AR01Company", {});

  cmn::ReportRunConfig config;
  config.procedureName = "PrintTransferStatusReport";
  config.layout = transferStatusLayout();
  // The handles are resolved before the layout moves into the ReportRun, and each lambda captures
  // its own copy of them.
  const TransferStatusControls controls = transferStatusControls(config.layout);
  config.source = &records;
  // Reads the company name from the record buffer, that is, from the company row the report is on.
  config.openReport = [controls](cmn::ReportRun& run) {
    setValue(run.report().control(controls.companyName),
             rt::Value(glo::AR01COMPANY.CompanyName.clipped()), "@s40");
  };
  // Each company row prints the whole list (with the usual single row, once).
  int64_t printed = 0;
  // lines and printed are captured by reference; this is sound only because the run finishes
  // inside this function. With two company rows the list prints twice, and printed counts both
  // passes.
  config.printRecord = [&lines, &printed, controls](cmn::ReportRun& run) {
    for (const TransferStatusLine& l : lines) {
      setValue(run.report().control(controls.custCode), rt::Value(l.custCode), "@s9");
      setValue(run.report().control(controls.message), rt::Value(l.message), "@s32");
      run.report().print(kDetail);
      ++printed;
    }
  };
  config.settingsFile = "RIROVEDU.INI";
  config.errors = zorpelErrors();
  // Whatever output the caller chose is overridden here.
  plan.choice = cmn::OutputChoice::Print;  // the status lines are only ever printed
  config.outputs = cmn::MakeReportOutputs(plan);
  // The run's own item count is replaced by the number of status lines printed.
  cmn::ReportResult result = cmn::ResultOf(cmn::ReportRun(std::move(config)).run());
  result.items = printed;
  return result;
}

// Passes a default output plan and keeps only the outcome, discarding the count of lines printed.
cmn::WorkOutcome PrintTransferStatusReport() {
  return cmn::workOutcomeOf(
      runTransferStatusReport(transferModule().snapshot(), cmn::OutputPlan{}).outcome);
}

}  // namespace zorpel

QEV_EXPORT_PROCEDURE(
    zorpel::zorpelProcedures, PRINTTRANSFERSTATUSREPORT, "PrintTransferStatusReport",
    zorpel::PrintTransferStatusReport, "Invoice history", QEV_REPORT,
    "Status lines of the last closed-invoice transfer",
    "Print in A/R Transfer Closed Invoices to History, for the transfer just run there");
