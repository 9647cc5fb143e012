/*
 * Builds the claim subject "RECONCILE " plus the clipped account and takes that claim.
 * claimAccount tells the user who holds the account when it cannot get the claim. claimFirstSaved
 * walks the work file's accounts and keeps the first claim it gets, dropping each one it does not
 * hold.
 */
#include "quindle/reconcile/recon_claim.h"

#include "quindle/reconcile/work_rows.h"
#include "runtime/core/quoted_value.h"
#include "runtime/core/strings.h"

namespace quindle {

std::string reconciliationClaim(const std::string& account) {
  return "RECONCILE " + rt::clip(account);
}

std::unique_ptr<cmn::DataClaim> claimAccount(const std::string& account) {
  auto claim = std::make_unique<cmn::DataClaim>(reconciliationClaim(account));
  if (claim->held()) return claim;
  refuseClaim(*claim, account);
  return nullptr;
}

void refuseClaim(const cmn::DataClaim& claim, const std::string& account) {
  claim.refuse("Bank account " + rt::shownValue(rt::clip(account)));
}

SavedReconciliation claimFirstSaved() {
  for (const std::string& account : workAccounts()) {
    auto claim = std::make_unique<cmn::DataClaim>(reconciliationClaim(account));
    if (claim->held()) return {rt::clip(account), std::move(claim)};
  }
  // An empty account with a null claim means there are no work accounts or every one is held
  // elsewhere.
  return {};
}

}  // namespace quindle
