#pragma once
// Prints the preliminary statement report into the running report: the run's texts in the page
// header, and per printed customer a heading, the item lines and a footing; customers follow
// one another on the same page.

#include <optional>
#include <string_view>

#include "zorpel/statements/forms/form_report_run.h"
#include "zorpel/statements/forms/preliminary_statement_layout.h"

namespace zorpel {

// The name and address lines of the customer heading: name, address lines 1 and 2, the city
// line (clipped city, ", ", the state as stored, three blanks, the zip), squeezed.
TextBlock preliminaryAddressLines(const StatementCustomer& customer);

// Thread-safety: used by one run on one thread.
class PreliminaryStatementPrinter : public StatementReportPrinter {
 public:
  explicit PreliminaryStatementPrinter(const StatementModule& choices)
      : statementDate_(choices.StatementDate) {}

  void setRunTexts(const RunTexts& texts) override { runTexts_ = texts; }
  void setAgingHeadings(const std::array<std::string, 4>& headings) override;
  void openReport(const StatementCompany& company) override;
  void beginCustomer(const StatementCustomer& customer, const TextBlock& message) override;
  void printLine(const PrintedLine& line) override;
  void printMessageBlock(const TextBlock& block) override;
  void printTotals(const CustomerStatement& statement) override;
  void endStatement() override {}

 private:
  void printHeading();
  // The running report's controls, resolved at their first use.
  const PreliminaryStatementControls& controls();
  // Sets a text (trailing blanks clipped), or a value through a display picture.
  void fill(rt::report::ControlHandle control, std::string_view text);
  void fill(rt::report::ControlHandle control, const rt::Value& value, std::string_view picture);

  rt::Date statementDate_;
  RunTexts runTexts_;
  StatementCompany company_;
  StatementCustomer customer_;
  bool headingPrinted_ = false;
  std::optional<PreliminaryStatementControls> controls_;
};

}  // namespace zorpel
