// The typed statement runs: what they return is all a caller acts on (the files written, the
// statements counted, whether the company date moved, whether a customer was skipped).
#include "zorpel/statements/forms/statement_reports.h"

#include <gtest/gtest.h>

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
      {"form D print, date left to the caller", 'D', StatementReport::FormD, OutputChoice::Print,
       false, LastStatementDate::LeftToCaller, 0, false, 1},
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

}  // namespace
}  // namespace zorpel
