#include "quindle/purge/history_purge.h"

#include <map>
#include <set>

#include "globaldata/checkrec_records.h"
#include "quindle/payroll_restriction.h"
#include "runtime/core/strings.h"
#include "runtime/data/transaction.h"

namespace quindle {

namespace {

// The accounts the signed-in user may not use (the payroll restriction), asked once each; those
// whose rows were spared are remembered.
class BarredAccounts {
 public:
  bool spared(const std::string& account) {
    auto it = known_.find(account);
    if (it == known_.end()) it = known_.emplace(account, !mayUseAccount(account)).first;
    if (it->second) spared_.insert(account);
    return it->second;
  }
  std::vector<std::string> spared() const { return {spared_.begin(), spared_.end()}; }

 private:
  std::map<std::string, bool> known_;
  std::set<std::string> spared_;
};

// A row of the account purged: its keys sort an account's spellings together (ignoring case, then
// trailing blanks), and the reconciliation's history carries each work row's spelling, so the walk
// goes on through all of them.
bool sameAccount(std::string_view rowAccount, const std::string& account) {
  return rt::sameTextNoCase(rt::clip(rowAccount), account);
}

// Reads `file` from where it was set while `more` holds, deleting each row `selected` picks.
// False when a delete failed.
template <typename More, typename Selected>
bool deleteRows(glo::FileObject& file, More more, Selected selected,
                const std::function<void()>& tick) {
  while (file.Access.TryNext().found()) {
    if (!more()) break;
    if (tick) tick();
    if (selected() && file.Relate.Delete() != 0) return false;
  }
  return true;
}

}  // namespace

PurgeResult purgeReconciliationHistory(const PurgeRequest& r, const std::function<void()>& tick) {
  auto& history = glo::CHECKREC2;
  auto& balances = glo::CHECKRECBEGBAL;
  const std::string account = rt::clip(r.account);
  BarredAccounts barred;
  rt::Transaction transaction(30);

  history.clear();
  if (account.empty()) {
    history.Access.SetFirst("BYACCOUNTRECONCILIATIONDATE");
  } else {
    history.ACCOUNT = account;
    history.RECONDATE = 0;
    history.Access.Set("BYACCOUNTRECONCILIATIONDATE");
  }
  const bool historyDone = deleteRows(
      history, [&] { return account.empty() || sameAccount(history.ACCOUNT.str(), account); },
      [&] {
        return history.RECONDATE.get() <= r.dateTo && !barred.spared(history.ACCOUNT.clipped());
      },
      tick);
  if (!historyDone) return {};

  balances.clear();
  if (account.empty()) {
    balances.Access.SetFirst("AKRECONDATEBANKACCT");
  } else {
    balances.BANKACCOUNT = account;
    balances.RECONDATE = 0;
    balances.Access.Set("PKBANKACCTRECONDATE");
  }
  const bool balancesDone = deleteRows(
      balances, [&] { return account.empty() || sameAccount(balances.BANKACCOUNT.str(), account); },
      [&] {
        return balances.RECONDATE.get() <= r.dateTo &&
               !barred.spared(balances.BANKACCOUNT.clipped());
      },
      {});
  if (!balancesDone) return {};
  transaction.commit();
  return {true, barred.spared()};
}

}  // namespace quindle
