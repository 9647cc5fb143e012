// The end of every pre-printed statement run: the company's last statement date moves after
// previews, prints and empty selections alike, but never onto a missing company record and never
// to a blank date; empty files and customers without lines end cleanly.
#include <gtest/gtest.h>

#include "zorpel/statements/forms/statement_reports.h"
#include "zorpel/zorpel_test_support.h"

namespace zorpel {
namespace {

using testing::PaperFormTest;

class PaperFormEndTest : public PaperFormTest {};

TEST_F(PaperFormEndTest, LastStatementDateAfterEveryRun) {
  enum Seed { Customer, NoCompany, NoCustomers, CustomerWithoutLines };
  struct Case {
    const char* name;
    Seed seed;
    short preview;
    rt::Date statementDate;
    const char* script;
    char pdfFlag;     // left over from a form D run: these forms never write a PDF file
    rt::Date stored;  // -1: no company record at all
    size_t pages;
  } cases[] = {
      {"preview closed", Customer, 1, day(6, 30), "preview close\n", 'N', day(6, 30), 1},
      {"printed", Customer, 0, day(6, 30), "", 'N', day(6, 30), 1},
      {"printed with the PDF flag set", Customer, 0, day(6, 30), "", 'Y', day(6, 30), 1},
      {"nothing selected", NoCustomers, 1, day(6, 30), "answer \"Nothing to Preview.\" \"&Ok\"\n",
       'N', day(6, 30), 0},
      {"blank statement date", Customer, 0, 0, "answer \"Nothing to Print.\" \"&Ok\"\n", 'N',
       day(5, 31), 0},
      {"no company record", NoCompany, 1, day(6, 30), "answer \"Nothing to Preview.\" \"&Ok\"\n",
       'N', -1, 0},
      {"customer without lines", CustomerWithoutLines, 0, day(6, 30), "", 'N', day(6, 30), 1},
  };
  struct Form {
    const char* letter;
    cmn::WorkOutcome (*proc)();
  } forms[] = {{"A", PrintStatementA}, {"B", PrintStatementB}, {"C", PrintStatementC}};
  for (const Form& f : forms) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string("form ") + f.letter + ", " + c.name);
      TearDown();
      SetUp();
      if (c.seed != NoCompany) addCompany(f.letter);
      if (c.seed == Customer) {
        addCustomer("C100", "Baker Hardware");
        addItem("C100", "1001", "1", day(6, 10), 10000);
      }
      // Billed neither open item nor balance forward: no lines, yet not skipped.
      if (c.seed == CustomerWithoutLines) addCustomer("C100", "Baker Hardware", "X");
      setChoices([&](StatementModule& m) {
        m.PreviewFlag = c.preview;
        m.StatementDate = c.statementDate;
        m.PDFFlag = c.pdfFlag;
      });
      ASSERT_EQ(play(c.script, f.proc), "");
      EXPECT_EQ(pages().size(), c.pages);
      EXPECT_EQ(printer->pages.size(), c.preview ? 0 : c.pages);
      EXPECT_EQ(storedLastStatementDate(), c.stored);
      EXPECT_EQ(glo::AR01COMPANY.Access.Records(), c.seed == NoCompany ? 0 : 1);
    }
  }
}

}  // namespace
}  // namespace zorpel
