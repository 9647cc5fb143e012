#include "quindle/reconcile/recon_commit.h"

#include <gtest/gtest.h>

#include <map>

#include "quindle/bankreports/last_recon_report.h"
#include "quindle/cleared_period.h"
#include "quindle/quindle_test_support.h"
#include "quindle/reconcile/recon_loader.h"
#include "quindle/reconcile/recon_rules.h"
#include "runtime/core/message_box.h"
#include "testing/failing_disk.h"
#include "testing/killed_at_message.h"
#include "testing/killed_at_write.h"
#include "testing/next_program_view.h"

namespace quindle {
namespace {

using testing::money;

class ReconCommitTest : public testing::ReconFixture {
 protected:
  void SetUp() override {
    ReconFixture::SetUp();
    for (glo::FileObject* f : files()) ASSERT_EQ(f->Access.Open(), 0);
  }
  void TearDown() override {
    for (glo::FileObject* f : files()) f->Access.Close();
    ReconFixture::TearDown();
  }
  static std::vector<glo::FileObject*> files() {
    return {
        &glo::CHECKRECBANK,   &glo::CHECKREC1,        &glo::CHECKREC2,  &glo::CHECKRECADJ,
        &glo::CHECKRECBEGBAL, &glo::ZKCHECKRECHIST,   &glo::GL01,       &glo::GL23,
        &glo::GL13,           &glo::AP06CHECKHISTORY, &glo::AP02VENDOR, &glo::AP06NONAPCHECKHEADER,
        &glo::PA05CHECKHIST,  &glo::PA02EMPLOYEE};
  }
  static std::vector<std::string> tables() {
    std::vector<std::string> names;
    for (glo::FileObject* f : files()) names.push_back(f->name());
    return names;
  }

  // Bank 1010-00 with a payables check and a payroll check numbered 900, a payables check 901,
  // a deposit in GL01 and one in GL23; loaded into the work file.
  // Rows: 1 GL23 deposit, 2 GL01 deposit, 3 P900 (the earlier date), 4 A900, 5 A901.
  void loadAccount(const char* useGl = "1") {
    addBank(kBank, useGl, "1", "1", "1000.00");
    glPy_ = addDetail(glo::GL23, kBank, "CR", "40.00", kPeriodEnd - 30);
    gl_ = addDetail(glo::GL01, kBank, "CR", "250.00", kPeriodEnd - 2);
    addVendor("V1", "Coastal Paper");
    addApCheck(900, "", kPeriodEnd - 5, "100.00");
    addApCheck(901, "", kPeriodEnd - 4, "60.00");
    addEmployee("E1", "Diaz", "Ana");
    addPayCheck(900, "O", kPeriodEnd - 7, "75.00");
    const LoadRequest r{kBank, kPeriodEnd, true, useGl, "1", "1"};
    rebuildWorkFile(r, countCandidates(r));
  }
  // Checks 3 and 4 (175.00) and deposit 2 (250.00) tagged: 1000.00 comes to 1075.00.
  CommitRequest request(const char* ending = "1075.00") {
    CommitRequest req;
    req.module.AccountToRec = kBank;
    req.module.PeriodEnd = kPeriodEnd;
    req.module.StatementYear = "2024";
    req.module.StatementPeriod = "03";
    req.module.EndingBal = money(ending);
    req.taggedChecks = {3, 4};
    req.taggedDeposits = {2};
    return req;
  }
  std::map<std::string, std::vector<std::string>> snapshot() {
    std::map<std::string, std::vector<std::string>> all;
    for (const std::string& t : tables()) all[t] = dump(t);
    return all;
  }
  int64_t gl_ = 0, glPy_ = 0;
};

// The commit adds up what it marks itself: a difference of 0 that the rows do not bear out (the
// ending balance a cent off, adjustments left out of the totals) commits nothing.
TEST_F(ReconCommitTest, RefusalsWriteNothing) {
  loadAccount();
  addAdjustment("50.00", "0");
  const auto before = snapshot();
  EXPECT_EQ(commitReconciliation(request("1075.01")).outcome, CommitOutcome::Unbalanced);
  EXPECT_EQ(commitReconciliation(request("1074.99")).outcome, CommitOutcome::Unbalanced);
  CommitRequest posted = request();  // the adjustment posted, its 50.00 not in the ending balance
  posted.module.IncreaseAdj = money("50.00");
  EXPECT_EQ(commitReconciliation(posted).outcome, CommitOutcome::Unbalanced);
  CommitRequest other = request();
  other.module.AccountToRec = "9999-00";
  EXPECT_EQ(commitReconciliation(other).outcome, CommitOutcome::AccountMissing);
  other.module.AccountToRec = "";
  EXPECT_EQ(commitReconciliation(other).outcome, CommitOutcome::AccountMissing);
  EXPECT_EQ(snapshot(), before);
  posted.module.EndingBal = money("1125.00");
  EXPECT_EQ(commitReconciliation(posted).outcome, CommitOutcome::Committed);
}

TEST_F(ReconCommitTest, TaggedItemsAreMarkedAndWrittenToHistory) {
  loadAccount();
  // Row 5 was tagged when the tags were last saved and untagged since.
  auto& w = glo::CHECKREC1;
  w.TAGGINGFIELD = 5;
  ASSERT_TRUE(w.Access.TryFetch("BYTAGGINGKEY").found());
  w.CLEAR = 1;
  ASSERT_EQ(w.Access.TryUpdate(), 0);

  const CommitResult r = commitReconciliation(request());
  ASSERT_EQ(r.outcome, CommitOutcome::Committed);
  EXPECT_EQ(r.startingBalance, money("1000.00"));
  EXPECT_EQ(r.checks, 2);
  EXPECT_EQ(r.deposits, 1);

  // A payables and a payroll check with the same number, each marked in its own history.
  EXPECT_EQ(count("AP06CHECKHISTORY", "Status = 'C'"), 1);
  EXPECT_EQ(count("AP06CHECKHISTORY", "CheckNo = 900 AND Status = 'C'"), 1);
  EXPECT_EQ(count("PA05CHECKHIST", "CheckNo = 900 AND CheckStatus = 'C'"), 1);
  EXPECT_EQ(count("GL01", "qev_pos = " + std::to_string(gl_) + " AND RECONCILED = 'X'"), 1);
  EXPECT_EQ(count("GL23", "RECONCILED = 'X'"), 0);
  // Only what is tagged now is reported; the work files are emptied with the commit.
  const ReconReportBody report = r.report.body();
  ASSERT_EQ(report.checks.size(), 2u);
  EXPECT_EQ(report.checks[0].number, 900u);
  EXPECT_EQ(report.checks[1].number, 900u);
  EXPECT_EQ(report.totalChecks, money("-175.00"));
  ASSERT_EQ(report.deposits.size(), 1u);
  EXPECT_EQ(report.totalDeposits, money("250.00"));
  EXPECT_EQ(report.endingBalance, money("1075.00"));
  EXPECT_EQ(count("CHECKREC1"), 0);
  EXPECT_EQ(count("CHECKRECADJ"), 0);

  EXPECT_EQ(count("CHECKREC2", "RECONDATE = " + std::to_string(kPeriodEnd) + " AND CLEAR = 1"), 3);
  EXPECT_EQ(
      count("CHECKREC2", "CHKNUM = 900 AND CHKAMOUNT = 10000 AND CHKPAYEENAME = 'Coastal Paper'"),
      1);
  EXPECT_EQ(count("CHECKREC2", "SYSID = " + std::to_string(gl_) + " AND OTHERAMOUNT = 25000"), 1);
  EXPECT_EQ(count("ZKCHECKRECHIST", "CLEAREDPERIOD = '202403'"), 3);
  EXPECT_EQ(count("CHECKREC2", "ADJUSTMENTFLAG = 'Y'"), 0);

  // Beginning balance recorded, balances rolled forward.
  EXPECT_EQ(dump("CHECKRECBEGBAL"),
            std::vector<std::string>{"1|1010-00|" + std::to_string(kPeriodEnd) + "|100000|"});
  auto& bank = glo::CHECKRECBANK;
  bank.ACCOUNT = kBank;
  ASSERT_TRUE(bank.Access.TryFetch("BYACCOUNTNUMBER").found());
  EXPECT_EQ(bank.PREVBALANCE.get(), money("1000.00"));
  EXPECT_EQ(bank.BEGINNINGBALANCE.get(), money("1075.00"));
  EXPECT_EQ(bank.LASTRECONDATE.get(), kPeriodEnd);
}

TEST_F(ReconCommitTest, AdjustmentsPostOnePostingWithRisingEntryNumbers) {
  loadAccount();
  addBalance(kBank, 3, "500.00");  // the offset account has no balance row for month 3
  addAdjustment("50.00", "0");
  addAdjustment("0", "0");  // moves nothing in the ledger, still history
  addAdjustment("0", "4.00", "4950-00", 4);
  CommitRequest req = request("1121.00");
  req.module.IncreaseAdj = money("50.00");
  req.module.DecreaseAdj = money("4.00");
  const long ledgerBefore = count("GL01");
  ASSERT_EQ(commitReconciliation(req).outcome, CommitOutcome::Committed);

  EXPECT_EQ(count("CHECKREC2", "ADJUSTMENTFLAG = 'Y'"), 3);
  EXPECT_EQ(count("ZKCHECKRECHIST", "ADJUSTMENTFLAG = 'Y' AND CLEAREDPERIOD = '202403'"), 3);
  EXPECT_EQ(
      count("CHECKREC2", "ADJUSTMENTFLAG = 'Y' AND INCREASE = 5000 AND OFFSETACCT = '6500-00'"), 1);
  EXPECT_EQ(count("CHECKREC2", "ADJUSTMENTFLAG = 'Y' AND ADJDESCRIPTION = 'Service charge' AND " +
                                   ("OTHERDATE = " + std::to_string(kPeriodEnd))),
            3);
  // The period's history holds each adjustment as the reconciliation's does, field for field.
  const auto adjustmentRows = [](const char* table) {
    std::vector<std::string> rows;
    rt::Statement st(rt::Database::connection(),
                     std::string("SELECT ACCOUNT, CHKDATE, CHKNUM, OTHERDATE, OTHERAMOUNT, "
                                 "OFFSETACCT, INCREASE, DECREASE, POSTMONTH, ADJCHECKNO, "
                                 "ADJDESCRIPTION FROM ") +
                         table + " WHERE ADJUSTMENTFLAG = 'Y' ORDER BY qev_pos");
    while (st.step()) {
      std::string row;
      for (int i = 0; i < sqlite3_column_count(st.get()); ++i) row.append(st.columnText(i)) += "|";
      rows.push_back(row);
    }
    return rows;
  };
  EXPECT_EQ(adjustmentRows("ZKCHECKRECHIST"), adjustmentRows("CHECKREC2"));
  // One system id after the ledger's highest (2), entry numbers 1 to 4.
  EXPECT_EQ(count("GL01") - ledgerBefore, 4);
  EXPECT_EQ(count("GL01", "SYSID = 3 AND SOURCE = 'CD' AND RECONCILED = 'C' AND BATCH LIKE 'AP%'"),
            4);
  EXPECT_EQ(count("GL01", "SYSID = 3 AND ENTRYNO = 1 AND ACCOUNT = '6500-00' AND AMOUNT = -5000"),
            1);
  EXPECT_EQ(count("GL01", "SYSID = 3 AND ENTRYNO = 2 AND ACCOUNT = '1010-00' AND AMOUNT = 5000"),
            1);
  EXPECT_EQ(count("GL01", "SYSID = 3 AND ENTRYNO = 3 AND ACCOUNT = '4950-00' AND AMOUNT = 400"), 1);
  EXPECT_EQ(count("GL01", "SYSID = 3 AND ENTRYNO = 4 AND ACCOUNT = '1010-00' AND AMOUNT = -400"),
            1);
  // Balances: the bank's month 3 raised, the missing rows created with the change.
  EXPECT_EQ(count("GL13", "ACCOUNTNUMBER = '1010-00' AND POSTMONTH = 3 AND AMOUNT = 55000"), 1);
  EXPECT_EQ(count("GL13", "ACCOUNTNUMBER = '6500-00' AND POSTMONTH = 3 AND AMOUNT = -5000"), 1);
  EXPECT_EQ(count("GL13", "ACCOUNTNUMBER = '1010-00' AND POSTMONTH = 4 AND AMOUNT = -400"), 1);
  EXPECT_EQ(count("GL13", "ACCOUNTNUMBER = '4950-00' AND POSTMONTH = 4 AND AMOUNT = 400"), 1);
}

TEST_F(ReconCommitTest, AdjustmentsWithoutTheLedgerOrWithoutTotals) {
  loadAccount("0");
  addAdjustment("50.00", "0");
  CommitRequest req = request("815.00");  // the three checks only: 1000.00 - 235.00 + 50.00
  req.taggedChecks = {1, 2, 3};
  req.taggedDeposits.clear();
  req.module.IncreaseAdj = money("50.00");
  ASSERT_EQ(commitReconciliation(req).outcome, CommitOutcome::Committed);
  EXPECT_EQ(count("CHECKREC2", "ADJUSTMENTFLAG = 'Y'"), 1);  // history, no ledger lines
  EXPECT_EQ(count("GL01", "SOURCE = 'CD'"), 0);
  EXPECT_EQ(count("GL13"), 0);

  // Totals of 0 post nothing at all, not even history.
  addAdjustment("50.00", "0");
  req = request("815.00");
  req.taggedChecks.clear();
  req.taggedDeposits.clear();
  req.module.PeriodEnd = kPeriodEnd + 30;
  ASSERT_EQ(commitReconciliation(req).outcome, CommitOutcome::Committed);
  EXPECT_EQ(count("CHECKREC2", "ADJUSTMENTFLAG = 'Y'"), 1);
}

TEST_F(ReconCommitTest, FirstPostingOfAnEmptyLedgerIsOne) {
  addBank(kBank, "1", "1", "0");
  addVendor("V1", "Coastal Paper");
  addApCheck(900, "", kPeriodEnd - 5, "100.00");
  const LoadRequest r{kBank, kPeriodEnd, false, "1", "1", "0"};
  rebuildWorkFile(r, countCandidates(r));
  addAdjustment("0", "2.50");
  CommitRequest req = request("897.50");
  req.taggedChecks = {1};
  req.taggedDeposits.clear();
  req.module.DecreaseAdj = money("2.50");
  ASSERT_EQ(commitReconciliation(req).outcome, CommitOutcome::Committed);
  EXPECT_EQ(count("GL01", "SYSID = 1"), 2);
}

TEST_F(ReconCommitTest, BeginningBalanceRowKeptOrFilled) {
  loadAccount();
  auto& bb = glo::CHECKRECBEGBAL;
  bb.clear();
  bb.BANKACCOUNT = kBank;
  bb.RECONDATE = kPeriodEnd;
  bb.BALANCE = money("0");
  ASSERT_EQ(bb.Access.TryInsert(), 0);
  ASSERT_EQ(commitReconciliation(request()).outcome, CommitOutcome::Committed);
  // The row holding 0 gets the starting balance; no second row with the same key.
  EXPECT_EQ(count("CHECKRECBEGBAL"), 1);
  EXPECT_EQ(count("CHECKRECBEGBAL", "BALANCE = 100000"), 1);

  // A second commit for the same date keeps the non-zero row: the items left loaded again (row 1
  // the deposit of last year, row 2 check 901), the check committed.
  const LoadRequest reload{kBank, kPeriodEnd, true, "1", "1", "1"};
  rebuildWorkFile(reload, countCandidates(reload));
  CommitRequest again = request("1015.00");
  again.taggedChecks = {2};
  again.taggedDeposits.clear();
  ASSERT_EQ(commitReconciliation(again).outcome, CommitOutcome::Committed);
  EXPECT_EQ(count("CHECKRECBEGBAL"), 1);
  EXPECT_EQ(count("CHECKRECBEGBAL", "BALANCE = 100000"), 1);
}

TEST_F(ReconCommitTest, LedgerDetailChangedSinceTheLoadIsNotMarked) {
  loadAccount();
  ASSERT_TRUE(glo::GL01.Access.TryFetchPosition(gl_).found());
  glo::GL01.AMOUNT = money("251.00");
  ASSERT_EQ(glo::GL01.Access.TryUpdate(), 0);
  CommitRequest req = request("1115.00");
  req.taggedDeposits = {1, 2};  // the GL23 row is still the one loaded
  ASSERT_EQ(commitReconciliation(req).outcome, CommitOutcome::Committed);
  EXPECT_EQ(count("GL01", "RECONCILED = 'X'"), 0);
  EXPECT_EQ(count("GL23", "qev_pos = " + std::to_string(glPy_) + " AND RECONCILED = 'X'"), 1);
  EXPECT_EQ(count("CHECKREC2", "OTHERAMOUNT <> 0"), 2);
}

TEST_F(ReconCommitTest, ClearedDatesGoToTheChecksAndTheirHistory) {
  loadAccount();
  auto& w = glo::CHECKREC1;
  for (uint32_t id : {3u, 4u}) {
    w.TAGGINGFIELD = id;
    ASSERT_TRUE(w.Access.TryFetch("BYTAGGINGKEY").found());
    w.CLEAREDDATE = kPeriodEnd - id;
    ASSERT_EQ(w.Access.TryUpdate(), 0);
  }
  CommitRequest req = request();
  req.marking = CheckMarking::ClearedDate;
  req.taggedChecks = {5};  // tags of checks mean nothing to the cleared-date window
  const CommitResult r = commitReconciliation(req);
  ASSERT_EQ(r.outcome, CommitOutcome::Committed);
  EXPECT_EQ(r.checks, 2);
  const std::string d3 = std::to_string(kPeriodEnd - 3), d4 = std::to_string(kPeriodEnd - 4);
  // Row 3 is the payroll check (the earlier of the two numbered 900), row 4 the payables one.
  EXPECT_EQ(count("PA05CHECKHIST", "CheckNo = 900 AND CheckStatus = 'C' AND ClearedDate = " + d3),
            1);
  EXPECT_EQ(count("AP06CHECKHISTORY", "CheckNo = 900 AND Status = 'C' AND ClearedDate = " + d4), 1);
  EXPECT_EQ(count("AP06CHECKHISTORY", "CheckNo = 901 AND Status = ''"), 1);
  EXPECT_EQ(count("CHECKREC2", "CLEAREDDATE = " + d3), 1);
  EXPECT_EQ(count("CHECKREC2", "CLEAREDDATE = " + d4), 1);
  EXPECT_EQ(r.report.body().checks.size(), 2u);
  EXPECT_EQ(count("CHECKREC1"), 0);
}

// The report prints every row the commit reconciled, with its amount in the totals, and ends at
// the balance the commit checked: a dated check with an amount but neither a number nor a payee,
// and an adjustment with both an increase and a decrease, which the ledger and its balances take
// as their difference.
TEST_F(ReconCommitTest, TheReportPrintsWhatTheCommitReconciledAndEndsAtItsBalance) {
  struct Case {
    const char* what;
    CheckMarking marking;
    const char* ending;
    long endingCents;
    std::vector<uint32_t> checkNumbers;  // the report's check lines
    const char* totalChecks;
    const char* totalAdjust;
  };
  const Case cases[] = {
      {"cleared dates", CheckMarking::ClearedDate, "1090.00", 109000, {0, 900}, "-160.00", "0.00"},
      {"tagged, both amounts adjusted",
       CheckMarking::Tagged,
       "1081.00",
       108100,
       {900, 900},
       "-175.00",
       "6.00"},
  };
  for (const Case& c : cases) {
    if (&c != cases) {  // a fresh data folder for each case
      TearDown();
      SetUp();
    }
    SCOPED_TRACE(c.what);
    loadAccount();
    CommitRequest req = request(c.ending);
    req.marking = c.marking;
    if (c.marking == CheckMarking::ClearedDate) {
      rt::Database::exec("UPDATE CHECKREC1 SET CLEAREDDATE = " + std::to_string(kPeriodEnd) +
                         " WHERE TAGGINGFIELD IN (4, 5)");
      rt::Database::exec(
          "UPDATE CHECKREC1 SET CHKNUM = 0, CHKPAYEENAME = '' WHERE TAGGINGFIELD = 5");
    } else {
      addAdjustment("10.00", "4.00");
      req.module.IncreaseAdj = money("10.00");
      req.module.DecreaseAdj = money("4.00");
    }
    const CommitResult r = commitReconciliation(req);
    ASSERT_EQ(r.outcome, CommitOutcome::Committed);
    const ReconReportBody report = r.report.body();
    std::vector<uint32_t> numbers;
    for (const auto& line : report.checks) numbers.push_back(line.number);
    EXPECT_EQ(numbers, c.checkNumbers);
    EXPECT_EQ(report.totalChecks, money(c.totalChecks));
    EXPECT_EQ(report.totalDeposits, money("250.00"));
    EXPECT_EQ(report.totalAdjust, money(c.totalAdjust));
    EXPECT_EQ(report.endingBalance, money(c.ending));
    EXPECT_EQ(count("CHECKRECBANK", "BEGINNINGBALANCE = " + std::to_string(c.endingCents)), 1);
  }
  EXPECT_EQ(count("GL13", "ACCOUNTNUMBER = '1010-00' AND AMOUNT = 600"), 1);
  EXPECT_EQ(count("GL01", "ACCOUNT = '1010-00' AND AMOUNT = 600"), 1);
}

// An adjustment moves the cash account by one rule wherever it is counted: the work window's
// totals and difference, the commit's balance check, its ledger lines and month balances, the
// reconciliation report, and the history's readers (the previous-reconciliation report, the
// cleared-transactions report and the history net its beginning balances and purge add up). A row
// with both an increase and a decrease, as an older folder or another program may have saved it,
// moves it by their difference: the window shows Difference 0.00 exactly where OK commits.
TEST_F(ReconCommitTest, OneAdjustmentRuleFromTheWindowToTheHistory) {
  struct Case {
    const char* increase;
    const char* decrease;
    const char* change;
  };
  const Case cases[] = {
      {"10.00", "0", "10.00"}, {"0", "4.00", "-4.00"}, {"10.00", "4.00", "6.00"},
      {"4.00", "4.00", "0"},   {"0", "0", "0"},
  };
  for (const Case& c : cases) {
    if (&c != cases) {
      TearDown();
      SetUp();
    }
    SCOPED_TRACE(std::string(c.increase) + " / " + c.decrease);
    const rt::Decimal change = money(c.change);
    loadAccount();  // checks 3 and 4 (175.00) and deposit 2 (250.00) tagged from 1000.00
    addAdjustment(c.increase, c.decrease);

    // The work window: its totals, and the ending balance at which it shows Difference 0.00.
    const AdjustmentSums sums = accountAdjustments(kBank);
    BalanceInputs in;
    in.beginningBalance = money("1000.00");
    in.clearedCheckBal = money("175.00");
    in.clearedTransBal = money("250.00");
    in.increaseAdj = sums.increase;
    in.decreaseAdj = sums.decrease;
    in.endingBal = money("1075.00") + change;
    const ReconBalances window = computeBalances(in);
    EXPECT_EQ(window.totalAdjust, change);
    EXPECT_TRUE(window.difference.isZero());

    // The commit refuses every other ending balance and commits at that one.
    CommitRequest req = request("1075.00");
    req.module.IncreaseAdj = sums.increase;
    req.module.DecreaseAdj = sums.decrease;
    for (const char* off : {"0.01", "-0.01"}) {
      req.module.EndingBal = in.endingBal + money(off);
      EXPECT_EQ(commitReconciliation(req).outcome, CommitOutcome::Unbalanced) << off;
    }
    req.module.EndingBal = in.endingBal;
    const CommitResult r = commitReconciliation(req);
    ASSERT_EQ(r.outcome, CommitOutcome::Committed);

    // The ledger: the bank line and month balance take the change, the offset the other side.
    const std::string cents = std::to_string(change.rounded(2).units()),
                      minus = std::to_string(-change.rounded(2).units());
    EXPECT_EQ(count("GL01", "SOURCE = 'CD'"), change.isZero() ? 0 : 2);
    EXPECT_EQ(count("GL01", "SOURCE = 'CD' AND ACCOUNT = '1010-00' AND AMOUNT = " + cents),
              change.isZero() ? 0 : 1);
    EXPECT_EQ(count("GL01", "SOURCE = 'CD' AND ACCOUNT = '6500-00' AND AMOUNT = " + minus),
              change.isZero() ? 0 : 1);
    EXPECT_EQ(count("GL13", "ACCOUNTNUMBER = '1010-00' AND POSTMONTH = 3 AND AMOUNT = " + cents),
              change.isZero() ? 0 : 1);
    EXPECT_EQ(count("GL13", "ACCOUNTNUMBER = '6500-00' AND POSTMONTH = 3 AND AMOUNT = " + minus),
              change.isZero() ? 0 : 1);

    // The reconciliation report prints the change and ends at the committed balance.
    const ReconReportBody report = r.report.body();
    ASSERT_EQ(report.adjustments.size(), 1u);
    EXPECT_EQ(report.adjustments[0].amount, change);
    EXPECT_EQ(report.totalAdjust, change);
    EXPECT_EQ(report.endingBalance, in.endingBal);

    // The history keeps both amounts as entered; each of its readers counts the change.
    EXPECT_EQ(readReconHistory(kBank, kPeriodEnd).totalAdjustments, change);
    for (glo::FileObject* f :
         {(glo::FileObject*)&glo::ZKQUINDLEBANK, (glo::FileObject*)&glo::ZKCHECKRECINTRANSIT})
      ASSERT_EQ(f->Access.Open(), 0);
    const ClearedPeriod period = gatherClearedPeriod(kBank, "202403");
    EXPECT_EQ(period.totalAdjustments, change);
    EXPECT_EQ(period.endingCleared(), in.endingBal - money("1000.00"));
    EXPECT_EQ(clearedBeginningBalance(kBank, "202404"), in.endingBal - money("1000.00"));
    for (glo::FileObject* f :
         {(glo::FileObject*)&glo::ZKQUINDLEBANK, (glo::FileObject*)&glo::ZKCHECKRECINTRANSIT})
      f->Access.Close();
  }
}

// A write that fails at any step of the commit leaves every file exactly as it was.
TEST_F(ReconCommitTest, FailedWriteAtEachStepRollsEverythingBack) {
  const char* faults[][2] = {
      {"CHECKREC1", "DELETE"},     {"CHECKRECADJ", "DELETE"}, {"AP06CHECKHISTORY", "UPDATE"},
      {"PA05CHECKHIST", "UPDATE"}, {"CHECKREC2", "INSERT"},   {"ZKCHECKRECHIST", "INSERT"},
      {"GL01", "UPDATE"},          {"GL23", "UPDATE"},        {"GL01", "INSERT"},
      {"GL13", "UPDATE"},          {"GL13", "INSERT"},        {"CHECKRECBEGBAL", "INSERT"},
      {"CHECKRECBANK", "UPDATE"},
  };
  loadAccount();
  addBalance(kBank, 3, "500.00");
  addAdjustment("50.00", "0");
  auto& w = glo::CHECKREC1;  // a stale saved tag, so clearing the tags writes too
  w.TAGGINGFIELD = 5;
  ASSERT_TRUE(w.Access.TryFetch("BYTAGGINGKEY").found());
  w.CLEAR = 1;
  ASSERT_EQ(w.Access.TryUpdate(), 0);
  CommitRequest req = request("1165.00");
  req.taggedDeposits = {1, 2};
  req.module.IncreaseAdj = money("50.00");

  for (auto& fault : faults) {
    SCOPED_TRACE(std::string(fault[1]) + " " + fault[0]);
    const auto before = snapshot();
    rt::Database::exec("CREATE TEMP TRIGGER injected BEFORE " + std::string(fault[1]) + " ON " +
                       rt::Database::quote(fault[0]) +
                       " BEGIN SELECT RAISE(ABORT, 'injected'); END");
    EXPECT_EQ(commitReconciliation(req).outcome, CommitOutcome::Failed);
    rt::Database::exec("DROP TRIGGER temp.injected");
    EXPECT_EQ(snapshot(), before);
  }
  EXPECT_EQ(commitReconciliation(req).outcome, CommitOutcome::Committed);
}

// The disk reports an error as the commit is made: what the user is told is what the next program
// finds, also when this one is killed right at the box that tells it (or, saved, right after).
TEST_F(ReconCommitTest, AFailedCommitIsToldAsTheNextProgramFindsIt) {
  using Sync = qev_testing::FailingDisk::Sync;
  loadAccount();
  const std::string work = "SELECT COUNT(*) FROM CHECKREC1",
                    history = "SELECT COUNT(*) FROM CHECKREC2";
  const std::string workBefore = qev_testing::NextProgramView().value(work);
  const std::string historyBefore = qev_testing::NextProgramView().value(history);
  struct Case {
    Sync sync;
    const char* told;  // the start of the box the program is killed at
    bool saved;
  } cases[] = {
      {Sync::Journal,
       "The reconciliation was not saved: the disk reported an error writing the data file "
       "qevdata.sqlite (disk I/O error); have the disk checked if it happens again (SQLite code "
       "10). Nothing of it is in the data file, and its work rows stay as they were.",
       false},
      {Sync::Checkpoint, "committed, but the disk reported an error", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved ? "saved" : "not saved");
    qev::testing::detail::OpenFiles files;
    files.close();
    const std::string told = qev_testing::runKilledAtMessage([&] {
      qev_testing::FailingDisk disk;
      files.reopen();
      rt::Database::ensureTable(glo::CHECKRECBEGBAL);
      disk.refuseCommitOf("CHECKRECBEGBAL", c.sync);
      if (commitReconciliation(request()).outcome == CommitOutcome::CommittedDiskError)
        rt::message("committed, but the disk reported an error");
    });
    files.reopen();
    EXPECT_EQ(told, c.told);
    const qev_testing::NextProgramView next;
    EXPECT_EQ(next.value(work), c.saved ? "0" : workBefore);
    EXPECT_EQ(next.value(history) != historyBefore, c.saved);
  }
}

// An adjustment too large to add up (written by another program) stops the commit: nothing is
// written and the work files stay for another try.
TEST_F(ReconCommitTest, AmountsTooLargeToAddUpCommitNothing) {
  loadAccount();
  addBalance(kBank, 3, "500.00");
  addAdjustment("50.00", "0");
  rt::Database::exec("UPDATE CHECKRECADJ SET DEBITAMT = 9223372036854775807");
  CommitRequest req = request();
  req.module.IncreaseAdj = money("50.00");
  const auto before = snapshot();
  EXPECT_EQ(commitReconciliation(req).outcome, CommitOutcome::Failed);
  EXPECT_EQ(snapshot(), before);
}

// The work files hold another account's reconciliation beside this one: the commit reads, posts
// and removes only its own account's rows, and a tagged row that is not one of them (removed or
// reloaded by another window since) commits nothing.
TEST_F(ReconCommitTest, AnotherAccountsWorkIsLeftAlone) {
  addBank("1020-00", "1", "1", "0", "500.00");
  addDetail(glo::GL01, "1020-00", "CR", "12.00", kPeriodEnd - 3);
  addApCheck(300, "", kPeriodEnd - 3, "7.00", "C", "V1", "1020-00");
  const LoadRequest other{"1020-00", kPeriodEnd, false, "1", "1", "0"};
  ASSERT_TRUE(rebuildWorkFile(other, countCandidates(other)).complete);  // rows 1 and 2
  addAdjustment("50.00", "0");
  rt::Database::exec("UPDATE CHECKRECADJ SET ACCOUNT = '1020-00'");
  loadAccount();  // rows 3 to 7: 3 GL23, 4 GL01, 5 P900, 6 A900, 7 A901
  const auto before = snapshot();

  CommitRequest req = request();
  req.taggedChecks = {5, 6};
  req.taggedDeposits = {1};  // 1020-00's deposit
  EXPECT_EQ(commitReconciliation(req).outcome, CommitOutcome::WorkChanged);
  // A difference of 0 counting 1020-00's adjustment as this reconciliation's is not borne out.
  req.taggedDeposits = {4};
  req.module.IncreaseAdj = money("50.00");
  req.module.EndingBal = money("1125.00");
  EXPECT_EQ(commitReconciliation(req).outcome, CommitOutcome::Unbalanced);
  EXPECT_EQ(snapshot(), before);

  req.module.IncreaseAdj = rt::Decimal();
  req.module.EndingBal = money("1075.00");
  const CommitResult r = commitReconciliation(req);
  ASSERT_EQ(r.outcome, CommitOutcome::Committed);
  EXPECT_EQ(r.checks + r.deposits, 3);
  EXPECT_EQ(count("CHECKREC1"), 2);
  EXPECT_EQ(count("CHECKREC1", "ACCOUNT = '1020-00'"), 2);
  EXPECT_EQ(count("CHECKRECADJ", "ACCOUNT = '1020-00'"), 1);
  EXPECT_EQ(count("CHECKREC2"), 3);
  EXPECT_EQ(count("CHECKREC2", "ACCOUNT = '1020-00'"), 0);
  EXPECT_EQ(count("AP06CHECKHISTORY", "BankAccount = '1020-00' AND Status = ''"), 1);
  EXPECT_EQ(count("CHECKRECBANK", "ACCOUNT = '1020-00' AND LASTRECONDATE = 0"), 1);
}

// A committed reconciliation cannot be committed again: the work files are gone with the commit,
// so the same request finds nothing to reconcile and the history holds each item once.
TEST_F(ReconCommitTest, CommittedWorkCannotBeCommittedAgain) {
  loadAccount();
  addAdjustment("50.00", "0");
  CommitRequest req = request("1125.00");
  req.module.IncreaseAdj = money("50.00");
  ASSERT_EQ(commitReconciliation(req).outcome, CommitOutcome::Committed);
  const auto once = snapshot();
  const CommitResult again = commitReconciliation(req);
  EXPECT_EQ(again.checks + again.deposits + again.adjustments, 0);
  EXPECT_EQ(dump("CHECKREC2"), once.at("CHECKREC2"));
  EXPECT_EQ(dump("ZKCHECKRECHIST"), once.at("ZKCHECKRECHIST"));
  EXPECT_EQ(dump("GL01"), once.at("GL01"));
}

// The program killed at any write of the commit leaves every file as before the commit (the work
// files whole, to commit again) or as after it (history written, work files empty).
TEST_F(ReconCommitTest, KilledAtAnyWriteLeavesBeforeOrAfter) {
  loadAccount();
  addBalance(kBank, 3, "500.00");
  addAdjustment("50.00", "0");
  CommitRequest req = request("1165.00");
  req.taggedDeposits = {1, 2};
  req.module.IncreaseAdj = money("50.00");
  const long writes =
      qev::testing::killAtEveryWrite<std::map<std::string, std::vector<std::string>>>(
          [&] {
            if (commitReconciliation(req).outcome != CommitOutcome::Committed)
              throw std::runtime_error("not committed");
          },
          [&] { return snapshot(); });
  EXPECT_GT(writes, 15);
  EXPECT_EQ(count("CHECKREC1"), 0);
  EXPECT_EQ(count("CHECKREC2"), 5);
}

}  // namespace
}  // namespace quindle
