/*
 * Subtracts the decrease from the increase: 50.00 and 20.00 give 30.00.
 */
#include "quindle/adjustment_change.h"

namespace quindle {

rt::Decimal adjustmentChange(const rt::Decimal& increase, const rt::Decimal& decrease) {
  return increase - decrease;
}

}  // namespace quindle
