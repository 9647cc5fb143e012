/*
 * Builds controls shared by register layouts: a tax caption field sized to its value column, and
 * the three-line amount block of a subtotal or report totals band. Positions come from kCaptionX
 * and kValueX, and the y values come from the caller's AmountLines. Field names take a SUB or
 * TOTAL suffix, matching the bands that printers fill.
 */
#include "travune/layouts/amount_lines_bands.h"

#include <string>

namespace travune::bands {

// The width is what captionWidthBefore allows between the fourth caption column and its value
// field.
Control taxCaption(const char* name, int y) {
  return field(name, "s13", kCaptionX[3], y,
               captionWidthBefore(kCaptionX[3], kValueX[3], kAmountW, "N-12.2"));
}

// The subtitle field runs from the first caption column to 45 short of the third; a report band
// shows the fixed "REPORT TOTALS" caption at its own y instead.
std::vector<Control> amountLinesTotals(bool report, const AmountLines& a) {
  const int* cx = kCaptionX;
  const int* vx = kValueX;
  const char* suffix = report ? "TOTAL" : "SUB";
  auto v = [&](const char* stem) { return std::string("LOC:") + stem + suffix; };
  // lineY needs three entries: the first, second and third amount lines.
  const int y1 = a.lineY[0], y2 = a.lineY[1], y3 = a.lineY[2];
  return {rule(21, a.ruleY, 7925),
          report ? caption("REPORT TOTALS", cx[0], a.reportTitleY)
                 : field("LOC:SUBTITLE", "s25", cx[0], y1, cx[2] - 45 - cx[0]),
          caption(a.firstCaption, cx[2], y1),
          field(v(a.firstStem), a.firstPicture, vx[2], y1, kAmountW),
          caption("Federal Tax:", cx[3], y1),
          field(v("FWT"), "n-14.2", vx[3], y1, kAmountW),
          caption("Social Sec:", cx[4], y1),
          field(v("SS"), "n-14.2", vx[4], y1, kAmountW),
          caption("TOTAL CHECKS:", cx[0], y2),
          field(report ? "LOC:CHECKCNT" : "LOC:CHECKCNTSUB", report ? "n6" : "N6", 900, y2),
          caption("Gross Pay:", cx[2], y2),
          field(v("GROSS"), "n-14.2", vx[2], y2, kAmountW),
          caption("State Tax:", cx[3], y2),
          field(v("SWT"), "n-14.2", vx[3], y2, kAmountW),
          caption("Medicare:", cx[4], y2),
          field(v("MED"), "n-14.2", vx[4], y2, kAmountW),
          field("LOC:VOIDTITLE", "s20", cx[0], y3),
          caption("Net Pay:", cx[2], y3),
          field(v("NET"), "n-14.2", vx[2], y3, kAmountW),
          caption("Local Tax:", cx[3], y3),
          field(v("LWT"), "n-14.2", vx[3], y3, kAmountW),
          field("LOC:EICTITLE", "s9", cx[4], y3),
          field(v("EIC"), "n-14.2B", vx[4], y3, kAmountW)};
}

}  // namespace travune::bands
