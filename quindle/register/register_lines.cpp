/*
 * Turns sorted register entries into printable lines and totals, and into CSV text. Each line
 * keeps its entry together with the type and status words. Void amounts are summed apart from the
 * report total. The CSV routines reuse the words registerPrintout chose, so the printed and CSV
 * copies agree.
 */
#include "quindle/register/register_lines.h"

#include "common/csv_quote.h"
#include "runtime/core/picture.h"
#include "runtime/core/strings.h"

namespace quindle {

namespace {

// Any letter other than 'C' or 'P' reads as "Manual".
std::string typeText(char type) {
  if (type == 'C') return "Computer";
  if (type == 'P') return "DirPay";
  return "Manual";
}

// Any letter other than 'V' or 'O', including stored oddities, reads as "Cleared".
std::string statusText(char status) {
  if (status == 'V') return "Void";
  if (status == 'O') return "Outstand";
  return "Cleared";
}

std::string quoted(std::string_view text) {
  return "\"" + cmn::EscapeCSVQuotes(text) + "\"";
}

// Formats by picture, then left-justifies and drops trailing blanks, so the quoted CSV field holds
// no padding.
std::string formatted(const char* picture, const rt::Value& v) {
  return rt::clip(rt::leftJustify(rt::Picture::parse(picture).format(v)));
}

}  // namespace

RegisterPrintout registerPrintout(const RegisterEntries& sorted, const RegisterCriteria& c) {
  RegisterPrintout out;
  // Marking needs check-number order, no status or type box and no range end. A vendor start, a
  // bank or a check start alone do not turn it off.
  const bool marking = c.order == RegisterOrder::CheckNumber && !c.anyStatus() && !c.anyType() &&
                       rt::clip(c.vendCodeTo).empty() && c.checkTo == 0 && c.dateTo == 0;
  rt::Decimal reportTotal, voidTotal;
  bool anyMissing = false;
  uint32_t previous = 0;
  for (size_t i = 0; i < sorted.size(); ++i) {
    const RegisterEntry& e = sorted[i];
    RegisterLine line{e, false, typeText(e.checkType), statusText(e.status)};
    if (e.status == 'V') voidTotal += e.netAmount;
    // Example: after 1001, a check 1003 is marked. A repeated 1001 is marked as well, since it is
    // not 1002.
    if (i > 0 && marking && e.checkNo != previous + 1) {
      line.missing = true;
      anyMissing = true;
    }
    previous = e.checkNo;
    reportTotal += e.netAmount;
    out.lines.push_back(std::move(line));
  }
  // The void line shows the voids' sum negated and appears only when that sum is not zero.
  if (!voidTotal.isZero()) out.totals.push_back({"      Void Check Totals:", -voidTotal, ""});
  // The report total is always the last total line and carries the legend only when some line was
  // marked.
  out.totals.push_back(
      {"      Report Totals:", reportTotal, anyMissing ? "* = Missing Check #" : ""});
  return out;
}

std::string registerCsvHeader() {
  return "\"Check No\",\"Bank Account\",\"Date\",\"Type\",\"Payee Code\",\"Payee Name\",\"Net "
         "Amount\",\"Status\"";
}

std::string registerCsvLine(const RegisterLine& line) {
  const RegisterEntry& e = line.entry;
  // The CSV date uses the @d2 picture, while the printed line uses @d1.
  std::string fields[] = {quoted(formatted("@n09", rt::Value(static_cast<int64_t>(e.checkNo)))),
                          quoted(e.bankAccount),
                          quoted(formatted("@d2", rt::Value(e.checkDate))),
                          quoted(line.typeText),
                          quoted(e.payeeCode),
                          quoted(e.name),
                          quoted(formatted("@n-14.2", rt::Value(e.netAmount))),
                          quoted(line.statusText)};
  std::string out;
  for (const std::string& f : fields) {
    if (!out.empty()) out += ',';
    out += f;
  }
  return out;
}

}  // namespace quindle
