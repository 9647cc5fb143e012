/*
 * Builds the register's four heading texts from its criteria alone. Check types, check statuses,
 * and the vendor and bank line are each assembled as slash- or slash-with-blanks-joined pieces;
 * empty texts are then pushed toward title1 so that no blank line sits below a printed one. The
 * date line stands apart in title4.
 */
#include "quindle/register/register_headings.h"

#include "runtime/core/picture.h"
#include "runtime/core/strings.h"

namespace quindle {

namespace {

// Joins pieces with "/" but puts none before the first, so a single choice prints with no
// separator.
void append(std::string& line, const std::string& text) {
  if (!line.empty()) line += "/";
  line += text;
}

std::string shortDate(rt::Date d) {
  return rt::Picture::parse("@d1").format(rt::Value(d));
}

}  // namespace

RegisterHeadings registerHeadings(const RegisterCriteria& c) {
  std::string types;
  // Assigned rather than appended, because the types text is always empty at this point.
  if (c.computerChecks) types = "Computer Checks";
  if (c.manualChecks) append(types, "Handwritten Checks");

  std::string statuses;
  if (c.voidChecks) append(statuses, "Void Checks");
  if (c.clearedChecks) append(statuses, "Cleared Checks");
  // The outstanding text reads as the heading has always printed it when it starts the line.
  if (c.outstandingChecks)
    append(statuses, statuses.empty() ? "Oustanding Checks" : "Outstanding Checks");

  std::string vendorBank;
  const std::string from = rt::clip(c.vendCodeFrom);
  const std::string to = rt::clip(c.vendCodeTo);
  // A vendor range prints only when its start is given; an equal start and end print as one code.
  if (!from.empty()) {
    vendorBank = "Vendor: " + from;
    if (from != to) vendorBank += " - " + to;
  }
  const std::string bank = rt::clip(c.bank);
  if (!bank.empty()) {
    if (!vendorBank.empty()) vendorBank += " / ";
    vendorBank += "Bank: " + bank;
    // The check range belongs to the bank part, so it prints only when a bank is given.
    if (c.checkFrom != 0)
      vendorBank += " Checks " + std::to_string(c.checkFrom) + "-" + std::to_string(c.checkTo);
  }

  RegisterHeadings h;
  h.title1 = types;
  h.title2 = vendorBank;
  h.title3 = statuses;
  // Example: with only a bank and void checks chosen, title1 "" , title2 "Bank: X" and title3
  // "Void Checks" end as title1 "Bank: X" and title2 "Void Checks".
  if (h.title1.empty()) {
    h.title1 = h.title2;
    h.title2.clear();
  }
  if (h.title1.empty()) {
    h.title1 = h.title3;
    h.title3.clear();
  }
  if (h.title2.empty()) {
    h.title2 = h.title3;
    h.title3.clear();
  }
  if (c.dateFrom != 0) h.title4 = "Date: " + shortDate(c.dateFrom) + " - " + shortDate(c.dateTo);
  return h;
}

}  // namespace quindle
