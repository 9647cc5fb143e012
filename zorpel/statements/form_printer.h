#pragma once
// Prints statements onto pre-printed paper (forms A, B and C): only values, each at its fixed
// place. The page header carries the company block, the statement date and the customer's code
// and address; then the customer's item lines flow in the detail area between two empty spacer
// bands, the message band follows, the totals band stands at its fixed page position, and the
// page ends so that every statement starts on a new page.

#include <array>
#include <string>

#include "zorpel/statements/form_d_run.h"
#include "zorpel/statements/statement_module.h"

namespace zorpel {

// Band names the pre-printed layouts share.
inline constexpr const char* kPaperHeader = "pageHeader";
inline constexpr const char* kPaperCustomerBefore = "customerBefore";
inline constexpr const char* kPaperLine = "itemLine";
inline constexpr const char* kPaperCustomerAfter = "customerAfter";
inline constexpr const char* kPaperMessage = "message";
inline constexpr const char* kPaperTotals = "totals";
// The four aging headings of the totals band (forms B and C).
inline constexpr std::array<const char*, 4> kPaperAgingHeadings{
    "?AgingHeading1", "?AgingHeading2", "?AgingHeading3", "?AgingHeading4"};

// Thread-safety: used by one run on one thread.
class PreprintedStatementPrinter : public StatementReportPrinter {
 public:
  explicit PreprintedStatementPrinter(const StatementModule& choices);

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
  // Prints the spacer that opens a statement before its first band.
  void startStatement();

  const StatementModule& choices() const { return choices_; }

 private:
  StatementModule choices_;
  StatementCompany company_;
  bool started_ = false;
};

}  // namespace zorpel
