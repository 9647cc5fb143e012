#pragma once
// The statement report procedures of ZORPEL. Each takes its choices from the statement module's
// variables (statement_module.h) that a criteria window set, runs one report, and answers in
// GLOBALRESPONSE. PrintStatementDForEmail reads the e-mail module's set instead.
// Thread-safety: run on the caller's thread; the module variables are guarded by their module.

namespace zorpel {

void PrintStatementA();
void PrintStatementB();
void PrintStatementC();
void PrintStatementCMask();
void PrintStatementD();
void PrintPreliminaryStatement();
void PrintStatementDForEmail();

}  // namespace zorpel
