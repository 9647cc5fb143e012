#include "zorpel/statements/forms/form_report_run.h"

#include <stdexcept>
#include <utility>

#include "common/warnings.h"
#include "globaldata/globals.h"
#include "runtime/core/message_box.h"
#include "runtime/core/quoted_value.h"
#include "runtime/core/strings.h"
#include "runtime/data/read_result.h"
#include "runtime/report/report.h"
#include "zorpel/statements/engine/statement_messages.h"
#include "zorpel/statements/engine/statement_view_source.h"
#include "zorpel/statements/forms/statement_date_claim.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

const rt::ErrorBlock& statementErrorBlock() {
  static const rt::ErrorBlock block = statementMessages();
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
    case Kind::CompanyReadFailed:
      companyReadFailed_ = true;
      break;
    case Kind::CustomerReadFailed:
    case Kind::OpenItemReadFailed:
      customerReadFailed_ = true;
      break;
    case Kind::CustomerViewFailed:
      customerViewFailed_ = true;
      break;
    case Kind::OpenItemViewFailed:
      openItemViewFailed_ = true;
      break;
    default:
      break;
  }
  if (holding_)
    held_.push_back(n);
  else
    show(n);
}

void StatementReportPrinter::showHeldNotices() {
  holding_ = false;
  for (const StatementNotice& n : std::exchange(held_, {})) show(n);
}

void StatementReportPrinter::dropHeldNotices() {
  holding_ = false;
  held_.clear();
}

void StatementReportPrinter::show(const StatementNotice& n) {
  using Kind = StatementNotice::Kind;
  switch (n.kind) {
    case Kind::UnknownType:
      rt::message(n.text, n.title, rt::Icon::Exclamation, rt::Button::Ok);
      break;
    case Kind::UnknownOrder:
      rt::message(n.text);
      break;
    case Kind::InvalidForm:
    case Kind::CompanyReadFailed:
      throwField(101, n.field, n.text);
      break;
    case Kind::CustomerReadFailed:
    case Kind::OpenItemReadFailed:
      cmn::ShowWarningMessage(35, n.field);
      break;
    case Kind::CustomerViewFailed:
      break;  // the report run shows warning 36 when the record source does not open
    case Kind::OpenItemViewFailed:
      if (reportsOpenItemProblem_)
        rt::message(n.text, n.title, rt::Icon::Exclamation, rt::Button::Ok);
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

cmn::OutputChoice statementOutput(const StatementModule& choices, bool offersPdf) {
  return cmn::OutputChoiceOf(offersPdf && choices.PDFFlag == 'Y', choices.PreviewFlag == 1,
                             cmn::FlagOrder::PreviewFirst);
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
    if (run_.nextCustomer() == FetchStatus::Record) return cmn::RecordFetch::Record;
    if (printer_.recordReadFailed()) {
      // Reported as warning 35 (now, if the notices were held): the run stops without its
      // outputs, never as at the end of the customers.
      printer_.showHeldNotices();
      throw rt::ReadFailed(rt::data_error::kDriver, source_.readFailure(), true);
    }
    return cmn::RecordFetch::End;
  }
  int64_t progressTotal() override { return source_.customerCountHint(); }
  std::string fileText() const override { return "AR02Customer"; }
  // The customer being worked (its open items are read with it).
  std::string recordText() const override {
    const std::string code = rt::clip(run_.customer().CustCode);
    return code.empty() ? "" : "customer " + rt::quotedValue(code);
  }
  void close() override {}  // the statement run closes its views at its close-down

 private:
  StatementRun& run_;
  StatementSource& source_;
  StatementReportPrinter& printer_;
};

// The PDF output of a run that ends quietly when its customers were read but none was given a
// statement: the run's notices were held and are dropped, no file is written, and nothing says
// "Nothing to Print.". Otherwise the held notices are shown and the PDF output the plan made
// (MakeReportOutputs) delivers as usual.
// Thread-safety: used by one run on one thread.
class QuietPdfOutput : public cmn::ReportOutput {
 public:
  QuietPdfOutput(std::unique_ptr<cmn::ReportOutput> pdf, const long& customersRead,
                 StatementReportPrinter& printer)
      : pdf_(std::move(pdf)), customersRead_(customersRead), printer_(printer) {}
  bool previews() const override { return pdf_->previews(); }
  bool start(cmn::ReportRunOutcome& out) override { return pdf_->start(out); }
  void deliver(cmn::FinishedReport& report, cmn::ReportRunOutcome& out) override {
    if (customersRead_ > 0 && printer_.statementsPrinted() == 0) {
      printer_.dropHeldNotices();
      out.response = 1;
      return;
    }
    printer_.showHeldNotices();
    pdf_->deliver(report, out);
  }
  void finish(cmn::ReportRunOutcome& out) override { pdf_->finish(out); }

 private:
  std::unique_ptr<cmn::ReportOutput> pdf_;
  const long& customersRead_;
  StatementReportPrinter& printer_;
};

}  // namespace

StatementReportResult runFormReport(StatementReportRequest request, StatementReportPrinter& printer,
                                    StatementSource& source) {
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
  cmn::OutputPlan& plan = request.plan;
  if (!request.offersPdf) {
    // Pre-printed paper: previewed or printed; a name reserved for it is given up.
    if (plan.choice == cmn::OutputChoice::Pdf) plan.choice = cmn::OutputChoice::Print;
    plan.pdf.reset();
    plan.pdfFolderAndStem.clear();
  }
  const cmn::OutputChoice choice = plan.choice;
  const std::string csvPath = plan.csvPath;
  config.outputs = cmn::MakeReportOutputs(plan, {.textSaveName = request.textSaveName},
                                          {.cancelledKeepsPages = true}, request.showPdfDone);
  if (choice == cmn::OutputChoice::Pdf && request.quietWithoutStatements) {
    printer.holdNotices();  // until it is known whether the customers got a statement
    config.outputs.front() = std::make_unique<QuietPdfOutput>(std::move(config.outputs.front()),
                                                              result.customersRead, printer);
  }
  plan.pdf.reset();  // a name reserved for a run that writes no PDF is given up

  // The report's end work, the company's last statement date, claimed before its output.
  auto owed = [&](const cmn::ReportRunOutcome& out) -> std::optional<rt::Date> {
    if (out.maxReached || out.stopped || out.readFailed || printer.readFailed()) return {};
    // A run that selected nothing never read the company record; it is read now so that a
    // missing record is never written.
    bool companyRead = out.reportOpened && !printer.companyReadFailed();
    if (!out.reportOpened) {
      StatementCompany company;
      std::string errorCode;
      companyRead = source.readCompany(company, errorCode);
    }
    const rt::Date date = request.choices.StatementDate;
    if (request.date == LastStatementDate::AfterEveryFinishedRun)
      return companyRead && date >= 4 ? std::optional<rt::Date>(date) : std::nullopt;
    return lastStatementDateToWrite(request.traits.companyUpdate, choice == cmn::OutputChoice::Pdf,
                                    out.reportOpened ? 1 : 0, companyRead, date);
  };
  auto claimOwned = std::make_unique<StatementDateClaim>(
      std::move(config.outputs.front()), owed,
      [&source](rt::Date date) { return source.writeLastStatementDate(date); });
  StatementDateClaim& claim = *claimOwned;
  config.outputs.front() = std::move(claimOwned);

  cmn::ReportRun run(std::move(config));  // owns the claim until the date is recorded
  static_cast<cmn::ReportResult&>(result) = cmn::ResultOf(run.run(), csvPath);
  printer.attach(nullptr);
  result.items = printer.statementsPrinted();
  // A run whose files could not be read, whose output could not be written (or whose date could
  // not be claimed), or that was stopped on amounts it could not work out, has not given the
  // customers their statements: the last statement date stays.
  const bool unfinished =
      printer.readFailed() || result.outcome.outputFailed || result.outcome.stopped;
  result.unfinished = unfinished;
  result.readFailed = printer.readFailed() || result.outcome.readFailed;
  result.companyWritten = claim.recordAfterRun(result.outcome, !unfinished);
  if (!claim.notRecorded().empty()) result.outcome.noteFailure(claim.notRecorded());
  return result;
}

StatementReportResult runFormReport(StatementReportRequest request,
                                    StatementReportPrinter& printer) {
  ViewStatementSource source;
  return runFormReport(std::move(request), printer, source);
}

}  // namespace zorpel
