/*
 * Builds the fixed-width records of the bank text file. bankAccountField and bankAmountField each
 * return nullopt when a value does not fit its positions. bankDetailRecord and bankTotalRecord
 * join those fields with a record prefix, padded numbers, the date and the payee names, and return
 * nullopt if either field fails.
 */
#include "quindle/bankfiles/bank_text_record.h"

#include <fmt/format.h>

#include "runtime/core/ascii_text.h"
#include "runtime/core/date_time.h"
#include "runtime/core/picture.h"
#include "runtime/core/strings.h"

namespace quindle {

namespace {

// The text must be no wider than width; bankTotalRecord checks its count's length before calling.
std::string rightIn(std::string_view text, size_t width) {
  return std::string(width - text.size(), ' ') + std::string(text);
}

std::string leftIn(std::string_view text, size_t width) {
  return rt::fit(text, width);
}

}  // namespace

std::optional<std::string> bankAmountField(const rt::Decimal& amount) {
  static const rt::Picture picture = rt::Picture::parse("@n-_13.2");
  std::string shown = picture.format(rt::Value(amount));
  // A '#' in the shown text is taken to mean the amount did not fit its 13 characters.
  if (shown.find('#') != std::string::npos) return std::nullopt;
  std::string out;
  // Dropping the point leaves 12 characters: "      1234.56" becomes "      123456", positions
  // 25-36.
  for (char c : shown)
    if (c != '.') out += c;
  return out;
}

std::optional<std::string> bankAccountField(std::string_view bankAccount) {
  std::string account = rt::clip(rt::toAscii(bankAccount));
  if (account.size() > 12) return std::nullopt;
  return std::string(12 - account.size(), ' ') + account;
}

std::optional<std::string> bankDetailRecord(std::string_view bankAccount,
                                            const IssuedCheck& check) {
  auto account = bankAccountField(bankAccount);
  auto amount = bankAmountField(check.amount);
  if (!account || !amount) return std::nullopt;
  std::string line = "01" + *account;
  line += rightIn(std::to_string(check.checkNo), 10);
  line += *amount;
  // Month and day take two digits each and the year takes four, so month 3, day 7 gives "0307"
  // followed by the year.
  line += fmt::format("{:02}{:02}{:04}", rt::monthOf(check.issueDate), rt::dayOf(check.issueDate),
                      rt::yearOf(check.issueDate));
  line += check.isVoid ? "V" : " ";
  // Names as ASCII: one byte per position, and no line break to split the record.
  line += leftIn(rt::fit(rt::toAscii(check.payeeFirst), 30), 40);
  line += leftIn(rt::fit(rt::toAscii(check.payeeSecond), 30), 40);
  // 2+12+10+12+8+1+40+40 = 125, so 20 blanks complete the 145 characters.
  line += std::string(20, ' ');
  return line;
}

std::optional<std::string> bankTotalRecord(std::string_view bankAccount, int64_t count,
                                           const rt::Decimal& total) {
  auto account = bankAccountField(bankAccount);
  auto amount = bankAmountField(total);
  std::string number = std::to_string(count);
  if (!account || !amount || number.size() > 10) return std::nullopt;
  std::string line = "02" + *account + rightIn(number, 10) + *amount;
  // 2+12+10+12 = 36, so 109 blanks complete the 145 characters.
  line += std::string(109, ' ');
  return line;
}

}  // namespace quindle
