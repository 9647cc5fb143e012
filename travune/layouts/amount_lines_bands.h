#pragma once
// What the bands of the detailed-earnings and detailed-deductions registers share: amounts in
// three lines at five column positions (a caption, then its value), and the amounts their
// subtotal and report totals bands show that way above their table. Pure builders.

#include <vector>

#include "travune/layouts/register_bands.h"

namespace travune::bands {

// The x of the captions and of the values of the five columns. The amounts of the last three are
// right-aligned in cells of kAmountW, so that an amount as wide as its picture takes (a total of
// millions, negative) still stands clear of its caption and of the next column. The third and
// fourth columns' captions stand three blanks after the cell before them ends (the check
// number's, the third column's amounts), so that a value and the next caption read as two
// columns, not as one phrase.
inline constexpr int kCaptionX[] = {73, 1850, 3350, 4750, 6240};
inline constexpr int kValueX[] = {900, 2690, 3900, 5440, 7150};
inline constexpr int kAmountW = 750;

// Where a layout puts its totals' amounts, and the one amount it chooses itself (the first
// line's first amount: the hours, or the deductions).
struct AmountLines {
  int ruleY;         // the rule above the band
  int reportTitleY;  // "REPORT TOTALS"; a subtotal's title stands on the first line
  int lineY[3];
  const char* firstCaption;  // "Total Hours:"
  const char* firstStem;     // "HRS": LOC:HRSSUB or LOC:HRSTOTAL
  const char* firstPicture;
};

// A check's state or local tax caption ("State Tax OR:", LOC:STATETITLE or LOC:LOCALTITLE) at the
// fourth column, reaching to the widest withholding amount beside it.
Control taxCaption(const char* name, int y);

// The subtotal's title or "REPORT TOTALS", the check count and void checks down the left; then
// the first amount, federal tax and Social Security; gross pay, state tax and Medicare; net pay,
// local tax and advance EIC.
std::vector<Control> amountLinesTotals(bool report, const AmountLines& lines);

}  // namespace travune::bands
