/*
 * Builds one line of the bank's CSV check file from the bank record and an issued check: seven
 * double-quoted fields joined by commas, with no line ending added here.
 */
#include "quindle/bankfiles/bank_csv_row.h"

#include <fmt/format.h>

#include "common/csv_quote.h"
#include "runtime/core/ascii_text.h"
#include "runtime/core/date_time.h"
#include "runtime/core/strings.h"

namespace quindle {

namespace {

// A line break inside a field would split the row for most bank programs: control characters
// become blanks.
std::string quoted(std::string_view text) {
  // Control characters are blanked before embedded quotes are doubled, so the escaping runs on the
  // text that is actually written.
  return "\"" + cmn::EscapeCSVQuotes(rt::blankControlCharacters(text)) + "\"";
}

}  // namespace

std::string bankCsvRow(const BankCsvRecord& bank, const IssuedCheck& check) {
  // The date is written month-day-year, zero-padded to two, two and four digits.
  std::string date = fmt::format("{:02}-{:02}-{:04}", rt::monthOf(check.issueDate),
                                 rt::dayOf(check.issueDate), rt::yearOf(check.issueDate));
  std::string fields[] = {quoted(bank.routingNo),
                          quoted(bank.bankAccount),
                          quoted(std::to_string(check.checkNo)),
                          quoted(date),
                          quoted(check.amount.rounded(2).toString()),
                          quoted(bank.transType),
                          quoted(payeeText(check))};
  std::string row;
  for (const std::string& f : fields) {
    // A comma goes only between fields, so the row has no leading or trailing separator.
    if (!row.empty()) row += ',';
    row += f;
  }
  return row;
}

}  // namespace quindle
