// PrintStatementDForEmail: one customer per call, the skipped mark, and the company date.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "zorpel/statements/forms/statement_d_email_module.h"
#include "zorpel/statements/forms/statement_reports.h"
#include "zorpel/zorpel_test_support.h"

namespace zorpel {
namespace {

class EmailStatementTest : public testing::StatementReportFixture {
 protected:
  // One call as the e-mail run makes it; returns the skipped mark.
  char call(const std::string& cust, bool pdfMode, const std::string& apqType = "All") {
    EmailStatementModule vars;
    vars.statement = choices();
    vars.statement.ApqType = apqType;
    if (orderCode) vars.statement.ReportOrderCode = orderCode;
    vars.statement.PreviewFlag = pdfMode ? 0 : 1;
    vars.statement.PDFFlag = pdfMode ? 'Y' : 'N';
    vars.statement.PDFFileName = fileFor(cust).string();
    vars.CustToPrint = cust;
    emailStatementModule().assign(vars);
    // The queue buffer is reset to 'N' before each call, so the mark returned below shows only
    // what this call's run did.
    emailQueueBuffer().assign({cust, vars.statement.PDFFileName, 'N'});
    PrintStatementDForEmail();
    return emailQueueBuffer().snapshot().Skipped;
  }
  std::filesystem::path fileFor(const std::string& cust) const {
    return root / ("STMT_" + cust + ".PDF");
  }
  char orderCode = 0;  // the choices' own when 0
};

// Two customers in a row: each file must hold only its own customer's name and total. This shows
// the second run prints the new CustToPrint and nothing left over from the first run.
TEST_F(EmailStatementTest, ConsecutivePdfCallsGiveEachFileOnlyItsOwnCustomer) {
  addSmallCompany();
  EXPECT_EQ(call("C100", true), 'N');
  EXPECT_EQ(call("C200", true), 'N');

  const std::string first = testing::pdfText(fileFor("C100"));
  const std::string second = testing::pdfText(fileFor("C200"));
  EXPECT_NE(first.find("Baker Hardware"), std::string::npos);
  EXPECT_NE(first.find("1,084.81"), std::string::npos);
  EXPECT_EQ(first.find("Delta Farms"), std::string::npos);
  EXPECT_NE(second.find("Delta Farms"), std::string::npos);
  EXPECT_NE(second.find("980.00"), std::string::npos);
  EXPECT_EQ(second.find("Baker Hardware"), std::string::npos);
  EXPECT_TRUE(boxes->requests().empty());  // no "PDF Done" for mailed statements
  // Form D's rule for a PDF run that read its customer leaves the last statement date at its old
  // value.
  EXPECT_EQ(storedLastStatementDate(), kOldLastDate);
  // Nothing under the report stem shows the e-mail plan reserved no file of its own, since
  // PrintStatementDForEmail gives it an empty stem.
  EXPECT_TRUE(pdfFiles().empty());  // nothing named by the report stem
}

// The table pins what counts as skipped. A customer the run read but gave no statement is 'Y'. An
// unknown customer such as C999 stays 'N': his run says "Nothing to Print." and moves the date
// instead.
TEST_F(EmailStatementTest, CustomerWithoutStatementIsMarkedSkipped) {
  struct Case {
    const char* name;
    const char* cust;
    bool pdfMode;
    const char* apqType;
    char skipped;
    std::vector<std::string> messages;
    bool dateMoves;
  } cases[] = {
      {"PDF, no items", "C300", true, "All", 'Y', {}, false},
      {"PDF, outside the aging periods", "C200", true, "Aging Period 4", 'Y', {}, false},
      {"PDF, inside the aging periods", "C200", true, "Aging Period 3", 'N', {}, false},
      {"PDF, form A text of a period", "C200", true, "90 Days", 'N', {}, false},
      {"preview, no items", "C300", false, "All", 'Y', {"Nothing to Preview."}, true},
      {"PDF, unknown customer", "C999", true, "All", 'N', {"Nothing to Print."}, true},
  };
  // Each row calls SetUp and TearDown itself so the company, messages and files start fresh; the
  // fixture's own SetUp and TearDown still run once around the whole test.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    addSmallCompany();
    EXPECT_EQ(call(c.cust, c.pdfMode, c.apqType), c.skipped);
    EXPECT_EQ(messageTexts(), c.messages);
    // A file exists only when the customer got a statement and no message was shown. A preview
    // with nothing to show writes none either.
    EXPECT_EQ(std::filesystem::exists(fileFor(c.cust)), c.skipped == 'N' && c.messages.empty());
    // Only the two rows that show a message move the date: the empty preview and the unknown
    // customer.
    EXPECT_EQ(storedLastStatementDate(), c.dateMoves ? statementDate : kOldLastDate);
    TearDown();
  }
}

// The statement is decided in the one run: the run's notices reach the user only when the
// customer gets his statement, before it is written; a skipped customer's run says nothing.
TEST_F(EmailStatementTest, TheRunsNoticesAreShownOnlyForACustomerWhoGetsAStatement) {
  struct Case {
    const char* cust;
    char skipped;
  } cases[] = {{"C300", 'Y'}, {"C100", 'N'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cust);
    SetUp();
    addSmallCompany();
    // 'Q' is an order code the run does not know, so the run raises a notice and falls back to
    // customer code order.
    orderCode = 'Q';
    EXPECT_EQ(call(c.cust, true), c.skipped);
    // A skipped customer's run stays silent even though its order code was unknown; only a
    // customer who gets his statement sees the notice.
    EXPECT_EQ(messageTexts(),
              c.skipped == 'Y'
                  ? std::vector<std::string>{}
                  : std::vector<std::string>{"Unknown Report Order(Q). Using Customer Code"});
    EXPECT_EQ(std::filesystem::exists(fileFor(c.cust)), c.skipped == 'N');
    TearDown();
  }
}

TEST_F(EmailStatementTest, PreviewCreatesThePdfUnderTheGivenNameAndMovesTheDate) {
  addSmallCompany();
  pngName = "email.png";
  // The preview is answered by creating the PDF, which must land at the name the run gives and not
  // under a report stem.
  previewAnswer.createPdf = true;
  EXPECT_EQ(call("C100", false), 'N');
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_EQ(previews[0].jobName, "A/R Statements Form C");
  EXPECT_TRUE(previews[0].offersPdf);
  EXPECT_NE(testing::pdfText(fileFor("C100")).find("Baker Hardware"), std::string::npos);
  EXPECT_TRUE(boxes->requests().empty());
  // Unlike a PDF run, a preview moves the company's last statement date.
  EXPECT_EQ(storedLastStatementDate(), statementDate);
}

TEST_F(EmailStatementTest, AnEarlierFileUnderTheNameSurvivesARunThatWritesNone) {
  addSmallCompany();
  struct Case {
    const char* name;
    const char* cust;
    bool pdfMode;
    bool createPdf;
    bool replaced;
  } cases[] = {
      {"preview closed", "C100", false, false, false},
      {"preview creates the PDF", "C100", false, true, true},
      {"PDF of a skipped customer", "C300", true, false, false},
      {"PDF", "C100", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    { std::ofstream(fileFor(c.cust)) << "earlier statement"; }
    previewAnswer.createPdf = c.createPdf;
    call(c.cust, c.pdfMode);
    std::ifstream in(fileFor(c.cust));
    const std::string content((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    if (c.replaced) {
      EXPECT_EQ(content.substr(0, 5), "%PDF-");
    } else {
      EXPECT_EQ(content, "earlier statement");
    }
    // The file is removed so the next row seeds its own.
    std::filesystem::remove(fileFor(c.cust));
  }
  // No case may leave a file with the .previous extension in the directory, whether the earlier
  // file was kept or replaced.
  for (const auto& e : std::filesystem::directory_iterator(root))
    EXPECT_NE(e.path().extension(), ".previous");
}

}  // namespace
}  // namespace zorpel
