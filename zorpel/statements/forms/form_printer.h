#pragma once
// Prints the statement forms whose bands follow one pattern: forms A, B and C on pre-printed
// paper and form D on plain paper. The page header carries the company block, the statement
// date and the customer's code and address; the customer's item lines flow in the detail area
// between two empty spacer bands, the message band follows, the totals band stands at its fixed
// page position, and the page ends so that every statement starts on a new page. Every field is
// filled through the display picture its layout declares.

#include <array>
#include <optional>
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

// The fields every statement form fills, resolved from its layout once, when the report opens.
// Thread-safety: a value type.
struct StatementFormFields {
  // Throws std::out_of_range naming the first field the layout lacks.
  static StatementFormFields resolve(const rt::report::ReportLayout& layout);

  using Handle = rt::report::ControlHandle;
  Handle coName, coAddr1, coAddr2, cityStateZip, phones, website, statementDate;
  Handle custCode, contact, custName, billAddress1, bill2, cityState;
  Handle invoice, transDate, typeLetter, reference, amount, balance;
  std::array<Handle, 3> message;
  Handle dueTotal;
  std::array<Handle, 4> aging;
};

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
  // The shared fields of the running report, resolved at its first use.
  const StatementFormFields& fields();

 private:
  StatementModule choices_;
  std::optional<StatementFormFields> fields_;
  StatementCompany company_;
  bool started_ = false;  // the current customer's first band printed
};

}  // namespace zorpel
