#pragma once
// What the combined check register prints for its sorted entries: one line per check with its
// texts and a missing-number mark, a void total line when there are voids and the report total
// line, with the CSV copy of each check line.
//
// The mark: in check-number order with no check box and no range end given, a check whose
// number is not the previous number plus one gets "*" (the first line never does), and the
// report total line then carries "* = Missing Check #". Void checks count in the report total
// with their own amounts and again, negated, on the void total line.
// Thread-safety: pure functions, safe from any thread.

#include <optional>
#include <string>
#include <vector>

#include "quindle/register/register_entry.h"

namespace quindle {

struct RegisterLine {
  RegisterEntry entry;
  bool missing = false;
  std::string typeText;    // "Computer", "DirPay", "Manual"
  std::string statusText;  // "Void", "Outstand", "Cleared"
};

struct RegisterTotalLine {
  std::string title;  // "      Void Check Totals:" or "      Report Totals:"
  rt::Decimal amount;
  std::string legend;  // "* = Missing Check #" or blank
};

struct RegisterPrintout {
  std::vector<RegisterLine> lines;
  std::vector<RegisterTotalLine> totals;  // the void total (when not 0), then the report total
};

RegisterPrintout registerPrintout(const RegisterEntries& sorted, const RegisterCriteria& criteria);

// The CSV heading and the CSV copy of one check line (fields in double quotes, commas between).
std::string registerCsvHeader();
std::string registerCsvLine(const RegisterLine& line);

}  // namespace quindle
