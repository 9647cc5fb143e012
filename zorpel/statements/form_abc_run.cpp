#include "zorpel/statements/form_abc_run.h"

#include "common/report_run.h"
#include "globaldata/globals.h"
#include "zorpel/statements/statement_view_source.h"
#include "zorpel/statements/zorpel_frame.h"

namespace zorpel {

namespace {

// The customer view as the report run's records: one customer per record.
// Thread-safety: used by one run on the run's thread.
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
    // A failed read was reported as warning 35 by the routine and ends the data.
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

}  // namespace

StatementReportResult runPreprintedStatement(const PreprintedStatementRequest& request,
                                             StatementReportPrinter& printer,
                                             StatementSource& source) {
  StatementReportResult result;
  StatementModule choices = request.choices;
  choices.PDFFlag = 'N';  // these forms have no PDF mode
  StatementRun statements(choices, source, printer, request.traits);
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
    statements.fillMessageBlock();
    printer.beginCustomer(statements.customer(), statements.message());
    statements.readItems();
    statements.applyCredits();
    statements.includeOrDrop();
  };
  config.settingsFile = "ZORIZIZ.INI";
  config.errors = zorpelErrors();
  config.errorBlock = &statementErrorBlock();
  config.output =
      choices.PreviewFlag == 1 ? cmn::ReportOutput::Preview : cmn::ReportOutput::Print;
  config.textSaveName = request.textSaveName;
  config.previewOffersPdf = false;
  config.showPdfDone = false;
  config.cancelledPrintKeepsPages = true;

  result.outcome = cmn::ReportRun(std::move(config)).run();
  printer.attach(nullptr);
  result.statementsPrinted = printer.statementsPrinted();

  // The report's own end work: the company's last statement date. A run that selected nothing
  // never read the company record; it is read now so that a missing record is never written.
  bool companyRead = result.outcome.reportOpened && !printer.companyReadFailed();
  if (!result.outcome.reportOpened) {
    StatementCompany company;
    std::string errorCode;
    companyRead = source.readCompany(company, errorCode);
  }
  if (auto date = lastStatementDateToWrite(request.traits.companyUpdate, false,
                                           result.customersRead, companyRead,
                                           choices.StatementDate)) {
    result.companyWritten = source.writeLastStatementDate(*date);
  }
  return result;
}

StatementReportResult runPreprintedStatement(const PreprintedStatementRequest& request,
                                             StatementReportPrinter& printer) {
  ViewStatementSource source;
  return runPreprintedStatement(request, printer, source);
}

}  // namespace zorpel
