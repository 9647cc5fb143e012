/*
 * Describes the reconciliation report's layout in fixed units: a page header and ten detail bands
 * identified by the recon_report constants, each holding captions, fields and rules placed by
 * rectangles. reconciliationReportLayout builds the bands, and ReconReportControls::resolve looks
 * up, by band and field name, the handles printBody fills. A field's name in a band and the name
 * resolve asks for must stay the same, since the lookup goes by that string. Amounts line up in
 * two columns whose positions are shared by the headings, the item lines and the total rules.
 */
#include "quindle/reconcile/reconciliation_report_layout.h"

#include <string>
#include <vector>

#include "runtime/report/layout_controls.h"

namespace quindle {

using namespace rt::report;
using namespace recon_report;

namespace {

// kLine is the height of one text line and kWidth the width of every detail band; total bands are
// kLine + 60 + 40 = 280 high, and the ending band kLine + 60 + 120 = 360.
constexpr int kLine = 180, kWidth = 7500;
// The item amounts and section totals stand in the inner column, the balances in the outer one.
constexpr int kInnerX = 4400, kInnerW = 1100, kOuterX = 6000, kOuterW = 1400;

const rt::Font kBold9 = arial(9, true);
const rt::Font kHeading9 = arial(9, true, true);  // column headings, underlined

// Three centered lines stack at 0, 200 and 400, each 200 high, with the rule at 630 just under
// them inside the 667-high header.
Band pageHeader() {
  return pageHeaderBand(
      kHeader, {500, 500, 7500, 667},
      {
          caption("Date:", {0, 0, 0, 170}).inFont(kBold9),
          runDate({450, 0, 900, 170}).named("?RunDate").withPicture("@d1"),
          caption("Time:", {0, 180, 0, 170}).inFont(kBold9),
          runTime({450, 180, 900, 170}).named("?RunTime").withPicture("@t3"),
          field("MUL:DESCRIP", {900, 0, 5700, 200}, Justify::Center).inFont(arial(10, true)),
          caption("Page:", {6600, 0, 0, 170}).inFont(kBold9),
          pageNumber({7000, 0, 500, 170})
              .named("?PageNumber")
              .withPicture("@n4")
              .aligned(Justify::Right),
          field("LOC:HEADING", {900, 200, 5700, 200}, Justify::Center).inFont(arial(10, true)),
          field("LOC:DESCRIPTION", {900, 400, 5700, 200}, Justify::Center),
          rule({0, 630, 7500, 0}),
      });
}

}  // namespace

ReportLayout reconciliationReportLayout() {
  ReportLayout l;
  l.jobName = "Bank Reconciliation for Period Ending Report";
  l.page = {0, 0, 8500, 11000};
  // The body starts at 1167, which is the header's top of 500 plus its 667 height, and ends at
  // 1167 + 9083 = 10250.
  l.body = {500, 1167, 7500, 9083};
  l.font = arial(9);
  const int total = kLine + 60;
  l.bands = {
      pageHeader(),
      detailBand(
          kBeginning, kWidth, 800,
          {field("LOC:TITLE1", {0, 60, 4300, kLine}),
           field("LOC:BEGBALANCE", {kOuterX, 60, kOuterW, kLine}, Justify::Right),
           caption("Cleared Deposits and Other Transactions:", {0, 320, 4000, kLine})
               .inFont(kBold9),
           caption("Date", {300, 560, 0, kLine}).inFont(kHeading9),
           caption("Description", {1400, 560, 0, kLine}).inFont(kHeading9),
           caption("Amount", {kInnerX, 560, kInnerW, kLine}, Justify::Right).inFont(kHeading9)}),
      detailBand(kDeposit, kWidth, kLine,
                 {field("LOC:CHECKDATE", {300, 0, 1000, kLine}),
                  field("LOC:OTHERREFERENCE", {1400, 0, 2900, kLine}),
                  field("LOC:OTHERAMOUNT", {kInnerX, 0, kInnerW, kLine}, Justify::Right)}),
      detailBand(kDepositTotal, kWidth, total + 40,
                 {rule({kInnerX, 20, kInnerW, 0}),
                  caption("Total Deposits and Other Transactions:", {1400, 50, 2900, kLine})
                      .inFont(kBold9),
                  field("LOC:TOTALDEPOSITS", {kInnerX, 50, kInnerW, kLine}, Justify::Right)}),
      detailBand(
          kCheckHeading, kWidth, 560,
          {caption("Cleared Checks:", {0, 80, 4000, kLine}).inFont(kBold9),
           caption("Check No", {300, 320, 0, kLine}).inFont(kHeading9),
           caption("Date", {1300, 320, 0, kLine}).inFont(kHeading9),
           caption("Name", {2200, 320, 0, kLine}).inFont(kHeading9),
           caption("Amount", {kInnerX, 320, kInnerW, kLine}, Justify::Right).inFont(kHeading9)}),
      detailBand(
          kCheck, kWidth, kLine,
          {field("LOC:CHKNUM", {300, 0, 900, kLine}), field("LOC:CHKDATE", {1300, 0, 900, kLine}),
           field("LOC:CHKPAYEENAME", {2200, 0, 2150, kLine}),
           field("LOC:CHKAMOUNT", {kInnerX, 0, kInnerW, kLine}, Justify::Right)}),
      detailBand(kCheckTotal, kWidth, total + 40,
                 {rule({kInnerX, 20, kInnerW, 0}),
                  caption("Total Checks:", {1400, 50, 2900, kLine}).inFont(kBold9),
                  field("LOC:TOTALCHECKS", {kInnerX, 50, kInnerW, kLine}, Justify::Right)}),
      detailBand(
          kAdjustHeading, kWidth, 560,
          {caption("Cleared Adjustments:", {0, 80, 4000, kLine}).inFont(kBold9),
           caption("Date", {300, 320, 0, kLine}).inFont(kHeading9),
           caption("PM", {1300, 320, 0, kLine}).inFont(kHeading9),
           caption("Description", {1650, 320, 0, kLine}).inFont(kHeading9),
           caption("Offset Acct", {3300, 320, 0, kLine}).inFont(kHeading9),
           caption("Amount", {kInnerX, 320, kInnerW, kLine}, Justify::Right).inFont(kHeading9)}),
      detailBand(
          kAdjustment, kWidth, kLine,
          {field("LOC:ADJDATE", {300, 0, 950, kLine}), field("LOC:ADJPM", {1300, 0, 300, kLine}),
           field("LOC:ADJDESC", {1650, 0, 1600, kLine}),
           field("LOC:ADJOFFSET", {3300, 0, 1050, kLine}),
           field("LOC:ADJAMT", {kInnerX, 0, kInnerW, kLine}, Justify::Right)}),
      detailBand(kAdjustTotal, kWidth, total + 40,
                 {rule({kInnerX, 20, kInnerW, 0}),
                  caption("Total Adjustments:", {1400, 50, 2900, kLine}).inFont(kBold9),
                  field("LOC:TOTALADJUST", {kInnerX, 50, kInnerW, kLine}, Justify::Right)}),
      detailBand(kEnding, kWidth, total + 120,
                 {rule({0, 40, 7500, 0}),
                  caption("Ending Balance:", {1400, 100, 2900, kLine}).inFont(kBold9),
                  field("LOC:ENDINGBALANCE", {kOuterX, 100, kOuterW, kLine}, Justify::Right)}),
  };
  return l;
}

// Each handle is found by its band together with its field name, so one field name could be reused
// in another band without clashing.
ReconReportControls ReconReportControls::resolve(const ReportLayout& layout) {
  ReconReportControls c;
  c.company = layout.handle(kHeader, "MUL:DESCRIP");
  c.heading = layout.handle(kHeader, "LOC:HEADING");
  c.description = layout.handle(kHeader, "LOC:DESCRIPTION");
  c.title = layout.handle(kBeginning, "LOC:TITLE1");
  c.beginningBalance = layout.handle(kBeginning, "LOC:BEGBALANCE");
  c.depositDate = layout.handle(kDeposit, "LOC:CHECKDATE");
  c.depositReference = layout.handle(kDeposit, "LOC:OTHERREFERENCE");
  c.depositAmount = layout.handle(kDeposit, "LOC:OTHERAMOUNT");
  c.totalDeposits = layout.handle(kDepositTotal, "LOC:TOTALDEPOSITS");
  c.checkNumber = layout.handle(kCheck, "LOC:CHKNUM");
  c.checkDate = layout.handle(kCheck, "LOC:CHKDATE");
  c.checkPayee = layout.handle(kCheck, "LOC:CHKPAYEENAME");
  c.checkAmount = layout.handle(kCheck, "LOC:CHKAMOUNT");
  c.totalChecks = layout.handle(kCheckTotal, "LOC:TOTALCHECKS");
  c.adjustmentDate = layout.handle(kAdjustment, "LOC:ADJDATE");
  c.adjustmentMonth = layout.handle(kAdjustment, "LOC:ADJPM");
  c.adjustmentDescription = layout.handle(kAdjustment, "LOC:ADJDESC");
  c.adjustmentOffset = layout.handle(kAdjustment, "LOC:ADJOFFSET");
  c.adjustmentAmount = layout.handle(kAdjustment, "LOC:ADJAMT");
  c.totalAdjust = layout.handle(kAdjustTotal, "LOC:TOTALADJUST");
  c.endingBalance = layout.handle(kEnding, "LOC:ENDINGBALANCE");
  return c;
}

}  // namespace quindle
