/*
 * Blank text is off; any other text is on only when its number equals 1.
 */
#include "quindle/bank_account_flags.h"

#include <string>

#include "runtime/core/strings.h"

namespace quindle {

bool flagIsOn(const rt::Value& flag) {
  const std::string text = rt::clip(flag.toString());
  return !text.empty() && rt::Value(text).toDecimal() == rt::Decimal(1);
}

}  // namespace quindle
