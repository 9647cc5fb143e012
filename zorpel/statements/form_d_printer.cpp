/*
 * Fills the form D report's controls and prints its bands for each statement. openReport sets the
 * company lines, the statement date and the optional logo once. beginCustomer loads the address
 * fields, and the first line or message block prints the customer band through startStatement.
 * endStatement ends the page and resets started_, so the next customer's band prints again.
 */
#include "zorpel/statements/form_d_printer.h"

#include "runtime/core/ini_file.h"
#include "runtime/core/paths.h"
#include "runtime/report/image_cache.h"
#include "runtime/report/report.h"
#include "zorpel/statements/form_d_layout.h"
#include "zorpel/statements/statement_headings.h"

namespace zorpel {

namespace {

// Trims trailing spaces only; an all-space name gives an empty string.
std::string clipped(std::string_view s) {
  const auto end = s.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(s.substr(0, end + 1));
}

}  // namespace

std::filesystem::path formDLogoPath(std::string_view imageName) {
  const std::string name = clipped(imageName);
  if (name.empty()) return {};
  // A bare name is a file of the current folder, not of the settings folder.
  if (name.find_first_of("\\/:") == std::string::npos) return rt::Paths::resolve(".\\" + name);
  return rt::Paths::resolve(name);
}

std::string formDImageName() {
  return rt::IniFile(rt::Paths::resolve(".\\FORMD.INI")).get("FORMD", "IMAGENAME");
}

FormDPrinter::FormDPrinter(const StatementModule& choices)
    : statementDate_(choices.StatementDate), imageName_(clipped(choices.ImageName)) {}

void FormDPrinter::setAgingHeadings(const std::array<std::string, 4>& headings) {
  for (size_t i = 0; i < headings.size(); ++i) setText(kFormDAgingHeadings[i], headings[i]);
}

void FormDPrinter::openReport(const StatementCompany& company) {
  company_ = company;
  const CompanyHeading h = companyHeading(company);
  const std::array<std::string, 6> lines{h.coName, h.coAddr1, h.coAddr2, h.cityStateZip, h.phones, h.website};
  for (size_t i = 0; i < lines.size(); ++i) {
    rt::report::Control& c = report().control(kFormDCompanyLines[i]);
    c.text = lines[i];
    // The lines move aside whenever an image name is set, before the image itself is read.
    if (!imageName_.empty()) c.at.x = kFormDCompanyLogoX;
  }
  setValue("MOD:StatementDate", rt::Value(static_cast<long>(statementDate_)), "@d1");

  rt::report::Control& logo = report().control(kFormDLogo);
  // The logo is hidden first, so every early return below leaves no logo on the page.
  logo.hidden = true;
  if (imageName_.empty()) return;
  const std::filesystem::path path = formDLogoPath(imageName_);
  const rt::report::ImageSize natural = rt::report::imageNaturalSize(path.string());
  const LogoSize size = fitLogo(natural.width, natural.height);
  if (size.width <= 0 || size.height <= 0) return;  // unreadable: no logo, no message
  // The logo is sized from fitLogo's result and stretched to fill that size.
  logo.imagePath = path.string();
  logo.at.w = size.width;
  logo.at.h = size.height;
  logo.fit = rt::report::ImageFit::Stretch;
  logo.hidden = false;
}

void FormDPrinter::beginCustomer(const StatementCustomer& customer, const TextBlock&) {
  started_ = false;
  const CustomerAddress a = customerAddress(customer, company_);
  setText("ARCUS:CustCode", customer.CustCode);
  setText("LOC:CONTACT", a.contact);
  setText("ARCUS:CustName", customer.CustName);
  setText("ARCUS:BillAddress1", customer.BillAddress1);
  setText("LOC:CUSTBILL2", a.bill2);
  setText("LOC:CUSTBILLCITYST", a.cityState);
}

void FormDPrinter::startStatement() {
  // started_ limits the customer band to one print per statement, however many lines follow.
  if (started_) return;
  started_ = true;
  report().print(kFormDCustomerBefore);
}

void FormDPrinter::printLine(const PrintedLine& p) {
  startStatement();
  setText("DQ:INVOICE", p.line.Invoice);
  setValue("DQ:TRANSDATE", rt::Value(static_cast<long>(p.line.TransDate)), "@d1");
  setText("LOC:ALPHATRANSTYPE", std::string(1, p.letter));
  setText("DQ:REFERENCE", p.line.Reference);
  setValue("DQ:TRANSACTIONAMOUNT", p.line.TransactionAmount, "@n-16.2");
  setValue("DQ:INVOICEBALANCE", p.line.InvoiceBalance, "@N-16.2");
  // All lines share one balance control, so its hidden flag must be set again on every line.
  report().control("DQ:INVOICEBALANCE").hidden = !p.showBalance;
  report().print(kFormDDetail);
}

void FormDPrinter::printMessageBlock(const TextBlock& block) {
  startStatement();
  // A statement with no lines still gets its customer band here, before the message.
  report().print(kFormDCustomerAfter);
  const std::array<const char*, 3> lines{"NAMEADDRPRT2LINE1", "NAMEADDRPRT2LINE2", "NAMEADDRPRT2LINE3"};
  for (size_t i = 0; i < lines.size(); ++i) {
    setText(lines[i], block[i]);
    // Only the first three block lines print; a blank line also hides its back control.
    report().control(kFormDMessageBacks[i]).hidden = clipped(block[i]).empty();
  }
  report().print(kFormDMessage);
}

void FormDPrinter::printTotals(const CustomerStatement& st) {
  StatementReportPrinter::printTotals(st);
  setValue("LOC:CUSTDUETOTAL", st.custDueTotal, "@n-16.2");
  for (size_t i = 0; i < st.agingAmount.size(); ++i)
    setValue("LOC:AGINGAMOUNT_" + std::to_string(i + 1), st.agingAmount[i], "@n-17.2B");
  report().print(kFormDTotals);
}

void FormDPrinter::endStatement() {
  report().endPage();
  started_ = false;
}

}  // namespace zorpel
