// Demo seeding of payables: vendors and their checks on the operating account, in every type
// and status the reconciliation, the bank files and the registers handle.
#include <string>
#include <vector>

#include "globaldata/ap_records.h"
#include "globaldata/demo/demo_seed_parts.h"

namespace glo::demo {

namespace {

const char* const kVendorWords[] = {"Acme",    "Blue Ridge", "Coastal", "Dynamo",
                                    "Eagle",   "Frontier",   "Global",  "Highline",
                                    "Integra", "Jetstream",  "Kodiak",  "Liberty"};
const char* const kVendorKinds[] = {"Paper",     "Freight",    "Steel",     "Office Supply",
                                    "Utilities", "Janitorial", "Packaging", "Fasteners",
                                    "Lumber",    "Telecom"};
const char* const kPayees[] = {
    "City Water Bureau", "County Tax Collector",     "Postmaster",
    "Petty Cash",        "State Revenue Department", "Chamber of Commerce"};
// C computer, M hand, N computer non-payables, D hand non-payables, P direct pay, A ACH.
const char kCheckTypes[] = {'C', 'C', 'C', 'C', 'M', 'N', 'D', 'P', 'A'};

}  // namespace

void seedPayables(SeedRun& run, LedgerWriter& ledger) {
  const rt::Date today = run.today();
  const rt::Date lastRecon = rt::makeDate(rt::monthOf(today) - 1, 0, rt::yearOf(today));

  run.start(AP01COMPANY);
  AP01COMPANY.CompAID = 1;
  AP01COMPANY.CompanyName = "Harbor Point Supply Co.";
  AP01COMPANY.CheckRecFlag = "Y";
  AP01COMPANY.CashAccount = kOperatingCash;
  run.insert(AP01COMPANY);

  run.start(AP01CODIRECTPAY);
  AP01CODIRECTPAY.CompAID = 1;
  AP01CODIRECTPAY.CashGLAccount = kOperatingCash;
  AP01CODIRECTPAY.BankAccount = "004417829931";
  AP01CODIRECTPAY.RoutingNo = "123006800";
  run.insert(AP01CODIRECTPAY);

  for (int v = 1; v <= run.size().vendors; ++v) {
    run.start(AP02VENDOR);
    AP02VENDOR.VendAID = v;
    AP02VENDOR.VendCode = numbered("V", v, 5);
    AP02VENDOR.VendName = std::string(run.pick(kVendorWords)) + " " + run.pick(kVendorKinds);
    AP02VENDOR.Address1 = std::to_string(run.between(100, 9999)) + " Industrial Way";
    AP02VENDOR.City = "Portland";
    AP02VENDOR.State = "OR";
    AP02VENDOR.Zip = "97210";
    run.insert(AP02VENDOR);
  }

  uint32_t checkNo = 20'000;
  int nonApId = 0;
  for (int i = 1; i <= run.size().apChecks; ++i) {
    const char type = run.pick(kCheckTypes);
    const bool nonPayables = type == 'N' || type == 'D';
    const rt::Date date = today - 120 + (i * 120) / run.size().apChecks;
    run.start(AP06CHECKHISTORY);
    AP06CHECKHISTORY.CheckAID = i;
    // A check written outside payables carries the code "NON-AP"; its payee is in the header.
    AP06CHECKHISTORY.VendCode =
        nonPayables ? std::string("NON-AP") : numbered("V", run.between(1, run.size().vendors), 5);
    AP06CHECKHISTORY.BankAccount = kOperatingCash;
    AP06CHECKHISTORY.CheckNo = ++checkNo;
    AP06CHECKHISTORY.CheckType = std::string(1, type);
    AP06CHECKHISTORY.CheckDate = date;
    const rt::Decimal amount = run.cents(2'500, 1'250'000);
    AP06CHECKHISTORY.NetAmount = amount;
    const std::string st = checkStatus(run, date, lastRecon);
    AP06CHECKHISTORY.Status = st;
    if (st == "C") AP06CHECKHISTORY.ClearedDate = date + run.between(2, 12);
    if (st == "V") AP06CHECKHISTORY.VoidDate = date + 1;
    run.insert(AP06CHECKHISTORY);
    if (st != "V")
      ledger.line(kOperatingCash, "CD", date, -amount, "Check " + std::to_string(checkNo), checkNo,
                  st == "C" && date <= lastRecon);
    if (nonPayables) {
      run.start(AP06NONAPCHECKHEADER);
      AP06NONAPCHECKHEADER.NonAPCheckAID = ++nonApId;
      AP06NONAPCHECKHEADER.CheckAID = i;
      AP06NONAPCHECKHEADER.PayeeName = run.pick(kPayees);
      run.insert(AP06NONAPCHECKHEADER);
    }
  }

  // A hand check of status "X", taken out of reconciliation: the bank file and the combined check
  // register list it, the reconciliation never loads it. It touches no ledger line and draws no
  // random number, so the rest of the demo data stays as it was.
  run.start(AP06CHECKHISTORY);
  AP06CHECKHISTORY.CheckAID = run.size().apChecks + 1;
  AP06CHECKHISTORY.VendCode = numbered("V", 1, 5);
  AP06CHECKHISTORY.BankAccount = kOperatingCash;
  AP06CHECKHISTORY.CheckNo = ++checkNo;
  AP06CHECKHISTORY.CheckType = "M";
  AP06CHECKHISTORY.CheckDate = today - 10;
  AP06CHECKHISTORY.NetAmount = money(6'000);
  AP06CHECKHISTORY.Status = "X";
  run.insert(AP06CHECKHISTORY);
}

}  // namespace glo::demo
