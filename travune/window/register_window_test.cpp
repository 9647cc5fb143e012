// The check register window under scripts: defaults and settings, validation, the order and
// date rules, a PDF run with its CSV file, log row and e-mail.
#include "travune/window/register_window.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <map>
#include <vector>

#include "common/exported_call.h"
#include "globaldata/globals.h"
#include "globaldata/system_records.h"
#include "runtime/core/clock.h"
#include "runtime/core/ini_file.h"
#include "runtime/core/user_settings.h"
#include "runtime/data/database.h"
#include "runtime/mail/mail_client.h"
#include "runtime/ui/script.h"
#include "runtime/ui/script_message_boxes.h"
#include "runtime/ui/script_runner.h"
#include "testing/damaged_table.h"
#include "testing/recording_mail_client.h"
#include "testing/script_play.h"
#include "testing/user_settings_folder.h"
#include "travune/travune_test_support.h"
#include "travune/window/register_settings.h"

namespace travune {
namespace {

// Counts the opens of the files in some folders (inotify): how often a window reads its settings.
// Closes are watched too, only so that two opens one after the other are not merged into one.
class OpenCount {
 public:
  explicit OpenCount(const std::vector<std::filesystem::path>& folders)
      : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    for (const auto& folder : folders)
      folders_[::inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_CLOSE)] = folder;
  }
  ~OpenCount() { ::close(fd_); }
  OpenCount(const OpenCount&) = delete;
  OpenCount& operator=(const OpenCount&) = delete;

  // How often each file was opened so far (the opens are queued as they happen).
  std::map<std::filesystem::path, int> opens() {
    alignas(struct inotify_event) char events[4096];
    ssize_t n;
    while ((n = ::read(fd_, events, sizeof events)) > 0)
      for (char* at = events; at < events + n;) {
        const auto* event = reinterpret_cast<const struct inotify_event*>(at);
        if (event->len > 0 && (event->mask & IN_OPEN)) ++opens_[folders_[event->wd] / event->name];
        at += sizeof(struct inotify_event) + event->len;
      }
    return opens_;
  }

 private:
  int fd_;
  std::map<int, std::filesystem::path> folders_;
  std::map<std::filesystem::path, int> opens_;
};

class RegisterWindowTest : public testing::RegisterReportFixture {
 protected:
  void SetUp() override {
    RegisterReportFixture::SetUp();
    std::filesystem::create_directories(root / "program");
    rt::Paths::setProgramFolder(root / "program");
    rt::setFixedNow(rt::makeDate(6, 28, 2024));
    registerModule().assign(RegisterChoices{});
    mail = std::make_shared<rt::mail::RecordingMailClient>();
    rt::mail::setMailClient(mail);
    addEmployee(1, "E001", "Nguyen", "Alice", "B");
    auto& payrolls = glo::PA06PAYROLLHDR;
    payrolls.Access.Open();
    for (const char* id : {"BW1", "BW2"}) {
      payrolls.clear();
      payrolls.PayrollID = id;
      payrolls.Access.Insert();
    }
    payrolls.Access.Close();
    addCheck({.id = 1, .no = 50001});
    addEarning(1, 1, "REGULAR", "80.00", "12.50000", "1000.00");
    addCheck({.id = 2, .no = 50002, .payroll = "BW2", .issue = rt::makeDate(6, 28, 2024)});
  }
  void TearDown() override {
    rt::mail::setMailClient(nullptr);
    rt::clearFixedNow();
    glo::GLO_SECUSERPASSWORD.clear();
    RegisterReportFixture::TearDown();
  }

  std::string run(const std::string& script) {
    return qev_testing::playScript("window \"Check Register Report\"\n" + script + "close\n",
                                   [&] { CriteriaForCheckRegisterReportPAY(); });
  }
  static std::string statusAndType() { return "check ?MOD:ChkOut on\ncheck ?MOD:ChkComp on\n"; }

  std::shared_ptr<rt::mail::RecordingMailClient> mail;
};

TEST_F(RegisterWindowTest, FirstOpeningHasTheDefaultsAndAsksForAStatus) {
  EXPECT_EQ(run("expect ?MOD:ReportType \"Detailed earnings & detailed deductions\"\n"
                "expect ?MOD:ReportOrder \"Payroll ID\"\n"
                "press \" &Print\"\n"
                "answer \"Select at least one Check Status\" \"OK\"\n"),
            "");
  EXPECT_TRUE(printer->jobs.empty());
}

TEST_F(RegisterWindowTest, ValidationStopsAtTheFirstFailure) {
  struct Case {
    const char* name;
    std::string steps;
    const char* message;
  };
  const Case cases[] = {
      {"payroll end before start",
       statusAndType() + "type ?MOD:PayFrom \"BW2\"\ntype ?MOD:PayTo \"BW1\"\n",
       "Invalid Payroll ID Range"},
      {"issue dates reversed",
       statusAndType() +
           "type ?MOD:IssueDateFrom \"06/28/24\"\ntype ?MOD:IssueDateTo \"06/01/24\"\n",
       "Invalid Check Issue Date Range"},
      {"no type", "check ?MOD:ChkOut on\n", "Select at least one Check Type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run(c.steps + "press \" P&DF\"\nanswer \"" + c.message + "\" \"OK\"\n"), "");
    EXPECT_TRUE(pdfFiles().empty());
  }
}

TEST_F(RegisterWindowTest, OrdersAndDatesEnableTheirRanges) {
  EXPECT_EQ(run("type ?MOD:PayFrom \"BW1\"\n"
                "expect ?MOD:PayTo \"BW1\"\n"  // an empty end takes the start
                "choose ?MOD:ReportOrder \"Employee ID\"\n"
                "expect ?MOD:PayFrom \"\"\n"
                "type ?MOD:EmployeeFrom \"E001\"\n"
                "expect ?MOD:EmployeeTo \"E001\"\n"
                "type ?MOD:PayEndFrom \"01/05/24\"\n"
                "expect ?MOD:PayEndTo \"01/05/24\"\n"),
            "");
  const RegisterChoices m = registerModule().snapshot();
  EXPECT_EQ(m.PayFrom, "");
  EXPECT_EQ(m.EmployeeTo, "E001");
  EXPECT_EQ(m.PayEndTo, rt::makeDate(1, 5, 2024));
}

TEST_F(RegisterWindowTest, AnEmployeeTypedInIssueDateOrderLimitsTheRunToThatEmployee) {
  addEmployee(2, "E002", "Okafor", "Grace");
  addCheck({.id = 3, .no = 50003, .emp = "E002", .empAid = 2});
  const std::string folder = (root / "data").string();
  EXPECT_EQ(run(statusAndType() +
                "choose ?MOD:ReportType \"No earnings or deductions\"\n"
                "choose ?MOD:ReportOrder \"Check Issue Date\"\n"
                "type ?MOD:EmployeeFrom \"E001\"\n"
                "expect ?MOD:EmployeeTo \"E001\"\n"
                "check ?MOD:CsvFile on\n"
                "type ?MOD:CsvFolder \"" +
                folder + "\"\npress \" &Print\"\n"),
            "");
  ASSERT_EQ(printer->jobs.size(), 1u);
  const std::string csv = testing::fileBytes(root / "data" / "VELK01.CSV");
  EXPECT_NE(csv.find("\"000050001\""), std::string::npos);
  EXPECT_NE(csv.find("\"000050002\""), std::string::npos);
  EXPECT_EQ(csv.find("E002"), std::string::npos) << csv;

  // An employee typed before the order was chosen limits the run just the same.
  EXPECT_EQ(run(statusAndType() + "choose ?MOD:ReportOrder \"Employee ID\"\n"
                                  "type ?MOD:EmployeeFrom \"E002\"\n"
                                  "choose ?MOD:ReportOrder \"Check Issue Date\"\n"
                                  "expect ?MOD:EmployeeTo \"E002\"\n"
                                  "press \" &Print\"\n"),
            "");
  EXPECT_EQ(printer->jobs.size(), 2u);
}

// Opening and closing the window reads each of its settings files once: the folder's PARPTS.INI,
// DATADRV.INI naming the program folder, and the CSV settings of the folder's CSVPA.INI and of
// her own.
TEST_F(RegisterWindowTest, OpeningTheWindowReadsEachSettingsFileOnce) {
  const qev_testing::UserSettingsFolder mine;
  const std::filesystem::path drives = rt::Paths::resolve(".\\DATADRV.INI");
  std::filesystem::create_directories(drives.parent_path());
  ASSERT_TRUE(rt::IniFile(drives).put("QEVR8DRIVE", "PROGDRV", ""));
  std::filesystem::create_directories(registerSettingsPath().parent_path());
  ASSERT_TRUE(
      rt::IniFile(registerSettingsPath()).put("DURMASK", "TYPE01", "No earnings or deductions"));
  // Named before the count: finding it reads DATADRV.INI.
  const std::filesystem::path csvSettings = registerCsvSettingsPath();
  ASSERT_TRUE(rt::IniFile(csvSettings).put("PACSV", "CHKREGFILE01", "PAY.CSV"));
  ASSERT_TRUE(rt::userSettingsIni("CSVPA.INI").put("PACSV", "CHKREGFILE02", "OTHER.CSV"));
  OpenCount count({registerSettingsPath().parent_path(), csvSettings.parent_path(), mine.folder(),
                   drives.parent_path()});
  EXPECT_EQ(run("expect ?MOD:ReportType \"No earnings or deductions\"\n"
                "expect ?MOD:FileForCsv \"PAY.CSV\"\n"),
            "");
  EXPECT_EQ(count.opens(), (std::map<std::filesystem::path, int>{{registerSettingsPath(), 1},
                                                                 {drives, 1},
                                                                 {csvSettings, 1},
                                                                 {mine.file("CSVPA.INI"), 1}}));
}

// A CSV folder outside the data folder, as the folder dialog gives it, holds the CSV file; the
// file does not land beside the folder under a name with a backslash in it. The folder is the
// user's own choice: kept in her own settings, not in the data folder's, and offered to her again.
TEST_F(RegisterWindowTest, TheCsvFileIsWrittenIntoAFolderOutsideTheDataFolder) {
  const qev_testing::UserSettingsFolder mine;
  // Beside the test's folders, so that no folder of the program holds it.
  const std::filesystem::path exports = root.parent_path() / (root.filename().string() + "_csv");
  std::filesystem::create_directories(exports);
  EXPECT_EQ(run(statusAndType() +
                "choose ?MOD:ReportType \"No earnings or deductions\"\n"
                "check ?MOD:CsvFile on\n"
                "type ?MOD:CsvFolder \"" +
                exports.string() + "\"\npress \" &Print\"\n"),
            "");
  EXPECT_TRUE(std::filesystem::exists(exports / "VELK01.CSV"));
  EXPECT_FALSE(std::filesystem::exists(exports.string() + "\\VELK01.CSV"));
  EXPECT_EQ(rt::IniFile(mine.file("CSVPA.INI")).read().get("PACSV", "CHKREGFOLDER01", ""),
            exports.string());
  EXPECT_EQ(rt::IniFile(registerCsvSettingsPath()).read().get("PACSV", "CHKREGFOLDER01", "<none>"),
            "<none>");
  EXPECT_EQ(run("expect ?MOD:CsvFolder \"" + exports.string() + "\"\n"), "");
  std::filesystem::remove_all(exports);
  std::filesystem::remove(exports.string() + "\\VELK01.CSV");
}

// The folder's CSVPA.INI names her home for the CSV file: not used, the window says which setting
// named it and offers the data folder; a CSV name of the data file is refused, the data kept.
TEST_F(RegisterWindowTest, ACsvSettingNeverSendsTheRunOutsideOrOverTheData) {
  const qev_testing::TempFolder home("qevhome");
  const std::filesystem::path data = root / "data";
  glo::GLO_DATADRV = data.string();
  const std::string print = statusAndType() +
                            "choose ?MOD:ReportType \"No earnings or deductions\"\n"
                            "check ?MOD:CsvFile on\n";
  const std::string press = "press \" &Print\"\n";
  rt::IniFile(registerCsvSettingsPath())
      .put(rt::IniChanges()
               .set("PACSV", "CHKREGFOLDER01", home.string())
               .set("PACSV", "CHKREGFILE01", ".bashrc"));
  EXPECT_EQ(
      qev_testing::playScript(
          "answer \"The setting CHKREGFOLDER01 of " + registerCsvSettingsPath().string() +
              " names \\\"" + home.string() + "\\\"\" \"OK\"\nwindow \"Check Register Report\"\n" +
              "expect ?MOD:CsvFolder \"" + glo::GLO_DATADRV.clipped() + "\"\n" + print + press +
              "close\n",
          [&] { CriteriaForCheckRegisterReportPAY(); }),
      "");
  EXPECT_TRUE(std::filesystem::is_empty(home.path()));

  const std::string before = testing::fileBytes(data / "qevdata.sqlite").substr(0, 15);
  EXPECT_EQ(before, "SQLite format 3");
  EXPECT_EQ(
      run(print + "type ?MOD:CsvFolder \"" + data.string() + "\"\ntype ?MOD:FileForCsv " +
          "\"qevdata.sqlite\"\n" + press + "answer \"is one of the program's own files\" \"No\"\n"),
      "");
  EXPECT_EQ(testing::fileBytes(data / "qevdata.sqlite").substr(0, 15), before);
  glo::GLO_DATADRV.clear();
}

// A DATADRV.INI that names a program folder outside the data folder is not used for the CSV
// settings, and the window says once which setting it did not use.
TEST_F(RegisterWindowTest, AProgramFolderOutsideTheDataFolderIsNotUsedAndSaid) {
  const std::filesystem::path drives = rt::Paths::resolve(".\\DATADRV.INI");
  ASSERT_TRUE(rt::IniFile(drives).put("QEVR8DRIVE", "PROGDRV", "/tmp"));
  EXPECT_EQ(registerCsvSettingsPath(), rt::Paths::underProgram("CSVPA.INI"));
  EXPECT_EQ(qev_testing::playScript(
                "answer \"The setting PROGDRV of " + drives.string() +
                    " names \\\"/tmp\\\", a folder outside the data folder: the CSV settings of " +
                    rt::Paths::underProgram("CSVPA.INI").string() +
                    " are used instead.\" \"OK\"\nwindow \"Check Register Report\"\nclose\n",
                [&] { CriteriaForCheckRegisterReportPAY(); }),
            "");
  std::filesystem::remove(drives);
}

TEST_F(RegisterWindowTest, PdfRunWritesTheFileCsvLogRowAndEmailAndSavesTheSettings) {
  glo::GLO_SECUSERPASSWORD.set("CLERK");
  auto& users = glo::QEVUSERS;
  users.Access.Open();
  users.clear();
  users.USERCODE = "CLERK";
  users.Access.Insert();
  users.Access.Close();
  const std::string folder = (root / "data").string();
  EXPECT_EQ(run(statusAndType() +
                "choose ?MOD:ReportType \"No earnings or deductions\"\n"
                "check ?MOD:CsvFile on\n"
                "type ?MOD:CsvFolder \"" +
                folder +
                "\"\n"
                "check ?MOD:EmailPdf on\n"
                "type ?MOD:EmailAddress \"payroll@example.com\"\n"
                "press \" P&DF\"\n"),
            "");
  const auto files = pdfFiles();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].filename().string(), "CHKREGONELN24062800101.PDF");
  EXPECT_TRUE(std::filesystem::exists(root / "data" / "VELK01.CSV"));
  const auto calls = mail->calls();
  ASSERT_EQ(calls.size(), 1u);
  const auto& message = calls[0].message;
  EXPECT_EQ(message.subject, "Check Register Report");
  EXPECT_EQ(message.to, std::vector<std::string>{"payroll@example.com"});
  ASSERT_EQ(message.attachments.size(), 1u);
  EXPECT_EQ(message.attachments[0].fileName, files[0].filename().string());

  auto& a = glo::QEVUSERACTIONS;
  a.Access.Open();
  a.Access.SetFileOrder();
  ASSERT_TRUE(a.Access.TryNext().found());
  EXPECT_EQ(a.MODULE.clipped(), "PA");
  EXPECT_EQ(a.ACTION.clipped(), "PRINT CHK REGISTER");
  EXPECT_EQ(a.DETAIL.clipped(), "EMAIL TO payroll@example.com");
  a.Access.Close();

  const rt::IniContents ini = rt::IniFile(registerSettingsPath()).read();
  EXPECT_EQ(ini.get("DURMASK", "TYPE01", ""), "No earnings or deductions");
  EXPECT_EQ(ini.get("DURMASK", "CHKOUT01", ""), "Y");
  EXPECT_EQ(rt::IniFile(registerCsvSettingsPath()).read().get("PACSV", "CHKREGFILE01", ""),
            "VELK01.CSV");
}

// The run's user-action row refused: told naming the log, the register still prints, and the
// window's work is not done.
TEST_F(RegisterWindowTest, AUserActionRowThatCannotBeWrittenIsToldAndTheRunIsNotDone) {
  glo::GLO_SECUSERPASSWORD.set("CLERK");
  glo::QEVUSERACTIONS.Access.Open();  // the table made before its trigger
  glo::QEVUSERACTIONS.Access.Close();
  rt::Database::exec(
      "CREATE TRIGGER refused BEFORE INSERT ON QEVUSERACTIONS "
      "BEGIN SELECT RAISE(ABORT, 'log refused'); END");
  QevOutcome outcome{};
  EXPECT_EQ(qev_testing::playScript(
                "window \"Check Register Report\"\n" + statusAndType() +
                    "press \" &Print\"\n"
                    "answer \"The row of the check register run could not be written to the "
                    "user-action log QEVUSERACTIONS: log refused (SQLite code 19).\" \"OK\"\n"
                    "window \"Check Register Report\"\nclose\n",
                [&] { outcome = cmn::callForHost(CriteriaForCheckRegisterReportPAY); }),
            "");
  EXPECT_EQ(printer->jobs.size(), 1u);
  EXPECT_EQ(outcome.done, 0);
}

TEST_F(RegisterWindowTest, AnEmptyPdfRunSendsNothing) {
  EXPECT_EQ(run(statusAndType() + "type ?MOD:IssueDateFrom \"01/01/20\"\n"
                                  "check ?MOD:EmailPdf on\n"
                                  "type ?MOD:EmailAddress \"payroll@example.com\"\n"
                                  "press \" P&DF\"\n"
                                  "answer \"Nothing to Print.\" \"&Ok\"\n"),
            "");
  EXPECT_TRUE(pdfFiles().empty());
  EXPECT_TRUE(mail->calls().empty());
}

TEST_F(RegisterWindowTest, EveryReportTypePrintsAndPreviews) {
  struct Case {
    const char* type;
    const char* job;
  };
  const Case cases[] = {
      {"Detailed earnings & detailed deductions", "Check Register Detail Report"},
      {"Summary earnings & summary deductions", "Check Register Summary Report"},
      {"Summary earnings & detailed deductions",
       "Check Register Detailed Deductions/Summary Earnings"},
      {"Detailed earnings & summary deductions",
       "Check Register Detailed Earnings/Summary Deductions"},
      {"No earnings or deductions", "Check Register - One Line Per Check"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    printer->jobs.clear();
    previews.clear();
    EXPECT_EQ(run(statusAndType() + "choose ?MOD:ReportType \"" + c.type +
                  "\"\n"
                  "press \" &Print\"\n"
                  "press \"P&review\"\n"
                  "preview close\n"),
              "");
    ASSERT_EQ(printer->jobs.size(), 1u);
    EXPECT_EQ(printer->jobs[0].name, c.job);
  }
}

// A check number beyond what its variable holds (an unsigned 32-bit number) or its nine-digit
// entry shows is refused and told, never taken as another number (4295017297 as 50001), as none
// (4294967296 as 0) or shown as "#########", and no lookup opens for it; a negative one is told
// as negative. The number typed next is taken.
TEST_F(RegisterWindowTest, ACheckNumberBeyondItsTypeIsRefusedNotWrapped) {
  auto refused = [](const char* use, const std::string& typed) {
    const std::string why = typed[0] == '-' ? " is negative; this entry takes no negative numbers."
                                            : " is too large for this entry.";
    return "type ?" + std::string(use) + " \"" + typed + "\"\nanswer \"\\\"" + typed + "\\\"" +
           why + "\" \"OK\"\n";
  };
  for (const std::string typed :
       {"4295017297", "4294967296", "99999999999", "4294967295", "1000000000", "-5"}) {
    SCOPED_TRACE(typed);
    EXPECT_EQ(run("choose ?MOD:ReportOrder \"Check Number\"\n" + refused("MOD:CheckFrom", typed) +
                  "type ?MOD:CheckFrom \"50002\"\nexpect ?MOD:CheckTo \"50002\"\n" +
                  refused("MOD:CheckTo", typed) + "type ?MOD:CheckTo \"50002\"\n"),
              "");
    const RegisterChoices m = registerModule().snapshot();
    EXPECT_EQ(m.CheckFrom, 50002u);
    EXPECT_EQ(m.CheckTo, 50002u);
  }
}

// A table the register reads is damaged: the failed read is told, whole with its code. A payroll
// typed keeps its text and opens no select list; a PDF run stops and writes no PDF or CSV file and
// mails nothing.
TEST_F(RegisterWindowTest, ADamagedTableIsToldAndNothingIsWrittenOrListed) {
  const std::string folder = (root / "data").string();
  const std::string damaged =
      "answer \"the data file qevdata.sqlite is damaged or is not a data file (database disk image "
      "is malformed)\" \"OK\"\n";
  const std::pair<const char*, std::string> cases[] = {
      {"PA06PAYROLLHDR",
       "type ?MOD:PayFrom \"BW1\"\n" + damaged + "expect ?MOD:PayFrom \"BW1\"\n" +
           qev_testing::leftAgainAndToldAgain("?MOD:PayFrom", "\" P&DF\"", damaged)},
      {"PA05CHECKHIST", statusAndType() + "check ?MOD:CsvFile on\ntype ?MOD:CsvFolder \"" + folder +
                            "\"\ncheck ?MOD:EmailPdf on\n"
                            "type ?MOD:EmailAddress \"payroll@example.com\"\npress \" P&DF\"\n" +
                            damaged + "press \" P&DF\"\n" + damaged},
  };
  for (const auto& [table, script] : cases) {
    SCOPED_TRACE(table);
    ASSERT_EQ(qev_testing::damageTable(rt::Database::path(), table), "");
    EXPECT_EQ(run(script), "");
    EXPECT_TRUE(pdfFiles().empty());
    EXPECT_FALSE(std::filesystem::exists(root / "data" / "VELK01.CSV"));
    EXPECT_TRUE(mail->calls().empty());
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace travune
