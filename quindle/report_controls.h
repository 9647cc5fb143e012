#pragma once
// What the bank reports' layouts share beyond the runtime's layout vocabulary
// (runtime/report/layout_controls.h): their page header with its run stamp, and values shown in a
// picture without its padding. Measures are thousandths of an inch relative to the band.
// Thread-safety: pure functions.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/date_time.h"
#include "runtime/core/decimal.h"
#include "runtime/core/value.h"
#include "runtime/report/layout_controls.h"
#include "runtime/report/report.h"
#include "runtime/report/report_layout.h"

namespace quindle::layout {

// The bank reports' page header: the run stamp, the company name (field `company`) centred, the
// title in bold, the description line (LOC:DESCRIPTION) and a rule under them.
rt::report::Band bankPageHeader(const std::string& company, rt::report::Control title);
// A value in its picture, without the blanks the picture pads it with.
std::string shown(const char* picture, const rt::Value& v);
// A bank report's layout: its job name, the letter page's body under the page header, Arial 9.
rt::report::ReportLayout bankReportLayout(const char* jobName);

// A line of the reports' detail bands, and the amount column the cleared-transactions report and
// the reprint of a reconciliation right-align their amounts in.
inline constexpr int kBankLine = 170;
inline constexpr int kClearedAmountX = 5600, kClearedAmountW = 1400;

// The bands the cleared-transactions report and the reprint of a reconciliation share, with their
// amounts right-aligned in the amount column:
// the beginning line (LOC:TITLE1 and the balance field) over the deposits' column heads;
rt::report::Band clearedBeginningBand(const char* balanceField);
// a section heading over column heads (at their x; x < 0: the amount column);
rt::report::Band clearedHeadingBand(const char* name, const char* heading,
                                    const std::vector<std::pair<const char*, int>>& heads);
// a total line: a rule over the amount (across the page when fullRule), the text and the field.
rt::report::Band clearedTotalBand(const char* name, const char* text, const char* field,
                                  bool fullRule = false);

// The controls of what the cleared-transactions report and the reprint of a reconciliation both
// print: the page header's company and description, the beginning line's title, the deposit,
// check and adjustment lines and their totals, and the ending balance. Resolved from the layout
// when it is built: a name the layout lacks throws std::out_of_range there, before any page.
struct ClearedLineControls {
  explicit ClearedLineControls(const rt::report::ReportLayout& layout);
  rt::report::ControlHandle company, description, title1;
  rt::report::ControlHandle depositDate, depositText, depositAmount;
  rt::report::ControlHandle checkNumber, checkDate, checkPayee, checkAmount;
  rt::report::ControlHandle adjustmentDate, adjustmentMonth, adjustmentText, adjustmentOffset,
      adjustmentAmount;
  rt::report::ControlHandle totalDeposits, totalChecks, totalAdjustments, ending;
};

// Prints a deposit's line (band "deposit"): its date, description and amount.
void printDeposit(rt::report::Report& r, const ClearedLineControls& k, rt::Date date,
                  const std::string& text, const rt::Decimal& amount);
// Prints a check's line (band "check"): its number, date, payee (as fitted) and amount.
void printCheck(rt::report::Report& r, const ClearedLineControls& k, uint32_t checkNo,
                rt::Date date, const std::string& payee, const rt::Decimal& amount);
// Prints an adjustment's line (band "adjustment"): its date, posting month, description, offset
// account and amount.
void printAdjustment(rt::report::Report& r, const ClearedLineControls& k, rt::Date date,
                     int postMonth, const std::string& text, const std::string& offset,
                     const rt::Decimal& amount);

// "Date:" and the run date, "Time:" and the run time, "Page:" and the page number, on one line.
void addRunStamp(rt::report::Band& band);

}  // namespace quindle::layout
