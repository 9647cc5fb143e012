#pragma once
// The e-mail module's variables: the statement e-mail run's own set of the statement choices,
// the one customer to print, and the record buffer of its queue of mailed statements. The run
// sets them before each call of PrintStatementDForEmail and reads the skipped mark afterwards.

#include <mutex>
#include <string>

#include "zorpel/statements/engine/statement_module.h"

namespace zorpel {

// The e-mail queue's record buffer: one mailed statement.
struct EmailQueueEntry {
  std::string CustCode;     // STRING(9)
  std::string PDFFileName;  // STRING(60)
  char Skipped = 'N';       // 'Y': the customer got no statement
};

// Plain copy of the e-mail module's variables.
// Thread-safety: a value type; share it only through EmailStatementModuleVariables.
struct EmailStatementModule {
  StatementModule statement;  // same names and meanings as the statement module's
  std::string CustToPrint;    // STRING(9): the customer whose statement prints
};

// The library's one set, behind a mutex.
// Thread-safety: every member is safe to call from any thread.
class EmailStatementModuleVariables {
 public:
  EmailStatementModule snapshot() const;
  void assign(const EmailStatementModule& values);
  template <typename F>
  void update(F&& change) {
    std::lock_guard<std::mutex> lock(mutex_);
    change(values_);
  }
  // The queue's record buffer, as the e-mail run primed it.
  EmailQueueEntry queueBuffer() const;
  void setQueueBuffer(const EmailQueueEntry& entry);
  // Sets the buffer's skipped mark to 'Y'.
  void markSkipped();

 private:
  mutable std::mutex mutex_;
  EmailStatementModule values_;
  EmailQueueEntry buffer_;
};

EmailStatementModuleVariables& emailStatementModule();

}  // namespace zorpel
