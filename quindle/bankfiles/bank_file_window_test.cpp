// The bank file windows under scripts: the text file appended run after run, the CSV file
// replaced, each refusal in its order, the routing question, the preview and the e-mail.
#include "quindle/bankfiles/bank_file_window.h"

#include <sys/stat.h>

#include "common/work_outcome.h"
#include "quindle/bank_window_support.h"
#include "quindle/bankfiles/bank_file_module.h"
#include "quindle/bankfiles/bank_file_window_def.h"
#include "quindle/quindle_test_support.h"
#include "runtime/core/file_commit.h"
#include "runtime/core/ini_file.h"
#include "runtime/ui/window.h"
#include "testing/damaged_table.h"
#include "testing/killed_at_write.h"
#include "testing/other_process_claim.h"

namespace quindle {
cmn::WorkOutcome CriteriaForBankASCIIFile();
cmn::WorkOutcome CriteriaForBankCSVFile();

namespace {

// The bank file windows show the page of their one tab without its header; Tab in the CSV window
// goes down the screen: the account, the routing source below it, then the dates.
TEST(BankFileWindowDefs, OneTabSheetsShowNoHeaderAndTheCsvWindowTabsDownTheScreen) {
  for (const rt::ui::WindowDef& d :
       {bankwin::bankTextFileWindowDef(), bankwin::bankCsvFileWindowDef()})
    for (const rt::ui::ControlDef& c : d.controls)
      if (c.type == rt::ui::ControlType::Sheet) {
        EXPECT_TRUE(c.flags.wizard) << d.title;
      }
  rt::ui::Window w(bankwin::bankCsvFileWindowDef());
  std::vector<int> order{bankwin::kAccount};
  for (int i = 0; i < 3; ++i) order.push_back(w.nextTabStop(order.back()));
  EXPECT_EQ(order, (std::vector<int>{bankwin::kAccount, bankwin::kAccountLookup, bankwin::kRouting,
                                     bankwin::kDateFrom}));
}

class BankFileWindows : public testing::CheckFileWindows {
 protected:
  void SetUp() override {
    CheckFileWindows::SetUp();
    addBank("1010", "004417829931", "1");
    addPayables(500, day(1), "1234.56");
    addPayables(501, day(10), "200.00", "V00002", "C", "V");
    addPayroll({900, day(1), "800.00"});
    addPayroll({901, day(31), "700.00", "E002", "O", "Y"});
    auto& company = glo::AP01COMPANY;
    company.Access.Open();
    company.clear();
    company.CompAID = 7;
    ASSERT_EQ(company.Access.TryInsert(), 0);
    company.Access.Close();
    auto& direct = glo::AP01CODIRECTPAY;
    direct.Access.Open();
    direct.clear();
    direct.CompAID = 7;
    direct.CashGLAccount = "1010";
    direct.BankAccount = "004417829931";
    direct.RoutingNo = "123006800";
    ASSERT_EQ(direct.Access.TryInsert(), 0);
    direct.Access.Close();
  }
  static std::string criteria(const char* title) {
    return std::string("window \"") + title + "\"\n" +
           "type ?MOD:BANKACCOUNT \"1010\"\n"
           "type ?MOD:DATEFROM \"03/01/2024\"\n"
           "type ?MOD:DATETO \"03/31/2024\"\n";
  }
};

TEST_F(BankFileWindows, TextFileGetsOneRecordPerCheckAndATotalAndTwoRunsAppend) {
  const std::string script = criteria("Criteria For Bank ASCII File") +
                             "press \"&OK\"\n"
                             "answer \"     4 Checks Selected and Written to the File.\" \"OK\"\n";
  ASSERT_EQ(play(script, CriteriaForBankASCIIFile), "");
  const auto file = data / "BANK033124.TXT";
  const std::string text = read(file);
  ASSERT_EQ(text.size(), 5u * 147);
  auto line = [&](int i) { return text.substr(i * 147, 145); };
  EXPECT_EQ(line(0).substr(0, 45), "01004417829931       500      12345603012024 ");
  EXPECT_EQ(line(1).substr(14, 10), "       900");
  EXPECT_EQ(line(2).substr(14, 31), "       501       2000003102024V");
  EXPECT_EQ(line(3).substr(44, 46), "VBob                                     Jones");
  EXPECT_EQ(line(4).substr(0, 36), "02004417829931         4      293456");
  EXPECT_EQ(text.substr(145, 2), "\r\n");
  EXPECT_EQ(glo::GLO_QUINDLEASCII.clipped(), file.string());
  EXPECT_EQ(ini("CKBNK", "FNAMEASCII"), "BANK");

  ASSERT_EQ(play(script, CriteriaForBankASCIIFile), "");  // the account and dates are kept
  EXPECT_EQ(read(file).size(), 10u * 147);
}

// The text file job killed at any write (a database write, or a step of writing the bank's file or
// its settings) and run again: the file and the settings end as one run leaves them, so the bank
// never gets a check twice, even when the kill came after the file took its name and before the
// count was shown.
TEST_F(BankFileWindows, TextFileKilledAtAnyWriteAndRunAgainHoldsEachCheckOnce) {
  const auto file = data / "BANK033124.TXT";
  const auto settings = data / "REPORTS" / "RPTINI" / "QUINDLE.INI";
  const std::string script = criteria("Criteria For Bank ASCII File") +
                             "press \"&OK\"\n"
                             "answer \"     4 Checks Selected and Written to the File.\" \"OK\"\n";
  auto reset = [&] {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "earlier month\r\n";
    std::filesystem::remove(settings);
  };
  auto snapshot = [&] {
    std::vector<std::string> state{read(file), read(settings)};
    for (const auto& e : std::filesystem::directory_iterator(data))  // nothing left beside it
      if (e.path().filename().string().rfind(".qev-", 0) == 0) state.push_back(e.path());
    return state;
  };
  reset();
  const long writes = qev::testing::killAtEveryWriteThenRunAgain<std::vector<std::string>>(
      [&] {
        if (const std::string error = play(script, CriteriaForBankASCIIFile); !error.empty())
          throw std::runtime_error(error);
      },
      snapshot, reset);
  EXPECT_GE(writes, 8);  // the file's four steps and its settings' four at least
  EXPECT_EQ(read(file).size(), 15u + 5 * 147);
  EXPECT_EQ(ini("CKBNK", "VOIDS"), "Y");
}

std::vector<std::filesystem::path> renamed;
void recordRename(rt::FileStep step, const std::filesystem::path& path) {
  if (step == rt::FileStep::Renamed) renamed.push_back(path);
}

// The six settings of a run are saved in one write of QUINDLE.INI, so a kill leaves all or none.
TEST_F(BankFileWindows, TextFileSavesItsSettingsInOneWrite) {
  renamed.clear();
  rt::setFileStepObserver(recordRename);
  const std::string error = play(criteria("Criteria For Bank ASCII File") +
                                     "press \"&OK\"\nanswer \"4 Checks Selected\" \"OK\"\n",
                                 CriteriaForBankASCIIFile);
  rt::setFileStepObserver(nullptr);
  ASSERT_EQ(error, "");
  const auto settings = data / "REPORTS" / "RPTINI" / "QUINDLE.INI";
  EXPECT_EQ(std::count(renamed.begin(), renamed.end(), settings), 1);
  for (const char* key : {"FNAMEASCII", "EXCL", "WHAT", "TOTAL", "EMAIL", "VOIDS"})
    EXPECT_TRUE(rt::IniFile(settings).read().get("CKBNK", key, "\x01") != "\x01") << key;
}

// Settings that cannot be saved after a run (QUINDLE.INI read-only, or made by a colleague whose
// umask keeps others from writing it) are told after the count; the bank's file stays written.
TEST_F(BankFileWindows, TextFileRunSaysWhenItsSettingsCannotBeSaved) {
  const auto settings = data / "REPORTS" / "RPTINI" / "QUINDLE.INI";
  std::filesystem::create_directories(settings.parent_path());
  std::ofstream(settings) << "[CKBNK]\r\n";
  ASSERT_EQ(::chmod(settings.c_str(), 0444), 0);
  EXPECT_EQ(play(criteria("Criteria For Bank ASCII File") +
                     "press \"&OK\"\nanswer \"4 Checks Selected\" \"OK\"\n"
                     "answer \"The settings cannot be saved in " +
                     settings.string() + ": Permission denied\" \"OK\"\n",
                 CriteriaForBankASCIIFile),
            "");
  EXPECT_EQ(read(data / "BANK033124.TXT").size(), 5u * 147);
  EXPECT_EQ(read(settings), "[CKBNK]\r\n");
}

// Another program writing the bank's files: OK says who, writes nothing, and the window stays.
TEST_F(BankFileWindows, AnotherProgramWritingTheFilesRefusesOk) {
  {
    qev::testing::ClaimInOtherProcess other(kBankFilesClaim, "JSMITH");
    ASSERT_EQ(play(criteria("Criteria For Bank ASCII File") +
                       "press \"&OK\"\n"
                       "answer \"Writing the bank's check files is in use by \\\"JSMITH (process\" "
                       "\"OK\"\n"
                       "press \"&OK\"\n"
                       "answer \"is in use by \\\"JSMITH\" \"OK\"\n"
                       "close\n",
                   CriteriaForBankASCIIFile),
              "");
    EXPECT_FALSE(std::filesystem::exists(data / "BANK033124.TXT"));
  }
  ASSERT_EQ(play(criteria("Criteria For Bank ASCII File") +
                     "press \"&OK\"\nanswer \"4 Checks Selected\" \"OK\"\n",
                 CriteriaForBankASCIIFile),
            "");
  EXPECT_TRUE(std::filesystem::exists(data / "BANK033124.TXT"));
}

TEST_F(BankFileWindows, TextFileLeavesVoidsOutWhenAskedAndMailsTheFile) {
  const std::string script = criteria("Criteria For Bank ASCII File") +
                             "choose ?MOD:INCLUDEVOIDS \"N\"\n"
                             "choose ?MOD:WRITETOTAL \"N\"\n"
                             "check ?LOC:EMAILFILE on\n"
                             "type ?LOC:EMAILADDRESS \"bank@example.com\"\n"
                             "press \"&OK\"\n"
                             "answer \"2 Checks Selected\" \"OK\"\n";
  ASSERT_EQ(play(script, CriteriaForBankASCIIFile), "");
  EXPECT_EQ(read(data / "BANK033124.TXT").size(), 2u * 147);
  const auto calls = mail->calls();
  ASSERT_EQ(calls.size(), 1u);
  const auto& message = calls[0].message;
  EXPECT_EQ(message.to, std::vector<std::string>{"bank@example.com"});
  EXPECT_EQ(calls[0].kind, rt::mail::RecordingMailClient::Call::Kind::Compose)
      << "the address is hers to review in her mail program before anything is sent";
  EXPECT_EQ(message.subject, "Bank File");
  EXPECT_EQ(message.attachments.at(0).fileName, "BANK033124.TXT");
  EXPECT_EQ(ini("CKBNK", "VOIDS"), "N");
}

TEST_F(BankFileWindows, TextFileOfAMonthWithoutChecksIsCreatedEmptyAndNeverMailedSilently) {
  struct Case {
    const char* name;
    const char* before;  // the file's contents before the run; nullptr: no file
    bool email;
    const char* emailMessage;  // shown after the count message; "" for none
    size_t mails;
  };
  const Case cases[] = {
      {"new file, no e-mail", nullptr, false, "", 0},
      {"new file, e-mail asked", nullptr, true, "holds no checks, so there is nothing to e-mail.",
       0},
      {"earlier lines kept and mailed", "earlier run\r\n", true, "", 1},
  };
  const auto file = data / "BANK043024.TXT";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(file);
    if (c.before) std::ofstream(file, std::ios::binary) << c.before;
    const size_t mailsBefore = mail->calls().size();
    std::string script =
        "window \"Criteria For Bank ASCII File\"\n"
        "type ?MOD:BANKACCOUNT \"1010\"\n"
        "type ?MOD:DATEFROM \"04/01/2024\"\n"
        "type ?MOD:DATETO \"04/30/2024\"\n";
    if (c.email) script += "check ?LOC:EMAILFILE on\ntype ?LOC:EMAILADDRESS \"bank@example.com\"\n";
    script += "press \"&OK\"\nanswer \"     0 Checks Selected and Written to the File.\" \"OK\"\n";
    if (*c.emailMessage) script += std::string("answer \"") + c.emailMessage + "\" \"OK\"\n";
    ASSERT_EQ(play(script, CriteriaForBankASCIIFile), "");
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(read(file), c.before ? c.before : "");  // no total record without detail records
    EXPECT_EQ(mail->calls().size() - mailsBefore, c.mails);
    EXPECT_EQ(ini("CKBNK", "FNAMEASCII"), "BANK");
  }
}

TEST_F(BankFileWindows, EachCheckRefusesInItsOrderAndWritesNothing) {
  struct Case {
    std::string steps;
    std::string message;
  };
  const Case cases[] = {
      {"type ?MOD:BANKACCOUNT \"1010\"\n", "You Must Enter A Beginning Date"},
      {"type ?MOD:BANKACCOUNT \"1010\"\ntype ?MOD:DATEFROM \"03/01/2024\"\n",
       "You Must Enter An Ending Date"},
      {"type ?MOD:BANKACCOUNT \"1010\"\ntype ?MOD:DATEFROM \"03/31/2024\"\ntype ?MOD:DATETO "
       "\"03/01/2024\"\n",
       "Invalid Date Range"},
      {"type ?MOD:DATEFROM \"03/01/2024\"\ntype ?MOD:DATETO \"03/31/2024\"\n",
       "G/L Account Number for Bank must be entered"},
      {criteria("Criteria For Bank ASCII File").substr(37) + "type ?LOC:FILENAME \"\"\n",
       "Please enter filename."},
      // An account not on file whose list was closed is the user's: OK's own check refuses it.
      {criteria("Criteria For Bank ASCII File").substr(37) +
           "type ?MOD:BANKACCOUNT \"1040\"\nwindow \"Select Bank Account\"\nclose\n"
           "window \"Criteria For Bank ASCII File\"\n",
       "G/L Bank Account Number not found in Check Rec Bank file."},
      {criteria("Criteria For Bank ASCII File").substr(37) + "type ?LOC:FILENAME \"../x\"\n",
       "holds a folder separator. Please Re-enter."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    bankTextFileModule().assign({});
    const std::string script = "window \"Criteria For Bank ASCII File\"\n" + c.steps +
                               "press \"&OK\"\nanswer \"" + c.message +
                               "\" \"OK\"\npress \"&Cancel\"\n";
    EXPECT_EQ(play(script, CriteriaForBankASCIIFile), "");
  }
  glo::GLO_LIMITCRPAYACCT = "Y";  // the account includes payroll
  EXPECT_EQ(
      play(
          criteria("Criteria For Bank ASCII File") +
              "press \"&OK\"\nanswer \"security prevents you\" \"OK\"\nexpect ?MOD:BANKACCOUNT "
              "\"\"\n"
              "choose ?MOD:WHATTOWRITE \"AP Only\"\ntype ?MOD:BANKACCOUNT \"1010\"\npress \"&OK\"\n"
              "answer \"2 Checks Selected\" \"OK\"\n",
          CriteriaForBankASCIIFile),
      "");
  EXPECT_FALSE(std::filesystem::exists(data / "x"));
}

// A file name the folder's settings give is refused, nothing written, when it holds a NUL (which
// would end it early), a folder or names the data file, and a name of 10 MB is quoted short with
// its length; and a name that leads to the data file (this user's link) is refused where the file
// would be made, the data kept.
TEST_F(BankFileWindows, ASetFileNameNeverWritesElsewhereOrOverTheData) {
  using namespace std::string_literals;
  auto dataInode = [&] {
    struct stat st {};
    ::stat((data / "qevdata.sqlite").c_str(), &st);
    return st.st_ino;
  };
  const ino_t before = dataInode();
  std::filesystem::create_directories(data / "REPORTS" / "RPTINI");
  struct Refused {
    bool csv;
    std::string name;
    std::string why;
  };
  const Refused refused[] = {
      {false, "BA\0NK"s, "holds a control character"},
      {true, "BA\u202EKN"s, "holds a control character"},
      {false, "BA\u2028NK"s, "holds a control character"},
      // Drawn as nothing, the Hangul filler reads "AB CD"; the grapheme joiner hides itself.
      {false, "AB\u3164CD"s, "The file name \\\"AB?CD\\\" holds a control character"},
      {true, "AB\u034FCD.CSV"s, "The file name \\\"AB?CD.CSV\\\" holds a control character"},
      {true, "qevdata.sqlite"s, "is kept for the program's own files"},
      {false, "../x"s, "holds a folder separator"},
      {false, std::string(10 << 20, 'A'),
       "The file name \\\"" + std::string(60, 'A') +
           "\u2026\\\" (10485760 characters) is longer than a file name may be (255 bytes). "
           "Please Re-enter."}};
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.why.substr(0, 40));
    const char* key = r.csv ? "FNAMECSV" : "FNAMEASCII";
    ASSERT_TRUE(rt::IniFile(bankui::quindleReportSettings()).put("CKBNK", key, r.name));
    ASSERT_EQ(ini("CKBNK", key), r.name);
    EXPECT_EQ(play(criteria(r.csv ? "Criteria For Bank CSV File" : "Criteria For Bank ASCII File") +
                       "press \"&OK\"\nanswer \"" + r.why + "\" \"OK\"\npress \"&Cancel\"\n",
                   r.csv ? CriteriaForBankCSVFile : CriteriaForBankASCIIFile),
              "");
  }
  ASSERT_EQ(::symlink((data / "qevdata.sqlite").c_str(), (data / "BANK").c_str()), 0);
  ASSERT_TRUE(rt::IniFile(bankui::quindleReportSettings()).put("CKBNK", "FNAMECSV", "BANK"));
  EXPECT_EQ(play(criteria("Criteria For Bank CSV File") + "press \"&OK\"\nanswer \"" +
                     (data / "qevdata.sqlite").string() +
                     " is one of the program's own files\" \"OK\"\npress \"&Cancel\"\n",
                 CriteriaForBankCSVFile),
            "");
  EXPECT_EQ(dataInode(), before);
  EXPECT_EQ(read(data / "qevdata.sqlite").substr(0, 15), "SQLite format 3");
  for (const char* gone : {"BA", "BA033124.TXT", "x", "BA\u202EKN", "BA\u2028NK033124.TXT",
                           "AB\u3164CD033124.TXT", "AB\u034FCD.CSV"})
    EXPECT_FALSE(std::filesystem::exists(data / gone));
}

// A name that only starts as the data file's does is the user's: the text file written is the
// name, the date and ".TXT", none of the program's files, and the CSV file is written as named.
TEST_F(BankFileWindows, ANameStartingAsTheDataFilesIsWritten) {
  std::filesystem::create_directories(data / "REPORTS" / "RPTINI");
  ASSERT_TRUE(rt::IniFile(bankui::quindleReportSettings()).put("CKBNK", "FNAMEASCII", "qevdata"));
  ASSERT_EQ(play(criteria("Criteria For Bank ASCII File") +
                     "press \"&OK\"\nanswer \"4 Checks Selected\" \"OK\"\n",
                 CriteriaForBankASCIIFile),
            "");
  EXPECT_EQ(read(data / "qevdata033124.TXT").size(), 5u * 147);
  ASSERT_TRUE(
      rt::IniFile(bankui::quindleReportSettings()).put("CKBNK", "FNAMECSV", "qevdata_march.csv"));
  ASSERT_EQ(play(criteria("Criteria For Bank CSV File") +
                     "press \"&OK\"\nanswer \"Checks Selected\" \"OK\"\n",
                 CriteriaForBankCSVFile),
            "");
  EXPECT_FALSE(read(data / "qevdata_march.csv").empty());
  EXPECT_EQ(read(data / "qevdata.sqlite").substr(0, 15), "SQLite format 3");
}

TEST_F(BankFileWindows, CsvFileIsReplacedWithTheRoutingNumbersAndNoVoids) {
  std::ofstream(data / "BANK") << "old contents\r\n";
  const std::string script = criteria("Criteria For Bank CSV File") +
                             "choose ?LOC:INCLVOIDS \"Y\"\n"
                             "choose ?MOD:TRANSTYPE \"430\"\n"
                             "press \"&OK\"\n"
                             "answer \"     2 Checks Selected and Written to the File.\" \"OK\"\n";
  ASSERT_EQ(play(script, CriteriaForBankCSVFile), "");
  EXPECT_EQ(read(data / "BANK"),
            "\"123006800\",\"004417829931\",\"500\",\"03-01-2024\",\"1234.56\",\"430\",\"Acme "
            "Office Supply\"\r\n"
            "\"123006800\",\"004417829931\",\"900\",\"03-01-2024\",\"800.00\",\"430\",\"Anna Marie "
            "Smith\"\r\n");
  EXPECT_EQ(ini("CKBNK", "RECTOUSE"), "Accts Payable");
}

// A check number is read as a number: text that is none, or a negative number, is refused and
// told, never taken as blank (every check); the one typed next bounds the run.
TEST_F(BankFileWindows, CsvFileCheckNumbersThatAreNoNumbersAreRefused) {
  const std::string script = criteria("Criteria For Bank CSV File") +
                             "type ?MOD:CHKNOFROM \"5O0\"\nanswer \"is not a number\" \"OK\"\n"
                             "type ?MOD:CHKNOFROM \"-500\"\nanswer \"is negative\" \"OK\"\n"
                             "type ?MOD:CHKNOFROM \"900\"\ntype ?MOD:CHKNOTO \"900\"\n"
                             "press \"&OK\"\n"
                             "answer \"     1 Checks Selected and Written to the File.\" \"OK\"\n";
  ASSERT_EQ(play(script, CriteriaForBankCSVFile), "");
  EXPECT_NE(read(data / "BANK").find("\"900\""), std::string::npos);
}

TEST_F(BankFileWindows, CsvFileAsksBeforeUsingTheOtherSidesRoutingAndNeedsItsBankRecord) {
  std::ofstream(data / "BANK") << "kept\r\n";
  EXPECT_EQ(
      play(criteria("Criteria For Bank CSV File") +
               "choose ?MOD:WHATTOWRITE \"PAY Only\"\npress \"&OK\"\n"
               "answer \"Accts Payable Routing/Transit number to write only Payroll\" \"No\"\n"
               "choose ?MOD:BANKRECTOUSE \"Payroll\"\npress \"&OK\"\n"
               "answer \"not found in Payroll Bank file\" \"OK\"\npress \"&Cancel\"\n",
           CriteriaForBankCSVFile),
      "");
  EXPECT_EQ(read(data / "BANK"), "kept\r\n");
}

TEST_F(BankFileWindows, PreviewShowsTheChecksAndCanLeaveAPdf) {
  EXPECT_EQ(play(criteria("Criteria For Bank ASCII File") +
                     "press \"P&review\"\npreview pdf\n"
                     "answer \"PDF File Created\" \"OK\"\npress \"&Cancel\"\n",
                 CriteriaForBankASCIIFile),
            "");
  int pdfs = 0;
  for (const auto& e : std::filesystem::directory_iterator(data / "REPORTS" / "CR"))
    pdfs += e.path().filename().string().rfind("ASCIICHKFLE24040200101", 0) == 0 ? 1 : 0;
  EXPECT_EQ(pdfs, 1);
  EXPECT_FALSE(std::filesystem::exists(data / "BANK033124.TXT"));
}

// A table the window reads is damaged: the failed read is told once, whole with its code, and the
// run stops: no count as for a run without checks, no bank file made (an earlier CSV file is left
// as it was). The bank account's lookup says so too and keeps the account typed. The window stays
// until closed.
TEST_F(BankFileWindows, ADamagedTableIsToldAndNoFileIsWritten) {
  const std::string ascii = "Criteria For Bank ASCII File", csv = "Criteria For Bank CSV File";
  const std::string damaged =
      "answer \"the data file qevdata.sqlite is damaged or is not a data file (database disk image "
      "is malformed); restore it from a backup (SQLite code 11)\" \"OK\"\n";
  struct Case {
    const char* table;
    std::string title;
    cmn::WorkOutcome (*procedure)();
    std::string steps;  // up to the read
    std::string after;  // once told
  } cases[] = {
      {"AP06CHECKHISTORY", ascii, CriteriaForBankASCIIFile,
       criteria(ascii.c_str()) + "press \"&OK\"\n", "press \"&OK\"\n" + damaged},
      {"PA05CHECKHIST", csv, CriteriaForBankCSVFile, criteria(csv.c_str()) + "press \"&OK\"\n",
       "press \"&OK\"\n" + damaged},
      {"CHECKRECBANK", ascii, CriteriaForBankASCIIFile,
       "window \"" + ascii + "\"\ntype ?MOD:BANKACCOUNT \"1010\"\n",
       "expect ?MOD:BANKACCOUNT \"1010\"\n" +
           qev_testing::leftAgainAndToldAgain("?MOD:BANKACCOUNT", "\"&OK\"", damaged)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    TearDown();
    SetUp();
    std::ofstream(data / "BANK") << "old contents\r\n";
    ASSERT_EQ(qev_testing::damageTable(rt::Database::path(), c.table), "");
    EXPECT_EQ(
        play(c.steps + damaged + "window \"" + c.title + "\"\n" + c.after + "press \"&Cancel\"\n",
             c.procedure),
        "");
    EXPECT_FALSE(std::filesystem::exists(data / "BANK033124.TXT"));
    EXPECT_EQ(read(data / "BANK"), "old contents\r\n");
  }
}

}  // namespace
}  // namespace quindle
