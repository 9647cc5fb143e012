// The statement criteria windows driven by scripts: validation messages in their order, the
// settings they read and save, the run buttons, the running flag, lookups and the alignment
// window.
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/core/file_lock.h"
#include "runtime/core/paths.h"
#include "runtime/data/database.h"
#include "testing/damaged_table.h"
#include "zorpel/statements/criteria/criteria_adjustments.h"
#include "zorpel/statements/criteria/criteria_controls.h"
#include "zorpel/statements/criteria/criteria_statement.h"
#include "zorpel/zorpel_test_support.h"

namespace zorpel {
namespace {

using testing::CriteriaFixture;

const std::string kStatementWindow = "window \"A/R Print Statements\"\n";
const std::string kPreliminaryWindow = "window \"A/R Print Preliminary Statements\"\n";

class CriteriaWindowTest : public CriteriaFixture {
 protected:
  void SetUp() override {
    CriteriaFixture::SetUp();
    addType("RET", "Retail");
    addType("WHL", "Wholesale");
    addCustomer("C100", "Baker Hardware", "BAKER", "61602", "RET");
    addCustomer("C200", "Delta Farms", "DELTA", "62701", "WHL");
  }
};

TEST_F(CriteriaWindowTest, ValidationStopsAtTheFirstFailureWithItsMessage) {
  struct Case {
    const char* name;
    CriteriaKind kind;
    std::string steps;
    std::string message;
  };
  // A date cleared whose picker was cancelled stays empty with the focus on it; Print then gives
  // the check's message, in the checks' order, and opens no picker.
  const std::string clearStatementDate =
      "type ?MOD:StatementDate \"\"\nwindow \"Calendar\"\npress \"&Cancel\"\nwindow \"A/R Print "
      "Statements\"\n";
  const std::string clearLastDate =
      "type ?MOD:LastStatementDate \"\"\nwindow \"Calendar\"\npress \"&Cancel\"\nwindow \"A/R "
      "Print Statements\"\n";
  const Case cases[] = {
      {"code end without start", CriteriaKind::Statement, "type ?MOD:EndCustCode \"C200\"\n",
       "Please Enter Complete Range for Customer Code."},
      {"code end before start", CriteriaKind::Statement,
       "type ?MOD:StartCustCode \"C200\"\ntype ?MOD:EndCustCode \"C100\"\n",
       "Ending Customer Code Is less Than Starting Customer Code. Please Re-enter."},
      {"sort names under order S", CriteriaKind::Statement,
       "choose ?SOQ:ORDERDESCRIPTION \"Sort Name\"\ntype ?MOD:StartSortName \"DELTA\"\n"
       "type ?MOD:EndSortName \"BAKER\"\n",
       "Ending Sort Name Is less Than Starting Sort Name."},
      {"zip end without start under order Z", CriteriaKind::Statement,
       "choose ?SOQ:ORDERDESCRIPTION \"Zip Code\"\ntype ?MOD:EndZipCode \"62701\"\n",
       "Please Enter Complete Range for Zip Code."},
      {"billing cycle end without start", CriteriaKind::Statement,
       "type ?MOD:EndBillingCycle \"02\"\n", "Please Enter Complete Range for Billing Cycle."},
      {"customer type end without start", CriteriaKind::Statement,
       "type ?MOD:EndCustType \"WHL\"\n", "Please Enter Complete Range for Customer Type."},
      {"a range fails before the dates", CriteriaKind::Statement,
       clearStatementDate + "type ?MOD:EndBillingCycle \"02\"\n",
       "Please Enter Complete Range for Billing Cycle."},
      {"statement date cleared", CriteriaKind::Statement, clearStatementDate,
       "Statement Date is Required. Please Enter."},
      {"both dates cleared name the last date first", CriteriaKind::Statement,
       clearStatementDate + clearLastDate, "Last Statement Date is Required. Please Enter."},
      {"statement date equal to the last", CriteriaKind::Statement,
       "type ?MOD:StatementDate \"05/31/2024\"\n",
       "Current Statement Date Is Not Later Than Last Statement Date. Please Correct."},
      {"periods out of order", CriteriaKind::Statement, "type ?MOD:AgingPeriod3 \"60\"\n",
       "Invalid Aging Periods. Aging Period 2 Must Be Less Than Following Aging Period. Please "
       "Correct."},
      {"zeros before order", CriteriaKind::Statement,
       "type ?MOD:AgingPeriod2 \"0\"\ntype ?MOD:AgingPeriod3 \"20\"\ntype ?MOD:AgingPeriod4 "
       "\"10\"\n",
       "Aging Period 2 is invalid. Please Re-enter."},
      {"preliminary: name end before start", CriteriaKind::Preliminary,
       "choose ?SOQ:ORDERDESCRIPTION \"Customer Name\"\ntype ?MOD:StartCustName \"Delta Farms\"\n"
       "type ?MOD:EndCustName \"Baker Hardware\"\n",
       "Ending Cust Name Is less Than Starting Cust Name. Please Re-enter."},
      {"preliminary: name end without start", CriteriaKind::Preliminary,
       "choose ?SOQ:ORDERDESCRIPTION \"Customer Name\"\ntype ?MOD:EndCustName \"Baker Hardware\"\n",
       "Please Enter Complete Range for Customer Name."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    addCompany('D');
    const bool statement = c.kind == CriteriaKind::Statement;
    std::string script = (statement ? kStatementWindow : kPreliminaryWindow);
    if (!statement) {
      std::string steps = c.steps;
      for (size_t p; (p = steps.find(kStatementWindow)) != std::string::npos;)
        steps.replace(p, kStatementWindow.size(), kPreliminaryWindow);
      script += steps;
    } else {
      script += c.steps;
    }
    script += "press \"&Print\"\nanswer \"" + c.message + "\" \"OK\"\nclose\n";
    EXPECT_EQ(run(statement ? CriteriaForStatement : CriteriaForPreliminaryStatement, script), "");
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(ini(statement ? kStatementSection : kPreliminarySection, "CODE"), "<missing>")
        << "nothing saved";
    EXPECT_EQ(companyLastDate(), lastDate);
  }
}

TEST_F(CriteriaWindowTest,
       StartValueFillsAnEmptyEndAndTheStatementWindowLeavesTheNameRangeUnchecked) {
  addCompany('B');
  const std::string script =
      kStatementWindow +
      "type ?MOD:StartCustCode \"C100\"\nexpect ?MOD:EndCustCode \"C100\"\n"
      "type ?MOD:StartCustName \"Delta Farms\"\ntype ?MOD:EndCustName \"Baker Hardware\"\n"
      "press \"&Print\"\nclose\n";
  // The name entries are disabled under order C: typing there fails the script.
  EXPECT_NE(run(CriteriaForStatement, script), "");
  runs.clear();
  const std::string byName =
      kStatementWindow +
      "choose ?SOQ:ORDERDESCRIPTION \"Customer Name\"\n"
      "type ?MOD:StartCustName \"Delta Farms\"\ntype ?MOD:EndCustName \"Baker Hardware\"\n"
      "press \"&Print\"\nclose\n";
  EXPECT_EQ(run(CriteriaForStatement, byName), "");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].name, "PrintStatementB");
  EXPECT_EQ(runs[0].seen.ReportOrderCode, 'N');
}

TEST_F(CriteriaWindowTest, SettingsAreReadAtOpeningAndSavedAfterEachRun) {
  addCompany('B');
  putIni("ZORPEL", "CODE", "S");
  putIni("ZORPEL", "DETAIL", "D");
  putIni("ZORPEL", "TYPE", "Aging Period 2");
  putIni("ZORPEL", "PER1", "10");
  putIni("ZORPEL", "PER2", "20");
  putIni("ZORPEL", "PER3", "40");
  putIni("ZORPEL", "PER4", "80");
  putIni("ZORPEL", "ZERO", "Y");
  putIni("ZORPEL", "MIN", "Y");
  putIni("ZORPEL", "AMT", "125.50");
  const std::string logo = "C:\\QEV\\LOGOS\\HARBOR POINT SUPPLY LOGO.BMP";  // longer than the entry
  rt::IniFile(formDIniPath()).put("FORMD", "IMAGENAME", logo);
  const std::string script =
      kStatementWindow +
      "expect ?SOQ:ORDERDESCRIPTION \"Sort Name\"\n"
      "expect ?DOQ:ORDERDESCRIPTION \"Date Order\"\n"
      "expect ?MOD:AgingPeriod3 \"40\"\nexpect ?MOD:MinBalanceAmount \"125.50\"\n"
      "press \"&Print\"\n"
      "choose ?SOQ:ORDERDESCRIPTION \"Zip Code\"\nchoose ?DOQ:ORDERDESCRIPTION \"Invoice Number "
      "Order\"\n"
      "type ?MOD:AgingPeriod4 \"150\"\ncheck ?MOD:ZeroBalanceFlag off\n"
      "check ?MOD:MinBalanceFlag off\npress \"&Print\"\nclose\n";
  EXPECT_EQ(run(CriteriaForStatement, script), "");
  ASSERT_EQ(runs.size(), 2u);
  const StatementModule& first = runs[0].seen;
  EXPECT_EQ(first.ReportOrderCode, 'S');
  EXPECT_EQ(first.DetailOrderCode, 'D');
  EXPECT_EQ(first.ApqType, "Aging Period 2");
  EXPECT_EQ(first.AgingPeriod1, 10);
  EXPECT_EQ(first.AgingPeriod4, 80);
  EXPECT_EQ(first.ZeroBalanceFlag, 'Y');
  EXPECT_EQ(first.MinBalanceFlag, 'Y');
  EXPECT_EQ(first.MinBalanceAmount.toString(), "125.50");
  EXPECT_EQ(first.StatementDate, today);
  EXPECT_EQ(first.LastStatementDate, lastDate);
  // The second run's choices are what the section holds now.
  const std::pair<const char*, const char*> saved[] = {
      {"CODE", "Z"}, {"DETAIL", "I"}, {"TYPE", "Aging Period 2"}, {"PER1", "10"}, {"PER4", "150"},
      {"ZERO", "N"}, {"MIN", "N"},    {"AMT", "125.50"}};
  for (const auto& [key, value] : saved) EXPECT_EQ(ini("ZORPEL", key), value) << key;
  EXPECT_EQ(ini("ARPRE", "CODE"), "<missing>");
  EXPECT_EQ(runs[0].date, LastStatementDate::AfterEveryFinishedRun) << "the run records it";
  EXPECT_EQ(rt::IniFile(formDIniPath()).read().get("FORMD", "IMAGENAME"), logo)
      << "written back whole";
  EXPECT_EQ(runs[0].seen.ImageName, logo);
}

// The minimum amount due is a DECIMAL(13, 2): an amount it cannot hold is refused and told, never
// run or saved; the largest it holds is taken.
TEST_F(CriteriaWindowTest, TheMinimumAmountIsHeldToItsSize) {
  addCompany('D');
  const std::string script =
      kStatementWindow +
      "check ?MOD:MinBalanceFlag on\ntype ?MOD:MinBalanceAmount \"123456789012345.67\"\n"
      "answer \"\\\"123456789012345.67\\\" is too large for this entry.\" \"OK\"\n"
      "type ?MOD:MinBalanceAmount \"99999999999.99\"\npress \"&Print\"\nclose\n";
  EXPECT_EQ(run(CriteriaForStatement, script), "");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].seen.MinBalanceAmount.toString(), "99999999999.99");
  EXPECT_EQ(ini("ZORPEL", "AMT"), "99999999999.99");
}

// An aging period is a DECIMAL(3, 0) of days: more days than it holds are refused and told, never
// run or saved; the period typed next is taken.
TEST_F(CriteriaWindowTest, AnAgingPeriodIsHeldToItsSize) {
  addCompany('D');
  const std::string script = kStatementWindow +
                             "type ?MOD:AgingPeriod4 \"5000\"\n"
                             "answer \"\\\"5000\\\" is too large for this entry.\" \"OK\"\n"
                             "type ?MOD:AgingPeriod4 \"150\"\npress \"&Print\"\nclose\n";
  EXPECT_EQ(run(CriteriaForStatement, script), "");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].seen.AgingPeriod4, 150);
}

// The window's run records the company's last statement date after every run that gave its
// statements (claimed before its output: the run's own work); the window writes nothing of it
// itself, and the choices are saved either way.
TEST_F(CriteriaWindowTest, TheRunRecordsTheCompanyDateTheWindowOnlyAsksForIt) {
  for (const bool unfinished : {true, false}) {
    SCOPED_TRACE(unfinished ? "unfinished" : "finished");
    SetUp();
    addCompany('D');
    runResult.unfinished = unfinished;
    EXPECT_EQ(run(CriteriaForStatement, kStatementWindow + "press \"&Print\"\nclose\n"), "");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].date, LastStatementDate::AfterEveryFinishedRun);
    EXPECT_EQ(companyLastDate(), lastDate);
    EXPECT_EQ(ini("ZORPEL", "CODE"), "C");
    TearDown();
  }
  SetUp();
}

TEST_F(CriteriaWindowTest, PreliminaryWindowSavesItsOwnSectionAndKeepsTheCompanyDate) {
  addCompany('D');
  putIni("ARPRE", "PER1", "15");
  const std::string script = kPreliminaryWindow +
                             "expect ?MOD:AgingPeriod1 \"15\"\ntype ?MOD:StartCustCode \"C100\"\n"
                             "press \"&Print\"\nclose\n";
  EXPECT_EQ(run(CriteriaForPreliminaryStatement, script), "");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].name, "PrintPreliminaryStatement");
  EXPECT_EQ(ini("ARPRE", "PER1"), "15");
  EXPECT_EQ(ini("ARPRE", "CODE"), "C");
  EXPECT_EQ(ini("ZORPEL", "CODE"), "<missing>");
  EXPECT_EQ(companyLastDate(), lastDate);
  // The preliminary window keeps the ranges the last window left; the statement window clears them.
  EXPECT_EQ(run(CriteriaForPreliminaryStatement,
                kPreliminaryWindow + "expect ?MOD:EndCustCode \"C100\"\nclose\n"),
            "");
  EXPECT_EQ(run(CriteriaForStatement, kStatementWindow + "expect ?MOD:StartCustCode \"\"\nclose\n"),
            "");
}

TEST_F(CriteriaWindowTest, CompanyStatementMessageReplacesTheLastOneTyped) {
  addCompany('D', "Pay by the 10th and save 2%.");
  EXPECT_EQ(run(CriteriaForStatement, kStatementWindow +
                                          "expect ?MOD:Message \"Pay by the 10th and save 2%.\"\n"
                                          "type ?MOD:Message \"Closed on Friday.\"\nclose\n"),
            "");
  // Typed text lasts only until the next opening when the company has a message of its own.
  EXPECT_EQ(run(CriteriaForStatement,
                kStatementWindow + "expect ?MOD:Message \"Pay by the 10th and save 2%.\"\nclose\n"),
            "");
}

TEST_F(CriteriaWindowTest, RunButtonsPickTheReportFlagsAndPdfName) {
  struct Case {
    char form;
    CriteriaKind kind;
    const char* button;
    const char* report;  // "" when nothing runs
    short preview;
    char pdf;
    const char* pdfStem;  // "" when no name is chosen
  };
  const Case cases[] = {
      {'A', CriteriaKind::Statement, "&Print", "PrintStatementA", 0, 'N', ""},
      {'B', CriteriaKind::Statement, "P&review", "PrintStatementB", 1, 'N', ""},
      {'C', CriteriaKind::Statement, "&Print", "PrintStatementC", 0, 'N', ""},
      {'D', CriteriaKind::Statement, "&Print", "PrintStatementD", 0, 'N', ""},
      {'D', CriteriaKind::Statement, "P&review", "PrintStatementD", 1, 'N', "PRTSTATEMNT240628001"},
      {'D', CriteriaKind::Statement, " P&DF", "PrintStatementD", 0, 'Y', "PRTSTATEMNT240628001"},
      {'X', CriteriaKind::Statement, "&Print", "", 0, 'N', ""},
      {'A', CriteriaKind::Preliminary, "&Print", "PrintPreliminaryStatement", 0, 'N', ""},
      {'B', CriteriaKind::Preliminary, "P&review", "PrintPreliminaryStatement", 1, 'N',
       "PRELIMSTATE240628001"},
      {'C', CriteriaKind::Preliminary, " P&DF", "PrintPreliminaryStatement", 0, 'Y',
       "PRELIMSTATE240628001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.form) + " " + c.button);
    TearDown();
    SetUp();
    addCompany(c.form);
    const bool statement = c.kind == CriteriaKind::Statement;
    const std::string script =
        (statement ? kStatementWindow : kPreliminaryWindow) + "press \"" + c.button + "\"\nclose\n";
    EXPECT_EQ(run(statement ? CriteriaForStatement : CriteriaForPreliminaryStatement, script), "");
    if (!*c.report) {
      EXPECT_TRUE(runs.empty());
      EXPECT_EQ(ini("ZORPEL", "CODE"), "C") << "criteria saved";
      EXPECT_EQ(companyLastDate(), lastDate) << "company not written";
      continue;
    }
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].name, c.report);
    EXPECT_EQ(runs[0].seen.PreviewFlag, c.preview);
    EXPECT_EQ(runs[0].seen.PDFFlag, c.pdf);
    const std::string expected =
        *c.pdfStem
            ? (root / "data" / "REPORTS" / "AR" / (std::string(c.pdfStem) + "01.PDF")).string()
            : "";
    EXPECT_EQ(runs[0].seen.PDFFileName, expected);
    EXPECT_TRUE(arFiles().empty()) << "a reserved name the run did not write leaves no empty file";
    EXPECT_EQ(runs[0].date, statement ? LastStatementDate::AfterEveryFinishedRun
                                      : LastStatementDate::WrittenByReport);
    EXPECT_EQ(companyLastDate(), lastDate) << "recorded by the run, never by the window";
  }
}

TEST_F(CriteriaWindowTest, FormDependentControls) {
  struct Case {
    char form;
    bool pdf, image, aging, align;
    const char* firstBucket;
  };
  const Case cases[] = {{'A', false, false, false, false, "30 Days"},
                        {'C', false, false, true, true, "Aging Period 1"},
                        {'D', true, true, true, false, "Aging Period 1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    TearDown();
    SetUp();
    addCompany(c.form);
    // Preliminary statements offer PDF whatever the form.
    EXPECT_TRUE(
        run(CriteriaForPreliminaryStatement, kPreliminaryWindow + "press \" P&DF\"\nclose\n")
            .empty());
    // A hidden control cannot be pressed or typed into: the script fails on it.
    auto playsThrough = [&](const std::string& steps) {
      return run(CriteriaForStatement, kStatementWindow + steps).empty();
    };
    EXPECT_EQ(playsThrough("type ?MOD:ImageName \"X.BMP\"\nclose\n"), c.image);
    EXPECT_EQ(playsThrough("type ?MOD:AgingPeriod1 \"30\"\nclose\n"), c.aging);
    EXPECT_EQ(playsThrough("press \" P&DF\"\nclose\n"), c.pdf);
    EXPECT_EQ(
        playsThrough(
            "press \"&Align\"\nwindow \"Make Adjustments to Form Printing\"\npress \"&Cancel\"\n"),
        c.align);
    EXPECT_TRUE(playsThrough("choose ?APQ:TYPE \"" + std::string(c.firstBucket) + "\"\nclose\n"));
  }
}

TEST_F(CriteriaWindowTest, OneStatementWindowAtATime) {
  addCompany('D');
  StatementModule before, after;
  bool runningBefore = false, runningAfter = false;
  bool settingsUntouched = false;
  onRun = [&](std::string_view) {
    before = statementModule().snapshot();
    runningBefore = statementModule().running();
    CriteriaForPreliminaryStatement();
    EXPECT_EQ(glo::GLOBALRESPONSE, 2);
    CriteriaForStatement();
    after = statementModule().snapshot();
    runningAfter = statementModule().running();
    settingsUntouched =
        !std::filesystem::exists(criteriaIniPath()) && !std::filesystem::exists(formDIniPath());
  };
  const std::string refused = "answer \"Cannot Run More Than One Statement At A Time.\" \"OK\"\n";
  const std::string script = kStatementWindow +
                             "type ?MOD:StartCustCode \"C100\"\npress \"&Print\"\n" + refused +
                             refused + "close\n";
  EXPECT_EQ(run(CriteriaForStatement, script), "");
  ASSERT_EQ(runs.size(), 1u);
  // The refused windows touched neither the module variables nor a settings file, and the open
  // window kept the flag.
  EXPECT_TRUE(runningBefore);
  EXPECT_TRUE(runningAfter);
  EXPECT_EQ(after.StartCustCode, "C100");
  EXPECT_EQ(after.StatementDate, before.StatementDate);
  EXPECT_EQ(after.ApqType, before.ApqType);
  EXPECT_TRUE(settingsUntouched);
  EXPECT_FALSE(statementModule().running());
  // Once the first window closed, the next one opens.
  onRun = {};
  EXPECT_EQ(run(CriteriaForPreliminaryStatement, kPreliminaryWindow + "close\n"), "");
  EXPECT_FALSE(statementModule().running());
}

// A window open in another process on the same data folder holds the folder's lock (taken here
// by a holder of its own, which the lock refuses exactly as it refuses another process).
TEST_F(CriteriaWindowTest, OneStatementWindowAtATimeOnADataFolder) {
  addCompany('D');
  {
    const rt::FileLock otherProcess(rt::Paths::underData(kStatementLockFile));
    ASSERT_EQ(otherProcess.state(), rt::FileLock::State::Held);
    EXPECT_EQ(run(CriteriaForStatement,
                  "answer \"Cannot Run More Than One Statement At A Time.\" \"OK\"\n"),
              "");
    EXPECT_EQ(glo::GLOBALRESPONSE, 2);
    EXPECT_FALSE(statementModule().running());
  }
  EXPECT_EQ(run(CriteriaForStatement, kStatementWindow + "close\n"), "");
}

// A statement lock file that cannot be locked (here a link to the data file) refuses the window
// with the reason, and leaves the data file as it was.
TEST_F(CriteriaWindowTest, AStatementLockThatCannotBeCheckedRefusesTheWindow) {
  addCompany('D');
  const std::filesystem::path data = rt::Paths::underData("qevdata.sqlite");
  const auto sizeBefore = std::filesystem::file_size(data);
  std::filesystem::create_symlink(data, rt::Paths::underData(kStatementLockFile));
  EXPECT_EQ(run(CriteriaForStatement,
                "answer \"Printing statements was refused: it cannot be checked whether another "
                "user has it, as the lock file\" \"OK\"\n"),
            "");
  EXPECT_EQ(glo::GLOBALRESPONSE, 2);
  EXPECT_FALSE(statementModule().running());
  EXPECT_EQ(std::filesystem::file_size(data), sizeBefore);
}

// A date cleared whose picker was cancelled keeps the focus, empty: Print gives the check's own
// message and opens no picker; Tab through the empty date asks for it with the picker again.
TEST_F(CriteriaWindowTest, AClearedDateIsAskedForByTabAndRefusedByPrint) {
  addCompany('D');
  const struct {
    const char* date;
    const char* message;
  } cases[] = {{"?MOD:StatementDate", "Statement Date is Required. Please Enter."},
               {"?MOD:LastStatementDate", "Last Statement Date is Required. Please Enter."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    const std::string cancelled = "window \"Calendar\"\npress \"&Cancel\"\n" + kStatementWindow;
    EXPECT_EQ(
        run(CriteriaForStatement,
            kStatementWindow + "type " + c.date + " \"\"\n" + cancelled +
                "press \"&Print\"\nanswer \"" + c.message + "\" \"OK\"\nkey " + c.date + " Tab\n" +
                cancelled + "press \"&Print\"\nanswer \"" + c.message + "\" \"OK\"\nclose\n"),
        "");
    EXPECT_TRUE(runs.empty());
  }
}

TEST_F(CriteriaWindowTest, LookupsOpenTheSelectListForAValueNotOnFile) {
  addCompany('D');
  const std::string script =
      kStatementWindow +
      "type ?MOD:StartCustCode \"C150\"\nwindow \"Select a Customer\"\nrow #1 2\n"
      "press \"&Select\"\nwindow \"A/R Print Statements\"\n"
      "expect ?MOD:StartCustCode \"C200\"\nexpect ?MOD:EndCustCode \"C200\"\n"
      "type ?MOD:StartCustType \"ZZZ\"\nwindow \"Select a Customer Type\"\npress \"Cl&ose\"\n"
      "window \"A/R Print Statements\"\nexpect ?MOD:StartCustType \"ZZZ\"\n"
      "expect ?MOD:EndCustType \"\"\n"
      // The start kept by the closed list is the user's: the end's lookup button opens the end's
      // list only, once.
      "press ?LookupEndCustType\nwindow \"Select a Customer Type\"\nrow #1 1\npress \"&Select\"\n"
      "window \"A/R Print Statements\"\nexpect ?MOD:EndCustType \"RET\"\nclose\n";
  EXPECT_EQ(run(CriteriaForStatement, script), "");
  // A start name kept by its closed list and then its own "..." button: the list opens once.
  EXPECT_EQ(
      run(CriteriaForStatement,
          kStatementWindow +
              "choose ?SOQ:ORDERDESCRIPTION \"Customer Name\"\ntype ?MOD:StartCustName \"B\"\n"
              "window \"Select a Customer by Name\"\nclose\n" +
              kStatementWindow +
              "press ?LookupStartCustName\nwindow \"Select a Customer by Name\"\nrow #1 1\n"
              "press \"&Select\"\n" +
              kStatementWindow + "expect ?MOD:StartCustName \"Baker Hardware\"\nclose\n"),
      "");
}

// A start customer not on file whose list is left without a pick is the user's: the window keeps
// it as typed, and the next window opens with it.
TEST_F(CriteriaWindowTest, AValueKeptByAClosedListIsTheOneKept) {
  addCompany('D');
  const std::string closed =
      "window \"Select a Customer\"\npress \"Cl&ose\"\n" + kPreliminaryWindow;
  for (const char* closing : {"close\n", "key ?MOD:StartCustCode Esc\n"}) {
    SCOPED_TRACE(closing);
    ASSERT_EQ(run(CriteriaForPreliminaryStatement,
                  kPreliminaryWindow + "type ?MOD:StartCustCode \"C100\"\nclose\n"),
              "");
    EXPECT_EQ(run(CriteriaForPreliminaryStatement,
                  kPreliminaryWindow + "type ?MOD:StartCustCode \"C150\"\n" + closed +
                      "expect ?MOD:StartCustCode \"C150\"\n" + closing),
              "");
    EXPECT_EQ(run(CriteriaForPreliminaryStatement,
                  kPreliminaryWindow + "expect ?MOD:StartCustCode \"C150\"\nclose\n"),
              "");
  }
  EXPECT_TRUE(runs.empty());
}

// Each looked-up range fetches by its own key: a value on file is taken as typed and fills the
// empty end; a value not on file opens that range's select list, and leaving the list without a
// pick keeps what was typed and goes no further.
TEST_F(CriteriaWindowTest, EachLookupFetchesByItsKeyAndOpensItsList) {
  addCompany('D');
  struct Case {
    const char* order;  // the statement order that enables the range
    const char* start;
    const char* end;
    const char* onFile;
    const char* notOnFile;
    const char* list;
  };
  const Case cases[] = {
      {"Customer Code", "?MOD:StartCustType", "?MOD:EndCustType", "WHL", "ZZZ",
       "Select a Customer Type"},
      {"Customer Code", "?MOD:StartCustCode", "?MOD:EndCustCode", "C200", "C150",
       "Select a Customer"},
      {"Customer Name", "?MOD:StartCustName", "?MOD:EndCustName", "Delta Farms", "Carter",
       "Select a Customer by Name"},
      {"Sort Name", "?MOD:StartSortName", "?MOD:EndSortName", "DELTA", "CARTER",
       "Select a Customer by Sort Name"},
      {"Zip Code", "?MOD:StartZipCode", "?MOD:EndZipCode", "62701", "62000", "Select a Customer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    const std::string choose =
        kStatementWindow + "choose ?SOQ:ORDERDESCRIPTION \"" + c.order + "\"\n";
    EXPECT_EQ(
        run(CriteriaForStatement, choose + "type " + c.start + " \"" + c.onFile + "\"\nexpect " +
                                      c.end + " \"" + c.onFile + "\"\nclose\n"),
        "");
    EXPECT_EQ(run(CriteriaForStatement, choose + "type " + c.start + " \"" + c.notOnFile +
                                            "\"\nwindow \"" + c.list + "\"\npress \"Cl&ose\"\n" +
                                            kStatementWindow + "expect " + c.start + " \"" +
                                            c.notOnFile + "\"\nexpect " + c.end + " \"\"\nclose\n"),
              "");
  }
}

// A row picked with a start lookup button fills an empty end, in both windows, except with the
// first customer name "..." button: the name picked there is accepted in its entry without
// filling the end.
TEST_F(CriteriaWindowTest, StartButtonsFillAnEmptyEndAllButTheCustomerNames) {
  addCompany('D');
  struct Case {
    const char* order;
    const char* range;
    const char* list;
    const char* picked;
    bool fillsEnd;
  } cases[] = {
      {"Customer Code", "CustCode", "Select a Customer", "C200", true},
      {"Customer Code", "CustType", "Select a Customer Type", "WHL", true},
      {"Customer Name", "CustName", "Select a Customer by Name", "Delta Farms", false},
      {"Sort Name", "SortName", "Select a Customer by Sort Name", "DELTA", true},
  };
  const std::pair<cmn::WorkOutcome (*)(), std::string> windows[] = {
      {CriteriaForStatement, kStatementWindow},
      {CriteriaForPreliminaryStatement, kPreliminaryWindow}};
  for (const auto& [procedure, window] : windows)
    for (const Case& c : cases) {
      SCOPED_TRACE(window + c.range);
      statementModule().assign(StatementModule{});
      EXPECT_EQ(
          run(procedure, window + "choose ?SOQ:ORDERDESCRIPTION \"" + c.order +
                             "\"\npress ?LookupStart" + c.range + "\nwindow \"" + c.list +
                             "\"\nrow #1 2\npress \"&Select\"\n" + window + "expect ?MOD:Start" +
                             c.range + " \"" + c.picked + "\"\nexpect ?MOD:End" + c.range + " \"" +
                             (c.fillsEnd ? c.picked : "") + "\"\nclose\n"),
          "");
    }
}

TEST_F(CriteriaWindowTest, DateEntriesAndCalendarButtons) {
  addCompany('D');
  const std::string script =
      kStatementWindow +
      "press ?CallCalendarStatementDate\nwindow \"Calendar\"\nexpect ?WORKINGDATE \"June 28, "
      "2024\"\n"
      "key \"&OK\" Right\npress \"&OK\"\nwindow \"A/R Print Statements\"\n"
      "expect ?MOD:StatementDate \"06/29/2024\"\n"
      "type ?MOD:LastStatementDate \"\"\nwindow \"Calendar\"\nkey \"&OK\" PgUp\npress \"&OK\"\n"
      "window \"A/R Print Statements\"\nexpect ?MOD:LastStatementDate \"05/28/2024\"\n"
      "press \"&Print\"\nclose\n";
  EXPECT_EQ(run(CriteriaForStatement, script), "");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].seen.StatementDate, rt::makeDate(6, 29, 2024));
  EXPECT_EQ(runs[0].seen.LastStatementDate, rt::makeDate(5, 28, 2024));
}

TEST_F(CriteriaWindowTest, AlignmentWindowButtons) {
  struct Case {
    const char* name;
    const char* steps;
    std::vector<std::string> reports;
    std::string left, up;  // INI keys afterwards
  };
  const std::string adjust = "window \"Make Adjustments to Form Printing\"\n";
  const Case cases[] = {
      {"cancel keeps the keys", "type ?MOD:ColLeft \"5\"\npress \"&Cancel\"\n", {}, "-2", "3"},
      {"cancel cancels while a refused offset is shown",
       "type ?MOD:ColLeft \"3-45\"\nanswer \"is not a number\" \"OK\"\npress \"&Cancel\"\n",
       {},
       "-2",
       "3"},
      {"the mask runs with the shown offsets and saves nothing",
       "type ?MOD:ColLeft \"4\"\npress \"Print &Mask\"\npress \"&Cancel\"\n",
       {"PrintStatementCMask"},
       "-2",
       "3"},
      {"statements print and the offsets are saved",
       "type ?MOD:LineUp \"-1\"\npress \"&Prt Statemnt\"\n",
       {"PrintStatementC"},
       "-2",
       "-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    addCompany('C');
    putIni("ZORPEL", "LEFT", "-2");
    putIni("ZORPEL", "UP", "3");
    const std::string script = kStatementWindow + "press \"&Align\"\n" + adjust +
                               "expect ?MOD:ColLeft \"-2\"\nexpect ?MOD:LineUp \"3\"\n" + c.steps;
    // The criteria window closes itself when the alignment window returns.
    EXPECT_EQ(run(CriteriaForStatement, script), "");
    std::vector<std::string> names;
    for (const auto& r : runs) names.push_back(r.name);
    EXPECT_EQ(names, c.reports);
    if (!runs.empty()) {
      const bool mask = runs[0].name == "PrintStatementCMask";
      EXPECT_EQ(runs[0].seen.ColLeft, mask ? 4 : -2);
      EXPECT_EQ(runs[0].seen.LineUp, mask ? 3 : -1);
      if (!mask) {
        EXPECT_EQ(runs[0].seen.PreviewFlag, 0);
      }
    }
    EXPECT_EQ(ini("ZORPEL", "LEFT"), c.left);
    EXPECT_EQ(ini("ZORPEL", "UP"), c.up);
    EXPECT_EQ(statementModule().snapshot().ColLeft, 0);
    EXPECT_EQ(statementModule().snapshot().LineUp, 0);
  }
}

TEST_F(CriteriaWindowTest, AlignmentWindowRefusesCriteriaTheStatementWindowWouldRefuse) {
  addCompany('C');
  const std::string script =
      kStatementWindow + "type ?MOD:StatementDate \"05/31/2024\"\npress \"&Align\"\n" +
      "window \"Make Adjustments to Form Printing\"\npress \"&Prt Statemnt\"\n"
      "answer \"Current Statement Date Is Not Later\" \"OK\"\npress \"&Cancel\"\n";
  EXPECT_EQ(run(CriteriaForStatement, script), "");
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(companyLastDate(), lastDate);
}

// Offsets beyond the spin boxes' range read from the settings file are taken as the nearer end of
// the range: the printout never runs off the form, and the saved keys stay in range. Typed, an
// offset beyond the range or text that is no whole number is refused and told, and the offset
// keeps its value.
TEST_F(CriteriaWindowTest, AlignmentOffsetsStayWithinTheSpinRange) {
  addCompany('C');
  putIni("ZORPEL", "LEFT", "40000");
  putIni("ZORPEL", "UP", "-12");
  auto refused = [](const std::string& typed, const std::string& why) {
    return "type ?MOD:LineUp \"" + typed + "\"\nanswer \"\\\"" + typed + "\\\" " + why +
           "\" \"OK\"\n";
  };
  const std::string script =
      kStatementWindow + "press \"&Align\"\nwindow \"Make Adjustments to Form Printing\"\n" +
      "expect ?MOD:ColLeft \"10\"\nexpect ?MOD:LineUp \"-10\"\n" +
      refused("25", "is not between -10 and 10.") + refused("-11", "is not between -10 and 10.") +
      refused("3-45", "is not a number.") + refused("-1x", "is not a number.") +
      "type ?MOD:LineUp \"7\"\npress \"Print &Mask\"\n" +
      "type ?MOD:ColLeft \"-10\"\npress \"&Prt Statemnt\"\n";
  EXPECT_EQ(run(CriteriaForStatement, script), "");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].seen.ColLeft, 10);
  EXPECT_EQ(runs[0].seen.LineUp, 7);
  EXPECT_EQ(runs[1].seen.ColLeft, -10);
  EXPECT_EQ(runs[1].seen.LineUp, 7);
  EXPECT_EQ(ini("ZORPEL", "LEFT"), "-10");
  EXPECT_EQ(ini("ZORPEL", "UP"), "7");
}

// A range given by its start alone runs from that start to the same value on this path too, as
// the run buttons of the criteria window make it; the billing cycle end is filled only here.
TEST_F(CriteriaWindowTest, AlignmentRunTakesARangeStartAsItsEnd) {
  addCompany('C');
  const std::string script =
      kStatementWindow + "type ?MOD:StartBillingCycle \"02\"\npress \"&Align\"\n" +
      "window \"Make Adjustments to Form Printing\"\npress \"&Prt Statemnt\"\n";
  EXPECT_EQ(run(CriteriaForStatement, script), "");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].seen.StartBillingCycle, "02");
  EXPECT_EQ(runs[0].seen.EndBillingCycle, "02");
}

TEST_F(CriteriaWindowTest, NoCompanyRowIsReportedAndNothingRuns) {
  const std::string script =
      "answer \"INTERNAL ERROR: Retrieval of Company (33)\" \"OK\"\n" + kStatementWindow +
      "press \"&Print\"\nanswer \"Last Statement Date is Required\" \"OK\"\nclose\n";
  EXPECT_EQ(run(CriteriaForStatement, script), "");
  EXPECT_TRUE(runs.empty());
}

// A customer code whose table cannot be read is told, keeps its text and opens no list; however
// the entry is left next it is judged and told again, and Print never runs on it.
TEST_F(CriteriaWindowTest, ACustomerThatCannotBeReadIsToldOnEveryLeaving) {
  addCompany('D');
  ASSERT_EQ(qev_testing::damageTable(rt::Database::path(), "AR02CUSTOMER"), "");
  const std::string damaged =
      "answer \"the data file qevdata.sqlite is damaged or is not a data file (database disk image "
      "is malformed)\" \"OK\"\n";
  EXPECT_EQ(run(CriteriaForStatement, kStatementWindow + "type ?MOD:StartCustCode \"C100\"\n" +
                                          damaged + "expect ?MOD:StartCustCode \"C100\"\n" +
                                          qev_testing::leftAgainAndToldAgain(
                                              "?MOD:StartCustCode", "\"&Print\"", damaged) +
                                          "close\n"),
            "");
}

}  // namespace
}  // namespace zorpel
