/*
 * Reduces a ZKCHECKRECHIST row to its net effect on the balance. An adjustment is tested first,
 * then a nonzero other amount; anything else is a check, taken as its negated amount, so 100.00
 * gives -100.00.
 */
#include "quindle/history_net.h"

#include "globaldata/checkrec_records.h"
#include "quindle/adjustment_change.h"

namespace quindle {

rt::Decimal historyNet(const HistoryAmounts& row) {
  if (row.adjustment) return adjustmentChange(row.increase, row.decrease);
  if (!row.otherAmount.isZero()) return row.otherAmount;
  return -row.checkAmount;
}

HistoryAmounts currentHistoryAmounts() {
  auto& h = glo::ZKCHECKRECHIST;
  HistoryAmounts a;
  a.adjustment = h.ADJUSTMENTFLAG.clipped() == "Y";
  a.increase = h.INCREASE;
  a.decrease = h.DECREASE;
  a.otherAmount = h.OTHERAMOUNT;
  a.checkAmount = h.CHKAMOUNT;
  return a;
}

rt::Decimal currentHistoryNet() {
  return historyNet(currentHistoryAmounts());
}

}  // namespace quindle
