#include "zorpel/statements/forms/form_printer.h"

#include "runtime/report/report.h"
#include "zorpel/statements/engine/statement_headings.h"
#include "zorpel/statements/forms/form_abc_fields.h"

namespace zorpel {

namespace {

rt::Value dateValue(rt::Date date) { return rt::Value(static_cast<long>(date)); }

}  // namespace

StatementFormPrinter::StatementFormPrinter(const StatementModule& choices) : choices_(choices) {}

void StatementFormPrinter::setAgingHeadings(const std::array<std::string, 4>& headings) {
  for (size_t i = 0; i < headings.size(); ++i) setText(kStatementAgingHeadings[i], headings[i]);
}

void StatementFormPrinter::openReport(const StatementCompany& company) {
  company_ = company;
  const CompanyHeading h = companyHeading(company);
  rt::report::Report& r = report();
  fillField(r, "LOC:CONAME", h.coName);
  fillField(r, "LOC:COADDR1", h.coAddr1);
  fillField(r, "LOC:COADDR2", h.coAddr2);
  fillField(r, "LOC:CITYSTATEZIP", h.cityStateZip);
  fillField(r, "LOC:PHONES", h.phones);
  fillField(r, "LOC:WEBSITE", h.website);
  fillField(r, "MOD:StatementDate", dateValue(choices_.StatementDate));
}

void StatementFormPrinter::beginCustomer(const StatementCustomer& customer, const TextBlock&) {
  started_ = false;
  const CustomerAddress a = customerAddress(customer, company_);
  rt::report::Report& r = report();
  fillField(r, "ARCUS:CustCode", customer.CustCode);
  fillField(r, "LOC:CONTACT", a.contact);
  fillField(r, "ARCUS:CustName", customer.CustName);
  fillField(r, "ARCUS:BillAddress1", customer.BillAddress1);
  fillField(r, "LOC:CUSTBILL2", a.bill2);
  fillField(r, "LOC:CUSTBILLCITYST", a.cityState);
}

void StatementFormPrinter::startStatement() {
  if (started_) return;
  started_ = true;
  report().print(kStatementCustomerBefore);
}

void StatementFormPrinter::fillLine(const PrintedLine& p) {
  rt::report::Report& r = report();
  fillField(r, "DQ:INVOICE", p.line.Invoice);
  fillField(r, "DQ:TRANSDATE", dateValue(p.line.TransDate));
  fillField(r, "LOC:ALPHATRANSTYPE", std::string(1, p.letter));
  fillField(r, "DQ:REFERENCE", p.line.Reference);
  fillField(r, "DQ:TRANSACTIONAMOUNT", p.line.TransactionAmount);
  fillField(r, "DQ:INVOICEBALANCE", p.line.InvoiceBalance);
  r.control("DQ:INVOICEBALANCE").hidden = !p.showBalance;
}

void StatementFormPrinter::printLineBand() { report().print(kStatementLine); }

void StatementFormPrinter::printLine(const PrintedLine& p) {
  startStatement();
  fillLine(p);
  printLineBand();
}

void StatementFormPrinter::fillMessage(const TextBlock& block) {
  rt::report::Report& r = report();
  fillField(r, "NAMEADDRPRT2LINE1", block[0]);
  fillField(r, "NAMEADDRPRT2LINE2", block[1]);
  fillField(r, "NAMEADDRPRT2LINE3", block[2]);
}

void StatementFormPrinter::printMessageBlock(const TextBlock& block) {
  startStatement();
  report().print(kStatementCustomerAfter);
  fillMessage(block);
  report().print(kStatementMessage);
}

void StatementFormPrinter::printTotals(const CustomerStatement& st) {
  StatementReportPrinter::printTotals(st);
  rt::report::Report& r = report();
  fillField(r, "LOC:CUSTDUETOTAL", st.custDueTotal);
  for (size_t i = 0; i < st.agingAmount.size(); ++i)
    fillField(r, "LOC:AGINGAMOUNT_" + std::to_string(i + 1), st.agingAmount[i]);
  r.print(kStatementTotals);
}

void StatementFormPrinter::endStatement() {
  report().endPage();
  started_ = false;
}

}  // namespace zorpel
