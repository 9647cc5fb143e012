#pragma once
// The statement reports of ZORPEL. Each runs one report on the choices it is given, makes its
// output from the plan it is given, and returns what it did. The statement criteria windows build
// the choices and the plan and call runStatementReport (criteria_reports.h); the exported
// procedures (PrintStatementA ...) are thin adapters that take the choices and the plan from the
// statement module's variables (statement_module.h), for the callers that set those, and answer in
// GLOBALRESPONSE. PrintStatementDForEmail reads the e-mail module's set instead.
// Thread-safety: run on the caller's thread; the module variables are guarded by their module.

#include <string>

#include "common/report/output_plan.h"
#include "common/work_outcome.h"
#include "zorpel/statements/engine/statement_module.h"
#include "zorpel/statements/forms/statement_d_email_module.h"

namespace zorpel {

enum class StatementReport { FormA, FormB, FormC, FormD, Preliminary };

// The statement report for a company's statement form 'A' to 'D' (form D for any other).
StatementReport statementReportForForm(char form);

// When a run records the company's last statement date (statement_date_claim.h): by its form's
// rule, or after every run that gave its statements (the statement criteria window's runs).
enum class LastStatementDate { WrittenByReport, AfterEveryFinishedRun };

struct StatementReportResult : cmn::ReportResult {  // items: the statements printed
  long customersRead = 0;
  bool companyWritten = false;  // the report wrote the company's last statement date
  // The run left its statements unfinished: a file could not be read, the output not written, or
  // amounts too large to work out stopped it. Such a run has not given the customers their
  // statements, so a caller that writes the date leaves it.
  bool unfinished = false;
  // A file could not be read (told once): the run stopped there. A caller running several
  // reports stops with it.
  bool readFailed = false;
};

// The one-customer form D statement's result.
struct EmailStatementResult : StatementReportResult {
  bool skipped = false;  // the customer got no statement (and no file was written for him)
};

// Runs the statement report on `choices` with the outputs of `plan`. The statements on pre-printed
// paper (forms A to C) write no PDF: a PDF plan prints, and a name it reserved is given up.
StatementReportResult runStatementReport(
    StatementReport report, const StatementModule& choices, cmn::OutputPlan plan,
    LastStatementDate date = LastStatementDate::WrittenByReport);

// One report each, as runStatementReport picks them.
StatementReportResult runStatementFormA(const StatementModule& choices, cmn::OutputPlan plan,
                                        LastStatementDate date);
StatementReportResult runStatementFormB(const StatementModule& choices, cmn::OutputPlan plan,
                                        LastStatementDate date);
StatementReportResult runStatementFormC(const StatementModule& choices, cmn::OutputPlan plan,
                                        LastStatementDate date);
StatementReportResult runStatementFormD(const StatementModule& choices, cmn::OutputPlan plan,
                                        LastStatementDate date);
StatementReportResult runPreliminaryStatementReport(const StatementModule& choices,
                                                    cmn::OutputPlan plan, LastStatementDate date);

// The form D statement of the one customer choices.CustToPrint names, for the statement e-mail
// run: previewed, or written into the plan's PDF file without a "PDF Done" notice. A PDF run for a
// customer who gets no statement ends quietly (no file, no message) and says so in `skipped`.
// The company's last statement date follows form D's rule (a PDF run that read its customer
// leaves it).
EmailStatementResult runStatementDForEmail(const EmailStatementModule& choices,
                                           cmn::OutputPlan plan);

// The plan the module's flags ask for, as the exported procedures run: preview when PreviewFlag
// is 1, else PDF when PDFFlag is 'Y' and the report writes PDFs, else print. A report that writes
// PDFs takes the file MOD:PDFFileName names (a path of this machine, used as it is; an earlier
// document there is kept unless replaced), else it reserves one by its stem when it starts.
cmn::OutputPlan statementPlanFromModule(StatementReport report, const StatementModule& choices);
// What the exported procedures do: runs the report on a snapshot of the statement module with the
// plan its flags ask for; the report writes the company's last statement date by its own rule.
cmn::WorkOutcome runStatementReportFromModule(StatementReport report);

cmn::WorkOutcome PrintStatementA();
cmn::WorkOutcome PrintStatementB();
cmn::WorkOutcome PrintStatementC();
cmn::WorkOutcome PrintStatementCMask();
cmn::WorkOutcome PrintStatementD();
cmn::WorkOutcome PrintPreliminaryStatement();
cmn::WorkOutcome PrintStatementDForEmail();

}  // namespace zorpel
