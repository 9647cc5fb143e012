#pragma once
// Prints form A statements: the pre-printed layout with its remittance stub. Each line also
// fills the stub's reference ("Bal Fwd" on the balance forward, the invoice on an invoice's last
// line) and amount (the line's amount in date order, the invoice's balance in invoice order);
// at most 15 item lines stand on a page, and every page of a statement shows its page number.

#include "zorpel/statements/forms/form_printer.h"

namespace zorpel {

// Thread-safety: used by one run on one thread.
class FormAPrinter : public StatementFormPrinter {
 public:
  explicit FormAPrinter(const StatementModule& choices);

  void openReport(const StatementCompany& company) override;
  void beginCustomer(const StatementCustomer& customer, const TextBlock& message) override;
  void printTotals(const CustomerStatement& statement) override;
  void endStatement() override;

 protected:
  void fillLine(const PrintedLine& line) override;
  void printLineBand() override;

 private:
  void setPageNumber(int page);

  int pageNumber_ = 1;   // page within the current customer's statement
  int linesOnPage_ = 0;  // item lines printed on the current page
};

}  // namespace zorpel
