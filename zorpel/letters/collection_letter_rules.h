#pragma once
// The pure rules of a collection letter: the overdue amount of a customer for the chosen overdue
// class, the minimum rule, the address blocks with their blank lines squeezed out, the
// salutation, and the merge of "%1%", "%2%" and "%3%" into the letter text.
// Thread-safety: pure functions, safe from any thread.

#include <array>
#include <optional>
#include <string>

#include "runtime/core/decimal.h"

namespace zorpel::letters {

// The letter text holds at most this many characters, before and after the merge.
inline constexpr size_t kLetterSize = 512;

struct LetterCustomer {
  std::string contact, name, address1, address2, city, state, zip;
  rt::Decimal totalDue;
  std::array<rt::Decimal, 3> overdue;  // beyond the company's first, second and third period
};

struct LetterCompany {
  std::string name, address1, address2, city, state, zip;
  std::array<int, 3> agingPeriods{};
};

// The overdue amount for the class (one of the company's periods in days): everything beyond
// that period. A class that is none of the periods has no amount.
std::optional<rt::Decimal> overdueAmount(int overdueClass, const std::array<int, 3>& periods,
                                         const LetterCustomer& c);

// Whether a customer with this overdue amount gets a letter: above the minimum when the minimum
// is on, otherwise above zero.
bool getsLetter(const rt::Decimal& overdue, bool minimumOn, const rt::Decimal& minimum);

// The city line: "City, ST   ZIP".
std::string cityLine(const std::string& city, const std::string& state, const std::string& zip);
// Contact, name, address lines and city line, blank lines moved to the end.
std::array<std::string, 5> customerBlock(const LetterCustomer& c);
// Name, address lines and city line, then two blank lines.
std::array<std::string, 6> companyBlock(const LetterCompany& c);
// "Dear " + the contact (or the name when there is no contact) + ":".
std::string salutation(const LetterCustomer& c);

// The class as "%3%" shows it: its digits, at least two characters ("30", "120", "5 ").
std::string overdueClassText(int overdueClass);
// The letter text with "%1%" (total due), "%2%" (overdue amount) and "%3%" (the class) replaced,
// every occurrence, first occurrence first; amounts as "2,500.00". Cut to 512 characters.
std::string mergeLetter(const std::string& text, const rt::Decimal& totalDue,
                        const rt::Decimal& overdue, int overdueClass);

}  // namespace zorpel::letters
