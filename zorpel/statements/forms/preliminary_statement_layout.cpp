#include "zorpel/statements/forms/preliminary_statement_layout.h"

#include <string>

namespace zorpel {

using namespace rt::report;
using rt::Font;

namespace {

constexpr int kLine = 167;

Font arial(double points, bool bold = false, bool underline = false) {
  Font f;
  f.face = "Arial";
  f.points = points;
  f.bold = bold;
  f.underline = underline;
  return f;
}

Control field(std::string name, Rect at, Justify justify = Justify::Left,
              ControlKind kind = ControlKind::String) {
  Control c;
  c.name = std::move(name);
  c.kind = kind;
  c.at = at;
  c.justify = justify;
  return c;
}

Control caption(std::string shown, Rect at, Justify justify = Justify::Left,
                Font font = arial(9, true)) {
  Control c;
  c.at = at;
  c.text = std::move(shown);
  c.justify = justify;
  c.font = std::move(font);
  return c;
}

Control rule(Rect at, int pen = 10) {
  Control c;
  c.kind = ControlKind::Line;
  c.at = at;
  c.penWidth = pen;
  return c;
}

// Item columns: invoice, date, type letter, description, amount, balance.
constexpr int kDateX = 900, kCodeX = 1850, kDescX = 2400, kAmountX = 4700, kBalanceX = 6200,
              kMoneyW = 1300;

Band pageHeader() {
  Band b{.name = kPrelimHeader, .kind = BandKind::PageHeader, .at = {500, 500, 7500, 938}};
  b.controls = {
      caption("Date:", {0, 0, 0, 170}),
      field("?RunDate", {450, 0, 900, 170}, Justify::Left, ControlKind::RunDate),
      field("ARCMP:CompanyName", {1750, 0, 4000, 170}, Justify::Center),
      caption("Page:", {6400, 0, 0, 170}),
      field("?PageNumber", {6800, 0, 700, 170}, Justify::Right, ControlKind::PageNumber),
      caption("Accounts Receivable Preliminary Statement Report", {0, 230, 7500, 230},
              Justify::Center, arial(12, true)),
      field("LOC:REPORTORDERTEXT", {0, 560, 1900, 170}),
      caption("Cycle:", {2000, 560, 0, 170}),
      field("LOC:CYCLETEXT", {2500, 560, 700, 170}),
      caption("Type:", {3300, 560, 0, 170}),
      field("LOC:CUSTTYPETEXT", {3750, 560, 1200, 170}),
      caption("Aging Date:", {5500, 560, 0, 170}),
      field("MOD:StatementDate", {6400, 560, 1100, 170}, Justify::Right),
      rule({0, 850, 7500, 0}, 20),
  };
  b.find("?RunDate")->picture = "@d1";
  return b;
}

Band customerHeading() {
  Band b{.name = kPrelimCustomerHeading, .kind = BandKind::Detail, .at = {0, 0, 7500, 1021}};
  b.controls = {caption("Customer:", {0, 40, 0, 170}),
                field("ARCUS:CustCode", {800, 40, 1100, 170}),
                field("LOC:CONTACT", {2000, 40, 4500, 170})};
  for (int i = 0; i < 4; ++i)
    b.controls.push_back(
        field("NAMEADDRPRTLINE" + std::to_string(i + 1), {2000, 195 + i * 150, 4500, 170}));
  const Font under = arial(9, true, true);
  b.controls.push_back(caption("Invoice", {0, 830, 0, 170}, Justify::Left, under));
  b.controls.push_back(caption("Date", {kDateX, 830, 0, 170}, Justify::Left, under));
  b.controls.push_back(caption("Code", {kCodeX, 830, 0, 170}, Justify::Left, under));
  b.controls.push_back(caption("Description", {kDescX, 830, 0, 170}, Justify::Left, under));
  b.controls.push_back(caption("Amount", {kAmountX, 830, kMoneyW, 170}, Justify::Right, under));
  b.controls.push_back(caption("Balance", {kBalanceX, 830, kMoneyW, 170}, Justify::Right, under));
  return b;
}

Band detail() {
  Band b{.name = kPrelimDetail, .kind = BandKind::Detail, .at = {0, 0, 7500, kLine}};
  b.controls = {
      field("DQ:INVOICE", {0, 0, 850, kLine}),
      field("DQ:TRANSDATE", {kDateX, 0, 900, kLine}),
      field("LOC:ALPHATRANSTYPE", {kCodeX, 0, 300, kLine}),
      field("DQ:REFERENCE", {kDescX, 0, 2250, kLine}),
      field("DQ:TRANSACTIONAMOUNT", {kAmountX, 0, kMoneyW, kLine}, Justify::Right),
      field("DQ:INVOICEBALANCE", {kBalanceX, 0, kMoneyW, kLine}, Justify::Right),
  };
  return b;
}

Band customerFooting() {
  Band b{.name = kPrelimCustomerFooting, .kind = BandKind::Detail, .at = {0, 0, 7500, 1083}};
  b.controls = {
      rule({kBalanceX, 30, kMoneyW, 0}),
      caption("Total Due:", {kAmountX + 300, 70, 1000, 170}, Justify::Right),
      field("LOC:CUSTDUETOTAL", {kBalanceX, 70, kMoneyW, 170}, Justify::Right),
      field("NAMEADDRPRT2LINE1", {0, 70, 4500, 170}),
      field("NAMEADDRPRT2LINE2", {0, 240, 4500, 170}),
  };
  b.controls[2].font = arial(9, true);
  const int cell = 7500 / 4;
  const char* preset[] = {"30 Days", "60 Days", "90 Days", "120 Days"};
  for (int i = 0; i < 4; ++i) {
    const int x = i * cell;
    if (i > 0) b.controls.push_back(rule({x, 480, 0, 420}));
    Control heading = caption(preset[i], {x, 500, cell, 170}, Justify::Center);
    heading.name = kPrelimAgingHeadings[i];
    b.controls.push_back(heading);
    b.controls.push_back(field("LOC:AGINGAMOUNT_" + std::to_string(i + 1),
                               {x + 150, 700, cell - 300, 170}, Justify::Right));
  }
  b.controls.push_back(rule({0, 1000, 7500, 0}));
  return b;
}

}  // namespace

ReportLayout preliminaryStatementLayout() {
  ReportLayout l;
  l.jobName = "A/R Preliminary Statement Report";
  l.page = {0, 0, 8500, 11000};
  l.body = {500, 1438, 7500, 9063};
  l.font = arial(9);
  l.bands = {pageHeader(), customerHeading(), detail(), customerFooting()};
  return l;
}

}  // namespace zorpel
