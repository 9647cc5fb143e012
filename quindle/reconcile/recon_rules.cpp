/*
 * Decides which ledger details and payables or payroll checks the pre-count counts and the load
 * keeps, names the check types, derives the work windows' balances and builds the adjustment batch
 * text. Every code comparison goes through clip, so a blank-padded field still matches its short
 * code.
 */
#include "quindle/reconcile/recon_rules.h"

#include <cctype>

#include "quindle/adjustment_change.h"

namespace quindle {

namespace {

// Only trailing blanks go; a leading blank stays, so " X" never matches "X".
std::string_view clip(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool is(std::string_view value, std::string_view code) {
  return clip(value) == code;
}

// The journal and cash-receipt sources whose negative details are deposits or other
// transactions of the bank account.
bool negativeSourceLoaded(std::string_view source) {
  // A negative detail from any of these sources is a candidate whatever the bank flags hold.
  static constexpr std::string_view kSources[] = {"JE", "J1", "J2", "J3", "J4", "J5",
                                                  "J6", "J7", "J8", "J9", "CR"};
  for (std::string_view s : kSources)
    if (is(source, s)) return true;
  return false;
}

}  // namespace

long flagNumber(std::string_view flag) {
  size_t i = 0;
  while (i < flag.size() && flag[i] == ' ') ++i;
  long n = 0;
  // Leading blanks are skipped, then digits read until a non-digit; the guard stops once the value
  // reaches nine digits, before it can overflow. "12a" gives 12, "-1" and "" give 0.
  while (i < flag.size() && std::isdigit(static_cast<unsigned char>(flag[i])) && n < 100000000)
    n = n * 10 + (flag[i++] - '0');
  return n;
}

bool ledgerCounted(const rt::Decimal& amount, std::string_view source, std::string_view reconciled,
                   SourceFlags flags) {
  // A non-CD, non-PY source counts at any sign, zero included; a PY detail that is not positive
  // never counts.
  if (amount.sign() > 0) return true;
  if (!is(source, "CD") && !is(source, "PY")) return true;
  return amount.sign() < 0 && is(source, "CD") && flags.useGl && flags.useApZero &&
         !is(reconciled, "X");
}

// A zero amount is never a candidate, though the count may take it; a negative "AR" detail is
// counted but not loaded.
bool ledgerCandidate(const rt::Decimal& amount, std::string_view source, SourceFlags flags) {
  if (amount.sign() > 0) return !is(source, "CD") && !is(source, "PY");
  if (amount.sign() < 0) {
    if (negativeSourceLoaded(source)) return true;
    return is(source, "CD") && flags.useGl && flags.useApZero;
  }
  return false;
}

bool ledgerLoaded(const rt::Decimal& amount, std::string_view source, std::string_view reconciled,
                  rt::Date date, unsigned postMonth, bool previousYear, rt::Date periodEnd,
                  SourceFlags flags) {
  if (!ledgerCandidate(amount, source, flags)) return false;
  if (is(reconciled, "X") || date > periodEnd) return false;
  // Post month 13 or later drops only previous-year details; current-year ones load at any post
  // month.
  return !(previousYear && postMonth >= 13);
}

bool payablesCounted(std::string_view status) {
  return clip(status).empty();
}

bool payablesLoaded(std::string_view status, rt::Date checkDate, rt::Date periodEnd) {
  // Any other status, "O" included, loads when dated by the period end, though only a blank status
  // is counted.
  if (is(status, "C") || is(status, "V") || is(status, "H") || is(status, "X")) return false;
  return checkDate <= periodEnd;
}

bool payrollCounted(std::string_view status) {
  return clip(status).empty() || is(status, "O");
}

bool payrollLoaded(std::string_view status, rt::Date issueDate, rt::Date periodEnd) {
  if (is(status, "C") || is(status, "V")) return false;
  return issueDate <= periodEnd;
}

std::string payablesTypeText(std::string_view typeLetter) {
  if (is(typeLetter, "N")) return "Comp-Non";
  if (is(typeLetter, "D")) return "Hand-Non";
  if (is(typeLetter, "C")) return "Comp";
  if (is(typeLetter, "M")) return "Hand";
  if (is(typeLetter, "P")) return "DirPay";
  if (is(typeLetter, "A")) return "ACH";
  return "";
}

std::string payrollTypeText(std::string_view directDeposit, std::string_view manualCheck) {
  if (is(directDeposit, "Y")) return "DirDep";
  if (is(manualCheck, "Y")) return "Manual";
  return "Comp";
}

ReconBalances computeBalances(const BalanceInputs& in) {
  ReconBalances b;
  b.totalAdjust = adjustmentChange(in.increaseAdj, in.decreaseAdj);
  // Transactions 500, checks 300 and no adjustment give 200 cleared; beginning 1000 makes 1200,
  // and ending 1150 leaves a difference of 50.
  b.clearedAmt = in.clearedTransBal - in.clearedCheckBal + b.totalAdjust;
  b.clearedBal = in.beginningBalance + b.clearedAmt;
  b.difference = b.clearedBal - in.endingBal;
  // Loaded net 400, checks 300 and transactions 500 give 200 in transit, and with ending 1150 an
  // adjusted balance of 1350.
  b.itemsInTransit = in.loadedNetTotal + in.clearedCheckBal - in.clearedTransBal;
  b.adjBalance = in.endingBal + b.itemsInTransit;
  return b;
}

std::string adjustmentBatch(rt::Date periodEnd) {
  auto two = [](int n) {
    std::string s = std::to_string(n);
    return n < 10 ? "0" + s : s;
  };
  // Month 3, day 5 gives "AP0305"; the year never enters the text.
  return "AP" + two(rt::monthOf(periodEnd)) + two(rt::dayOf(periodEnd));
}

}  // namespace quindle
