/*
 * Builds the preliminary statement layout as four named bands and resolves every control the
 * printer fills back into handles, by band name and control name. The field names given to the
 * controls (such as "ARCUS:CustCode") are the keys resolve looks up, so a name changed in a band
 * must change in resolve too, or resolve throws. Rects read as x, y, width, height in thousandths
 * of an inch: the page {0, 0, 8500, 11000} is 8.5 by 11 inches, and a rule with height 0 is a
 * horizontal line.
 */
#include "zorpel/statements/forms/preliminary_statement_layout.h"

#include <string>

#include "runtime/report/layout_controls.h"

namespace zorpel {

using namespace rt::report;
using rt::Font;

namespace {

// Height of one item line: both the detail band's height and the height of each of its fields.
constexpr int kLine = 167;

// The report's captions are bold Arial 9 unless they say otherwise.
Control boldCaption(std::string shown, Rect at, Justify justify = Justify::Left) {
  return caption(std::move(shown), at, justify).inFont(arial(9, true));
}

// Item columns: invoice, date, type letter, description, amount, balance.
constexpr int kDateX = 900, kCodeX = 1850, kDescX = 2400, kAmountX = 4700, kBalanceX = 6200,
              kMoneyW = 1300;

// The header band starts at y 500 and is 938 high, so it ends at 1438, where the body begins; its
// rule at 850 closes off the run's choices.
Band pageHeader() {
  return pageHeaderBand(
      kPrelimHeader, {500, 500, 7500, 938},
      {boldCaption("Date:", {0, 0, 0, 170}),
       runDate({450, 0, 900, 170}).named("?RunDate").withPicture("@d1"),
       field("ARCMP:CompanyName", {1750, 0, 4000, 170}, Justify::Center),
       boldCaption("Page:", {6400, 0, 0, 170}),
       pageNumber({6800, 0, 700, 170}).named("?PageNumber").aligned(Justify::Right),
       caption("Accounts Receivable Preliminary Statement Report", {0, 230, 7500, 230},
               Justify::Center)
           .inFont(arial(12, true)),
       field("LOC:REPORTORDERTEXT", {0, 560, 1900, 170}),
       boldCaption("Cycle:", {2000, 560, 0, 170}), field("LOC:CYCLETEXT", {2500, 560, 700, 170}),
       boldCaption("Type:", {3300, 560, 0, 170}), field("LOC:CUSTTYPETEXT", {3750, 560, 1200, 170}),
       boldCaption("Aging Date:", {5500, 560, 0, 170}),
       field("MOD:StatementDate", {6400, 560, 1100, 170}, Justify::Right),
       rule({0, 850, 7500, 0}, 20)});
}

// The heading band is 1021 high: code and contact at y 40, the address block below them, and the
// column captions at 830.
Band customerHeading() {
  Band b = detailBand(
      kPrelimCustomerHeading, 7500, 1021,
      {boldCaption("Customer:", {0, 40, 0, 170}), field("ARCUS:CustCode", {800, 40, 1100, 170}),
       field("LOC:CONTACT", {2000, 40, 4500, 170})});
  // Four address fields at y 195, 345, 495 and 645, named NAMEADDRPRTLINE1 to 4; resolve reads
  // them back into address[0] to address[3].
  for (int i = 0; i < 4; ++i)
    b.controls.push_back(
        field("NAMEADDRPRTLINE" + std::to_string(i + 1), {2000, 195 + i * 150, 4500, 170}));
  const Font under = arial(9, true, true);
  b.controls.push_back(caption("Invoice", {0, 830, 0, 170}).inFont(under));
  b.controls.push_back(caption("Date", {kDateX, 830, 0, 170}).inFont(under));
  b.controls.push_back(caption("Code", {kCodeX, 830, 0, 170}).inFont(under));
  b.controls.push_back(caption("Description", {kDescX, 830, 0, 170}).inFont(under));
  // The Amount and Balance captions take the money columns' x, width and right justification, so
  // they end at the same right edge as the detail band's figures.
  b.controls.push_back(
      caption("Amount", {kAmountX, 830, kMoneyW, 170}, Justify::Right).inFont(under));
  b.controls.push_back(
      caption("Balance", {kBalanceX, 830, kMoneyW, 170}, Justify::Right).inFont(under));
  return b;
}

// Each field starts at the x of its caption in the heading, so the item columns line up under
// their captions.
Band detail() {
  return detailBand(
      kPrelimDetail, 7500, kLine,
      {field("DQ:INVOICE", {0, 0, 850, kLine}), field("DQ:TRANSDATE", {kDateX, 0, 900, kLine}),
       field("LOC:ALPHATRANSTYPE", {kCodeX, 0, 300, kLine}),
       field("DQ:REFERENCE", {kDescX, 0, 2250, kLine}),
       field("DQ:TRANSACTIONAMOUNT", {kAmountX, 0, kMoneyW, kLine}, Justify::Right),
       field("DQ:INVOICEBALANCE", {kBalanceX, 0, kMoneyW, kLine}, Justify::Right)});
}

// "Total Due:" spans 5000 to 6000 and is right-justified, so it ends just left of the balance
// column at 6200, under the short rule over that column.
Band customerFooting() {
  Band b = detailBand(kPrelimCustomerFooting, 7500, 1083,
                      {rule({kBalanceX, 30, kMoneyW, 0}),
                       boldCaption("Total Due:", {kAmountX + 300, 70, 1000, 170}, Justify::Right),
                       field("LOC:CUSTDUETOTAL", {kBalanceX, 70, kMoneyW, 170}, Justify::Right)
                           .inFont(arial(9, true)),
                       field("NAMEADDRPRT2LINE1", {0, 70, 4500, 170}),
                       field("NAMEADDRPRT2LINE2", {0, 240, 4500, 170})});
  // 7500 / 4 gives cells 1875 wide at x 0, 1875, 3750 and 5625.
  const int cell = 7500 / 4;
  const char* preset[] = {"30 Days", "60 Days", "90 Days", "120 Days"};
  for (int i = 0; i < 4; ++i) {
    const int x = i * cell;
    // Dividers go only between cells, none at the left edge, running from y 480 to 900.
    if (i > 0) b.controls.push_back(rule({x, 480, 0, 420}));
    // The preset text is only what shows until setAgingHeadings replaces it; the name from
    // kPrelimAgingHeadings is how resolve finds each heading.
    b.controls.push_back(boldCaption(preset[i], {x, 500, cell, 170}, Justify::Center)
                             .named(kPrelimAgingHeadings[i]));
    // Each amount is inset 150 on both sides, so it is 1575 wide inside its cell.
    b.controls.push_back(field("LOC:AGINGAMOUNT_" + std::to_string(i + 1),
                               {x + 150, 700, cell - 300, 170}, Justify::Right));
  }
  b.controls.push_back(rule({0, 1000, 7500, 0}));
  return b;
}

}  // namespace

// The loops depend on the array sizes matching the layout: four address fields and two note lines,
// from name suffix 1 upward.
PreliminaryStatementControls PreliminaryStatementControls::resolve(const ReportLayout& l) {
  PreliminaryStatementControls c;
  c.companyName = l.handle(kPrelimHeader, "ARCMP:CompanyName");
  c.reportOrder = l.handle(kPrelimHeader, "LOC:REPORTORDERTEXT");
  c.cycle = l.handle(kPrelimHeader, "LOC:CYCLETEXT");
  c.custType = l.handle(kPrelimHeader, "LOC:CUSTTYPETEXT");
  c.statementDate = l.handle(kPrelimHeader, "MOD:StatementDate");
  c.custCode = l.handle(kPrelimCustomerHeading, "ARCUS:CustCode");
  c.contact = l.handle(kPrelimCustomerHeading, "LOC:CONTACT");
  for (size_t i = 0; i < c.address.size(); ++i)
    c.address[i] = l.handle(kPrelimCustomerHeading, "NAMEADDRPRTLINE" + std::to_string(i + 1));
  c.invoice = l.handle(kPrelimDetail, "DQ:INVOICE");
  c.transDate = l.handle(kPrelimDetail, "DQ:TRANSDATE");
  c.typeLetter = l.handle(kPrelimDetail, "LOC:ALPHATRANSTYPE");
  c.reference = l.handle(kPrelimDetail, "DQ:REFERENCE");
  c.amount = l.handle(kPrelimDetail, "DQ:TRANSACTIONAMOUNT");
  c.balance = l.handle(kPrelimDetail, "DQ:INVOICEBALANCE");
  for (size_t i = 0; i < c.message.size(); ++i)
    c.message[i] = l.handle(kPrelimCustomerFooting, "NAMEADDRPRT2LINE" + std::to_string(i + 1));
  c.dueTotal = l.handle(kPrelimCustomerFooting, "LOC:CUSTDUETOTAL");
  // Heading i and amount i belong to the same footing cell.
  for (size_t i = 0; i < c.aging.size(); ++i) {
    c.agingHeadings[i] = l.handle(kPrelimCustomerFooting, kPrelimAgingHeadings[i]);
    c.aging[i] = l.handle(kPrelimCustomerFooting, "LOC:AGINGAMOUNT_" + std::to_string(i + 1));
  }
  return c;
}

ReportLayout preliminaryStatementLayout() {
  ReportLayout l;
  l.jobName = "A/R Preliminary Statement Report";
  l.page = {0, 0, 8500, 11000};
  // The body starts at 1438, right under the page header, and is 9063 high, so it ends at 10501.
  l.body = {500, 1438, 7500, 9063};
  l.font = arial(9);
  l.bands = {pageHeader(), customerHeading(), detail(), customerFooting()};
  return l;
}

}  // namespace zorpel
