#include "quindle/reconcile/recon_loader.h"

#include <gtest/gtest.h>

#include "quindle/quindle_test_support.h"
#include "quindle/reconcile/work_rows.h"
#include "testing/killed_at_write.h"

namespace quindle {
namespace {

using testing::money;

class ReconLoaderTest : public testing::ReconFixture {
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
    return {&glo::CHECKRECBANK, &glo::CHECKREC1,        &glo::GL01,
            &glo::GL23,         &glo::AP06CHECKHISTORY, &glo::AP06NONAPCHECKHEADER,
            &glo::AP02VENDOR,   &glo::PA05CHECKHIST,    &glo::PA02EMPLOYEE};
  }
  LoadRequest request(const char* useGl, const char* useAp, const char* usePay, bool py = false) {
    return {kBank, kPeriodEnd, py, useGl, useAp, usePay};
  }
  // The work rows as "number kind date amount payee/reference", in row order.
  std::vector<std::string> workRows() {
    std::vector<std::string> rows;
    auto& w = glo::CHECKREC1;
    w.Access.SetFirst("BYTAGGINGKEY");
    while (w.Access.TryNext().found()) {
      const bool check = w.CHKNUM != 0 || !w.CHKPAYEENAME.clipped().empty();
      rows.push_back(
          std::to_string(w.TAGGINGFIELD.get()) + " " +
          (check
               ? w.APORPAY.clipped() + std::to_string(w.CHKNUM.get()) + " " + w.CHKTYPE.clipped() +
                     " " + w.CHKAMOUNT.get().toString() + " " + w.CHKPAYEENAME.clipped()
               : "GL" + std::string(w.PYFILE.clipped()) + " " + std::to_string(w.OTHERDATE.get()) +
                     " " + w.OTHERAMOUNT.get().toString() + " " + w.OTHERREFERENCE.clipped()));
    }
    return rows;
  }
};

TEST_F(ReconLoaderTest, RebuildWritesLedgerItemsByDateThenChecksByNumber) {
  addBank(kBank, "1", "1", "1");
  addDetail(glo::GL01, kBank, "CR", "300.00", kPeriodEnd - 5, "", 1, "late deposit");
  addDetail(glo::GL01, kBank, "CR", "100.00", kPeriodEnd - 20, "", 1, "early deposit");
  addDetail(glo::GL01, kBank, "CR", "50.00", kPeriodEnd + 1, "", 1, "after the period");
  addDetail(glo::GL01, kBank, "CR", "70.00", kPeriodEnd - 9, "X", 1, "reconciled");
  addDetail(glo::GL01, kBank, "PY", "70.00", kPeriodEnd - 9, "", 1, "payroll source");
  addDetail(glo::GL01, "1020-00", "CR", "80.00", kPeriodEnd - 9, "", 1, "other account");
  addVendor("V1", "A vendor whose name runs on past thirty characters");
  addApCheck(502, "", kPeriodEnd - 3, "40.00");
  addApCheck(501, "O", kPeriodEnd - 4, "20.00", "A");
  addApCheck(503, "C", kPeriodEnd - 4, "20.00");
  addApCheck(504, "", kPeriodEnd + 2, "20.00");
  addApCheck(505, "", kPeriodEnd - 4, "20.00", "N");
  addNonApPayee(505, "City Water Bureau");
  addEmployee("E1", "Nguyen", "Lan");
  addPayCheck(501, "O", kPeriodEnd - 6, "900.00", "E1", "Y");
  addPayCheck(506, "V", kPeriodEnd - 6, "900.00");
  addPayCheck(507, "", kPeriodEnd - 6, "800.00", "E9", "N", "Y");

  const LoadRequest r = request("1", "1", "1");
  const CandidateCounts counts = countCandidates(r);
  EXPECT_EQ(counts.ledger, 5);    // the count ignores the period end and the reconciled flag
  EXPECT_EQ(counts.payables, 3);  // blank statuses only
  EXPECT_EQ(counts.payroll, 2);   // blank and "O"
  const LoadResult result = rebuildWorkFile(r, counts);

  const std::vector<std::string> expected = {
      "1 GLN " + std::to_string(kPeriodEnd - 20) + " 100.00 early deposit",
      "2 GLN " + std::to_string(kPeriodEnd - 5) + " 300.00 late deposit",
      "3 P501 DirDep 900.00 Nguyen, Lan",  // same number: the earlier date first
      "4 A501 ACH 20.00 A vendor whose name runs on pa",
      "5 A502 Comp 40.00 A vendor whose name runs on pa",
      "6 A505 Comp-Non 20.00 City Water Bureau",
      "7 P507 Manual 800.00 E9",
  };
  EXPECT_EQ(workRows(), expected);
  EXPECT_EQ(result.netTotal, money("-1380.00"));
  EXPECT_EQ(workNetTotal(kBank), money("-1380.00"));

  // The ledger row keeps where its detail is, for the commit.
  auto& w = glo::CHECKREC1;
  w.TAGGINGFIELD = 1;
  ASSERT_TRUE(w.Access.TryFetch("BYTAGGINGKEY").found());
  ASSERT_TRUE(glo::GL01.Access.TryFetchPosition(w.SYSID.get()).found());
  EXPECT_EQ(glo::GL01.DESCRIPTION.clipped(), "early deposit");
  EXPECT_EQ(w.BATCHID.clipped(), "B1");

  // A second rebuild starts the row numbers at 1 again.
  rebuildWorkFile(r, counts);
  EXPECT_EQ(workRows().front().substr(0, 2), "1 ");
  EXPECT_EQ(workRows().size(), expected.size());
}

TEST_F(ReconLoaderTest, SourcesFollowTheirFlagsAndCounts) {
  addBank(kBank, "1", "1", "0");
  addDetail(glo::GL01, kBank, "CD", "-30.00", kPeriodEnd - 1);  // payables brings its checks
  addApCheck(700, "O", kPeriodEnd - 1, "30.00");                // counted by nobody
  addPayCheck(800, "", kPeriodEnd - 1, "10.00");                // payroll flag off

  LoadRequest r = request("1", "1", "0");
  CandidateCounts c = countCandidates(r);
  EXPECT_EQ(c.ledger, 0);
  EXPECT_EQ(c.payables, 0);  // an "O" check is loaded, but only blank statuses are counted
  EXPECT_EQ(c.payroll, 0);
  EXPECT_FALSE(c.any());

  // Without payables the negative CD detail is the check, from the ledger.
  r = request("1", "0", "0");
  c = countCandidates(r);
  EXPECT_EQ(c.ledger, 1);
  rebuildWorkFile(r, c);
  ASSERT_EQ(workRows().size(), 1u);
  EXPECT_NE(workRows()[0].find("-30.00"), std::string::npos);
}

TEST_F(ReconLoaderTest, PreviousYearDetailsCountAlwaysAndLoadOnlyWhenAsked) {
  addBank(kBank, "1", "0", "0");
  addDetail(glo::GL23, kBank, "CR", "45.00", kPeriodEnd - 300, "", 12, "last year");
  addDetail(glo::GL23, kBank, "CR", "46.00", kPeriodEnd - 299, "", 13, "closing month");

  LoadRequest r = request("1", "0", "0", false);
  CandidateCounts c = countCandidates(r);
  EXPECT_EQ(c.ledger, 2);  // GL01 has none, so GL23 is counted whatever MOD:InclPY holds
  rebuildWorkFile(r, c);
  EXPECT_TRUE(workRows().empty());

  r.includePreviousYear = true;
  rebuildWorkFile(r, c);
  ASSERT_EQ(workRows().size(), 1u);
  EXPECT_NE(workRows()[0].find("GLY"), std::string::npos);
  EXPECT_NE(workRows()[0].find("last year"), std::string::npos);
}

// The work of the account the window leaves, its ledger rows and checks, is replaced whole or not
// at all: a failed write leaves it as it was, and so does the program killed at any write of the
// load (the deposits written and the checks not, say).
TEST_F(ReconLoaderTest, ALoadIsWholeOrNotAtAll) {
  addBank(kBank, "1", "1", "1");
  addBank("1020-00", "1", "1", "0");
  addDetail(glo::GL01, "1020-00", "CR", "12.00", kPeriodEnd - 3);
  addApCheck(300, "", kPeriodEnd - 3, "7.00", "C", "V1", "1020-00");
  addDetail(glo::GL01, kBank, "CR", "100.00", kPeriodEnd - 20);
  addDetail(glo::GL01, kBank, "CR", "300.00", kPeriodEnd - 5);
  addVendor("V1", "Coastal Paper");
  addApCheck(501, "", kPeriodEnd - 4, "20.00");
  addEmployee("E1", "Nguyen", "Lan");
  addPayCheck(502, "", kPeriodEnd - 6, "900.00");
  const LoadRequest other{"1020-00", kPeriodEnd, false, "1", "1", "0"};
  ASSERT_TRUE(rebuildWorkFile(other, countCandidates(other)).complete);
  const std::vector<std::string> previous = workRows();
  ASSERT_EQ(previous.size(), 2u);

  const LoadRequest r = request("1", "1", "1");
  const CandidateCounts counts = countCandidates(r);
  // Rows of CHECKREC1 cannot be written (the database refuses them): the file emptied inside the
  // load comes back with the rollback.
  sqlite3_set_authorizer(
      rt::Database::connection(),
      [](void*, int action, const char* table, const char*, const char*, const char*) {
        return action == SQLITE_INSERT && table && std::string(table) == "CHECKREC1" ? SQLITE_DENY
                                                                                     : SQLITE_OK;
      },
      nullptr);
  const LoadResult failed = rebuildWorkFile(r, counts, nullptr, "1020-00");
  sqlite3_set_authorizer(rt::Database::connection(), nullptr, nullptr);
  EXPECT_FALSE(failed.complete);
  EXPECT_EQ(failed.ledgerRows + failed.checkRows, 0);
  EXPECT_EQ(workRows(), previous);

  const long writes = qev::testing::killAtEveryWrite<std::vector<std::string>>(
      [&] {
        if (!rebuildWorkFile(r, counts, nullptr, "1020-00").complete)
          throw std::runtime_error("load failed");
      },
      [&] { return workRows(); });
  EXPECT_GE(writes, 4);
  EXPECT_EQ(workRows().size(), 4u);
}

// Another account's work stays: a load replaces its own account's rows only, and numbers its rows
// on from the highest one left.
TEST_F(ReconLoaderTest, ALoadKeepsAnotherAccountsWork) {
  addBank(kBank, "1", "1", "0");
  addBank("1020-00", "1", "1", "0");
  addDetail(glo::GL01, "1020-00", "CR", "12.00", kPeriodEnd - 3);
  addDetail(glo::GL01, kBank, "CR", "100.00", kPeriodEnd - 20);
  addVendor("V1", "Coastal Paper");
  addApCheck(501, "", kPeriodEnd - 4, "20.00");
  const LoadRequest mine = request("1", "1", "0");
  const LoadRequest other{"1020-00", kPeriodEnd, false, "1", "1", "0"};
  ASSERT_TRUE(rebuildWorkFile(mine, countCandidates(mine)).complete);
  ASSERT_TRUE(rebuildWorkFile(other, countCandidates(other)).complete);
  ASSERT_TRUE(rebuildWorkFile(mine, countCandidates(mine)).complete);
  EXPECT_EQ(workRows(),
            (std::vector<std::string>{"3 GLN 79997 12.00 detail", "4 GLN 79980 100.00 detail",
                                      "5 A501 Comp 20.00 Coastal Paper"}));
  EXPECT_EQ(workNetTotal(kBank), money("80.00"));
  EXPECT_EQ(workNetTotal("1020-00"), money("12.00"));
}

TEST(ReconLoader, RebuildOnlyForAnotherAccountOrEmptyLists) {
  EXPECT_TRUE(workFileNeedsRebuild("1010-00", "", false));
  EXPECT_TRUE(workFileNeedsRebuild("1020-00", "1010-00", false));
  EXPECT_FALSE(workFileNeedsRebuild("1010-00", "1010-00", false));  // rows and tags stay
  EXPECT_FALSE(workFileNeedsRebuild("1010-00  ", "1010-00", false));
  EXPECT_TRUE(workFileNeedsRebuild("1010-00", "1010-00", true));
  EXPECT_FALSE(workFileNeedsRebuild("", "", true));
  EXPECT_TRUE(workFileNeedsRebuild("", "1010-00", false));  // counted, then "Nothing To Do"
}

}  // namespace
}  // namespace quindle
