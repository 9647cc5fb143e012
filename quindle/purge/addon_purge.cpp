#include "quindle/purge/addon_purge.h"

#include "globaldata/checkrec_records.h"
#include "quindle/history_net.h"
#include "runtime/core/quoted_value.h"
#include "runtime/core/strings.h"
#include "runtime/data/data_errors.h"
#include "runtime/data/database.h"
#include "runtime/data/transaction.h"

namespace quindle {

namespace {

// A purge that threw: SQLite's failure goes to the file's error manager with its file, code and
// message; another cause (an amount too large to add up) is given back in `why`.
std::nullopt_t notDone(const rt::FileManager& file, std::string* why) {
  try {
    throw;
  } catch (const rt::SqlError& e) {
    file.report(rt::data_error::kDriver, e.what(), false, e.file());
  } catch (const std::exception& e) {
    if (why) *why = e.what();
  }
  return std::nullopt;
}

}  // namespace

std::optional<uint32_t> purgeClearedTransactions(const std::string& account,
                                                 const std::string& throughPeriod,
                                                 std::string* why) {
  auto& h = glo::ZKCHECKRECHIST;
  auto& bank = glo::ZKQUINDLEBANK;
  const std::string key = rt::fit(throughPeriod, 6);
  try {
    rt::Transaction transaction;
    rt::Decimal net;
    uint32_t count = 0;
    h.clear();
    h.ACCOUNT = account;
    h.Access.Set("BYACCOUNTCLEAREDPERIOD");
    while (h.Access.TryNext().found() && rt::sameText(h.ACCOUNT.str(), account) &&
           rt::fit(h.CLEAREDPERIOD.str(), 6) <= key) {
      const rt::Decimal rowNet = currentHistoryNet();
      if (h.Access.Delete() != 0) return std::nullopt;
      net += rowNet;
      ++count;
    }
    if (count > 0 && !net.isZero()) {
      bank.clear();
      bank.ACCOUNT = account;
      // The purged periods' net must land in the add-on balance, or later periods' beginning
      // balances would change: without the account's row nothing is purged.
      if (!bank.Access.TryFetch("BYACCOUNTNUMBER").found()) {
        if (why)
          *why = "bank account " + rt::shownValue(rt::clip(account)) +
                 " has no add-on beginning balance to take their net";
        return std::nullopt;
      }
      bank.BEGINNINGBALANCE = rt::Decimal(bank.BEGINNINGBALANCE) + net;
      if (bank.Access.Update() != 0) return std::nullopt;
    }
    transaction.commit();
    return count;
  } catch (const rt::CommitFailed&) {
    throw;  // the window says what the file, read back, holds
  } catch (const std::exception&) {
    return notDone(h.Access, why);
  }
}

std::optional<uint32_t> purgeItemsInTransit(const std::string& account,
                                            const std::string& throughPeriod, std::string* why) {
  auto& t = glo::ZKCHECKRECINTRANSIT;
  const std::string key = rt::fit(throughPeriod, 6);
  try {
    rt::Transaction transaction;
    uint32_t count = 0;
    t.clear();
    t.ACCOUNT = account;
    t.Access.Set("AKACCOUNTPERIODTYPEDATE");
    while (t.Access.TryNext().found() && rt::sameText(t.ACCOUNT.str(), account) &&
           rt::fit(t.PERIOD.str(), 6) <= key) {
      if (t.Access.Delete() != 0) return std::nullopt;
      ++count;
    }
    transaction.commit();
    return count;
  } catch (const rt::CommitFailed&) {
    throw;  // the window says what the file, read back, holds
  } catch (const std::exception&) {
    return notDone(t.Access, why);
  }
}

}  // namespace quindle
