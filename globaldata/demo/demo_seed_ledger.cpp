// Demo seeding of the general ledger and the bank accounts to reconcile.
#include "globaldata/checkrec_records.h"
#include "globaldata/demo/demo_seed_parts.h"
#include "globaldata/gl_records.h"

namespace glo::demo {

namespace {

// One row of kChart; the type code decides the normal balance in seedLedger.
struct Account {
  const char* number;
  const char* description;
  const char* type;
};

// Only ASSET and EXPENS accounts get a debit normal balance. LIAB, EQUITY and INCOME get credit.
const Account kChart[] = {
    {"1010-00", "Cash - Operating", "ASSET"},
    {"1020-00", "Cash - Payroll", "ASSET"},
    {"1030-00", "Cash - Savings", "ASSET"},
    {"1200-00", "Accounts Receivable", "ASSET"},
    {"1300-00", "Inventory", "ASSET"},
    {"1500-00", "Equipment", "ASSET"},
    {"2000-00", "Accounts Payable", "LIAB"},
    {"2100-00", "Payroll Taxes Payable", "LIAB"},
    {"2200-00", "Sales Tax Payable", "LIAB"},
    {"3000-00", "Retained Earnings", "EQUITY"},
    {"4000-00", "Sales", "INCOME"},
    {"4100-00", "Service Revenue", "INCOME"},
    {"4900-00", "Finance Charge Income", "INCOME"},
    {"4950-00", "Interest Income", "INCOME"},
    {"5000-00", "Cost of Goods Sold", "EXPENS"},
    {"5100-00", "Direct Labor", "EXPENS"},
    {"6000-00", "Salaries and Wages", "EXPENS"},
    {"6100-00", "Payroll Tax Expense", "EXPENS"},
    {"6200-00", "Rent", "EXPENS"},
    {"6300-00", "Utilities", "EXPENS"},
    {"6400-00", "Office Supplies", "EXPENS"},
    {"6500-00", "Bank Service Charges", "EXPENS"},
};

// The beginning balance is held in cents. The useAp and usePay flags are written as text to USEAP
// and USEPAY.
struct Bank {
  const char* account;
  const char* description;
  int64_t beginningCents;
  const char* useAp;
  const char* usePay;
  const char* bankAccount;
  const char* bankName;
};

// The operating account is the only one with useAp "1", and the payroll account is the only one
// with usePay "1". The operating account's bank number is the one seedPayables writes to
// AP01CODIRECTPAY.
const Bank kBanks[] = {
    {kOperatingCash, "Operating Account", 8'512'345, "1", "0", "004417829931", "First Harbor Bank"},
    {kPayrollCash, "Payroll Account", 1'500'000, "0", "1", "004417829956", "First Harbor Bank"},
    {kSavingsCash, "Reserve Savings", 25'000'000, "0", "0", "7781200345", "Cascade Savings"},
};

}  // namespace

// Each call writes a fresh GL01 record. SYSID and ENTRYNO count from 1 for each writer, in call
// order, and the amount is added to that account's monthly total.
void LedgerWriter::line(const char* account, const char* source, rt::Date date,
                        const rt::Decimal& amount, const std::string& description, uint32_t checkNo,
                        bool reconciled) {
  run_.start(GL01);
  GL01.SYSID = ++sysId_;
  GL01.ACCOUNT = account;
  // The batch is the source, then the month and the year's last two digits. A "CR" line dated in
  // March 2024 gets "CR0324".
  GL01.BATCH = std::string(source) + numbered("", rt::monthOf(date), 2) +
               numbered("", rt::yearOf(date) % 100, 2);
  GL01.SOURCE = source;
  GL01.DATE = date;
  GL01.AMOUNT = amount;
  GL01.DESCRIPTION = description;
  GL01.POSTMONTH = rt::monthOf(date);
  GL01.CHECKNO = checkNo;
  // seedBankHistory treats a line as a cleared deposit only when it carries "X", has source "CR"
  // and is dated on or before the last reconciliation.
  GL01.RECONCILED = reconciled ? "X" : "";
  GL01.ENTRYNO = ++entryNo_;
  run_.insert(GL01);
  // The map key is the account and the month number, and writeBalances walks the map in key order.
  balances_[{account, rt::monthOf(date)}] += amount;
}

// This must run after the last line() call, because a later line would be missing from GL13.
void LedgerWriter::writeBalances() {
  for (const auto& [key, amount] : balances_) {
    run_.start(GL13);
    GL13.ACCOUNTNUMBER = key.first;
    GL13.POSTMONTH = key.second;
    GL13.AMOUNT = amount;
    run_.insert(GL13);
  }
}

void seedLedger(SeedRun& run, LedgerWriter& ledger) {
  for (const auto& a : kChart) {
    run.start(GL02);
    GL02.ACCOUNTNUMBER = a.number;
    GL02.GLDESCRIPTION = a.description;
    GL02.TYPECODE = a.type;
    GL02.NORMALBALANCE =
        std::string(a.type) == "ASSET" || std::string(a.type) == "EXPENS" ? "D" : "C";
    run.insert(GL02);
  }

  const rt::Date today = run.today();
  // The last committed reconciliation closed the month before last.
  const rt::Date lastRecon = rt::makeDate(rt::monthOf(today) - 1, 0, rt::yearOf(today));
  for (const auto& b : kBanks) {
    run.start(CHECKRECBANK);
    CHECKRECBANK.ACCOUNT = b.account;
    CHECKRECBANK.DESCRIPTION = b.description;
    CHECKRECBANK.BEGINNINGBALANCE = money(b.beginningCents);
    // The previous balance is 3,125.00 below the beginning balance. The same figure is stored as
    // the lastRecon beginning balance, which seedBankHistory reads back to work out earlier
    // months.
    CHECKRECBANK.PREVBALANCE = money(b.beginningCents - 312'500);
    CHECKRECBANK.LASTRECONDATE = lastRecon;
    CHECKRECBANK.USEAP = b.useAp;
    CHECKRECBANK.USEPAY = b.usePay;
    CHECKRECBANK.USEGL = "1";
    CHECKRECBANK.BANKACCOUNT = b.bankAccount;
    CHECKRECBANK.BANKNAME = b.bankName;
    run.insert(CHECKRECBANK);

    run.start(CHECKRECBEGBAL);
    CHECKRECBEGBAL.BANKACCOUNT = b.account;
    CHECKRECBEGBAL.RECONDATE = lastRecon;
    CHECKRECBEGBAL.BALANCE = money(b.beginningCents - 312'500);
    run.insert(CHECKRECBEGBAL);

    run.start(ZKQUINDLEBANK);
    ZKQUINDLEBANK.ACCOUNT = b.account;
    ZKQUINDLEBANK.DESCRIPTION = b.description;
    ZKQUINDLEBANK.BEGINNINGBALANCE = money(b.beginningCents);
    run.insert(ZKQUINDLEBANK);
  }

  // About four months of cash activity: deposits, transfers to payroll, fees and interest.
  const rt::Date first = today - 120;
  // The loop covers 121 days inclusive, walked in date order so the draws stay deterministic. Days
  // with weekday 0 or 6 get no activity, so a month ending on one of those days gets no fee or
  // interest.
  for (rt::Date d = first; d <= today; ++d) {
    const int weekday = rt::weekdayOf(d);
    if (weekday == 0 || weekday == 6) continue;
    // Lines dated on or before the last reconciliation are marked reconciled.
    const bool reconciled = d <= lastRecon;
    // A weekday gets a deposit 90 times in 100, of 2,000.00 to 80,000.00. Its check number is
    // drawn at random and can repeat.
    if (run.chance(90)) {
      ledger.line(kOperatingCash, "CR", d, run.cents(200'000, 8'000'000),
                  "Deposit - customer receipts", static_cast<uint32_t>(run.between(1000, 9999)),
                  reconciled);
    }
    // One draw supplies both lines with opposite signs, so the two cash accounts' totals move by
    // the same amount in opposite directions.
    if (weekday == 4) {  // weekly funding of the payroll account
      const rt::Decimal transfer = run.cents(4'500'000, 6'000'000);
      ledger.line(kOperatingCash, "GJ", d, -transfer, "Transfer to payroll account", 0, reconciled);
      ledger.line(kPayrollCash, "GJ", d, transfer, "Transfer from operating account", 0,
                  reconciled);
    }
    // The day is a month end when the next day is the 1st. The fee is 15.00 to 95.00 and the
    // interest is 200.00 to 600.00.
    if (rt::dayOf(d + 1) == 1) {  // month end
      ledger.line(kOperatingCash, "GJ", d, -run.cents(1'500, 9'500), "Bank service charge", 0,
                  reconciled);
      ledger.line(kSavingsCash, "GJ", d, run.cents(20'000, 60'000), "Interest earned", 0,
                  reconciled);
    }
  }
}

}  // namespace glo::demo
