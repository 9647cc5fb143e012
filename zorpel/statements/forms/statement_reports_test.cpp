// The typed statement runs: what they return is all a caller acts on (the files written, the
// statements counted, whether the company date moved, whether a customer was skipped).
#include "zorpel/statements/forms/statement_reports.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "runtime/core/picture.h"
#include "testing/failing_disk.h"
#include "testing/next_program_view.h"
#include "zorpel/zorpel_test_support.h"

namespace zorpel {
namespace {

using cmn::OutputChoice;

class StatementReportsTest : public testing::StatementReportFixture {
 protected:
  static cmn::OutputPlan planFor(OutputChoice choice, bool reserve) {
    if (!reserve) {
      cmn::OutputPlan plan;
      plan.choice = choice;
      return plan;
    }
    auto plan = cmn::OutputPlan::forChoice(choice, "REPORTS\\AR\\PRTSTATEMNT");
    EXPECT_TRUE(plan.has_value());
    return std::move(*plan);
  }
};

TEST_F(StatementReportsTest, ResultSaysWhatTheRunDid) {
  struct Case {
    const char* name;
    char form;
    StatementReport report;
    OutputChoice choice;
    bool reserve;
    LastStatementDate date;
    size_t files;
    bool companyWritten;
    size_t printJobs;
  } cases[] = {
      {"form D PDF", 'D', StatementReport::FormD, OutputChoice::Pdf, true,
       LastStatementDate::WrittenByReport, 1, false, 0},
      {"form D print", 'D', StatementReport::FormD, OutputChoice::Print, false,
       LastStatementDate::WrittenByReport, 0, true, 1},
      // The statement window's runs record the date after every run that gave its statements.
      {"form D PDF, date after every finished run", 'D', StatementReport::FormD, OutputChoice::Pdf,
       true, LastStatementDate::AfterEveryFinishedRun, 1, true, 0},
      // Pre-printed paper writes no PDF: the plan's PDF prints and its reserved name is given up.
      {"form A asked for a PDF", 'A', StatementReport::FormA, OutputChoice::Pdf, true,
       LastStatementDate::WrittenByReport, 0, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    addCompany(c.form);
    addCustomer("C100", "Baker Hardware");
    addItem("C100", "1001", "1", 45, 123456, "Shelving");
    addCustomer("C200", "Delta Farms");
    addItem("C200", "2001", "1", 100, 98000, "Fencing");
    addCustomer("C300", "Idle Account");

    const StatementReportResult r =
        runStatementReport(c.report, choices(), planFor(c.choice, c.reserve), c.date);

    EXPECT_TRUE(r.completed());
    EXPECT_FALSE(r.unfinished);
    EXPECT_EQ(r.customersRead, 3);
    EXPECT_EQ(r.items, 2);  // C300 has nothing to state
    EXPECT_EQ(printer->jobs.size(), c.printJobs);
    EXPECT_EQ(r.filesWritten, pdfFiles());
    EXPECT_EQ(r.filesWritten.size(), c.files);
    EXPECT_EQ(r.companyWritten, c.companyWritten);
    EXPECT_EQ(storedLastStatementDate(), c.companyWritten ? statementDate : kOldLastDate);
  }
}

TEST_F(StatementReportsTest, EmailedStatementReportsASkippedCustomerAndWritesOnlyItsFile) {
  addSmallCompany();
  for (const char* cust : {"C100", "C300"}) {
    SCOPED_TRACE(cust);
    EmailStatementModule choicesFor;
    choicesFor.statement = choices();
    choicesFor.statement.PDFFlag = 'Y';
    choicesFor.CustToPrint = cust;
    const std::filesystem::path file = root / (std::string("STMT_") + cust + ".PDF");
    cmn::OutputPlan plan;
    plan.choice = OutputChoice::Pdf;
    plan.pdf = cmn::ReservedPdf::adopt(file.string());

    const EmailStatementResult r = runStatementDForEmail(choicesFor, std::move(plan));

    const bool skipped = std::string(cust) == "C300";
    EXPECT_EQ(r.skipped, skipped);
    EXPECT_TRUE(r.completed());
    EXPECT_EQ(r.items, skipped ? 0 : 1);
    EXPECT_EQ(r.filesWritten, skipped ? std::vector<std::filesystem::path>{} : std::vector{file});
    EXPECT_EQ(std::filesystem::exists(file), !skipped);
  }
  EXPECT_TRUE(boxes->requests().empty());
  EXPECT_EQ(storedLastStatementDate(), kOldLastDate);
}

// Another job holds the data file's write lock past the wait. A run that would write a PDF or
// print claims the company's last statement date first, cannot, and makes nothing; a preview,
// which claims nothing while the previewer is open, says what it made and that the date was not
// recorded. Never "nothing was changed" after an output.
TEST_F(StatementReportsTest, ARunThatCannotRecordItsDateMakesNoOutput) {
  const std::string date = rt::format(rt::Value(statementDate), "@d2");
  const std::string held =
      "another job held the data file qevdata.sqlite past the wait (SQLite code 5).";
  struct Case {
    const char* name;
    OutputChoice choice;
    bool reserve;
    std::string box;
  } cases[] = {
      {"PDF", OutputChoice::Pdf, true,
       "Nothing was printed or written: the company's last statement date " + date +
           " cannot be recorded: " + held},
      {"print", OutputChoice::Print, false,
       "Nothing was printed or written: the company's last statement date " + date +
           " cannot be recorded: " + held},
      {"preview", OutputChoice::Preview, false,
       "The statements were previewed, but the company's last statement date " + date +
           " was not recorded: " + held},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    addSmallCompany();
    sqlite3* otherJob = nullptr;
    ASSERT_EQ(sqlite3_open((root / "data" / "qevdata.sqlite").c_str(), &otherJob), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(otherJob, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    const StatementReportResult r =
        runStatementReport(StatementReport::FormD, choices(), planFor(c.choice, c.reserve),
                           LastStatementDate::AfterEveryFinishedRun);
    sqlite3_exec(otherJob, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(otherJob);

    ASSERT_FALSE(messageTexts().empty());
    EXPECT_EQ(messageTexts().back(), c.box);
    EXPECT_EQ(messageTexts().back().find("nothing was changed"), std::string::npos);
    EXPECT_FALSE(r.companyWritten);
    EXPECT_EQ(storedLastStatementDate(), kOldLastDate);
    EXPECT_TRUE(pdfFiles().empty());
    EXPECT_TRUE(printer->jobs.empty());
    EXPECT_EQ(previews.size(), c.choice == OutputChoice::Preview ? 1u : 0u);
    TearDown();
  }
  SetUp();
}

// The disk reports an error as the date is committed after the statements were written: the box
// says whether the date is recorded as the next program finds it.
TEST_F(StatementReportsTest, ADateTheDiskReportedIsToldAsTheNextProgramFindsIt) {
  using Sync = qev_testing::FailingDisk::Sync;
  const std::string date = rt::format(rt::Value(statementDate), "@d2");
  const std::string disk =
      "the disk reported an error writing the data file qevdata.sqlite (disk I/O error); have the "
      "disk checked if it happens again";
  struct Case {
    Sync sync;
    bool recorded;
    std::string told;  // after "The statements were written to <file>"
  } cases[] = {
      {Sync::Journal, false,
       ", but the company's last statement date " + date + " was not recorded: " + disk +
           "; read back, none of the changes are in the data file (SQLite code 10)."},
      {Sync::Checkpoint, true,
       ", and the company's last statement date " + date +
           " was recorded, but the disk reported an error while making it durable: " + disk +
           " (SQLite code 10)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recorded ? "recorded" : "not recorded");
    SetUp();
    addSmallCompany();
    {
      qev_testing::FailingDisk failing;
      rt::Database::ensureTable(glo::AR01COMPANY);
      failing.refuseCommitOf("AR01COMPANY", c.sync);
      runStatementReport(StatementReport::FormD, choices(), planFor(OutputChoice::Pdf, true),
                         LastStatementDate::AfterEveryFinishedRun);
      EXPECT_EQ(failing.refusedSyncs(), 1);
      // The program killed at the box: the next one finds what it said.
      EXPECT_EQ(qev_testing::NextProgramView().value("SELECT LastStatementDate FROM AR01COMPANY"),
                std::to_string(c.recorded ? statementDate : kOldLastDate));
    }
    std::vector<std::string> told;
    for (const std::string& text : messageTexts())
      if (text.rfind("The statements were written to ", 0) == 0)
        told.push_back(text.substr(text.find(',')));
    EXPECT_EQ(told, std::vector<std::string>{c.told});
    EXPECT_EQ(storedLastStatementDate(), c.recorded ? statementDate : kOldLastDate);
    TearDown();
  }
  SetUp();
}

}  // namespace
}  // namespace zorpel
