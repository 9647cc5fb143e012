#pragma once
// What several register layouts write alike: a check's fields, its earnings and deductions
// tables, a subtotal's or the report's amounts into a band, and the CSV columns they share.
// A layout names the groups of fields its bands show; the controls keep one name in every
// layout (PACH:CheckNo, LOC:STATETITLE, LOC:GROSSSUB, LOC:GROSSTOTAL ...).
// Used by one run on one thread.

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "travune/layouts/check_record.h"
#include "travune/layouts/line_folding.h"
#include "travune/layouts/register_bands.h"
#include "travune/layouts/register_engine.h"

namespace travune {

// The groups of a check's fields a layout's check band shows beyond number, type text,
// employee, name, payroll, department, dates, gross and net pay (which every layout shows).
struct CheckFields {
  bool taxes = false;  // federal, state and local tax with the state and local titles
  bool fica = false;   // Social Security and Medicare, each on its own
  bool eic = false;    // advance EIC with its "Adv EIC" title
};

// The controls of a layout's band, resolved once from the built layout: std::out_of_range names
// a control the band lacks, so a misspelt name fails where the layout is made, not mid-run.
using rt::report::ControlHandle;

// A check's fields in the DETAIL band; a group not shown keeps handles that refer to nothing.
struct CheckFieldHandles {
  CheckFields fields;
  ControlHandle checkNo, type, empId, lastFirst, payrollId, mainDeptId, periodEnd, issueDate, gross,
      net;
  ControlHandle federal, stateTitle, state, localTitle, local;  // with taxes
  ControlHandle socialSecurity, medicare;                       // with fica
  ControlHandle eicTitle, eic;                                  // with eic
  static CheckFieldHandles resolve(const rt::report::ReportLayout& layout, CheckFields fields);
};
void writeCheckFields(bands::BandWriter& band, const CheckFieldHandles& controls,
                      const CheckRecord& check, std::string_view typeText);

// The 24 rows of an earnings table in a band (title, hours, amount, and rate when shown).
struct EarningRowHandles {
  bool withRates = false;
  std::array<ControlHandle, kTableRows> title, hours, amount, rate;
  static EarningRowHandles resolve(const rt::report::ReportLayout& layout, std::string_view band,
                                   bool withRates);
};
void writeEarningRows(bands::BandWriter& band, const EarningRowHandles& controls,
                      const LineTable& earnings);

// The 24 rows of a deductions table in a band (title, amount) and their total, LOC:DEDTOT.
struct DeductionRowHandles {
  std::array<ControlHandle, kTableRows> title, amount;
  std::vector<ControlHandle> total;  // every LOC:DEDTOT of the band
  static DeductionRowHandles resolve(const rt::report::ReportLayout& layout, std::string_view band);
};
void writeDeductionRows(bands::BandWriter& band, const DeductionRowHandles& controls,
                        const LineTable& deductions);

// An amount of a subtotal or report totals band; its control is LOC:<stem>SUB or LOC:<stem>TOTAL.
enum class TotalAmount {
  Gross,
  Deductions,
  SocialSecurity,
  Medicare,
  SsAndMedicare,
  Federal,
  State,
  Local,
  Eic,
  Net,
  Hours
};
// The controls writeTotals fills in a SUBTOTAL or TOTALS band, resolved once from the layout
// (std::out_of_range names a control the band lacks).
struct TotalsHandles {
  rt::report::ControlHandle checks;                // LOC:CHECKCNTSUB or LOC:CHECKCNT
  rt::report::ControlHandle voidTitle;             // LOC:VOIDTITLE
  rt::report::ControlHandle eicTitle;              // LOC:EICTITLE, with the EIC amount only
  std::vector<rt::report::ControlHandle> amounts;  // one for each amount named, in their order
  static TotalsHandles resolve(const rt::report::ReportLayout& layout, bool report,
                               const std::vector<TotalAmount>& amounts);
};
// Fills a subtotal (LOC:CHECKCNTSUB) or the report totals (LOC:CHECKCNT): the count of checks,
// the void checks' title and the amounts named; the EIC amount comes with its title.
void writeTotals(bands::BandWriter& band, const TotalsHandles& controls, const TotalsFacts& totals,
                 const std::vector<TotalAmount>& amounts);

// The first eight CSV columns of the summary and detailed layouts (check number, type text,
// employee, name, payroll, department, pay period and issue dates), and their titles followed
// by a layout's own.
bands::CsvLine checkCsvLine(const CheckRecord& check, std::string_view typeText);
std::vector<std::string> checkCsvTitles(std::initializer_list<std::string> more);
// Each of the 24 earnings rows as title, hours and amount; each deductions row as title and amount.
void addEarningColumns(bands::CsvLine& line, const LineTable& earnings);
void addDeductionColumns(bands::CsvLine& line, const LineTable& deductions);

}  // namespace travune
