// The combined check register under scripts: its refusals, a PDF run with its CSV copy and the
// e-mail of the PDF, and the printed heading and totals read back from the PDF.
#include <sys/stat.h>

#include <cstdio>
#include <memory>

#include "common/work_outcome.h"
#include "quindle/quindle_test_support.h"
#include "quindle/register/register_report.h"
#include "quindle/register/register_window_def.h"
#include "runtime/core/ini_file.h"
#include "testing/damaged_table.h"
#include "testing/temp_folder.h"

namespace quindle {
cmn::WorkOutcome CriteriaForCombinedCheckRegister();

namespace {

std::string pdfText(const std::filesystem::path& pdf) {
  std::unique_ptr<FILE, int (*)(FILE*)> p(
      popen(("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null").c_str(), "r"), pclose);
  std::string out;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, p.get())) out.append(buffer, n);
  return out;
}

class RegisterWindow : public testing::CheckFileWindows {
 protected:
  void SetUp() override {
    CheckFileWindows::SetUp();
    addBank("1010", "004417829931");
    addPayables(100, day(2), "100.00");
    addPayables(101, day(3), "200.00", "V00002", "C", "V");
    addPayroll({103, day(5), "1000.50"});
    auto& company = glo::AP01COMPANY;
    company.Access.Open();
    company.clear();
    company.CompAID = 1;
    ASSERT_EQ(company.Access.TryInsert(), 0);
    company.Access.Close();
  }
  std::filesystem::path onlyFile(const char* folder) {
    std::filesystem::path found;
    for (const auto& e : std::filesystem::directory_iterator(data / "REPORTS" / folder))
      found = e.path();
    return found;
  }
};

// The criteria show the page of their one tab without its header.
TEST(RegisterWindowDef, ItsOneTabSheetShowsNoHeader) {
  for (const rt::ui::ControlDef& c : regwin::registerWindowDef().controls)
    if (c.type == rt::ui::ControlType::Sheet) {
      EXPECT_TRUE(c.flags.wizard);
    }
}

TEST_F(RegisterWindow, RefusesBadRangesAndAMissingBank) {
  EXPECT_EQ(
      play(
          "window \"Check Register Report\"\n"
          "type ?MOD:BANK \"\"\npress \" &Print\"\nanswer \"Bank Account Must be Entered\" \"OK\"\n"
          "type ?MOD:VENDCODEFROM \"V2\"\ntype ?MOD:VENDCODETO \"V1\"\npress \" &Print\"\n"
          "answer \"Invalid Payee Code Range\" \"OK\"\npress \"&Cancel\"\n",
          CriteriaForCombinedCheckRegister),
      "");
}

// A check number its variable (an unsigned 32-bit number) cannot hold or its nine-digit entry
// cannot show is refused and told: never kept as the largest number or shown as "#########", and
// a negative one never as 0 (every check) and told as negative.
TEST_F(RegisterWindow, ACheckNumberBeyondItsTypeIsRefused) {
  std::string script =
      "window \"Check Register Report\"\nchoose ?MOD:REPORTORDER \"Check Number\"\n";
  for (const char* use : {"MOD:CHECKFROM", "MOD:CHECKTO"})
    for (const std::string typed : {"4294967296", "1000000000", "-1"})
      script += "type ?" + std::string(use) + " \"" + typed + "\"\nanswer \"\\\"" + typed +
                (typed[0] == '-' ? "\\\" is negative; this entry takes no negative numbers.\""
                                 : "\\\" is too large for this entry.\"") +
                " \"OK\"\ntype ?" + use + " \"100\"\n";
  EXPECT_EQ(play(script + "press \"&Cancel\"\n", CriteriaForCombinedCheckRegister), "");
}

// The check dates bound only the check-date order, so the window opens (in payee-code order) with
// them closed as the order choice closes them: a date range typed there would be printed in the
// heading over checks of every date.
TEST_F(RegisterWindow, OpensWithOnlyTheRangesOfItsOrderOpen) {
  const std::string open = "window \"Check Register Report\"\n";
  EXPECT_NE(play(open + "type ?MOD:DATEFROM \"06/01/2024\"\n", CriteriaForCombinedCheckRegister)
                .find("disabled"),
            std::string::npos);
  EXPECT_EQ(play(open + "type ?MOD:VENDCODEFROM \"V1\"\nchoose ?MOD:REPORTORDER \"Check Date\"\n"
                        "type ?MOD:DATEFROM \"06/01/2024\"\npress \"&Cancel\"\n",
                 CriteriaForCombinedCheckRegister),
            "");
}

// The folder button chooses the CSV folder in the folder dialog; a cancelled dialog keeps it.
TEST_F(RegisterWindow, FolderButtonChoosesTheCsvFolder) {
  const std::string other = (data / "other").string();
  EXPECT_EQ(
      play("window \"Check Register Report\"\ncheck ?MOD:CSVFILE on\npress ?CSVFolder\nfiles \"" +
               other + "\"\nexpect ?MOD:CSVFOLDER \"" + other +
               "\"\npress ?CSVFolder\nfiles cancel\n"
               "expect ?MOD:CSVFOLDER \"" +
               other + "\"\npress \"&Cancel\"\n",
           CriteriaForCombinedCheckRegister),
      "");
}

TEST_F(RegisterWindow, PdfRunWritesTheRegisterItsCsvCopyAndMailsThePdf) {
  rt::IniFile(data / "PROGRAM" / "CSVCR.INI")
      .put("CRCSV", "COMBOCHKFOLDER01", (data / "csv").string());
  std::filesystem::create_directories(data / "csv");
  addEmployee("E003", "Wolfeschlegelsteinhausenbe", "Alexandrina Victoria Maria",
              "Bartholomew-Ann");
  addPayroll({104, day(6), "5.00", "E003"});  // a name cut on paper, whole in the CSV copy
  const std::string script =
      "window \"Check Register Report\"\n"
      "choose ?MOD:REPORTORDER \"Check Number\"\n"
      "type ?MOD:BANK \"1010\"\n"
      "check ?MOD:CSVFILE on\n"
      "type ?MOD:FILEFORCSV \"REG.CSV\"\n"
      "check ?MOD:EMAILPDF on\n"
      "type ?MOD:EMAILADDRESS \"boss@example.com\"\n"
      "press \"P&DF\"\n"
      "press \"&Cancel\"\n";
  ASSERT_EQ(play(script, CriteriaForCombinedCheckRegister), "");
  const std::filesystem::path pdf = onlyFile("CR");
  EXPECT_EQ(pdf.filename(), "CRCOMBCKREG24040200101.PDF");
  const std::string text = pdfText(pdf);
  for (const char* words :
       {"Accounts Payable/Payroll Check Register Report", "Demo Hardware Co", "Bank: 1010",
        "000000103", "Smith, Anna Marie", "Void Check Totals:", "-200.00",
        "Report Totals:", "1,305.50", "* = Missing Check #", "Wolfeschlegelsteinhausenbe"})
    EXPECT_NE(text.find(words), std::string::npos) << words << "\n" << text;
  EXPECT_EQ(text.find("Bartholomew"), std::string::npos) << text;  // the name stops inside its cell
  EXPECT_EQ(read(data / "csv" / "REG.CSV"),
            "\"Check No\",\"Bank Account\",\"Date\",\"Type\",\"Payee Code\",\"Payee Name\",\"Net "
            "Amount\",\"Status\"\r\n"
            "\"000000100\",\"1010\",\"03/02/2024\",\"Computer\",\"V00001\",\"Acme Office "
            "Supply\",\"100.00\",\"Outstand\"\r\n"
            "\"000000101\",\"1010\",\"03/03/2024\",\"Computer\",\"V00002\",\"Bend \"\"Paper\"\" "
            "Co\",\"200.00\",\"Void\"\r\n"
            "\"000000103\",\"1010\",\"03/05/2024\",\"Computer\",\"E001\",\"Smith, Anna "
            "Marie\",\"1,000.50\",\"Outstand\"\r\n"
            "\"000000104\",\"1010\",\"03/06/2024\",\"Computer\",\"E003\","
            "\"Wolfeschlegelsteinhausenbe, Alexandrina Victoria Maria "
            "Bartholomew-Ann\",\"5.00\",\"Outstand\"\r\n");
  const auto calls = mail->calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].message.subject, "Check Register Report");
  EXPECT_EQ(calls[0].message.attachments.at(0).fileName, pdf.filename().string());
  EXPECT_EQ(ini("CKCCR", "ORDER"), "Check Number");
  EXPECT_EQ(rt::IniFile(data / "PROGRAM" / "CSVCR.INI").read().get("CRCSV", "COMBOCHKFILE01", ""),
            "REG.CSV");
}

// A CSV folder the data folder's settings name outside it (a colleague's: her home, her
// .bashrc) is not used: the window offers the data folder and says which setting named what. A CSV
// name of the data file, set or typed, is refused when the file would be made, the data kept.
TEST_F(RegisterWindow, ACsvSettingNeverSendsTheRunOutsideOrOverTheData) {
  const qev_testing::TempFolder home("qevhome");
  std::ofstream(home.path() / ".bashrc") << "her shell\n";
  // The data file in place: the same file (a replaced one has another inode), still SQLite's.
  auto dataFile = [&] {
    struct stat st {};
    ::stat((data / "qevdata.sqlite").c_str(), &st);
    return std::to_string(st.st_ino) + read(data / "qevdata.sqlite").substr(0, 15);
  };
  const std::string before = dataFile();
  ASSERT_NE(before.find("SQLite format 3"), std::string::npos);
  struct Case {
    std::string folder, name;  // set in CSVCR.INI
    std::string typed;         // typed as the CSV name, when not empty
    std::string said;          // what the run is told
  };
  const std::string run = "type ?MOD:BANK \"1010\"\ncheck ?MOD:CSVFILE on\n";
  const Case cases[] = {
      {home.string(), ".bashrc", "", "names \\\"" + home.string() + "\\\", a folder outside"},
      {data.string(), "qevdata.sqlite", "", "is one of the program's own files"},
      {data.string(), "CRCC01.CSV", "qevdata.sqlite", "is one of the program's own files"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    rt::IniFile(data / "PROGRAM" / "CSVCR.INI")
        .put(rt::IniChanges()
                 .set("CRCSV", "COMBOCHKFOLDER01", c.folder)
                 .set("CRCSV", "COMBOCHKFILE01", c.name));
    std::string script;
    if (c.folder != data.string())
      script += "answer \"" + c.said + "\" \"OK\"\nwindow \"Check Register Report\"\n" +
                "expect ?MOD:CSVFOLDER \"" + data.string() + "/\"\n" + run;
    else
      script += "window \"Check Register Report\"\n" + run +
                (c.typed.empty() ? "" : "type ?MOD:FILEFORCSV \"" + c.typed + "\"\n");
    script += "press \"P&DF\"\n";
    if (c.folder == data.string()) script += "answer \"" + c.said + "\" \"No\"\n";
    script += "answer \"PDF File Created\" \"OK\"\npress \"&Cancel\"\n";
    EXPECT_EQ(play(script, CriteriaForCombinedCheckRegister), "");
    EXPECT_EQ(read(home.path() / ".bashrc"), "her shell\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.path()), {}), 1);
    EXPECT_EQ(dataFile(), before);
  }
  EXPECT_NE(read(data / ".bashrc").find("\"Check No\""), std::string::npos);
}

// The PDF goes to the mail program after it is written; the result says whether the program took
// it, and a refused hand-off (the launcher says why) is not counted as mailed.
TEST_F(RegisterWindow, TheResultSaysWhetherTheMailProgramTookThePdf) {
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "refused" : "taken");
    mail->failWith(refused ? 2 : 0, refused ? "The mail program is not running" : "");
    std::optional<cmn::OutputPlan> plan =
        cmn::OutputPlan::forChoice(cmn::OutputChoice::Pdf, kRegisterPdfStem);
    ASSERT_TRUE(plan);
    plan->mail = registerMail("boss@example.com");
    RegisterCriteria criteria;
    criteria.bank = "1010";
    const RegisterEntry check{.checkNo = 100,
                              .bankAccount = "1010",
                              .checkDate = day(2),
                              .payeeCode = "V00001",
                              .name = "Acme Office Supply",
                              .netAmount = testing::money("100.00")};
    const cmn::ReportResult result =
        runCombinedCheckRegister({criteria, {check}}, std::move(*plan));
    ASSERT_TRUE(result.pdfFile());
    EXPECT_EQ(result.mailed, !refused);
  }
  EXPECT_EQ(mail->calls().size(), 2u);
}

TEST_F(RegisterWindow, PayrollRestrictedUsersCannotRunAPayrollAccount) {
  glo::CHECKRECBANK.clear();
  glo::CHECKRECBANK.ACCOUNT = "1010";
  ASSERT_TRUE(glo::CHECKRECBANK.Access.TryFetch("BYACCOUNTNUMBER").found());
  glo::CHECKRECBANK.USEPAY = "1";
  ASSERT_EQ(glo::CHECKRECBANK.Access.TryUpdate(), 0);
  glo::GLO_LIMITCRPAYACCT = "Y";
  EXPECT_EQ(play("window \"Check Register Report\"\ntype ?MOD:BANK \"1010\"\npress \"P&DF\"\n"
                 "answer \"security prevents you from reconciling Payroll\" \"OK\"\nexpect "
                 "?MOD:BANK \"\"\n"
                 "press \"&Cancel\"\n",
                 CriteriaForCombinedCheckRegister),
            "");
  EXPECT_FALSE(std::filesystem::exists(data / "REPORTS" / "CR"));
}

// A table the register reads is damaged: the failed read is told once, whole with its code. The
// bank account's entry keeps what was typed and opens no select list; the run writes no PDF or CSV
// copy and mails nothing. The window stays until closed.
TEST_F(RegisterWindow, ADamagedTableIsToldAndNothingIsWrittenOrListed) {
  std::filesystem::create_directories(data / "csv");
  rt::IniFile(data / "PROGRAM" / "CSVCR.INI")
      .put("CRCSV", "COMBOCHKFOLDER01", (data / "csv").string());
  const std::string damaged =
      "answer \"the data file qevdata.sqlite is damaged or is not a data file (database disk image "
      "is malformed); restore it from a backup (SQLite code 11)\" \"OK\"\n";
  const std::string run =
      "check ?MOD:CSVFILE on\ntype ?MOD:FILEFORCSV \"REG.CSV\"\ncheck ?MOD:EMAILPDF on\n"
      "type ?MOD:EMAILADDRESS \"boss@example.com\"\npress \"P&DF\"\n";
  const std::pair<const char*, std::string> cases[] = {
      {"CHECKRECBANK", "type ?MOD:BANK \"1010\"\n" + damaged + "expect ?MOD:BANK \"1010\"\n" +
                           qev_testing::leftAgainAndToldAgain("?MOD:BANK", "\"P&DF\"", damaged)},
      {"AP06CHECKHISTORY",
       "type ?MOD:BANK \"1010\"\n" + run + damaged + "press \"P&DF\"\n" + damaged},
      {"PA05CHECKHIST", "type ?MOD:BANK \"1010\"\n" + run + damaged + "press \"P&DF\"\n" + damaged},
  };
  for (const auto& [table, steps] : cases) {
    SCOPED_TRACE(table);
    ASSERT_EQ(qev_testing::damageTable(rt::Database::path(), table), "");
    EXPECT_EQ(play("window \"Check Register Report\"\n" + steps +
                       "window \"Check Register Report\"\npress \"&Cancel\"\n",
                   CriteriaForCombinedCheckRegister),
              "");
    for (const auto& e : std::filesystem::recursive_directory_iterator(data))
      EXPECT_NE(e.path().extension(), ".PDF") << e.path();
    EXPECT_FALSE(std::filesystem::exists(data / "csv" / "REG.CSV"));
    EXPECT_TRUE(mail->calls().empty());
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace quindle
