#include "quindle/reconcile/reconciliation_report_layout.h"

#include <string>

namespace quindle {

using namespace rt::report;
using namespace recon_report;

namespace {

constexpr int kLine = 180;
// The item amounts and section totals stand in the inner column, the balances in the outer one.
constexpr int kInnerX = 4400, kInnerW = 1100, kOuterX = 6000, kOuterW = 1400;

rt::FontSpec arial(double points, bool bold = false, bool underline = false) {
  rt::FontSpec f;
  f.face = "Arial";
  f.points = points;
  f.bold = bold;
  f.underline = underline;
  return f;
}

Control field(std::string name, Rect at, Justify justify = Justify::Left, ControlKind kind = ControlKind::String) {
  Control c;
  c.name = std::move(name);
  c.kind = kind;
  c.at = at;
  c.justify = justify;
  return c;
}

Control caption(std::string shown, Rect at, bool underline = false, Justify justify = Justify::Left) {
  Control c;
  c.at = at;
  c.text = std::move(shown);
  c.justify = justify;
  c.font = arial(9, true, underline);
  return c;
}

Control rule(Rect at) {
  Control c;
  c.kind = ControlKind::Line;
  c.at = at;
  return c;
}

Band detail(const char* name, int height, std::vector<Control> controls) {
  Band b{.name = name, .kind = BandKind::Detail, .at = {0, 0, 7500, height}};
  b.controls = std::move(controls);
  return b;
}

Band pageHeader() {
  Band b{.name = kHeader, .kind = BandKind::PageHeader, .at = {500, 500, 7500, 667}};
  b.controls = {
      caption("Date:", {0, 0, 0, 170}),
      field("?RunDate", {450, 0, 900, 170}, Justify::Left, ControlKind::RunDate),
      caption("Time:", {0, 180, 0, 170}),
      field("?RunTime", {450, 180, 900, 170}, Justify::Left, ControlKind::RunTime),
      field("MUL:DESCRIP", {900, 0, 5700, 200}, Justify::Center),
      caption("Page:", {6600, 0, 0, 170}),
      field("?PageNumber", {7000, 0, 500, 170}, Justify::Right, ControlKind::PageNumber),
      field("LOC:HEADING", {900, 200, 5700, 200}, Justify::Center),
      field("LOC:DESCRIPTION", {900, 400, 5700, 200}, Justify::Center),
      rule({0, 630, 7500, 0}),
  };
  b.controls[4].font = arial(10, true);
  b.controls[7].font = arial(10, true);
  b.find("?RunDate")->picture = "@d1";
  b.find("?RunTime")->picture = "@t3";
  b.find("?PageNumber")->picture = "@n4";
  return b;
}

}  // namespace

ReportLayout reconciliationReportLayout() {
  ReportLayout l;
  l.jobName = "Bank Reconciliation for Period Ending Report";
  l.page = {0, 0, 8500, 11000};
  l.body = {500, 1167, 7500, 9083};
  l.font = arial(9);
  const int total = kLine + 60;
  l.bands = {
      pageHeader(),
      detail(kBeginning, 800,
             {field("LOC:TITLE1", {0, 60, 4300, kLine}), field("LOC:BEGBALANCE", {kOuterX, 60, kOuterW, kLine}, Justify::Right),
              caption("Cleared Deposits and Other Transactions:", {0, 320, 4000, kLine}),
              caption("Date", {300, 560, 0, kLine}, true), caption("Description", {1400, 560, 0, kLine}, true),
              caption("Amount", {kInnerX, 560, kInnerW, kLine}, true, Justify::Right)}),
      detail(kDeposit, kLine,
             {field("LOC:CHECKDATE", {300, 0, 1000, kLine}), field("LOC:OTHERREFERENCE", {1400, 0, 2900, kLine}),
              field("LOC:OTHERAMOUNT", {kInnerX, 0, kInnerW, kLine}, Justify::Right)}),
      detail(kDepositTotal, total + 40,
             {rule({kInnerX, 20, kInnerW, 0}),
              caption("Total Deposits and Other Transactions:", {1400, 50, 2900, kLine}),
              field("LOC:TOTALDEPOSITS", {kInnerX, 50, kInnerW, kLine}, Justify::Right)}),
      detail(kCheckHeading, 560,
             {caption("Cleared Checks:", {0, 80, 4000, kLine}), caption("Check No", {300, 320, 0, kLine}, true),
              caption("Date", {1300, 320, 0, kLine}, true), caption("Name", {2200, 320, 0, kLine}, true),
              caption("Amount", {kInnerX, 320, kInnerW, kLine}, true, Justify::Right)}),
      detail(kCheck, kLine,
             {field("LOC:CHKNUM", {300, 0, 900, kLine}), field("LOC:CHKDATE", {1300, 0, 900, kLine}),
              field("LOC:CHKPAYEENAME", {2200, 0, 2150, kLine}),
              field("LOC:CHKAMOUNT", {kInnerX, 0, kInnerW, kLine}, Justify::Right)}),
      detail(kCheckTotal, total + 40,
             {rule({kInnerX, 20, kInnerW, 0}), caption("Total Checks:", {1400, 50, 2900, kLine}),
              field("LOC:TOTALCHECKS", {kInnerX, 50, kInnerW, kLine}, Justify::Right)}),
      detail(kAdjustHeading, 560,
             {caption("Cleared Adjustments:", {0, 80, 4000, kLine}), caption("Date", {300, 320, 0, kLine}, true),
              caption("PM", {1300, 320, 0, kLine}, true), caption("Description", {1650, 320, 0, kLine}, true),
              caption("Offset Acct", {3300, 320, 0, kLine}, true),
              caption("Amount", {kInnerX, 320, kInnerW, kLine}, true, Justify::Right)}),
      detail(kAdjustment, kLine,
             {field("LOC:ADJDATE", {300, 0, 950, kLine}), field("LOC:ADJPM", {1300, 0, 300, kLine}),
              field("LOC:ADJDESC", {1650, 0, 1600, kLine}), field("LOC:ADJOFFSET", {3300, 0, 1050, kLine}),
              field("LOC:ADJAMT", {kInnerX, 0, kInnerW, kLine}, Justify::Right)}),
      detail(kAdjustTotal, total + 40,
             {rule({kInnerX, 20, kInnerW, 0}), caption("Total Adjustments:", {1400, 50, 2900, kLine}),
              field("LOC:TOTALADJUST", {kInnerX, 50, kInnerW, kLine}, Justify::Right)}),
      detail(kEnding, total + 120,
             {rule({0, 40, 7500, 0}), caption("Ending Balance:", {1400, 100, 2900, kLine}),
              field("LOC:ENDINGBALANCE", {kOuterX, 100, kOuterW, kLine}, Justify::Right)}),
  };
  return l;
}

}  // namespace quindle
