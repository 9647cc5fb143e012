#pragma once
// What a statement form does with the engine's results: its bands, headings and message boxes.
// Each form (A, B, C, D, preliminary, e-mail) implements it on the report engine.

#include <array>
#include <string>

#include "zorpel/statements/engine/statement_ledger.h"
#include "zorpel/statements/engine/statement_texts.h"

namespace zorpel {

// A notice the run raises; the form shows it as its message box or error-manager message.
struct StatementNotice {
  enum class Kind {
    UnknownType,         // title "Unknown", text "Unknown Type: <digit>"
    UnknownOrder,        // text "Unknown Report Order(<code>). Using Customer Code"
    InvalidForm,         // error 101, field "ARCMP:StatementForm"
    CompanyReadFailed,   // error 101, field = the error code, text "Retrieval of Company"
    CustomerReadFailed,  // standard warning 35, text "AR02Customer"
    OpenItemReadFailed,  // standard warning 35, text "AR07OpenItem"
    CustomerViewFailed,  // standard warning 36
    OpenItemViewFailed,  // title "View Problem"
  };
  Kind kind;
  std::string title;
  std::string text;
  std::string field;  // error 101's field, or the file text of warning 35
};

// One line about to print.
struct PrintedLine {
  StatementLine line;
  char letter = ' ';        // type letter, blank for the balance forward or an unknown type
  bool showBalance = true;  // whether the balance column prints on this line
  bool balanceForward = false;
};

// The previewer's display texts a run loads before it starts.
struct DisplayTextRequest {
  std::string settingsFile = "ZORIZIZ.INI";
  std::string userText;
  std::string previewTitle = "Preview";
  std::string previewQuestion = "Do you wish to PREVIEW this Report?";
};

// Thread-safety: used by one run on one thread.
class StatementPrinter {
 public:
  virtual ~StatementPrinter() = default;

  virtual void notice(const StatementNotice& notice) = 0;
  virtual void loadDisplayTexts(const DisplayTextRequest&) {}
  virtual void setRunTexts(const RunTexts&) {}
  virtual void setAgingHeadings(const std::array<std::string, 4>&) {}
  // The report opens: heading lines and logo from the company record.
  virtual void openReport(const StatementCompany&) {}
  // A customer's text lines are ready (address lines are the form's own).
  virtual void beginCustomer(const StatementCustomer&, const TextBlock& /*messageBlock*/) {}
  virtual void printLine(const PrintedLine& line) = 0;
  virtual void printMessageBlock(const TextBlock& block) = 0;
  virtual void printTotals(const CustomerStatement& statement) = 0;
  // The statement's page ends; the next statement starts a new page.
  virtual void endStatement() = 0;
  // The customer gets no statement: skipped by the skip rules, or dropped by the include rule.
  virtual void customerDropped(const StatementCustomer&, bool /*skipped*/) {}
  virtual void progress(int /*percent*/) {}
};

}  // namespace zorpel
