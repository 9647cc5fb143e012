/*
 * Each test gets a fresh folder tree under the temp directory, named by process id. SetUp points
 * the database and rt::Paths at it, resets the statement module and installs the report hook, and
 * TearDown undoes each of these and deletes the tree. The helpers insert company, customer and
 * type rows, play a UI script around a procedure, and read or write the criteria file. They also
 * list what the reports left in REPORTS\AR, so tests can check both the report calls in `runs` and
 * the files written.
 */
#pragma once
// Test fixture for the statement criteria windows: a receivables company in a data folder of its
// own, the settings folders, a fixed "today" (28 June 2024), scripted input, and a hook in place
// of the report procedures that records which one ran and the module variables it saw.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "globaldata/ar_records.h"
#include "globaldata/globals.h"
#include "runtime/core/clock.h"
#include "runtime/core/ini_file.h"
#include "runtime/core/paths.h"
#include "runtime/data/database.h"
#include "runtime/ui/script.h"
#include "runtime/ui/script_message_boxes.h"
#include "runtime/ui/script_runner.h"
#include "zorpel/statements/criteria/criteria_reports.h"
#include "zorpel/statements/criteria/criteria_settings.h"
#include "zorpel/statements/engine/statement_module.h"

namespace zorpel::testing {

struct ReportRun {
  std::string name;
  StatementModule seen;  // the choices it was given
};

class CriteriaFixture : public ::testing::Test {
 protected:
  // Given to rt::setFixedNow in SetUp, so rt::today() in the windows returns this date.
  rt::Date today = rt::makeDate(6, 28, 2024);
  // Stored as the company's last statement date by addCompany, before `today`, so the statement
  // date of a run can pass the dates-in-order check.
  rt::Date lastDate = rt::makeDate(5, 31, 2024);

  void SetUp() override {
    // The process id keeps concurrent test processes out of each other's folders; remove_all
    // clears anything a crashed earlier run left behind.
    root = std::filesystem::temp_directory_path() / ("criteria_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    // The REPORTS\AR folder is made up front because the PDF stems of the runs point there and
    // arFiles lists it.
    std::filesystem::create_directories(root / "data" / "REPORTS" / "AR");
    std::filesystem::create_directories(root / "program");
    rt::Database::setFolder((root / "data").string());
    rt::Paths::setDataFolder(root / "data");
    rt::Paths::setSettingsFolder(root);
    rt::Paths::setCurrentFolder(root / "program");
    glo::GLO_CURRENTCODE.set("01");
    rt::setFixedNow(today);
    // Resets the shared module variables, so no choices carry over from an earlier test.
    statementModule().assign(StatementModule{});
    runs.clear();
    // The hook records the report name and the choices the window handed on, then calls onRun, so
    // a test can act while the run is in progress.
    setCriteriaReportHook([this](const CriteriaReportRequest& request) {
      const std::string_view name = criteriaReportName(request.report);
      runs.push_back({std::string(name), request.call.choices});
      if (onRun) onRun(name);
    });
  }

  void TearDown() override {
    // Cleared first so that later code in the process runs the real reports again.
    setCriteriaReportHook({});
    rt::clearFixedNow();
    glo::GLO_CURRENTCODE.clear();
    // Closes this thread's database connection before the folder holding the data is removed.
    rt::Database::closeThreadConnection();
    rt::Paths::reset();
    std::filesystem::remove_all(root);
  }

  void addCompany(char form, const char* statementMessage = "") {
    auto& f = glo::AR01COMPANY;
    // ASSERT_* in a void helper returns from the helper only; the test goes on unless it checks
    // HasFatalFailure.
    ASSERT_EQ(f.Access.Open(), 0);
    f.clear();
    f.CompanyName = "Acme Supply Co";
    f.StatementForm = std::string(1, form);
    f.StatementMessage = statementMessage;
    f.LastStatementDate = lastDate;
    ASSERT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
    f.Access.Close();
  }
  rt::Date companyLastDate() {
    auto& f = glo::AR01COMPANY;
    f.Access.Open();
    f.Access.SetFirst("PKCompAID");
    // -1 stands for no company row found.
    rt::Date d = f.Access.TryNext() == 0 ? static_cast<rt::Date>(f.LastStatementDate) : -1;
    f.Access.Close();
    return d;
  }
  void addCustomer(const char* code, const char* name, const char* sortName, const char* zip, const char* type) {
    auto& f = glo::AR02CUSTOMER;
    ASSERT_EQ(f.Access.Open(), 0);
    f.clear();
    f.CustCode = code;
    f.CustName = name;
    f.SortName = sortName;
    f.BillZip = zip;
    f.CustomerType = type;
    ASSERT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
    f.Access.Close();
  }
  void addType(const char* code, const char* description) {
    auto& f = glo::AR15CUSTOMERTYPE;
    ASSERT_EQ(f.Access.Open(), 0);
    f.clear();
    f.CustomerType = code;
    f.Description = description;
    ASSERT_EQ(f.Access.TryInsert(), 0) << f.Access.Error();
    f.Access.Close();
  }

  // Runs `procedure` under `script`; returns the script's failure ("" when it played through).
  template <typename Procedure>
  std::string run(Procedure procedure, const std::string& script) {
    // The runner waits at most 2 seconds for each scripted step before it gives up.
    auto runner = rt::ui::ScriptRunner::fromString(script);
    runner->setWaitTimeout(std::chrono::milliseconds(2000));
    rt::ui::ScriptSession session(runner);
    try {
      procedure();
      // Fails when the procedure returned before the whole script was played, so leftover steps
      // are reported as a failure too.
      runner->expectFinished();
    } catch (const std::exception& e) {
      // Any exception from the procedure or the script becomes the returned text, so a test
      // compares the result with "".
      return e.what();
    }
    return "";
  }

  std::string ini(std::string_view section, std::string_view key) {
    // "<missing>" tells an absent key apart from an empty value.
    return rt::IniFile(criteriaIniPath()).get(section, key, "<missing>");
  }
  void putIni(std::string_view section, std::string_view key, std::string_view value) {
    // SetUp does not create the REPORTS\RPTINI folder, so it is made here before the first put.
    std::filesystem::create_directories(criteriaIniPath().parent_path());
    ASSERT_TRUE(rt::IniFile(criteriaIniPath()).put(section, key, value));
  }
  std::vector<std::filesystem::path> arFiles() {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(root / "data" / "REPORTS" / "AR")) out.push_back(e.path());
    return out;
  }

  std::filesystem::path root;
  std::vector<ReportRun> runs;
  // Optional; called with each report name after that run has been recorded in `runs`.
  std::function<void(std::string_view)> onRun;
};

}  // namespace zorpel::testing
