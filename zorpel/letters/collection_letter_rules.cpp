/*
 * Pure letter rules over LetterCustomer and LetterCompany values: the overdue amount by class, the
 * minimum test, the address blocks, the salutation and the placeholder merge. mergeLetter cuts the
 * text to kLetterSize, then replaces each placeholder in turn through replaceAll, which cuts again
 * after every replacement.
 */
#include "zorpel/letters/collection_letter_rules.h"

#include <algorithm>

#include "runtime/core/picture.h"
#include "runtime/core/strings.h"
#include "runtime/core/value.h"

namespace zorpel::letters {

namespace {

template <size_t N>
std::array<std::string, N> squeezed(std::array<std::string, N> lines) {
  // stable_partition keeps the non-blank lines in their order and moves the blank ones to the end.
  // The array keeps its size.
  std::stable_partition(lines.begin(), lines.end(),
                        [](const std::string& l) { return !rt::clip(l).empty(); });
  return lines;
}

std::string amountText(const rt::Decimal& d) {
  // Formats with grouping and two decimals, then trims, so 2500 becomes "2,500.00" with no
  // padding.
  return rt::clip(rt::leftJustify(rt::format(rt::Value(d), "@n-17.2")));
}

// Replaces every occurrence of `placeholder`, first occurrence first, cutting to the letter size.
void replaceAll(std::string& text, const std::string& placeholder, const std::string& with) {
  // The search restarts from the beginning of the text after each replacement.
  for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder)) {
    text = text.substr(0, at) + with + text.substr(at + placeholder.size());
    // Example: 505 x's followed by "%1%" merged as "2,500.00" make 513 characters, which are cut
    // to 512 ending in "2,500.0".
    text = rt::sub(text, 1, static_cast<int>(kLetterSize));
  }
}

}  // namespace

std::optional<rt::Decimal> overdueAmount(int overdueClass, const std::array<int, 3>& periods,
                                         const LetterCustomer& c) {
  // The periods are checked in order, so if two periods are equal the first one wins. With periods
  // {30, 60, 120}, class 60 adds only the second and third buckets.
  if (overdueClass == periods[0]) return c.overdue[0] + c.overdue[1] + c.overdue[2];
  if (overdueClass == periods[1]) return c.overdue[1] + c.overdue[2];
  if (overdueClass == periods[2]) return c.overdue[2];
  return std::nullopt;
}

bool getsLetter(const rt::Decimal& overdue, bool minimumOn, const rt::Decimal& minimum) {
  // Both comparisons are strict. An amount equal to a 500.00 minimum gets no letter, and without a
  // minimum a zero or negative amount gets none.
  return minimumOn ? overdue > minimum : overdue.sign() > 0;
}

std::string cityLine(const std::string& city, const std::string& state, const std::string& zip) {
  // Only the city is clipped. State and zip are used as given, after three spaces.
  return rt::clip(city) + ", " + state + "   " + zip;
}

std::array<std::string, 5> customerBlock(const LetterCustomer& c) {
  return squeezed<5>({c.contact, c.name, c.address1, c.address2, cityLine(c.city, c.state, c.zip)});
}

std::array<std::string, 6> companyBlock(const LetterCompany& c) {
  // Not squeezed, unlike the customer block, so a blank second address line stays a blank line.
  return {c.name, c.address1, c.address2, cityLine(c.city, c.state, c.zip), "", ""};
}

std::string salutation(const LetterCustomer& c) {
  const std::string who = rt::clip(c.contact).empty() ? rt::clip(c.name) : rt::clip(c.contact);
  // Cut to 40 characters, the width of the salutation control's picture.
  return rt::sub("Dear " + who + ":", 1, 40);
}

std::string overdueClassText(int overdueClass) {
  const std::string digits = std::to_string(overdueClass);
  // A one-digit class is widened to two characters by rt::fit, so 5 gives "5 ".
  return digits.size() < 2 ? rt::fit(digits, 2) : digits;
}

std::string mergeLetter(const std::string& text, const rt::Decimal& totalDue,
                        const rt::Decimal& overdue, int overdueClass) {
  // The text is cut before merging too, so a placeholder beyond 512 characters is never replaced.
  std::string body = rt::sub(text, 1, static_cast<int>(kLetterSize));
  replaceAll(body, "%1%", amountText(totalDue));
  replaceAll(body, "%2%", amountText(overdue));
  replaceAll(body, "%3%", overdueClassText(overdueClass));
  return body;
}

}  // namespace zorpel::letters
