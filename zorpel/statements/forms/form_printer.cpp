/*
 * Fills and prints the bands shared by the statement forms. Field handles are looked up by name
 * from the running report's layout once and cached. openReport fills the company block and
 * statement date, and beginCustomer fills the customer header and clears the started flag. The
 * first line or message of a statement then prints the customerBefore spacer once, before its
 * itemLine or customerAfter and message bands. printTotals fills the due total and aging amounts
 * before printing the totals band, and endStatement ends the page. fillLine, printLineBand and
 * fillMessage are virtual so forms with more fields can add theirs.
 */
#include "zorpel/statements/forms/form_printer.h"

#include "runtime/report/report.h"
#include "zorpel/statements/engine/statement_headings.h"
#include "zorpel/statements/forms/form_abc_fields.h"

namespace zorpel {

namespace {

// Date fields are given the date as a long number; the field's display picture formats it.
rt::Value dateValue(rt::Date date) {
  return rt::Value(static_cast<long>(date));
}

}  // namespace

StatementFormFields StatementFormFields::resolve(const rt::report::ReportLayout& l) {
  StatementFormFields f;
  f.coName = l.handle("LOC:CONAME");
  f.coAddr1 = l.handle("LOC:COADDR1");
  f.coAddr2 = l.handle("LOC:COADDR2");
  f.cityStateZip = l.handle("LOC:CITYSTATEZIP");
  f.phones = l.handle("LOC:PHONES");
  f.website = l.handle("LOC:WEBSITE");
  f.statementDate = l.handle("MOD:StatementDate");
  f.custCode = l.handle("ARCUS:CustCode");
  f.contact = l.handle("LOC:CONTACT");
  f.custName = l.handle("ARCUS:CustName");
  f.billAddress1 = l.handle("ARCUS:BillAddress1");
  f.bill2 = l.handle("LOC:CUSTBILL2");
  f.cityState = l.handle("LOC:CUSTBILLCITYST");
  f.invoice = l.handle("DQ:INVOICE");
  f.transDate = l.handle("DQ:TRANSDATE");
  f.typeLetter = l.handle("LOC:ALPHATRANSTYPE");
  f.reference = l.handle("DQ:REFERENCE");
  f.amount = l.handle("DQ:TRANSACTIONAMOUNT");
  f.balance = l.handle("DQ:INVOICEBALANCE");
  // The message handles are NAMEADDRPRT2LINE1 to NAMEADDRPRT2LINE3, numbered from 1.
  for (size_t i = 0; i < f.message.size(); ++i)
    f.message[i] = l.handle("NAMEADDRPRT2LINE" + std::to_string(i + 1));
  f.dueTotal = l.handle("LOC:CUSTDUETOTAL");
  for (size_t i = 0; i < f.aging.size(); ++i)
    f.aging[i] = l.handle("LOC:AGINGAMOUNT_" + std::to_string(i + 1));
  return f;
}

StatementFormPrinter::StatementFormPrinter(const StatementModule& choices) : choices_(choices) {}

const StatementFormFields& StatementFormPrinter::fields() {
  // Resolved against the layout of the report open at the first call and kept in fields_, which is
  // never reset here, so one printer serves one layout.
  if (!fields_) fields_ = StatementFormFields::resolve(report().layout());
  return *fields_;
}

void StatementFormPrinter::setAgingHeadings(const std::array<std::string, 4>& headings) {
  for (size_t i = 0; i < headings.size(); ++i) setText(kStatementAgingHeadings[i], headings[i]);
}

void StatementFormPrinter::openReport(const StatementCompany& company) {
  // Kept for beginCustomer, which builds each customer's address with the company.
  company_ = company;
  const CompanyHeading h = companyHeading(company);
  rt::report::Report& r = report();
  const StatementFormFields& f = fields();
  fillField(r.control(f.coName), h.coName);
  fillField(r.control(f.coAddr1), h.coAddr1);
  fillField(r.control(f.coAddr2), h.coAddr2);
  fillField(r.control(f.cityStateZip), h.cityStateZip);
  fillField(r.control(f.phones), h.phones);
  fillField(r.control(f.website), h.website);
  fillField(r.control(f.statementDate), dateValue(choices_.StatementDate));
}

void StatementFormPrinter::beginCustomer(const StatementCustomer& customer, const TextBlock&) {
  // Cleared so this customer's first band prints the opening spacer.
  started_ = false;
  const CustomerAddress a = customerAddress(customer, company_);
  rt::report::Report& r = report();
  const StatementFormFields& f = fields();
  fillField(r.control(f.custCode), customer.CustCode);
  fillField(r.control(f.contact), a.contact);
  fillField(r.control(f.custName), customer.CustName);
  fillField(r.control(f.billAddress1), customer.BillAddress1);
  fillField(r.control(f.bill2), a.bill2);
  fillField(r.control(f.cityState), a.cityState);
}

void StatementFormPrinter::startStatement() {
  // Lines and the message block both call this, and the guard prints the spacer only once per
  // statement.
  if (started_) return;
  started_ = true;
  report().print(kStatementCustomerBefore);
}

void StatementFormPrinter::fillLine(const PrintedLine& p) {
  rt::report::Report& r = report();
  const StatementFormFields& f = fields();
  fillField(r.control(f.invoice), p.line.Invoice);
  fillField(r.control(f.transDate), dateValue(p.line.TransDate));
  fillField(r.control(f.typeLetter), std::string(1, p.letter));
  fillField(r.control(f.reference), p.line.Reference);
  fillField(r.control(f.amount), p.line.TransactionAmount);
  fillField(r.control(f.balance), p.line.InvoiceBalance);
  // Set on every line, both ways, so a hidden balance on one line does not carry into the next.
  r.control(f.balance).hidden = !p.showBalance;
}

void StatementFormPrinter::printLineBand() {
  report().print(kStatementLine);
}

void StatementFormPrinter::printLine(const PrintedLine& p) {
  startStatement();
  fillLine(p);
  printLineBand();
}

void StatementFormPrinter::fillMessage(const TextBlock& block) {
  rt::report::Report& r = report();
  const StatementFormFields& f = fields();
  fillField(r.control(f.message[0]), block[0]);
  fillField(r.control(f.message[1]), block[1]);
  fillField(r.control(f.message[2]), block[2]);
}

void StatementFormPrinter::printMessageBlock(const TextBlock& block) {
  startStatement();
  // The customerAfter spacer is printed before the message fields are filled, then the message
  // band prints.
  report().print(kStatementCustomerAfter);
  fillMessage(block);
  report().print(kStatementMessage);
}

void StatementFormPrinter::printTotals(const CustomerStatement& st) {
  // The base class's totals work runs before this form's fields are filled.
  StatementReportPrinter::printTotals(st);
  rt::report::Report& r = report();
  const StatementFormFields& f = fields();
  fillField(r.control(f.dueTotal), st.custDueTotal);
  for (size_t i = 0; i < st.agingAmount.size(); ++i)
    fillField(r.control(f.aging[i]), st.agingAmount[i]);
  r.print(kStatementTotals);
}

void StatementFormPrinter::endStatement() {
  // Ending the page starts every statement on a new page; clearing started_ makes the next
  // statement print its spacer again.
  report().endPage();
  started_ = false;
}

}  // namespace zorpel
