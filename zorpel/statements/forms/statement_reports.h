#pragma once
// The statement report procedures of ZORPEL. Each runs one report on the choices it is given and
// answers in GLOBALRESPONSE. A criteria window calls the typed form with its own choices and the
// PDF file it reserved (criteria_reports.h); the exported procedures (PrintStatementA ...) are
// thin wrappers that take the choices from the statement module's variables (statement_module.h),
// for the callers that set those. PrintStatementDForEmail reads the e-mail module's set instead.
// Thread-safety: run on the caller's thread; the module variables are guarded by their module.

#include <optional>

#include "common/reserved_pdf.h"
#include "zorpel/statements/engine/statement_module.h"

namespace zorpel {

// What a statement report is asked to do.
struct StatementReportCall {
  StatementModule choices;
  // The PDF file the caller reserved (form D and the preliminary report): the report owns it from
  // here. Without one, a name in choices.PDFFileName is taken in charge, else the report reserves
  // one by its stem. A report that writes no PDF gives it up.
  std::optional<cmn::ReservedPdf> pdf = std::nullopt;
  // The caller writes the company's last statement date itself after the run (the statement
  // criteria window does, after every run it starts): the report leaves it.
  bool callerWritesDate = false;
  // Set (when given) to whether the run left its statements unfinished: a file could not be read,
  // the output not written, or amounts too large to work out stopped it. Such a run has not given the customers their statements, so a
  // caller that writes the date leaves it.
  bool* unfinished = nullptr;
};

void printStatementA(StatementReportCall call);
void printStatementB(StatementReportCall call);
void printStatementC(StatementReportCall call);
void printStatementD(StatementReportCall call);
void printPreliminaryStatement(StatementReportCall call);

void PrintStatementA();
void PrintStatementB();
void PrintStatementC();
void PrintStatementCMask();
void PrintStatementD();
void PrintPreliminaryStatement();
void PrintStatementDForEmail();

}  // namespace zorpel
