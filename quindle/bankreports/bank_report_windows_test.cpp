// The bank report windows under scripts: items in transit at a period end, the cleared
// transactions report to PDF with its CSV file, both purges, the reprint of a reconciliation and
// the add-on's bank balances kept through the browse and its form.
#include <cstdio>
#include <functional>

#include "globaldata/checkrec_records.h"
#include "globaldata/gl_records.h"
#include "quindle/bankfiles/bank_windows_test_support.h"
#include "quindle/bankreports/outstanding_items.h"
#include "quindle/purge/addon_purge.h"
#include "runtime/core/strings.h"
#include "testing/killed_at_write.h"
#include "testing/other_process_claim.h"

namespace quindle {
void CriteriaForOutstandingItemsReport();
void CriteriaForClearedTransactionsReport();
void CriteriaForClearedTransactionPurgeZK();
void CriteriaForItemInTransitPurgeZK();
void CriteriaForLastReconciliationReport();
void BrowseBankAccountsinQuindleForZKMod();

namespace {

using testing::money;

class AddOnWindows : public testing::CheckFileWindows {
 protected:
  void SetUp() override {
    CheckFileWindows::SetUp();
    addBank("1010", "004417829931");
    for (rt::FileManager* f : {&glo::ZKCHECKRECHIST.Access, &glo::ZKQUINDLEBANK.Access,
                               &glo::ZKCHECKRECINTRANSIT.Access, &glo::ZKQUINDLEPERIODS.Access, &glo::GL02.Access,
                               &glo::AP01COMPANY.Access})
      ASSERT_EQ(f->Open(), 0);
    glo::ZKQUINDLEBANK.clear();
    glo::ZKQUINDLEBANK.ACCOUNT = "1010";
    glo::ZKQUINDLEBANK.DESCRIPTION = "Operating Cash";
    glo::ZKQUINDLEBANK.BEGINNINGBALANCE = money("1000.00");
    ASSERT_EQ(glo::ZKQUINDLEBANK.Access.TryInsert(), 0);
    glo::ZKQUINDLEPERIODS.clear();
    glo::ZKQUINDLEPERIODS.Period = "03";
    ASSERT_EQ(glo::ZKQUINDLEPERIODS.Access.TryInsert(), 0);
    glo::AP01COMPANY.clear();
    glo::AP01COMPANY.CompAID = 1;
    ASSERT_EQ(glo::AP01COMPANY.Access.TryInsert(), 0);
    for (const char* period : {"202402", "202403"}) {
      glo::ZKCHECKRECHIST.clear();
      glo::ZKCHECKRECHIST.ACCOUNT = "1010";
      glo::ZKCHECKRECHIST.CLEAREDPERIOD = period;
      glo::ZKCHECKRECHIST.OTHERDATE = day(4);
      glo::ZKCHECKRECHIST.OTHERREFERENCE = "Customer deposit";
      glo::ZKCHECKRECHIST.OTHERAMOUNT = money("250.00");
      ASSERT_EQ(glo::ZKCHECKRECHIST.Access.TryInsert(), 0);
    }
  }
};

TEST_F(AddOnWindows, EndOfPeriodItemsInTransitAreSavedWhilePreviewing) {
  addPayables(300, day(2), "50.00", "V00001", "C", "");
  glo::CHECKRECBANK.clear();
  glo::CHECKRECBANK.ACCOUNT = "1010";
  ASSERT_EQ(glo::CHECKRECBANK.Access.TryFetch("BYACCOUNTNUMBER"), 0);
  glo::CHECKRECBANK.USEAP = "1";
  ASSERT_EQ(glo::CHECKRECBANK.Access.TryUpdate(), 0);
  EXPECT_EQ(play("window \"Items in Transit Report\"\n"
                 "type ?MOD:ACCOUNTTOPRINT \"1010\"\n"
                 "type ?MOD:PERIODEND \"03/31/2024\"\n"
                 "choose ?MOD:ENDOFPERIOD \"Y\"\n"
                 "press \"&OK\"\n"
                 "preview close\n",
                 CriteriaForOutstandingItemsReport),
            "");
  glo::ZKCHECKRECINTRANSIT.clear();
  glo::ZKCHECKRECINTRANSIT.ACCOUNT = "1010";
  glo::ZKCHECKRECINTRANSIT.PERIOD = "202403";
  glo::ZKCHECKRECINTRANSIT.Access.Set("AKACCOUNTPERIODTYPEDATE");
  ASSERT_EQ(glo::ZKCHECKRECINTRANSIT.Access.TryNext(), 0);
  EXPECT_EQ(glo::ZKCHECKRECINTRANSIT.CHECKNO, 300);
  EXPECT_EQ(glo::ZKCHECKRECINTRANSIT.PAYEE.clipped(), "V00001 - Acme Office Supply");
}

TEST_F(AddOnWindows, ClearedTransactionsReportChecksItsFieldsThenWritesPdfAndCsv) {
  rt::IniFile(data / "PROGRAM" / "CSVCR.INI").put("CRCSV", "LOCATION01", data.string());
  EXPECT_EQ(play("window \"Cleared Transactions Report\"\n"
                 "press \" P&DF\"\nanswer \"Reporting Period is Required.\" \"OK\"\n"
                 "type ?MOD:RPTPERIOD \"03\"\ntype ?MOD:RPTYEAR \"2024\"\n"
                 "press \" P&DF\"\nanswer \"Enter Bank Account for Report.\" \"OK\"\n"
                 "type ?MOD:BANKACCOUNT \"1010\"\n"
                 "check ?MOD:CSVFILE on\n"
                 "press \" P&DF\"\nanswer \"PDF File Created in QEVR8DAT\\\\REPORTS\\\\CR Folder.\" \"OK\"\n",
                 CriteriaForClearedTransactionsReport),
            "");
  const std::string csv = read(data / "CRCT01.CSV");
  EXPECT_EQ(csv.rfind("\"Beginning Balance\"\r\n\"1,250.00\"\r\n\"Trans Date\"", 0), 0u) << csv;
  EXPECT_NE(csv.find("\"Ending Balance\"\r\n\"1,500.00\"\r\n"), std::string::npos) << csv;
  EXPECT_TRUE(std::filesystem::exists(data / "REPORTS" / "CR" / "CLEARDTRANS24040200101.PDF"));
}

TEST_F(AddOnWindows, PurgesAskForPeriodAndYearAndCountWhatTheyDeleted) {
  EXPECT_EQ(play("window \"Purge Cleared Transactions\"\n"
                 "type ?LOC:ACCOUNT \"1010\"\n"
                 "press \"&Purge\"\nanswer \"Please enter the period to purge.\" \"OK\"\n"
                 "type ?LOC:PERIOD \"03\"\n"
                 "press \"&Purge\"\nanswer \"Please enter the year to purge.\" \"OK\"\n"
                 "type ?LOC:YEAR \"2023\"\n"
                 "press \"&Purge\"\nanswer \"0 Records Deleted.\" \"OK\"\n",
                 CriteriaForClearedTransactionPurgeZK),
            "");
  EXPECT_EQ(play("window \"Purge Cleared Transactions\"\ntype ?LOC:ACCOUNT \"1010\"\ntype ?LOC:PERIOD \"03\"\n"
                 "type ?LOC:YEAR \"2024\"\npress \"&Purge\"\nanswer \"2 Records Deleted.\" \"OK\"\n",
                 CriteriaForClearedTransactionPurgeZK),
            "");
  glo::ZKQUINDLEBANK.clear();
  glo::ZKQUINDLEBANK.ACCOUNT = "1010";
  ASSERT_EQ(glo::ZKQUINDLEBANK.Access.TryFetch("BYACCOUNTNUMBER"), 0);
  EXPECT_EQ(rt::Decimal(glo::ZKQUINDLEBANK.BEGINNINGBALANCE), money("1500.00"));
  EXPECT_EQ(play("window \"Purge Saved Items In Transit\"\ntype ?LOC:ACCOUNT \"1010\"\ntype ?LOC:PERIOD \"03\"\n"
                 "type ?LOC:YEAR \"2024\"\npress \"&Purge\"\nanswer \"0 Records Deleted.\" \"OK\"\n",
                 CriteriaForItemInTransitPurgeZK),
            "");
}

// Every row of the add-on's files, for all-or-nothing checks.
std::vector<std::string> addOnRows() {
  std::vector<std::string> rows;
  for (const char* table : {"ZKCHECKRECHIST", "ZKQUINDLEBANK", "ZKCHECKRECINTRANSIT"}) {
    rt::Statement st(rt::Database::connection(), std::string("SELECT * FROM ") + table + " ORDER BY qev_pos");
    while (st.step()) {
      std::string row = table;
      for (int i = 0; i < sqlite3_column_count(st.get()); ++i)
        row += "|" + std::string(st.columnIsNull(i) ? "NULL" : st.columnText(i));
      rows.push_back(row);
    }
  }
  return rows;
}

// The program killed at any write of either purge or of the end-of-period save: the rows through
// the period are gone (and their net is in the add-on balance), or nothing changed; the month's
// saved items are the old ones or the new ones.
TEST_F(AddOnWindows, KilledAtAnyWriteAPurgeOrSaveIsWholeOrNotDone) {
  OutstandingItems items;
  items.deposits.push_back({day(3), "Deposit in transit", money("75.00"), 0});
  items.checks.push_back({301, day(5), "V00001 - Acme Office Supply", money("20.00")});
  ASSERT_TRUE(saveItemsInTransit("1010", "202403", items));  // an earlier save of the month
  items.checks.push_back({302, day(6), "V00002 - Beta Paper", money("30.00")});
  struct Case {
    const char* name;
    std::function<bool()> job;
  };
  const Case cases[] = {
      {"end-of-period save", [&] { return saveItemsInTransit("1010", "202403", items); }},
      {"cleared purge", [] { return purgeClearedTransactions("1010", "202403").value_or(0) == 2; }},
      {"in-transit purge", [] { return purgeItemsInTransit("1010", "202403").value_or(0) == 3; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const long writes = qev::testing::killAtEveryWrite<std::vector<std::string>>(
        [&] {
          if (!c.job()) throw std::runtime_error("not done");
        },
        [] { return addOnRows(); });
    EXPECT_GE(writes, 3);
  }
}

// A purge or an end-of-period save another program is running on the account: the window says who
// runs it (a purge window stays open for another try) and nothing is deleted or saved.
TEST_F(AddOnWindows, AJobAnotherProgramRunsOnTheAccountIsRefused) {
  struct Case {
    std::string subject, steps;
    void (*procedure)();
  };
  const std::string period = "type ?LOC:ACCOUNT \"1010\"\ntype ?LOC:PERIOD \"03\"\ntype ?LOC:YEAR \"2024\"\n";
  const Case cases[] = {
      {addOnPurgeClaim(true, "1010"),
       "window \"Purge Cleared Transactions\"\n" + period + "press \"&Purge\"\n"
       "answer \"The period purge of bank account 1010 is in use by JSMITH (process\" \"OK\"\nclose\n",
       CriteriaForClearedTransactionPurgeZK},
      {addOnPurgeClaim(false, "1010"),
       "window \"Purge Saved Items In Transit\"\n" + period + "press \"&Purge\"\n"
       "answer \"The period purge of bank account 1010 is in use by JSMITH (process\" \"OK\"\nclose\n",
       CriteriaForItemInTransitPurgeZK},
      {itemsInTransitClaim("1010"),
       "window \"Items in Transit Report\"\ntype ?MOD:ACCOUNTTOPRINT \"1010\"\n"
       "type ?MOD:PERIODEND \"03/31/2024\"\nchoose ?MOD:ENDOFPERIOD \"Y\"\npress \"&OK\"\n"
       "answer \"The items-in-transit save of bank account 1010 is in use by JSMITH\" \"OK\"\n",
       CriteriaForOutstandingItemsReport},
  };
  addPayables(300, day(2), "50.00", "V00001", "C", "");  // what an end-of-period run would save
  glo::CHECKRECBANK.clear();
  glo::CHECKRECBANK.ACCOUNT = "1010";
  ASSERT_EQ(glo::CHECKRECBANK.Access.TryFetch("BYACCOUNTNUMBER"), 0);
  glo::CHECKRECBANK.USEAP = "1";
  ASSERT_EQ(glo::CHECKRECBANK.Access.TryUpdate(), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subject);
    qev::testing::ClaimInOtherProcess other(c.subject, "JSMITH");
    EXPECT_EQ(play(c.steps, c.procedure), "");
    EXPECT_EQ(glo::ZKCHECKRECHIST.Access.Records(), 2);
    EXPECT_EQ(glo::ZKCHECKRECINTRANSIT.Access.Records(), 0);
  }
}

TEST_F(AddOnWindows, PreviousReconciliationIsPreviewed) {
  EXPECT_EQ(play("window \"Criteria For Previous Reconciliation Report\"\n"
                 "type ?MOD:ACCOUNTTOPRINT \"\"\n"
                 "press \"&OK\"\nanswer \"You Must Enter A Period Ending Date\" \"OK\"\n"
                 "type ?MOD:PERIODENDTOPRINT \"\"\nanswer \"Period Ending Date Is Required.\" \"OK\"\n"
                 "press \"&Cancel\"\n",
                 CriteriaForLastReconciliationReport),
            "");
}

TEST_F(AddOnWindows, AddOnBankBalanceIsAddedThroughTheFormWithItsDescription) {
  addBank("1020", "004417829956");
  glo::GL02.clear();
  glo::GL02.ACCOUNTNUMBER = "1020";
  glo::GL02.GLDESCRIPTION = "Payroll Cash";
  ASSERT_EQ(glo::GL02.Access.TryInsert(), 0);
  EXPECT_EQ(play("window \"Enter/Modify Bank Account Balances\"\n"
                 "press \"&Insert\"\n"
                 "window \"Account Will Be Added\"\n"
                 "type ?ZKCRB:ACCOUNT \"1020\"\n"
                 "type ?ZKCRB:BEGINNINGBALANCE \"321.09\"\n"
                 "press \"&OK\"\n"
                 "window \"Enter/Modify Bank Account Balances\"\n"
                 "press \"Cl&ose\"\n",
                 BrowseBankAccountsinQuindleForZKMod),
            "");
  glo::ZKQUINDLEBANK.clear();
  glo::ZKQUINDLEBANK.ACCOUNT = "1020";
  ASSERT_EQ(glo::ZKQUINDLEBANK.Access.TryFetch("BYACCOUNTNUMBER"), 0);
  EXPECT_EQ(glo::ZKQUINDLEBANK.DESCRIPTION.clipped(), "Operating Cash");  // from its bank master row
  EXPECT_EQ(rt::Decimal(glo::ZKQUINDLEBANK.BEGINNINGBALANCE), money("321.09"));
}

}  // namespace
}  // namespace quindle
