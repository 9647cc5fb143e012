// The statement e-mail history browse: both orders, the date entry that positions the list, and
// an empty history. (Its own thread beside a run is covered in email_run_test.cpp.)
#include "zorpel/email/email_history_browse.h"

#include <gtest/gtest.h>

#include "zorpel/zorpel_test_support.h"

namespace zorpel {
namespace {

// Every script starts by waiting for the browse window's title.
const std::string kBrowse = "window \"Browse A/R Statement Email History\"\n";

class EmailHistoryBrowseTest : public testing::EmailRunFixture {
 protected:
  // Clearing the buffer first leaves every field that is not set here (user code and both
  // statement dates) blank in the row. A failed insert fails the test and returns from addRow
  // before the file is closed.
  void addRow(const char* cust, rt::Date date, const char* note) {
    auto& h = glo::AR45STATEEMAILHST;
    h.Access.Open();
    h.clear();
    h.CUSTCODE = cust;
    h.DATESENT = date;
    h.TIMESENT = rt::makeTime(9, 0, 0);
    h.EMAILADDRTO = "ap@example.com";
    h.NOTES = note;
    ASSERT_EQ(h.Access.TryInsert(), 0);
    h.Access.Close();
  }
};

// With no history rows, visiting both tabs and closing must leave run with no error text.
TEST_F(EmailHistoryBrowseTest, EmptyHistoryOpensWithBothTabs) {
  EXPECT_EQ(run(BrowseAR45StatementEmailHistory,
                kBrowse + "tab \"Email &Date\"\ntab \"Customer &Code\"\nclose\n"),
            "");
}

// In date-then-customer order the rows come out as C100, C200 and C300 on 02/01, then C100 on
// 03/01. In customer-then-date order they come out as C100 on 02/01, C100 on 03/01, C200, then
// C300. The script checks the first row, one Down, the date entry jump to 03/01, and Ctrl+End on
// the code tab.
TEST_F(EmailHistoryBrowseTest, OrdersAndTheDateEntryPositionTheList) {
  const rt::Date feb = rt::makeDate(2, 1, 2024), mar = rt::makeDate(3, 1, 2024);
  addRow("C300", feb, "SENT W/SMTP");
  addRow("C100", mar, "SENT W/SMTP");
  addRow("C200", feb, "Error 550");
  addRow("C100", feb, "SENT W/MAPI");
  // A line as the list shows it: the statement dates are blank in these rows.
  auto line = [](const char* cust, const char* date, const char* note) {
    return std::string(cust) + "     |" + date + "|09:00AM|ap@example.com" + std::string(26, ' ') +
           "|" + std::string(20, ' ') + "|        |        |" + note;
  };
  const std::string script = kBrowse + "expect #7 \"" + line("C100", "02/01/24", "SENT W/MAPI") +
                             "\"\n" +
                             "tab \"Email &Date\"\n"
                             "expect #7 \"" +
                             line("C100", "02/01/24", "SENT W/MAPI") + "\"\n" +
                             "key #7 Down\n"
                             "expect #7 \"" +
                             line("C200", "02/01/24", "Error 550") + "\"\n" +
                             "type ?ARSTEM:DATESENT \"03/01/24\"\n"
                             "expect #7 \"" +
                             line("C100", "03/01/24", "SENT W/SMTP") +
                             "\"\n"
                             "tab \"Customer &Code\"\n"
                             "key #7 Ctrl+End\n"
                             "expect #7 \"" +
                             line("C300", "02/01/24", "SENT W/SMTP") +
                             "\"\n"
                             "close\n";
  EXPECT_EQ(run(BrowseAR45StatementEmailHistory, script), "");
}

}  // namespace
}  // namespace zorpel
