#pragma once
// The period add-on's purges of one bank account through a period: the cleared items, whose net
// is folded into the account's add-on beginning balance, and the saved items in transit. Each
// purge is one transaction: every row through the period is deleted (and the balance updated)
// or nothing is. Periods compare as six-character texts, year first.
// Thread-safety: the calling thread's record buffers and connection.

#include <cstdint>
#include <optional>
#include <string>

namespace quindle {

// The subject of a purge window's claim (cmn::DataClaim) on one account's period records.
inline std::string addOnPurgeClaim(bool cleared, const std::string& account) {
  return std::string(cleared ? "CLEARED PURGE " : "IN TRANSIT PURGE ") + account;
}

// The number of rows deleted, or nullopt when a write failed and everything was rolled back.
std::optional<uint32_t> purgeClearedTransactions(const std::string& account, const std::string& throughPeriod);
std::optional<uint32_t> purgeItemsInTransit(const std::string& account, const std::string& throughPeriod);

void CriteriaForClearedTransactionPurgeZK();
void CriteriaForItemInTransitPurgeZK();

}  // namespace quindle
