// Demo seeding of the reconciliation history: the items the demo's committed monthly
// reconciliations cleared (checks and deposits dated up to the last reconciliation and marked
// cleared), stored under each month's reconciliation date with its beginning balance and, for the
// period add-on, by the month that cleared them; and the items still in transit at the last
// reconciliation, saved as that month's items in transit.
#include <fmt/format.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "globaldata/ap_records.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/demo/demo_seed_parts.h"
#include "globaldata/gl_records.h"
#include "runtime/core/strings.h"

namespace glo::demo {

namespace {

std::string monthPeriod(rt::Date d) {
  return fmt::format("{:04}{:02}", rt::yearOf(d), rt::monthOf(d));
}

rt::Date monthEnd(rt::Date d) {
  return rt::makeDate(rt::monthOf(d) + 1, 0, rt::yearOf(d));
}

struct Cleared {
  bool check = false;
  std::string account;
  rt::Date date = 0;
  uint32_t number = 0;
  std::string payeeCode, payeeName, reference;
  rt::Decimal amount;
  std::string checkType;  // a payables check's type: "N" and "D" were written outside payables
  int32_t checkAid = 0;
};

// The payee a reconciliation stores for a payables check: the vendor's name, or for a check
// written outside payables the payee its header names.
std::string payeeOf(const Cleared& c) {
  if (c.checkType == "N" || c.checkType == "D") {
    AP06NONAPCHECKHEADER.clear();
    AP06NONAPCHECKHEADER.CheckAID = c.checkAid;
    return AP06NONAPCHECKHEADER.Access.TryFetch("FKCHECKAID").found()
               ? AP06NONAPCHECKHEADER.PayeeName.str()
               : "";
  }
  AP02VENDOR.clear();
  AP02VENDOR.VendCode = c.payeeCode;
  return AP02VENDOR.Access.TryFetch("UKVENDCODE").found() ? AP02VENDOR.VendName.str() : "";
}

// The payee the end-of-period save writes for a payables check still in transit: the vendor's
// code and name ("V00021 - Highline Steel"), or for a check written outside payables the payee its
// header names; the code alone when neither is on file. At most 40 characters.
std::string transitPayeeOf(const Cleared& c) {
  const std::string code = rt::clip(c.payeeCode);
  const std::string name = rt::clip(payeeOf(c));
  std::string payee = code;
  if (c.checkType == "N" || c.checkType == "D") {
    if (!name.empty()) payee = name;
  } else if (!name.empty()) {
    payee = code + " - " + name;
  }
  return rt::clip(rt::fit(payee, 40));
}

}  // namespace

void seedBankHistory(SeedRun& run) {
  const rt::Date today = run.today();
  const rt::Date lastRecon = rt::makeDate(rt::monthOf(today) - 1, 0, rt::yearOf(today));
  std::vector<Cleared> cleared;
  std::vector<Cleared> outstanding;

  run.start(AP06CHECKHISTORY);
  AP06CHECKHISTORY.Access.SetFirst("PKCHECKAID");
  while (AP06CHECKHISTORY.Access.TryNext().found()) {
    if (AP06CHECKHISTORY.CheckDate > lastRecon) continue;
    const std::string status = AP06CHECKHISTORY.Status.clipped();
    Cleared c{true,
              AP06CHECKHISTORY.BankAccount.str(),
              AP06CHECKHISTORY.CheckDate,
              AP06CHECKHISTORY.CheckNo,
              AP06CHECKHISTORY.VendCode.str(),
              "",
              "",
              AP06CHECKHISTORY.NetAmount,
              AP06CHECKHISTORY.CheckType.clipped(),
              AP06CHECKHISTORY.CheckAID.get()};
    if (status == "C")
      cleared.push_back(c);
    else if (status.empty())
      outstanding.push_back(c);
  }
  run.start(AP02VENDOR);
  run.start(AP06NONAPCHECKHEADER);
  for (Cleared& c : cleared) c.payeeName = payeeOf(c);
  for (Cleared& c : outstanding) c.payeeName = transitPayeeOf(c);
  run.start(GL01);
  GL01.Access.SetFirst("BYSYSID");
  while (GL01.Access.TryNext().found())
    if (GL01.RECONCILED.clipped() == "X" && GL01.SOURCE.clipped() == "CR" && GL01.DATE <= lastRecon)
      cleared.push_back({false, GL01.ACCOUNT.str(), GL01.DATE, GL01.CHECKNO, "", "",
                         GL01.DESCRIPTION.str(), GL01.AMOUNT, "", 0});

  for (const Cleared& c : cleared) {
    // Each month's reconciliation, dated at the month's end, holds what cleared in that month.
    {
      run.start(CHECKREC2);
      CHECKREC2.CLEAR = 1;
      CHECKREC2.ACCOUNT = c.account;
      CHECKREC2.RECONDATE = monthEnd(c.date);
      if (c.check) {
        CHECKREC2.CHKDATE = c.date;
        CHECKREC2.CHKNUM = c.number;
        CHECKREC2.CHKPAYEECODE = c.payeeCode;
        CHECKREC2.CHKPAYEENAME = c.payeeName;
        CHECKREC2.CHKAMOUNT = c.amount;
      } else {
        CHECKREC2.OTHERDATE = c.date;
        CHECKREC2.OTHERCHECKNO = c.number;
        CHECKREC2.OTHERREFERENCE = c.reference;
        CHECKREC2.OTHERAMOUNT = c.amount;
      }
      run.insert(CHECKREC2);
    }
    run.start(ZKCHECKRECHIST);
    ZKCHECKRECHIST.ACCOUNT = c.account;
    ZKCHECKRECHIST.CLEAREDPERIOD = monthPeriod(c.date);
    if (c.check) {
      ZKCHECKRECHIST.CHKDATE = c.date;
      ZKCHECKRECHIST.CHKNUM = c.number;
      ZKCHECKRECHIST.CHKPAYEECODE = c.payeeCode;
      ZKCHECKRECHIST.CHKPAYEENAME = c.payeeName;
      ZKCHECKRECHIST.CHKAMOUNT = c.amount;
    } else {
      ZKCHECKRECHIST.OTHERDATE = c.date;
      ZKCHECKRECHIST.OTHERCHECKNO = c.number;
      ZKCHECKRECHIST.OTHERREFERENCE = c.reference;
      ZKCHECKRECHIST.OTHERAMOUNT = c.amount;
    }
    run.insert(ZKCHECKRECHIST);
  }
  // The earlier reconciliations' beginning balances: the last one's, less what each later month
  // cleared (deposits add, checks take away).
  std::map<std::pair<std::string, rt::Date>, rt::Decimal> monthNet;
  std::set<std::string> accounts;
  for (const Cleared& c : cleared) {
    monthNet[{c.account, monthEnd(c.date)}] += c.check ? -c.amount : c.amount;
    accounts.insert(c.account);
  }
  run.start(CHECKRECBEGBAL);
  for (const std::string& account : accounts) {
    CHECKRECBEGBAL.clear();
    CHECKRECBEGBAL.BANKACCOUNT = account;
    CHECKRECBEGBAL.RECONDATE = lastRecon;
    if (!CHECKRECBEGBAL.Access.TryFetch("PKBANKACCTRECONDATE").found()) continue;
    rt::Decimal balance = CHECKRECBEGBAL.BALANCE;
    for (rt::Date end = monthEnd(lastRecon - rt::dayOf(lastRecon));;
         end = monthEnd(end - rt::dayOf(end))) {
      auto net = monthNet.find({account, end});
      if (net == monthNet.end()) break;
      balance -= net->second;
      run.start(CHECKRECBEGBAL);
      CHECKRECBEGBAL.BANKACCOUNT = account;
      CHECKRECBEGBAL.RECONDATE = end;
      CHECKRECBEGBAL.BALANCE = balance;
      run.insert(CHECKRECBEGBAL);
    }
  }
  for (const Cleared& c : outstanding) {
    run.start(ZKCHECKRECINTRANSIT);
    ZKCHECKRECINTRANSIT.ACCOUNT = c.account;
    ZKCHECKRECINTRANSIT.PERIOD = monthPeriod(lastRecon);
    ZKCHECKRECINTRANSIT.TYPE = "C";
    ZKCHECKRECINTRANSIT.DATE = c.date;
    ZKCHECKRECINTRANSIT.AMOUNT = c.amount;
    ZKCHECKRECINTRANSIT.CHECKNO = static_cast<int32_t>(c.number);
    ZKCHECKRECINTRANSIT.PAYEE = c.payeeName;
    run.insert(ZKCHECKRECINTRANSIT);
  }
}

}  // namespace glo::demo
