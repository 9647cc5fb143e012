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
  for (std::string& line : lines) line = rt::clip(line).substr(0, 50);
  squeezeBlankLines(lines);
  return lines;
}

void PreliminaryStatementPrinter::setAgingHeadings(const std::array<std::string, 4>& headings) {
  for (size_t i = 0; i < headings.size(); ++i) setText(kPrelimAgingHeadings[i], headings[i]);
}

void PreliminaryStatementPrinter::openReport(const StatementCompany& company) {
  company_ = company;
  setText("ARCMP:CompanyName", company.CompanyName);
  setText("LOC:REPORTORDERTEXT", runTexts_.reportOrderText);
  setText("LOC:CYCLETEXT", runTexts_.cycleText);
  setText("LOC:CUSTTYPETEXT", runTexts_.custTypeText);
  setValue("MOD:StatementDate", rt::Value(static_cast<long>(statementDate_)), "@d2");
}

void PreliminaryStatementPrinter::beginCustomer(const StatementCustomer& customer,
                                                const TextBlock&) {
  customer_ = customer;
  headingPrinted_ = false;
}

void PreliminaryStatementPrinter::printHeading() {
  if (headingPrinted_) return;
  headingPrinted_ = true;
  setText("ARCUS:CustCode", customer_.CustCode);
  setText("LOC:CONTACT", customerAddress(customer_, company_).contact);
  const TextBlock lines = preliminaryAddressLines(customer_);
  for (int i = 0; i < 4; ++i) setText("NAMEADDRPRTLINE" + std::to_string(i + 1), lines[i]);
  report().print(kPrelimCustomerHeading);
}

void PreliminaryStatementPrinter::printLine(const PrintedLine& p) {
  printHeading();
  setText("DQ:INVOICE", p.line.Invoice);
  setValue("DQ:TRANSDATE", rt::Value(static_cast<long>(p.line.TransDate)), "@d2");
  setText("LOC:ALPHATRANSTYPE", std::string(1, p.letter));
  setText("DQ:REFERENCE", p.line.Reference);
  // The balance-forward line carries its amount in the balance column only.
  setValue("DQ:TRANSACTIONAMOUNT", p.balanceForward ? rt::Decimal() : p.line.TransactionAmount,
           "@n-17.2B");
  setValue("DQ:INVOICEBALANCE", p.line.InvoiceBalance, "@n-17.2");
  report().control("DQ:INVOICEBALANCE").hidden = !p.showBalance;
  report().print(kPrelimDetail);
}

void PreliminaryStatementPrinter::printMessageBlock(const TextBlock& block) {
  printHeading();
  setText("NAMEADDRPRT2LINE1", block[0]);
  setText("NAMEADDRPRT2LINE2", block[1]);
}

void PreliminaryStatementPrinter::printTotals(const CustomerStatement& st) {
  StatementReportPrinter::printTotals(st);
  printHeading();
  setValue("LOC:CUSTDUETOTAL", st.custDueTotal, "@n-17.2");
  for (size_t i = 0; i < st.agingAmount.size(); ++i)
    setValue("LOC:AGINGAMOUNT_" + std::to_string(i + 1), st.agingAmount[i], "@n-17.2B");
  report().print(kPrelimCustomerFooting);
}

}  // namespace zorpel
