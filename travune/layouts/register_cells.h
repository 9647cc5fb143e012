#pragma once
// What several register layouts write alike: a check's fields, its earnings and deductions
// tables, a subtotal's or the report's amounts into a band, and the CSV columns they share.
// A layout names the groups of fields its bands show; the controls keep one name in every
// layout (PACH:CheckNo, LOC:STATETITLE, LOC:GROSSSUB, LOC:GROSSTOTAL ...).
// Used by one run on one thread.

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
void writeCheckFields(bands::BandWriter& band, const CheckRecord& check, std::string_view typeText,
                      CheckFields fields);

// The 24 rows of an earnings table (title, hours, amount, and rate when shown).
void writeEarningRows(bands::BandWriter& band, const LineTable& earnings, bool withRates);
// The 24 rows of a deductions table (title, amount) and their total, LOC:DEDTOT.
void writeDeductionRows(bands::BandWriter& band, const LineTable& deductions);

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
// Fills a subtotal (LOC:CHECKCNTSUB) or the report totals (LOC:CHECKCNT): the count of checks,
// the void checks' title and the amounts named; the EIC amount comes with its title.
void writeTotals(bands::BandWriter& band, const TotalsFacts& totals, bool report,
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
