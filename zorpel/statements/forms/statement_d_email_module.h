#pragma once
// The e-mail module's variables: the statement e-mail run's own set of the statement choices and
// the one customer to print, and the record buffer of its queue of mailed statements. The e-mail
// run hands its choices to runStatementDForEmail directly; the exported PrintStatementDForEmail
// reads them from here for the callers that set them, and marks the buffer when the customer got
// no statement.

#include <string>

#include "common/module_variables.h"
#include "zorpel/statements/engine/statement_module.h"

namespace zorpel {

// The e-mail queue's record buffer: one mailed statement.
struct EmailQueueEntry {
  std::string CustCode;     // STRING(9)
  std::string PDFFileName;  // STRING(60)
  char Skipped = 'N';       // 'Y': the customer got no statement
};

// Plain copy of the e-mail module's variables.
// Thread-safety: a value type; share it only through emailStatementModule().
struct EmailStatementModule {
  StatementModule statement;  // same names and meanings as the statement module's
  std::string CustToPrint;    // STRING(9): the customer whose statement prints
};

// The library's one set of the e-mail module's variables.
cmn::ModuleVariables<EmailStatementModule>& emailStatementModule();
// The queue's record buffer that PrintStatementDForEmail marks.
cmn::ModuleVariables<EmailQueueEntry>& emailQueueBuffer();

}  // namespace zorpel
