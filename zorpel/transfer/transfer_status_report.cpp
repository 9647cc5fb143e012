#include "zorpel/transfer/transfer_status_report.h"

#include "common/report_record_source.h"
#include "globaldata/ar_records.h"
#include "runtime/data/view.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

using namespace rt::report;

namespace {

constexpr const char* kHeader = "Header";
constexpr const char* kDetail = "Detail";

rt::FontSpec arial(double points) {
  rt::FontSpec f;
  f.face = "Arial";
  f.points = points;
  return f;
}

Control text(std::string shown, Rect at) {
  Control c;
  c.text = std::move(shown);
  c.at = at;
  return c;
}

Control field(std::string name, Rect at, ControlKind kind = ControlKind::String, std::string picture = "") {
  Control c;
  c.name = std::move(name);
  c.kind = kind;
  c.at = at;
  c.picture = std::move(picture);
  return c;
}

// The company file open for the run, closed on every way out.
class CompanyFileOpen {
 public:
  CompanyFileOpen() { glo::AR01COMPANY.Relate.Open(); }
  ~CompanyFileOpen() { glo::AR01COMPANY.Relate.Close(); }
  CompanyFileOpen(const CompanyFileOpen&) = delete;
  CompanyFileOpen& operator=(const CompanyFileOpen&) = delete;
};

bool companyExists() {
  auto& f = glo::AR01COMPANY;
  f.Access.SetFileOrder();
  return f.Access.TryNext() == 0;
}

}  // namespace

ReportLayout transferStatusLayout() {
  ReportLayout l;
  l.page = {0, 0, 8500, 11000};
  l.body = {500, 1521, 7500, 8990};
  l.font = arial(10);
  Band header{.name = kHeader, .kind = BandKind::PageHeader, .at = {510, 500, 7500, 1031}};
  Control line;
  line.kind = ControlKind::Line;
  line.at = {21, 500, 7438, 0};
  Control box;
  box.kind = ControlKind::Box;
  box.at = {21, 698, 7438, 281};
  box.fillColor = 0xD3D3D3;
  header.controls = {
      field("ARCMP:COMPANYNAME", {1042, 21, 5573, 208}, ControlKind::String, "@s40"),
      text("Transfer Closed Invoices To History Status Messages", {1042, 208, 5573, 208}),
      text("Date:", {73, 52, 0, 170}),
      field("?RunDate", {396, 63, 900, 170}, ControlKind::RunDate, "@D1"),
      text("Time:", {73, 240, 0, 170}),
      field("?RunTime", {396, 240, 900, 170}, ControlKind::RunTime, "@T3"),
      text("Page:", {6635, 52, 0, 170}),
      field("?PageNumber", {7042, 52, 400, 170}, ControlKind::PageNumber, "@N4"),
      line,
      box,
      text("Customer Code", {1521, 771, 0, 170}),
      text("Status Message", {3646, 771, 0, 170}),
  };
  header.controls[0].justify = Justify::Center;
  header.controls[1].justify = Justify::Center;
  Band detail{.name = kDetail, .kind = BandKind::Detail, .at = {0, 0, 7500, 208}};
  detail.controls = {field("TQ:CUSTCODE", {1698, 0, 1400, 208}, ControlKind::String, "@s9"),
                     field("TQ:STATUSMESSAGE", {3313, 0, 3000, 208}, ControlKind::String, "@s32")};
  l.bands = {header, detail};
  return l;
}

cmn::ReportResult runTransferStatusReport(const TransferModule& transfer, cmn::OutputPlan plan) {
  CompanyFileOpen files;
  const std::vector<TransferStatusLine>& lines = transfer.statusLines;
  // An empty list prints no page; with a company row there is nothing to say either.
  if (lines.empty() && companyExists()) return {};
  rt::View companies(glo::AR01COMPANY);
  cmn::ViewRecordSource records(companies, glo::AR01COMPANY.Access, "AR01Company", {});

  cmn::ReportRunConfig config;
  config.procedureName = "PrintTransferStatusReport";
  config.layout = transferStatusLayout();
  config.source = &records;
  config.openReport = [](cmn::ReportRun& run) {
    setValue(run.report().control("ARCMP:COMPANYNAME"), rt::Value(glo::AR01COMPANY.CompanyName.clipped()), "@s40");
  };
  // Each company row prints the whole list (with the usual single row, once).
  int64_t printed = 0;
  config.printRecord = [&lines, &printed](cmn::ReportRun& run) {
    for (const TransferStatusLine& l : lines) {
      setValue(run.report().control("TQ:CUSTCODE"), rt::Value(l.custCode), "@s9");
      setValue(run.report().control("TQ:STATUSMESSAGE"), rt::Value(l.message), "@s32");
      run.report().print(kDetail);
      ++printed;
    }
  };
  config.settingsFile = "RIROVEDU.INI";
  config.errors = zorpelErrors();
  plan.choice = cmn::OutputChoice::Print;  // the status lines are only ever printed
  config.outputs = cmn::MakeReportOutputs(plan);
  cmn::ReportResult result = cmn::ResultOf(cmn::ReportRun(std::move(config)).run());
  result.items = printed;
  return result;
}

void PrintTransferStatusReport() { runTransferStatusReport(transferModule().snapshot(), cmn::OutputPlan{}); }

}  // namespace zorpel

QEV_EXPORT_PROCEDURE(zorpel::zorpelProcedures, PRINTTRANSFERSTATUSREPORT,
                     "PrintTransferStatusReport", zorpel::PrintTransferStatusReport,
                     "Invoice history", QEV_REPORT,
                     "Status lines of the last closed-invoice transfer");
