#pragma once
// The claim that keeps one window on a bank account's reconciliation in progress, across
// processes (cmn::DataClaim "RECONCILE <account>", per data folder), and the choice of the saved
// reconciliation to take up when none is named: the first account of the work file, in account
// order, that no other window or program holds.
// Thread-safety: on the calling thread, with its CHECKREC1 record buffer.

#include <memory>
#include <string>

#include "common/data_claim.h"

namespace quindle {

// The subject of an account's claim while a window reconciles it.
std::string reconciliationClaim(const std::string& account);

// Claims `account` (clipped) for a window: the claim, held; none when another process or window
// reconciles the account, after the user was told who holds it.
std::unique_ptr<cmn::DataClaim> claimAccount(const std::string& account);

// Tells the user that `claim`, of `account`, is not this window's (any more): who holds it.
void refuseClaim(const cmn::DataClaim& claim, const std::string& account);

// A saved reconciliation taken up, with its account's claim held; no account when there is none
// to take.
struct SavedReconciliation {
  std::string account;
  std::unique_ptr<cmn::DataClaim> claim;
};
SavedReconciliation claimFirstSaved();

}  // namespace quindle
