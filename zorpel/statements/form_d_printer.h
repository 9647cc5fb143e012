#pragma once
// Prints form D statements into the running report: the company block and logo when the report
// opens, each customer's address block in the page header, the item lines, the message block,
// the totals at their fixed place, and one page group per statement.

#include <filesystem>
#include <string>

#include "zorpel/statements/form_d_run.h"

namespace zorpel {

// The logo file named by MOD:ImageName: a name without a folder is looked for in the current
// folder. Empty when the name is blank.
std::filesystem::path formDLogoPath(std::string_view imageName);

// The image name kept in "FORMD.INI" of the current folder (section "FORMD", key "IMAGENAME").
std::string formDImageName();

// Thread-safety: used by one run on one thread.
class FormDPrinter : public StatementReportPrinter {
 public:
  explicit FormDPrinter(const StatementModule& choices);

  void setAgingHeadings(const std::array<std::string, 4>& headings) override;
  void openReport(const StatementCompany& company) override;
  void beginCustomer(const StatementCustomer& customer, const TextBlock& message) override;
  void printLine(const PrintedLine& line) override;
  void printMessageBlock(const TextBlock& block) override;
  void printTotals(const CustomerStatement& statement) override;
  void endStatement() override;

 private:
  void startStatement();

  rt::Date statementDate_;
  std::string imageName_;
  StatementCompany company_;
  bool started_ = false;  // the current customer's first band printed
};

}  // namespace zorpel
