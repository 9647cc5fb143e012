#include "quindle/bankfiles/bank_preview_report.h"

#include "common/library_exports.h"
#include "common/procedure_table.h"
#include "common/related_files_open.h"
#include "common/report_record_source.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/globals.h"
#include "globaldata/system_records.h"
#include "quindle/bankfiles/bank_file_module.h"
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

constexpr int kLine = 170;
constexpr int kDateX = 1000, kNameX = 2100, kAmountX = 5400, kAmountW = 1500;

ReportLayout previewLayout(const char* title) {
  ReportLayout l;
  l.jobName = "Bank Rec Outstanding Items Report";
  l.page = {0, 0, 8500, 11000};
  l.body = {500, 1167, 7500, 9083};
  l.font = arial(9);
  Band header = bankPageHeader("MUL:DESCRIP", caption(title, {}));

  Band account{.name = "account", .kind = BandKind::Detail, .at = {0, 0, 7500, 620}};
  account.controls = {field("LOC:HEADING1", {0, 40, 7500, 170}), field("LOC:HEADING2", {0, 210, 7500, 170}),
                      caption("Check No", {0, 420, 0, 170}), caption("Date", {kDateX, 420, 0, 170}),
                      caption("Name", {kNameX, 420, 0, 170}),
                      caption("Amount", {kAmountX, 420, kAmountW, 170}, Justify::Right)};
  Band line{.name = "check", .kind = BandKind::Detail, .at = {0, 0, 7500, kLine}};
  line.controls = {field("LOC:CHKNUM", {0, 0, 900, kLine}), field("LOC:CHKDATE", {kDateX, 0, 1000, kLine}),
                   field("LOC:CHKPAYEENAME", {kNameX, 0, 3200, kLine}),
                   field("LOC:CHKAMOUNT", {kAmountX, 0, kAmountW, kLine}, Justify::Right)};
  Band total{.name = "total", .kind = BandKind::Detail, .at = {0, 0, 7500, 400}};
  total.controls = {rule({kAmountX + 300, 50, kAmountW - 300, 0}), caption("Total Checks:", {3800, 120, 1500, 170}),
                    field("LOC:TOTAL", {kAmountX, 120, kAmountW, 170}, Justify::Right)};
  l.bands = {header, account, line, total};
  return l;
}

std::string padded(const char* picture, const rt::Value& v) { return rt::Picture::parse(picture).format(v); }

void setText(cmn::ReportRun& run, const char* control, const std::string& text) {
  run.report().control(control).text = text;
}


}  // namespace

cmn::ReportRunOutcome runBankFilePreview(BankFileKind kind) {
  const bool text = kind == BankFileKind::Text;
  const BankTextFileModule textModule = bankTextFileModule();
  const BankCsvFileModule csvModule = bankCsvFileModule();
  const std::string account = text ? textModule.BANKACCOUNT : csvModule.BANKACCOUNT;
  IssuedChecks checks = text ? textModule.queue : csvModule.queue;
  sortByDateAndNumber(checks);

  cmn::RelatedFilesOpen files{&glo::CHECKRECBANK, &glo::MULCO};
  glo::CHECKRECBANK.clear();
  glo::CHECKRECBANK.ACCOUNT = account;
  const bool found = glo::CHECKRECBANK.Access.TryFetch("BYACCOUNTNUMBER") == 0;
  const std::string description = found ? rt::clip(glo::CHECKRECBANK.DESCRIPTION.str()) : "";
  const std::string bankAccount = found ? rt::clip(glo::CHECKRECBANK.BANKACCOUNT.str()) : "";
  glo::MULCO.clear();
  glo::MULCO.COCODE = glo::GLO_CURRENTCODE.value();
  const std::string company = glo::MULCO.Access.TryFetch("KEYCOCODE") == 0 ? rt::clip(glo::MULCO.DESCRIP.str()) : "";

  rt::View banks(glo::CHECKRECBANK);
  cmn::ViewRecordSource records(banks, glo::CHECKRECBANK.Access, "CheckRecBank", {"", "+CRB:ACCOUNT", {}, {}});

  cmn::ReportRunConfig config;
  config.procedureName = text ? "PrintBankASCIIFilePreviewReport" : "PrintCSVFilePreviewReport";
  config.layout = previewLayout(text ? "Preview of Checks Selected for ASCII File"
                                     : "Preview of Checks Selected for CSV File");
  config.source = &records;
  config.openReport = [&](cmn::ReportRun& run) {
    setText(run, "MUL:DESCRIP", company);
    setText(run, "LOC:DESCRIPTION", description);
  };
  config.printRecord = [&](cmn::ReportRun& run) {
    if (!rt::sameText(glo::CHECKRECBANK.ACCOUNT.str(), account)) return;
    if (text) {
      setText(run, "LOC:HEADING1", "Selected Checks for Bank Account: " + bankAccount);
      setText(run, "LOC:HEADING2", "For Date Range: " + padded("@d1", textModule.DATEFROM) + " Through " +
                                       padded("@d1", textModule.DATETO));
    } else {
      setText(run, "LOC:HEADING1", "Selected Checks:");
      setText(run, "LOC:HEADING2", "Bank Acct: " + rt::clip(csvModule.BANKFORRPT) +
                                       "    Routing No: " + rt::clip(csvModule.ROUTINGFORRPT));
    }
    run.report().print("account");
    rt::Decimal total;
    for (const IssuedCheck& c : checks) {
      if (c.isVoid && !(text && textModule.INCLUDEVOIDS == "Y")) continue;
      setText(run, "LOC:CHKNUM", padded("@n09", rt::Value(static_cast<int64_t>(c.checkNo))));
      setText(run, "LOC:CHKDATE", padded("@d2", c.issueDate));
      setText(run, "LOC:CHKPAYEENAME", rt::fit(payeeText(c), 42));
      setText(run, "LOC:CHKAMOUNT", layout::shown("@n-17.2", c.amount));
      total += c.amount;
      run.report().print("check");
    }
    setText(run, "LOC:TOTAL", layout::shown("@n-17.2", total));
    run.report().print("total");
  };
  config.errors = quindleErrors();
  config.outputs.push_back(std::make_unique<cmn::PreviewOutput>(
      cmn::PreviewSettings{.textSaveName = "~CheckRec.TXT"},
      cmn::CompanyPdfTarget(text ? "REPORTS\\CR\\ASCIICHKFLE" : "REPORTS\\CR\\CSVCHKSFILE",
                            text ? textModule.PDFNAME : csvModule.PDFNAME)));
  cmn::ReportRunOutcome outcome = cmn::ReportRun(std::move(config)).run();
  pdfOnExit() = 0;
  return outcome;
}

void PrintBankASCIIFilePreviewReport() { runBankFilePreview(BankFileKind::Text); }
void PrintCSVFilePreviewReport() { runBankFilePreview(BankFileKind::Csv); }

}  // namespace quindle

QEV_EXPORT_PROCEDURE(quindle::quindleProcedures, PRINTBANKASCIIFILEPREVIEWREPORT,
                     "PrintBankASCIIFilePreviewReport", quindle::PrintBankASCIIFilePreviewReport,
                     quindle::kBankArea, QEV_REPORT, "Checks the bank ASCII file would hold");
QEV_EXPORT_PROCEDURE(quindle::quindleProcedures, PRINTCSVFILEPREVIEWREPORT,
                     "PrintCSVFilePreviewReport", quindle::PrintCSVFilePreviewReport,
                     quindle::kBankArea, QEV_REPORT, "Checks the bank CSV file would hold");
