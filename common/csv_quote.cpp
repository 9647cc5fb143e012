/*
 * Clips trailing blanks from a CSV field and doubles each double quote in it.
 */
#include "common/csv_quote.h"

#include "runtime/core/strings.h"

namespace cmn {

std::string EscapeCSVQuotes(std::string_view field) {
  std::string out;
  for (char c : rt::clip(field)) {
    out += c;
    if (c == '"') out += '"';
  }
  return out;
}

}  // namespace cmn
