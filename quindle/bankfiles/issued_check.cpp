/*
 * Puts issued checks in the order every writer shares, using a stable sort on issue date and then
 * check number, and joins the two trimmed payee lines with one blank.
 */
#include "quindle/bankfiles/issued_check.h"

#include <algorithm>

#include "runtime/core/strings.h"

namespace quindle {

void sortByDateAndNumber(IssuedChecks& checks) {
  std::stable_sort(checks.begin(), checks.end(), [](const IssuedCheck& a, const IssuedCheck& b) {
    if (a.issueDate != b.issueDate) return a.issueDate < b.issueDate;
    return a.checkNo < b.checkNo;
  });
}

std::string payeeText(const IssuedCheck& check) {
  return rt::clip(check.payeeFirst) + " " + rt::clip(check.payeeSecond);
}

}  // namespace quindle
