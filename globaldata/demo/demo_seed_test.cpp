#include "globaldata/demo/demo_seed.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "globaldata/dictionary.h"

namespace {

namespace fs = std::filesystem;

// Every row of every data file of a data folder, as text, in table and row order (the commits'
// marks, new at every run, left out).
std::vector<std::string> dump(const fs::path& folder) {
  sqlite3* db = nullptr;
  EXPECT_EQ(
      sqlite3_open_v2((folder / "qevdata.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
      SQLITE_OK);
  std::vector<std::string> rows;
  std::vector<std::string> tables;
  sqlite3_exec(
      db,
      "SELECT name FROM sqlite_master WHERE type='table' AND name <> 'qev_commits' ORDER BY name",
      [](void* out, int, char** values, char**) {
        static_cast<std::vector<std::string>*>(out)->push_back(values[0]);
        return 0;
      },
      &tables, nullptr);
  for (const auto& t : tables) {
    rows.push_back("== " + t);
    sqlite3_exec(
        db, ("SELECT * FROM \"" + t + "\" ORDER BY rowid").c_str(),
        [](void* out, int n, char** values, char**) {
          std::string line;
          for (int i = 0; i < n; ++i) line += std::string(values[i] ? values[i] : "NULL") + "|";
          static_cast<std::vector<std::string>*>(out)->push_back(line);
          return 0;
        },
        &rows, nullptr);
  }
  sqlite3_close(db);
  return rows;
}

int64_t count(const fs::path& folder, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open_v2((folder / "qevdata.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  int64_t n = -1;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    n = sqlite3_column_int64(st, 0);
  sqlite3_finalize(st);
  sqlite3_close(db);
  return n;
}

class DemoSeed : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("glo_demo_" + std::to_string(::getpid()));
    fs::remove_all(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(DemoSeed, SameSeedGivesIdenticalDataAndCountsMatchTheSize) {
  glo::DemoSize size;
  size.customers = 120;
  size.vendors = 10;
  size.employees = 6;
  size.apChecks = 50;
  size.payrollPeriods = 3;
  const auto counts = glo::seedDemoData(root_ / "a", size);
  glo::seedDemoData(root_ / "b", size);
  EXPECT_EQ(dump(root_ / "a"), dump(root_ / "b"));
  size.seed += 1;
  glo::seedDemoData(root_ / "c", size);
  EXPECT_NE(dump(root_ / "a"), dump(root_ / "c"));

  EXPECT_EQ(counts.at("AR02CUSTOMER"), 120);
  EXPECT_EQ(counts.at("AP02VENDOR"), 10);
  EXPECT_EQ(counts.at("AP06CHECKHISTORY"), 51);  // and the check of status "X"
  EXPECT_EQ(counts.at("PA05CHECKHIST"), 18);
  EXPECT_EQ(counts.at("STATES"), 51);
  EXPECT_TRUE(fs::is_directory(root_ / "a" / "REPORTS" / "RPTINI"));
  for (const auto& [file, n] : counts)
    EXPECT_EQ(count(root_ / "a", "SELECT COUNT(*) FROM \"" + file + "\""), n) << file;

  // Every open-item type the statements print, both billing methods, e-mail addresses.
  for (const char* type : {"1", "2", "3", "4", "5", "6", "8", "9"})
    EXPECT_GT(count(root_ / "a",
                    std::string("SELECT COUNT(*) FROM AR07OPENITEM WHERE Type='") + type + "'"),
              0)
        << "type " << type;
  EXPECT_GT(count(root_ / "a", "SELECT COUNT(*) FROM AR02CUSTOMER WHERE BillMethod='B'"), 0);
  EXPECT_GT(count(root_ / "a", "SELECT COUNT(*) FROM AR02CUSTOMER WHERE BillMethod='O'"), 0);
  EXPECT_GT(count(root_ / "a", "SELECT COUNT(*) FROM AR02CUSTOMER WHERE EmailAddress LIKE '%@%'"),
            0);
  // Paid invoices (items adding up to zero) of both billing methods, and the letter text.
  for (const char* method : {"B", "O"})
    EXPECT_GT(
        count(root_ / "a",
              std::string("SELECT COUNT(*) FROM (SELECT o.CustCode FROM AR07OPENITEM o JOIN "
                          "AR02CUSTOMER c ON c.CustCode = o.CustCode WHERE c.BillMethod = '") +
                  method + "' GROUP BY o.CustCode, o.Invoice HAVING SUM(o.Amount) = 0)"),
        0)
        << method;
  EXPECT_EQ(count(root_ / "a",
                  "SELECT COUNT(*) FROM AR19COLLECTLETTER WHERE Text LIKE '%\%1\%%' ESCAPE '\\'"),
            1);
  // Checks written outside payables carry the code "NON-AP" (what the check register looks their
  // payee up by) and a header naming the payee; payables checks carry a vendor's code.
  EXPECT_GT(count(root_ / "a", "SELECT COUNT(*) FROM AP06CHECKHISTORY WHERE VendCode='NON-AP'"), 0);
  EXPECT_EQ(
      count(root_ / "a",
            "SELECT COUNT(*) FROM AP06CHECKHISTORY h WHERE (h.VendCode='NON-AP') <> (h.CheckType "
            "IN ('N','D')) "
            "OR (h.VendCode='NON-AP' AND NOT EXISTS (SELECT 1 FROM AP06NONAPCHECKHEADER n WHERE "
            "n.CheckAID=h.CheckAID AND n.PayeeName<>'')) OR (h.VendCode<>'NON-AP' AND NOT EXISTS "
            "(SELECT 1 FROM AP02VENDOR v WHERE v.VendCode=h.VendCode))"),
      0);
  // The committed reconciliations name every check they cleared by its payee, as a reconciliation
  // stores it: a payables check its vendor, one written outside payables its header's payee.
  for (const char* history : {"CHECKREC2", "ZKCHECKRECHIST"}) {
    EXPECT_GT(count(root_ / "a", std::string("SELECT COUNT(*) FROM ") + history +
                                     " WHERE CHKPAYEECODE='NON-AP'"),
              0)
        << history;
    EXPECT_EQ(count(root_ / "a", std::string("SELECT COUNT(*) FROM ") + history +
                                     " WHERE CHKNUM<>0 AND TRIM(CHKPAYEENAME)=''"),
              0)
        << history;
  }
  // What the bank windows show on the demo company: a payables check of status "X" (listed by the
  // combined register without status boxes), a month without any check (December 2023: an empty
  // bank file), and the company's name in the company list (the bank reports' headings).
  EXPECT_EQ(
      count(root_ / "a",
            "SELECT COUNT(*) FROM AP06CHECKHISTORY WHERE Status='X' AND BankAccount='1010-00'"),
      1);
  const int64_t december = rt::makeDate(12, 1, 2023), january = rt::makeDate(1, 1, 2024);
  EXPECT_EQ(count(root_ / "a", "SELECT COUNT(*) FROM AP06CHECKHISTORY WHERE CheckDate >= " +
                                   std::to_string(december) + " AND CheckDate < " +
                                   std::to_string(january)) +
                count(root_ / "a", "SELECT COUNT(*) FROM PA05CHECKHIST WHERE CheckIssueDate >= " +
                                       std::to_string(december) + " AND CheckIssueDate < " +
                                       std::to_string(january)),
            0);
  EXPECT_EQ(count(root_ / "a", "SELECT COUNT(*) FROM MULCO WHERE COCODE='0001' AND DESCRIP<>''"),
            1);
  // A customer's total due is the sum of its open items.
  EXPECT_EQ(
      count(root_ / "a",
            "SELECT COUNT(*) FROM AR02CUSTOMER c WHERE c.TotalDue <> "
            "(SELECT COALESCE(SUM(o.Amount),0) FROM AR07OPENITEM o WHERE o.CustCode=c.CustCode)"),
      0);
}

TEST_F(DemoSeed, ItemsInTransitNameTheirPayeeAsTheEndOfPeriodSaveWritesIt) {
  // Enough payables checks that some are still in transit at the last reconciliation.
  glo::DemoSize size;
  size.customers = 10;
  size.employees = 2;
  size.payrollPeriods = 1;
  glo::seedDemoData(root_ / "t", size);
  // A payables check names its vendor's code and name, one written outside payables its header's
  // payee.
  const int64_t transit =
      count(root_ / "t", "SELECT COUNT(*) FROM ZKCHECKRECINTRANSIT WHERE TYPE='C'");
  EXPECT_GT(transit, 0);
  EXPECT_GT(
      count(root_ / "t",
            "SELECT COUNT(*) FROM ZKCHECKRECINTRANSIT WHERE TYPE='C' AND PAYEE LIKE 'V% - %'"),
      0);
  EXPECT_EQ(
      count(root_ / "t",
            "SELECT COUNT(*) FROM ZKCHECKRECINTRANSIT t JOIN AP06CHECKHISTORY h ON "
            "h.CheckNo=t.CHECKNO AND h.BankAccount=t.ACCOUNT WHERE t.TYPE='C' AND TRIM(t.PAYEE) = "
            "CASE WHEN h.CheckType IN ('N','D') THEN (SELECT TRIM(n.PayeeName) FROM "
            "AP06NONAPCHECKHEADER n WHERE n.CheckAID=h.CheckAID) ELSE (SELECT "
            "TRIM(SUBSTR(TRIM(v.VendCode)||' - '||TRIM(v.VendName),1,40)) FROM AP02VENDOR v WHERE "
            "v.VendCode=h.VendCode) END"),
      transit);
}

TEST_F(DemoSeed, RefusesAFolderThatAlreadyHoldsData) {
  glo::DemoSize size;
  size.customers = 3;
  size.vendors = 2;
  size.employees = 1;
  size.apChecks = 2;
  size.payrollPeriods = 1;
  glo::seedDemoData(root_ / "a", size);
  const auto before = dump(root_ / "a");
  EXPECT_THROW(glo::seedDemoData(root_ / "a", size), std::runtime_error);
  EXPECT_EQ(dump(root_ / "a"), before);
}

}  // namespace
