#pragma once
// Prints the statement forms whose bands follow one pattern: forms A, B and C on pre-printed
// paper and form D on plain paper. The page header carries the company block, the statement
// date and the customer's code and address; the customer's item lines flow in the detail area
// between two empty spacer bands, the message band follows, the totals band stands at its fixed
// page position, and the page ends so that every statement starts on a new page. Every field is
// filled through the display picture its layout declares.

#include <array>
#include <string>

#include "zorpel/statements/engine/statement_module.h"
#include "zorpel/statements/forms/form_report_run.h"

namespace zorpel {

// Band names the statement form layouts share.
inline constexpr const char* kStatementHeader = "pageHeader";
inline constexpr const char* kStatementCustomerBefore = "customerBefore";
inline constexpr const char* kStatementLine = "itemLine";
inline constexpr const char* kStatementCustomerAfter = "customerAfter";
inline constexpr const char* kStatementMessage = "message";
inline constexpr const char* kStatementTotals = "totals";
// The four aging headings (form A has none).
inline constexpr std::array<const char*, 4> kStatementAgingHeadings{
    "?AgingHeading1", "?AgingHeading2", "?AgingHeading3", "?AgingHeading4"};

// Thread-safety: used by one run on one thread.
class StatementFormPrinter : public StatementReportPrinter {
 public:
  explicit StatementFormPrinter(const StatementModule& choices);

  void setAgingHeadings(const std::array<std::string, 4>& headings) override;
  void openReport(const StatementCompany& company) override;
  void beginCustomer(const StatementCustomer& customer, const TextBlock& message) override;
  void printLine(const PrintedLine& line) override;
  void printMessageBlock(const TextBlock& block) override;
  void printTotals(const CustomerStatement& statement) override;
  void endStatement() override;

 protected:
  // Fills the item-line fields of one line; forms with more fields add theirs.
  virtual void fillLine(const PrintedLine& line);
  // Prints the filled item line.
  virtual void printLineBand();
  // Fills the message band's three lines.
  virtual void fillMessage(const TextBlock& block);
  // Prints the spacer that opens a statement before its first band.
  void startStatement();

  const StatementModule& choices() const { return choices_; }

 private:
  StatementModule choices_;
  StatementCompany company_;
  bool started_ = false;  // the current customer's first band printed
};

}  // namespace zorpel
