#include "zorpel/statements/form_report_run.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "common/warnings.h"
#include "globaldata/globals.h"
#include "runtime/core/message_box.h"
#include "runtime/core/strings.h"
#include "runtime/report/report.h"
#include "zorpel/statements/statement_view_source.h"
#include "zorpel/statements/zorpel_frame.h"

namespace zorpel {

const rt::ErrorBlock& statementErrorBlock() {
  static const rt::ErrorBlock block = [] {
    const char* title = "QEV Accounts Receivable";
    rt::ErrorBlock b;
    b.entries = {
        {99, title, "%Field is invalid. Please Re-enter."},
        {100, title, "%Field is Required. Please Enter."},
        {101, title, "INTERNAL ERROR: %Message (%Field)"},
        {102, title, "Please Enter Complete Range for %Field."},
        {103, title, "Ending %Field Is less Than Starting %Field. Please Re-enter."},
        {104, title, "Current Statement Date Is Not Later Than Last Statement Date. Please Correct."},
        {105, title,
         "Invalid Aging Periods. %Field Must Be Less Than Following Aging Period. Please Correct."},
        {106, title, "Cannot Run More Than One Statement At A Time."},
    };
    return b;
  }();
  return block;
}

namespace {


void throwField(int id, std::string_view field, std::string_view message) {
  rt::ErrorClass* errors = zorpelErrors();
  if (!errors) return;
  errors->SetField(field);
  errors->ThrowMessage(id, message);
}

}  // namespace

void StatementReportPrinter::notice(const StatementNotice& n) {
  using Kind = StatementNotice::Kind;
  switch (n.kind) {
    case Kind::UnknownType:
      rt::message(n.text, n.title, rt::Icon::Exclamation, rt::Button::Ok);
      break;
    case Kind::UnknownOrder:
      rt::message(n.text);
      break;
    case Kind::InvalidForm:
      throwField(101, n.field, n.text);
      break;
    case Kind::CompanyReadFailed:
      companyReadFailed_ = true;
      throwField(101, n.field, n.text);
      break;
    case Kind::CustomerReadFailed:
      customerReadFailed_ = true;
      cmn::ShowWarningMessage(35, n.field);
      break;
    case Kind::CustomerViewFailed:
      // The report run shows warning 36 when the record source does not open.
      customerViewFailed_ = true;
      break;
    case Kind::OpenItemViewFailed:
      openItemViewFailed_ = true;
      if (reportsOpenItemProblem_) rt::message(n.text, n.title, rt::Icon::Exclamation, rt::Button::Ok);
      break;
  }
}

rt::report::Report& StatementReportPrinter::report() {
  if (!run_) throw std::logic_error("the statement report is not open");
  return run_->report();
}

void StatementReportPrinter::setText(std::string_view control, std::string_view text) {
  report().control(control).text = rt::clip(text);
}

void StatementReportPrinter::setValue(std::string_view control, const rt::Value& value,
                                      std::string_view picture) {
  rt::report::setValue(report().control(control), value, picture);
}

cmn::ReportOutput statementOutput(const StatementModule& choices, bool offersPdf) {
  if (choices.PreviewFlag == 1) return cmn::ReportOutput::Preview;
  if (offersPdf && choices.PDFFlag == 'Y') return cmn::ReportOutput::Pdf;
  return cmn::ReportOutput::Print;
}

namespace {

// The customer view as the report run's records: one customer per record.
// Thread-safety: used by one run on one thread.
class CustomerRecords : public cmn::ReportRecordSource {
 public:
  CustomerRecords(StatementRun& run, StatementSource& source, StatementReportPrinter& printer)
      : run_(run), source_(source), printer_(printer) {}
  bool open() override {
    run_.buildRunTexts();
    run_.bindNames();
    run_.buildFilterAndOrder();
    return !printer_.customerViewFailed();
  }
  cmn::RecordFetch next() override {
    // A failed read was reported as warning 35 and ends the data.
    return run_.nextCustomer() == FetchStatus::Record ? cmn::RecordFetch::Record
                                                      : cmn::RecordFetch::End;
  }
  int64_t progressTotal() override { return source_.customerCountHint(); }
  std::string fileText() const override { return "AR02Customer"; }
  void close() override {}  // the statement run closes its views at its close-down

 private:
  StatementRun& run_;
  StatementSource& source_;
  StatementReportPrinter& printer_;
};

// A PDF file the caller named that already holds a document: the report run removes a named
// file it did not write into (a preview closed without "Create PDF on Exit", a cancelled run),
// which is right for the empty file a criteria window reserved but would lose an earlier
// document. It is set aside for the run and put back unless a new PDF replaced it.
// Thread-safety: owned by one run on one thread.
class EarlierPdf {
 public:
  explicit EarlierPdf(std::filesystem::path path) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) == 0)
      return;
    aside_ = path;
    aside_ += ".previous";
    std::filesystem::rename(path, aside_, ec);
    if (ec) aside_.clear();
    else path_ = std::move(path);
  }
  ~EarlierPdf() {
    if (path_.empty()) return;
    std::error_code ec;
    if (std::filesystem::exists(path_, ec)) std::filesystem::remove(aside_, ec);
    else std::filesystem::rename(aside_, path_, ec);
  }
  EarlierPdf(const EarlierPdf&) = delete;
  EarlierPdf& operator=(const EarlierPdf&) = delete;

 private:
  std::filesystem::path path_, aside_;
};

}  // namespace

StatementReportResult runStatementReport(const StatementReportRequest& request,
                                         StatementReportPrinter& printer, StatementSource& source) {
  StatementReportResult result;
  StatementRun statements(request.choices, source, printer, request.traits);
  CustomerRecords records(statements, source, printer);

  cmn::ReportRunConfig config;
  config.procedureName = request.procedureName;
  config.layout = request.layout;
  config.source = &records;
  config.openReport = [&](cmn::ReportRun& run) {
    printer.attach(&run);
    statements.openReport();
  };
  config.printRecord = [&](cmn::ReportRun& run) {
    printer.attach(&run);
    ++result.customersRead;
    statements.workCustomer();
  };
  config.settingsFile = "ZORIZIZ.INI";
  config.errors = zorpelErrors();
  config.errorBlock = &statementErrorBlock();
  const cmn::ReportOutput output = statementOutput(request.choices, request.offersPdf);
  config.output = output;
  config.textSaveName = request.textSaveName;
  config.previewOffersPdf = request.offersPdf;
  if (request.offersPdf) {
    config.pdfFolderAndStem = request.pdfFolderAndStem;
    config.companyCode = rt::clip(glo::GLO_CURRENTCODE.value());
    const std::string pdfName = rt::clip(request.choices.PDFFileName);
    // The name reserved by the window: a path of this machine, used as it is.
    if (!pdfName.empty()) config.reservedPdf = std::filesystem::path(pdfName);
  }
  config.showPdfDone = request.offersPdf && request.showPdfDone;
  config.cancelledPrintKeepsPages = true;

  {
    const EarlierPdf earlier(config.reservedPdf.value_or(std::filesystem::path()));
    result.outcome = cmn::ReportRun(std::move(config)).run();
  }
  printer.attach(nullptr);
  result.statementsPrinted = printer.statementsPrinted();
  if (result.outcome.maxReached) return result;

  // The report's own end work: the company's last statement date. A run that selected nothing
  // never read the company record; it is read now so that a missing record is never written.
  bool companyRead = result.outcome.reportOpened && !printer.companyReadFailed();
  if (!result.outcome.reportOpened) {
    StatementCompany company;
    std::string errorCode;
    companyRead = source.readCompany(company, errorCode);
  }
  // A run whose files could not be read, or whose output could not be written, has not given the
  // customers their statements: the last statement date stays.
  if (printer.readFailed() || result.outcome.outputFailed) return result;
  const bool pdfMode = output == cmn::ReportOutput::Pdf;
  if (auto date = lastStatementDateToWrite(request.traits.companyUpdate, pdfMode,
                                           result.outcome.reportOpened ? 1 : 0, companyRead,
                                           request.choices.StatementDate)) {
    result.companyWritten = source.writeLastStatementDate(*date);
  }
  return result;
}

StatementReportResult runStatementReport(const StatementReportRequest& request,
                                         StatementReportPrinter& printer) {
  ViewStatementSource source;
  return runStatementReport(request, printer, source);
}

}  // namespace zorpel
