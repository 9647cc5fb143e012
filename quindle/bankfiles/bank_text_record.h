#pragma once
// The two 145-character records of the bank's issued-check text file: a detail record ("01") per
// check and a total record ("02") per run. Every field is text; numbers are written as digits.
//
//   detail: 1-2 "01" | 3-14 account | 15-24 check number | 25-36 amount in cents | 37-44 MMDDYYYY
//           | 45 "V" or blank | 46-85 first payee | 86-125 second payee | 126-145 blanks
//   total:  1-2 "02" | 3-14 account | 15-24 record count | 25-36 total in cents | 37-145 blanks
//
// The file is ASCII, one byte per position: names and the account number go through rt::toAscii
// (control characters become blanks, accented letters lose their accents, other characters "?"),
// so every record is exactly 145 bytes and a line break in a name cannot split it.
//
// A value that cannot be written in its positions without losing digits (an account number
// longer than 12 characters, an amount of ten thousand million or more) is refused: the bank
// would otherwise receive a different account or amount than the books hold.
// Thread-safety: pure functions, safe from any thread.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "quindle/bankfiles/issued_check.h"
#include "runtime/core/decimal.h"

namespace quindle {

inline constexpr size_t kBankRecordLength = 145;

// The amount in the form of the amount fields: two decimals, no thousands separator, leading
// blanks in 13 characters, then the decimal point taken out (1234.56 -> six blanks "123456");
// a negative amount keeps its minus sign before the digits. nullopt when it does not fit.
std::optional<std::string> bankAmountField(const rt::Decimal& amount);

// The account field: trailing blanks removed, right-justified in 12; nullopt when longer.
std::optional<std::string> bankAccountField(std::string_view bankAccount);

// nullopt when the account number or the amount does not fit (see above).
std::optional<std::string> bankDetailRecord(std::string_view bankAccount, const IssuedCheck& check);
std::optional<std::string> bankTotalRecord(std::string_view bankAccount, int64_t count,
                                           const rt::Decimal& total);

}  // namespace quindle
