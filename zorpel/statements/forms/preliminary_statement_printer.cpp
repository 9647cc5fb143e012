/*
 * Fills the preliminary layout's controls and prints its bands as the statement run calls the
 * printer. openReport keeps the company and fills the page header. beginCustomer keeps the
 * customer and resets the heading flag. printLine, printMessageBlock and printTotals each print
 * the heading first, once per customer, so a customer without item lines still gets a heading
 * before its footing. Control handles are resolved from the running report's layout at first use
 * and kept for the printer's life.
 */
#include "zorpel/statements/forms/preliminary_statement_printer.h"

#include "runtime/core/strings.h"
#include "runtime/report/report.h"
#include "zorpel/statements/engine/statement_headings.h"
#include "zorpel/statements/forms/preliminary_statement_layout.h"

namespace zorpel {

TextBlock preliminaryAddressLines(const StatementCustomer& c) {
  TextBlock lines{c.CustName,
                  c.BillAddress1,
                  c.BillAddress2,
                  rt::clip(c.BillCity) + ", " + c.BillState + "   " + c.BillZip,
                  "",
                  ""};
  // Each line loses its trailing blanks and is cut to 50 characters before the blank lines are
  // squeezed.
  for (std::string& line : lines) line = rt::clip(line).substr(0, 50);
  squeezeBlankLines(lines);
  return lines;
}

const PreliminaryStatementControls& PreliminaryStatementPrinter::controls() {
  // resolve needs a running report, so the handles can only be resolved once a report is attached
  // and running.
  if (!controls_) controls_ = PreliminaryStatementControls::resolve(report().layout());
  return *controls_;
}

void PreliminaryStatementPrinter::fill(rt::report::ControlHandle control, std::string_view text) {
  report().control(control).text = rt::clip(text);
}

void PreliminaryStatementPrinter::fill(rt::report::ControlHandle control, const rt::Value& value,
                                       std::string_view picture) {
  rt::report::setValue(report().control(control), value, picture);
}

void PreliminaryStatementPrinter::setAgingHeadings(const std::array<std::string, 4>& headings) {
  const PreliminaryStatementControls& c = controls();
  for (size_t i = 0; i < headings.size(); ++i) fill(c.agingHeadings[i], headings[i]);
}

// The company is kept because printHeading needs it to work out each customer's contact.
void PreliminaryStatementPrinter::openReport(const StatementCompany& company) {
  company_ = company;
  const PreliminaryStatementControls& c = controls();
  fill(c.companyName, company.CompanyName);
  fill(c.reportOrder, runTexts_.reportOrderText);
  fill(c.cycle, runTexts_.cycleText);
  fill(c.custType, runTexts_.custTypeText);
  // The aging date comes from the module's StatementDate, captured when the printer was built.
  fill(c.statementDate, rt::Value(static_cast<long>(statementDate_)), "@d2");
}

// The message block given here is unused; the note lines are filled by printMessageBlock.
void PreliminaryStatementPrinter::beginCustomer(const StatementCustomer& customer,
                                                const TextBlock&) {
  customer_ = customer;
  headingPrinted_ = false;
}

// The flag keeps the heading to one print per customer, however many lines, note blocks and totals
// follow.
void PreliminaryStatementPrinter::printHeading() {
  if (headingPrinted_) return;
  headingPrinted_ = true;
  const PreliminaryStatementControls& c = controls();
  fill(c.custCode, customer_.CustCode);
  fill(c.contact, customerAddress(customer_, company_).contact);
  const TextBlock lines = preliminaryAddressLines(customer_);
  // Only the first four of the block's lines have fields; the block's other lines are not shown.
  for (size_t i = 0; i < c.address.size(); ++i) fill(c.address[i], lines[i]);
  report().print(kPrelimCustomerHeading);
}

void PreliminaryStatementPrinter::printLine(const PrintedLine& p) {
  printHeading();
  const PreliminaryStatementControls& c = controls();
  fill(c.invoice, p.line.Invoice);
  fill(c.transDate, rt::Value(static_cast<long>(p.line.TransDate)), "@d2");
  fill(c.typeLetter, std::string(1, p.letter));
  fill(c.reference, p.line.Reference);
  // The balance-forward line carries its amount in the balance column only.
  fill(c.amount, p.balanceForward ? rt::Decimal() : p.line.TransactionAmount, "@n-17.2B");
  fill(c.balance, p.line.InvoiceBalance, "@n-17.2");
  // The hidden flag is set on every line, so a line that hides its balance does not hide the next
  // line's.
  report().control(c.balance).hidden = !p.showBalance;
  report().print(kPrelimDetail);
}

// Only fills the note lines; they are printed with the footing band that printTotals prints.
void PreliminaryStatementPrinter::printMessageBlock(const TextBlock& block) {
  printHeading();
  const PreliminaryStatementControls& c = controls();
  for (size_t i = 0; i < c.message.size(); ++i) fill(c.message[i], block[i]);
}

void PreliminaryStatementPrinter::printTotals(const CustomerStatement& st) {
  // The base call counts the statement, which statementsPrinted reports.
  StatementReportPrinter::printTotals(st);
  printHeading();
  const PreliminaryStatementControls& c = controls();
  fill(c.dueTotal, st.custDueTotal, "@n-17.2");
  // The loop runs over agingAmount, so that array must hold no more than the four aging cells.
  for (size_t i = 0; i < st.agingAmount.size(); ++i)
    fill(c.aging[i], st.agingAmount[i], "@n-17.2B");
  report().print(kPrelimCustomerFooting);
}

}  // namespace zorpel
