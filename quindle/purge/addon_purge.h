#pragma once
// The period add-on's purges of one bank account through a period: the cleared items, whose net
// is folded into the account's add-on beginning balance, and the saved items in transit. Each
// purge is one transaction: every row through the period is deleted (and the balance updated)
// or nothing is. Periods compare as six-character texts, year first.
// Thread-safety: the calling thread's record buffers and connection.

#include <cstdint>
#include <optional>
#include <string>

#include "common/work_outcome.h"

namespace quindle {

// The subject of a purge window's claim (cmn::DataClaim) on one account's period records.
inline std::string addOnPurgeClaim(bool cleared, const std::string& account) {
  return std::string(cleared ? "CLEARED PURGE " : "IN TRANSIT PURGE ") + account;
}

// The number of rows deleted, or nullopt when the purge was not done and everything was rolled
// back. A failed write or SQLite failure has then been reported through the file's error manager
// (the file, the error code and SQLite's message); any other cause is put into `why`, when given,
// for the message that says the purge was not done. A commit the disk reported as failed throws
// rt::CommitFailed, which says whether the file, read back, holds the purge.
std::optional<uint32_t> purgeClearedTransactions(const std::string& account,
                                                 const std::string& throughPeriod,
                                                 std::string* why = nullptr);
std::optional<uint32_t> purgeItemsInTransit(const std::string& account,
                                            const std::string& throughPeriod,
                                            std::string* why = nullptr);

cmn::WorkOutcome CriteriaForClearedTransactionPurgeZK();
cmn::WorkOutcome CriteriaForItemInTransitPurgeZK();

}  // namespace quindle
