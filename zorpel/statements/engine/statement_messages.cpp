/*
 * Builds the statement error block by handing cmn::criteriaMessages the title, the number 99 and
 * three statement texts; each call returns its own block.
 */
#include "zorpel/statements/engine/statement_messages.h"

#include "common/window/criteria_messages.h"

namespace zorpel {

rt::ErrorBlock statementMessages() {
  return cmn::criteriaMessages(
      "QEV Accounts Receivable", 99,
      {"Current Statement Date Is Not Later Than Last Statement Date. Please Correct.",
       "Invalid Aging Periods. %Field Must Be Less Than Following Aging Period. Please Correct.",
       "Cannot Run More Than One Statement At A Time."});
}

}  // namespace zorpel
