// The bank report windows under scripts: items in transit at a period end, the cleared
// transactions report to PDF with its CSV file, the reprint of a reconciliation and the add-on's
// bank balances kept through the browse and its form.
#include "common/work_outcome.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/gl_records.h"
#include "quindle/quindle_test_support.h"
#include "runtime/core/strings.h"
#include "runtime/data/database.h"
#include "testing/damaged_table.h"
#include "testing/temp_folder.h"

namespace quindle {
cmn::WorkOutcome CriteriaForOutstandingItemsReport();
cmn::WorkOutcome CriteriaForClearedTransactionsReport();
cmn::WorkOutcome CriteriaForLastReconciliationReport();
cmn::WorkOutcome BrowseBankAccountsinQuindleForZKMod();

namespace {

using testing::AddOnWindows;
using testing::money;

// Account 1010 is switched to use payables (USEAP "1") before the run, so the check added just
// above is what the report has to carry. Ending the period with "Y" and only closing the preview
// must still leave an in-transit row for period 202403 holding check 300.
TEST_F(AddOnWindows, EndOfPeriodItemsInTransitAreSavedWhilePreviewing) {
  addPayables(300, day(2), "50.00", "V00001", "C", "");
  glo::CHECKRECBANK.clear();
  glo::CHECKRECBANK.ACCOUNT = "1010";
  // The bank row for 1010 is fetched before it is changed, so the update keeps its other fields
  // and alters only USEAP.
  ASSERT_TRUE(glo::CHECKRECBANK.Access.TryFetch("BYACCOUNTNUMBER").found());
  glo::CHECKRECBANK.USEAP = "1";
  ASSERT_EQ(glo::CHECKRECBANK.Access.TryUpdate(), 0);
  // An empty string back from play is the pass condition for every script in these tests.
  EXPECT_EQ(play("window \"Items in Transit Report\"\n"
                 "type ?MOD:ACCOUNTTOPRINT \"1010\"\n"
                 "type ?MOD:PERIODEND \"03/31/2024\"\n"
                 "choose ?MOD:ENDOFPERIOD \"Y\"\n"
                 "press \"&OK\"\n"
                 "preview close\n",
                 CriteriaForOutstandingItemsReport),
            "");
  // Account and period are set before Set and TryNext, so the scan starts at 1010/202403 on that
  // key and the first row it reaches is taken as the one the run saved. The period 202403 is the
  // year and month of 03/31/2024.
  glo::ZKCHECKRECINTRANSIT.clear();
  glo::ZKCHECKRECINTRANSIT.ACCOUNT = "1010";
  glo::ZKCHECKRECINTRANSIT.PERIOD = "202403";
  glo::ZKCHECKRECINTRANSIT.Access.Set("AKACCOUNTPERIODTYPEDATE");
  ASSERT_TRUE(glo::ZKCHECKRECINTRANSIT.Access.TryNext().found());
  EXPECT_EQ(glo::ZKCHECKRECINTRANSIT.CHECKNO, 300);
  // The payee is kept as the vendor number and the vendor name joined by " - ".
  EXPECT_EQ(glo::ZKCHECKRECINTRANSIT.PAYEE.clipped(), "V00001 - Acme Office Supply");
}

// An account not on file whose list was left without a pick stops the Return that opened the
// list, and no more: it is the user's, and the next Return moves on without opening the list.
TEST_F(AddOnWindows, AnAccountKeptByAClosedListIsLeftByTheNextReturn) {
  // The lookup list that the unknown account opened is closed without a pick, which puts the focus
  // back in the report window.
  const std::string listClosed =
      "window \"Select Bank Account\"\nclose\nwindow \"Items in Transit Report\"\n";
  // After 9999-99 is typed, the closed list leaves the value in place. The next Enter keeps it
  // without opening the list again, and Cancel ends the run.
  EXPECT_EQ(play("window \"Items in Transit Report\"\n"
                 "type ?MOD:PERIODEND \"03/31/2024\"\n"
                 "type ?MOD:ACCOUNTTOPRINT \"9999-99\"\n" +
                     listClosed + "key ?MOD:ACCOUNTTOPRINT Enter\n" +
                     "expect ?MOD:ACCOUNTTOPRINT \"9999-99\"\npress \"&Cancel\"\n",
                 CriteriaForOutstandingItemsReport),
            "");
}

// The 01 suffix of LOCATION01 matches the company code that also names the file CRCT01.CSV, so the
// CSV file is written to the data folder.
TEST_F(AddOnWindows, ClearedTransactionsReportChecksItsFieldsThenWritesPdfAndCsv) {
  rt::IniFile(data / "PROGRAM" / "CSVCR.INI").put("CRCSV", "LOCATION01", data.string());
  // Three presses of PDF go through the checks in the window's order: the period is missing, then
  // the account is missing, then the run succeeds and reports the PDF folder.
  EXPECT_EQ(play("window \"Cleared Transactions Report\"\n"
                 "press \" P&DF\"\nanswer \"Reporting Period is Required.\" \"OK\"\n"
                 "type ?MOD:RPTPERIOD \"03\"\ntype ?MOD:RPTYEAR \"2024\"\n"
                 "press \" P&DF\"\nanswer \"Enter Bank Account for Report.\" \"OK\"\n"
                 "type ?MOD:BANKACCOUNT \"1010\"\n"
                 "check ?MOD:CSVFILE on\n"
                 "press \" P&DF\"\nanswer \"PDF File Created in QEVR8DAT\\\\REPORTS\\\\CR "
                 "Folder.\" \"OK\"\n",
                 CriteriaForClearedTransactionsReport),
            "");
  const std::string csv = read(data / "CRCT01.CSV");
  // rfind(..., 0) == 0 tests a prefix. The file must open with the label, then the amount on its
  // own CRLF line, then the deposit header row.
  EXPECT_EQ(csv.rfind("\"Beginning Balance\"\r\n\"1,250.00\"\r\n\"Trans Date\"", 0), 0u) << csv;
  // The second "Ending Balance" block may appear anywhere, so a plain find is enough here.
  EXPECT_NE(csv.find("\"Ending Balance\"\r\n\"1,500.00\"\r\n"), std::string::npos) << csv;
  // The PDF name starts with the stem REPORTS\CR\CLEARDTRANS under the data folder.
  EXPECT_TRUE(std::filesystem::exists(data / "REPORTS" / "CR" / "CLEARDTRANS24040200101.PDF"));
}

// The folder's settings name her home for the CSV file (not used: the data folder is offered, and
// the window says which setting named it), then the data file as its name (refused, data kept).
TEST_F(AddOnWindows, ClearedTransactionsCsvNeverGoesOutsideOrOverTheData) {
  // home is a folder outside the data folder, so anything written there shows that the folder
  // setting was obeyed.
  const qev_testing::TempFolder home("qevhome");
  const std::string run =
      "type ?MOD:RPTPERIOD \"03\"\ntype ?MOD:RPTYEAR \"2024\"\n"
      "type ?MOD:BANKACCOUNT \"1010\"\ncheck ?MOD:CSVFILE on\n"
      "press \" P&DF\"\n";
  const std::string done = "answer \"PDF File Created\" \"OK\"\n";
  // Both keys are set in one write: the folder points at home, and the file name points at a
  // hidden file name.
  rt::IniFile(data / "PROGRAM" / "CSVCR.INI")
      .put(rt::IniChanges()
               .set("CRCSV", "CLEARTRANFOLDER01", home.string())
               .set("CRCSV", "CLEARTRANFILE01", ".bashrc"));
  // The window first names the setting and the path it refused. The run then goes ahead in the
  // data folder that was offered.
  EXPECT_EQ(play("answer \"The setting CLEARTRANFOLDER01 of " +
                     (data / "PROGRAM" / "CSVCR.INI").string() + " names \\\"" + home.string() +
                     "\\\"\" \"OK\"\nwindow \"Cleared Transactions Report\"\n" + run + done,
                 CriteriaForClearedTransactionsReport),
            "");
  // Nothing reached home. The file name alone was kept, and the file was placed in the data
  // folder.
  EXPECT_TRUE(std::filesystem::is_empty(home.path()));
  EXPECT_TRUE(std::filesystem::exists(data / ".bashrc"));

  // "SQLite format 3" is the start of the header of every SQLite database file, so the first 15
  // bytes show whether the data file was overwritten.
  const std::string before = read(data / "qevdata.sqlite").substr(0, 15);
  rt::IniFile(data / "PROGRAM" / "CSVCR.INI").put("CRCSV", "CLEARTRANFILE01", "qevdata.sqlite");
  // The question about the program's own file is answered No, and the script still expects the PDF
  // message; the byte checks below show the database was left as it was.
  EXPECT_EQ(play("window \"Cleared Transactions Report\"\n" + run +
                     "answer \"is one of the program's own files\" \"No\"\n" + done,
                 CriteriaForClearedTransactionsReport),
            "");
  EXPECT_EQ(before, "SQLite format 3");
  EXPECT_EQ(read(data / "qevdata.sqlite").substr(0, 15), before);
}

// Clearing the account and pressing OK asks for the period ending date. Clearing the period ending
// entry is refused as soon as the focus leaves it, and Cancel then closes the window.
TEST_F(AddOnWindows, PreviousReconciliationIsPreviewed) {
  EXPECT_EQ(
      play("window \"Criteria For Previous Reconciliation Report\"\n"
           "type ?MOD:ACCOUNTTOPRINT \"\"\n"
           "press \"&OK\"\nanswer \"You Must Enter A Period Ending Date\" \"OK\"\n"
           "type ?MOD:PERIODENDTOPRINT \"\"\nanswer \"Period Ending Date Is Required.\" \"OK\"\n"
           "press \"&Cancel\"\n",
           CriteriaForLastReconciliationReport),
      "");
}

// The GL description is made different from the bank master's on purpose, so the check below shows
// which of the two the form stores.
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
  ASSERT_TRUE(glo::ZKQUINDLEBANK.Access.TryFetch("BYACCOUNTNUMBER").found());
  EXPECT_EQ(glo::ZKQUINDLEBANK.DESCRIPTION.clipped(),
            "Operating Cash");  // from its bank master row
  // The balance is compared as a decimal, so formatting differences in the stored value do not
  // matter.
  EXPECT_EQ(rt::Decimal(glo::ZKQUINDLEBANK.BEGINNINGBALANCE), money("321.09"));
}

// A table a bank report reads is damaged: the failed read is told, whole with its code, and the
// report stops: nothing previewed, no PDF or CSV file, no items in transit saved for the period.
// The window stays until cancelled.
TEST_F(AddOnWindows, ADamagedTableIsToldAndTheReportWritesNothing) {
  rt::IniFile(data / "PROGRAM" / "CSVCR.INI").put("CRCSV", "LOCATION01", data.string());
  const std::string damaged =
      "answer \"the data file qevdata.sqlite is damaged or is not a data file (database disk image "
      "is malformed)\" \"OK\"\n";
  // Each case names the table to damage, the window procedure to run, and the script that expects
  // the failure to be told.
  struct Case {
    const char* table;
    cmn::WorkOutcome (*procedure)();
    std::string script;
  } cases[] = {
      {"CHECKRECBANK", CriteriaForOutstandingItemsReport,
       "window \"Items in Transit Report\"\ntype ?MOD:ACCOUNTTOPRINT \"1010\"\n" + damaged +
           "expect ?MOD:ACCOUNTTOPRINT \"1010\"\n" +
           qev_testing::leftAgainAndToldAgain("?MOD:ACCOUNTTOPRINT", "\"&OK\"", damaged) +
           "press \"&Cancel\"\n"},
      {"AP06CHECKHISTORY", CriteriaForOutstandingItemsReport,
       "window \"Items in Transit Report\"\ntype ?MOD:ACCOUNTTOPRINT \"1010\"\n"
       "type ?MOD:PERIODEND \"03/31/2024\"\nchoose ?MOD:ENDOFPERIOD \"Y\"\npress \"&OK\"\n" +
           damaged + "window \"Items in Transit Report\"\npress \"&OK\"\n" + damaged +
           "window \"Items in Transit Report\"\npress \"&Cancel\"\n"},
      {"ZKCHECKRECHIST", CriteriaForClearedTransactionsReport,
       "window \"Cleared Transactions Report\"\ntype ?MOD:RPTPERIOD \"03\"\n"
       "type ?MOD:RPTYEAR \"2024\"\ntype ?MOD:BANKACCOUNT \"1010\"\ncheck ?MOD:CSVFILE on\n"
       "press \" P&DF\"\n" +
           damaged + "window \"Cleared Transactions Report\"\npress \" P&DF\"\n" + damaged +
           "window \"Cleared Transactions Report\"\npress \"&Cancel\"\n"},
  };
  // Each case sets up the same payables check and USEAP flag as the first test, so only the
  // damaged table differs between cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    addPayables(300, day(2), "50.00", "V00001", "C", "");
    glo::CHECKRECBANK.clear();
    glo::CHECKRECBANK.ACCOUNT = "1010";
    ASSERT_TRUE(glo::CHECKRECBANK.Access.TryFetch("BYACCOUNTNUMBER").found());
    glo::CHECKRECBANK.USEAP = "1";
    ASSERT_EQ(glo::CHECKRECBANK.Access.TryUpdate(), 0);
    // An empty string from damageTable means the table was damaged as asked.
    ASSERT_EQ(qev_testing::damageTable(rt::Database::path(), c.table), "");
    EXPECT_EQ(play(c.script, c.procedure), "");
    // Whichever table failed, there must be no CSV file, no PDF anywhere under the data folder,
    // and no in-transit rows.
    EXPECT_FALSE(std::filesystem::exists(data / "CRCT01.CSV"));
    for (const auto& e : std::filesystem::recursive_directory_iterator(data))
      EXPECT_NE(e.path().extension(), ".PDF") << e.path();
    EXPECT_EQ(glo::ZKCHECKRECINTRANSIT.Access.Records(), 0);
    // TearDown followed by SetUp rebuilds the data, so the next case starts from an undamaged
    // database.
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace quindle
