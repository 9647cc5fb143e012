// What an e-mail run could not record: history and user-action rows that cannot be written leave
// the mails sent, are told once naming the file and the customers, never end "Emailing Complete",
// and the run is not done.
#include <gtest/gtest.h>

#include "common/exported_call.h"
#include "runtime/data/database.h"
#include "testing/damaged_table.h"
#include "zorpel/email/email_criteria_window.h"
#include "zorpel/zorpel_test_support.h"

namespace zorpel {
namespace {

const std::string kWindow = "window \"A/R Email Statements\"\n";
const std::string kRun = kWindow +
                         "choose ?GLO:USESMTP \"N\"\n"
                         "press \"P&DF and Email\"\n"
                         "window \"Email Statement Confirmation\"\npress \"&OK\"\n"
                         "answer \"Email address not found for C200\" \"OK\"\n"
                         "answer \"Email address of \\\"C500\\\" refused\" \"OK\"\n";

class EmailRunRecordTest : public testing::EmailRunFixture {
 protected:
  // Plays the window as the host runs it; its answer kept in `outcome`.
  std::string runForHost(const std::string& script) {
    return run([this] { outcome = cmn::callForHost(CriteriaForEmailStatement); }, script);
  }
  QevOutcome outcome{};
};

TEST_F(EmailRunRecordTest, ADamagedHistoryTableIsToldOnceNamingItAndTheCustomersMailed) {
  glo::AR45STATEEMAILHST.Access.Open();  // the table made, then damaged
  glo::AR45STATEEMAILHST.Access.Close();
  ASSERT_EQ(qev_testing::damageTable(rt::Database::path(), "AR45STATEEMAILHST"), "");
  ASSERT_EQ(runForHost(kRun +
                       "answer \"The e-mail history AR45STATEEMAILHST could not be written: the "
                       "data file qevdata.sqlite is damaged or is not a data file (database disk "
                       "image is malformed); restore it from a backup (SQLite code 11). The "
                       "statements e-mailed to C100, C400 went out unrecorded. The failed "
                       "attempts for C500 are not recorded.\" \"OK\"\n" +
                       kWindow + "close\n"),
            "");
  EXPECT_EQ(mail->calls().size(), 2u) << "what was sent stays sent";
  EXPECT_FALSE(std::filesystem::exists(statementPdf("C100")));
  EXPECT_EQ(userActions().size(), 1u);
  EXPECT_EQ(outcome.done, 0);
  ASSERT_NE(outcome.why, nullptr);
  EXPECT_NE(std::string(outcome.why).find("AR45STATEEMAILHST"), std::string::npos) << outcome.why;
}

// One row refused (a trigger aborts it): every other row is written, and the message names that
// customer alone. The run's user-action row refused: the history is whole, the log named.
TEST_F(EmailRunRecordTest, OneRowThatCannotBeWrittenIsNamedAndTheOthersAreKept) {
  struct Case {
    const char* name;
    const char* trigger;
    std::string told;
    std::vector<std::string> history;
    size_t actions;
  };
  const Case cases[] = {
      {"a sent customer's history row",
       "CREATE TRIGGER refused BEFORE INSERT ON AR45STATEEMAILHST WHEN NEW.CUSTCODE = 'C400' "
       "BEGIN SELECT RAISE(ABORT, 'row refused'); END",
       "The e-mail history AR45STATEEMAILHST could not be written: row refused (SQLite code "
       "19). The statements e-mailed to C400 went out unrecorded.",
       {"C100", "C500"},
       1},
      {"a failed attempt's history row",
       "CREATE TRIGGER refused BEFORE INSERT ON AR45STATEEMAILHST WHEN NEW.CUSTCODE = 'C500' "
       "BEGIN SELECT RAISE(ABORT, 'row refused'); END",
       "The e-mail history AR45STATEEMAILHST could not be written: row refused (SQLite code "
       "19). The failed attempts for C500 are not recorded.",
       {"C100", "C400"},
       1},
      {"the run's user-action row",
       "CREATE TRIGGER refused BEFORE INSERT ON QEVUSERACTIONS "
       "BEGIN SELECT RAISE(ABORT, 'log refused'); END",
       "The user-action log QEVUSERACTIONS could not be written: log refused (SQLite code 19). "
       "This e-mail run is not recorded in it.",
       {"C100", "C400", "C500"},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (glo::FileObject* f :
         std::initializer_list<glo::FileObject*>{&glo::AR45STATEEMAILHST, &glo::QEVUSERACTIONS}) {
      f->Access.Open();  // the tables made before their trigger
      f->Access.Close();
    }
    rt::Database::exec(c.trigger);
    ASSERT_EQ(runForHost(kRun + "answer \"" + c.told + "\" \"OK\"\n" + kWindow + "close\n"), "");
    EXPECT_EQ(mail->calls().size(), 2u);
    std::vector<std::string> customers;
    for (const testing::HistoryRow& row : history()) customers.push_back(row.cust);
    EXPECT_EQ(customers, c.history);
    EXPECT_EQ(userActions().size(), c.actions);
    EXPECT_EQ(outcome.done, 0);
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace zorpel
