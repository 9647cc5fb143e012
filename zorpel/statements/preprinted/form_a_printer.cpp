/*
 * Extends StatementFormPrinter for form A: it fills the stub copies of the date, customer, line
 * reference, line amount and due total, and it breaks pages itself. Each override calls the base
 * and then fills form A fields, except printTotals, which fills the stub total before the base
 * prints the totals. pageNumber_ and linesOnPage_ are reset when a customer begins and when a
 * statement ends, so numbering restarts at 1 for each customer.
 */
#include "zorpel/statements/preprinted/form_a_printer.h"

#include "runtime/report/report.h"
#include "zorpel/statements/forms/form_abc_fields.h"
#include "zorpel/statements/preprinted/form_a_layout.h"

namespace zorpel {

FormAPrinter::FormAPrinter(const StatementModule& choices) : StatementFormPrinter(choices) {}

void FormAPrinter::openReport(const StatementCompany& company) {
  StatementFormPrinter::openReport(company);
  fillField(report(), kFormAStubDate, rt::Value(static_cast<long>(choices().StatementDate)));
}

void FormAPrinter::beginCustomer(const StatementCustomer& customer, const TextBlock& message) {
  StatementFormPrinter::beginCustomer(customer, message);
  fillField(report(), kFormAStubCustCode, customer.CustCode);
  fillField(report(), kFormAStubCustName, customer.CustName);
  setPageNumber(1);
  linesOnPage_ = 0;
}

void FormAPrinter::setPageNumber(int page) {
  pageNumber_ = page;
  fillField(report(), "LOC:PAGENUMBER", pageNumber_);
}

void FormAPrinter::fillLine(const PrintedLine& p) {
  StatementFormPrinter::fillLine(p);
  rt::report::Report& r = report();
  // A balance forward line returns early, so the invoice rule below never blanks its "Bal Fwd".
  if (p.balanceForward) {
    fillField(r, "LOC:REF2", "Bal Fwd");
    fillField(r, "DQ:INVOICEBALANCESTUB", p.line.TransactionAmount);
    return;
  }
  const bool lastOfInvoice = p.line.InvoiceLastLineFlag == 'Y';
  fillField(r, "LOC:REF2", lastOfInvoice ? p.line.Invoice : std::string());
  fillField(r, "DQ:INVOICEBALANCESTUB",
            choices().DetailOrderCode == 'D' ? p.line.TransactionAmount : p.line.InvoiceBalance);
}

void FormAPrinter::printLineBand() {
  // The check runs before a line prints, so the sixteenth line opens page 2. In the test, invoice
  // 4016 lands at the top of the second page.
  if (linesOnPage_ == kFormALinesPerPage) {
    report().endPage();
    setPageNumber(pageNumber_ + 1);
    linesOnPage_ = 0;
  }
  StatementFormPrinter::printLineBand();
  ++linesOnPage_;
}

// The stub total is filled before the base call so that the totals band already carries it.
void FormAPrinter::printTotals(const CustomerStatement& st) {
  fillField(report(), kFormAStubDueTotal, st.custDueTotal);
  StatementFormPrinter::printTotals(st);
}

void FormAPrinter::endStatement() {
  StatementFormPrinter::endStatement();
  setPageNumber(1);
  linesOnPage_ = 0;
}

}  // namespace zorpel
