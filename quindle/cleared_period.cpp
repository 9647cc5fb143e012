/*
 * Builds a ClearedPeriod from one account's history and in-transit rows. clearedBeginningBalance
 * adds the earlier periods to the add-on balance, then deposits, checks, adjustments and saved
 * items in transit are gathered in turn. All gatherers share the global record buffers, so each
 * one clears the buffer and sets its own key before walking. Each walk ends at the first row of
 * another account, and rows are kept only when their cleared period matches the requested one
 * under rt::sameText.
 */
#include "quindle/cleared_period.h"

#include "globaldata/checkrec_records.h"
#include "quindle/adjustment_change.h"
#include "quindle/history_net.h"
#include "runtime/core/strings.h"

namespace quindle {

namespace {

bool ofPeriod(const std::string& period) {
  return rt::sameText(glo::ZKCHECKRECHIST.CLEAREDPERIOD.str(), period);
}

void gatherDeposits(const std::string& account, const std::string& period, ClearedPeriod& out) {
  auto& h = glo::ZKCHECKRECHIST;
  h.clear();
  h.ACCOUNT = account;
  // OTHERDATE 1 seeks past the account's undated rows at the start of the key; any undated row met
  // later is still skipped below.
  h.OTHERDATE = 1;
  h.Access.Set("BYACCOUNTOTHERDATE");
  while (h.Access.TryNext().found() && rt::sameText(h.ACCOUNT.str(), account)) {
    if (h.OTHERDATE == 0 || h.ADJUSTMENTFLAG.clipped() == "Y" || !ofPeriod(period)) continue;
    out.deposits.push_back({h.OTHERDATE, h.OTHERREFERENCE.str(), h.OTHERAMOUNT});
    out.totalDeposits += out.deposits.back().amount;
  }
}

void gatherChecks(const std::string& account, const std::string& period, ClearedPeriod& out) {
  auto& h = glo::ZKCHECKRECHIST;
  h.clear();
  h.ACCOUNT = account;
  h.Access.Set("BYACCOUNTCHECKNODATE");
  while (h.Access.TryNext().found() && rt::sameText(h.ACCOUNT.str(), account)) {
    if (h.CHKNUM == 0 || !ofPeriod(period)) continue;
    // Checks are stored as positive amounts and kept negative here, so endingCleared can add
    // totalChecks: a 250.00 check counts as -250.00.
    const rt::Decimal amount = -rt::Decimal(h.CHKAMOUNT);
    out.checks.push_back(
        {h.CHKNUM, h.CHKDATE, h.CHKPAYEECODE.clipped() + " - " + h.CHKPAYEENAME.str(), amount});
    out.totalChecks += amount;
  }
}

void gatherAdjustments(const std::string& account, const std::string& period, ClearedPeriod& out) {
  auto& h = glo::ZKCHECKRECHIST;
  h.clear();
  h.ACCOUNT = account;
  h.Access.Set("BYACCOUNT");
  while (h.Access.TryNext().found() && rt::sameText(h.ACCOUNT.str(), account)) {
    if (h.ADJUSTMENTFLAG.clipped() != "Y" || !ofPeriod(period)) continue;
    const rt::Decimal amount = adjustmentChange(h.INCREASE, h.DECREASE);
    out.adjustments.push_back(
        {h.OTHERDATE, h.POSTMONTH, h.ADJDESCRIPTION.str(), h.OFFSETACCT.str(), amount});
    out.totalAdjustments += amount;
  }
}

void gatherInTransit(const std::string& account, const std::string& period, ClearedPeriod& out) {
  auto& t = glo::ZKCHECKRECINTRANSIT;
  // Deposits in transit come first, then checks. Each pass seeks account, period and type from
  // date 0 and stops once any of the three changes.
  for (const char* type : {"D", "C"}) {
    t.clear();
    t.ACCOUNT = account;
    t.PERIOD = period;
    t.TYPE = type;
    t.DATE = 0;
    t.Access.Set("AKACCOUNTPERIODTYPEDATE");
    while (t.Access.TryNext().found() && rt::sameText(t.ACCOUNT.str(), account) &&
           rt::sameText(t.PERIOD.str(), period) && t.TYPE.clipped() == type) {
      if (*type == 'D') {
        out.depositsInTransit.push_back({t.DATE, t.DESCRIPTION.str(), t.AMOUNT});
        out.totalDepositsInTransit += out.depositsInTransit.back().amount;
      } else {
        const rt::Decimal amount = -rt::Decimal(t.AMOUNT);
        // The saved CHECKNO holds the check number cast to int32. Casting back through int32
        // restores numbers above the int32 range.
        out.checksInTransit.push_back({static_cast<uint32_t>(static_cast<int32_t>(t.CHECKNO)),
                                       t.DATE, t.PAYEE.str(), amount});
        out.totalChecksInTransit += amount;
      }
    }
  }
}

}  // namespace

rt::Decimal clearedBeginningBalance(const std::string& account, const std::string& period) {
  rt::Decimal balance;
  auto& bank = glo::ZKQUINDLEBANK;
  bank.clear();
  bank.ACCOUNT = account;
  if (bank.Access.TryFetch("BYACCOUNTNUMBER").found()) balance = bank.BEGINNINGBALANCE;
  // Only this account's rows of earlier periods: through the account's own key, not every row.
  auto& h = glo::ZKCHECKRECHIST;
  h.clear();
  h.ACCOUNT = account;
  h.CLEAREDPERIOD = "";
  h.Access.Set("BYACCOUNTCLEAREDPERIOD");
  // The loop ends at the first row whose period is not before the requested one, which relies on
  // the key ordering periods within an account. For 202404, the rows of 202401 to 202403 are added
  // and the walk stops at 202404.
  const std::string before = rt::fit(period, 6);  // periods compare as six-character texts
  while (h.Access.TryNext().found() && rt::sameText(h.ACCOUNT.str(), account) &&
         rt::fit(h.CLEAREDPERIOD.str(), 6) < before)
    balance += currentHistoryNet();
  return balance;
}

ClearedPeriod gatherClearedPeriod(const std::string& account, const std::string& period) {
  ClearedPeriod out;
  out.beginning = clearedBeginningBalance(account, period);
  gatherDeposits(account, period, out);
  gatherChecks(account, period, out);
  gatherAdjustments(account, period, out);
  gatherInTransit(account, period, out);
  return out;
}

}  // namespace quindle
