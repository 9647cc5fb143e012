#pragma once
// The statement routines of every statement report (forms A to D, the one-customer e-mail
// statement and the preliminary report) driven by the shared report run: the customer view is
// the run's record source, each customer is one record, and the form's printer prints into the
// run's report, and the finished report goes to the outputs of the caller's plan. After the output
// the company's last statement date is written when the form's rule says so, never onto a company
// record that could not be read, never as a blank date.

#include <optional>
#include <string>
#include <vector>

#include "common/report/output_plan.h"
#include "common/report/report_run.h"
#include "runtime/core/error_manager.h"
#include "zorpel/statements/engine/statement_printer.h"
#include "zorpel/statements/engine/statement_run.h"
#include "zorpel/statements/engine/statement_source.h"
#include "zorpel/statements/forms/statement_reports.h"

namespace zorpel {

// The statement error block (ids 99 to 106, title "QEV Accounts Receivable") the statement
// reports keep registered while they run.
const rt::ErrorBlock& statementErrorBlock();

// A printer that shows the routines' notices and prints into the report of a running report.
// Thread-safety: used by one run on one thread.
class StatementReportPrinter : public StatementPrinter {
 public:
  void attach(cmn::ReportRun* run) { run_ = run; }
  void notice(const StatementNotice& notice) override;
  // While held, the notices' messages wait until shown or dropped (what they record about the
  // run is recorded at once).
  void holdNotices() { holding_ = true; }
  void showHeldNotices();
  void dropHeldNotices();
  void printTotals(const CustomerStatement&) override { ++statementsPrinted_; }

  // The open-item view problem is reported by message unless switched off.
  void setReportsOpenItemProblem(bool on) { reportsOpenItemProblem_ = on; }
  bool customerViewFailed() const { return customerViewFailed_; }
  bool companyReadFailed() const { return companyReadFailed_; }
  // A view could not be opened or a record could not be read: the statements are incomplete.
  bool readFailed() const {
    return customerViewFailed_ || customerReadFailed_ || openItemViewFailed_;
  }
  long statementsPrinted() const { return statementsPrinted_; }
  // A customer or its open items could not be read (warning 35).
  bool recordReadFailed() const { return customerReadFailed_; }

 protected:
  rt::report::Report& report();
  // Sets a String control's text (trailing blanks clipped).
  void setText(std::string_view control, std::string_view text);
  void setValue(std::string_view control, const rt::Value& value, std::string_view picture);

 private:
  void show(const StatementNotice& notice);

  cmn::ReportRun* run_ = nullptr;
  bool holding_ = false;
  std::vector<StatementNotice> held_;
  bool reportsOpenItemProblem_ = true;
  bool customerViewFailed_ = false;
  bool companyReadFailed_ = false;
  bool customerReadFailed_ = false;
  bool openItemViewFailed_ = false;
  long statementsPrinted_ = 0;
};

// Output from the module's flags: preview when PreviewFlag is 1, else PDF when PDFFlag is 'Y' and
// the report can write one, else print.
cmn::OutputChoice statementOutput(const StatementModule& choices, bool offersPdf = true);

struct StatementReportRequest {
  std::string procedureName;
  rt::report::ReportLayout layout;
  StatementModule choices;
  StatementFormTraits traits;
  std::string textSaveName;  // "~ZORPEL.TXT"
  // Whether the report can be written as a PDF file (PDF mode, and "Create PDF on Exit" in the
  // previewer). The statements on pre-printed paper cannot: they are previewed or printed
  // whatever the plan asks, and a name the plan reserved is given up.
  bool offersPdf = true;
  // The outputs: the choice, the PDF file the caller reserved (the report owns it from here), or
  // else the stem a PDF run reserves one by when it starts. A report that writes no PDF gives a
  // reserved name up.
  cmn::OutputPlan plan;
  bool showPdfDone = true;
  // A PDF run whose customers were read but given no statement ends quietly: no file, no
  // "Nothing to Print.", none of the run's notices, response completed (the one-customer e-mail
  // statement: the e-mail run learns from the result that the customer was skipped).
  bool quietWithoutStatements = false;
  LastStatementDate date = LastStatementDate::WrittenByReport;
};

// Runs the report over the receivables files.
StatementReportResult runFormReport(StatementReportRequest request,
                                    StatementReportPrinter& printer);

// The same, over any statement source (tests use their own).
StatementReportResult runFormReport(StatementReportRequest request, StatementReportPrinter& printer,
                                    StatementSource& source);

}  // namespace zorpel
