// The state, class and account lists driven by scripts: select lists answering 1 and 2, and
// rows added, changed and deleted in place.
#include "moskard/moskard_test_support.h"
#include "runtime/data/database.h"
#include "testing/damaged_table.h"

namespace moskard::testing {
namespace {

TEST_F(MoskardWindows, SelectListsAnswerByHowTheyWereOpenedAndLeft) {
  struct Case {
    QevOutcome (*proc)();
    int request;
    std::string script;
    int response;
    std::string chosenState, chosenAccount;
  };
  const Case cases[] = {
      {QEV_SELECTSTATESININ, 4,
       "window \"Select States\"\ntab \"State &Name\"\nrow #9 3\npress \"&Select\"\n", 1, "NV", ""},
      {QEV_SELECTSTATESININ, 4, "window \"Select States\"\nkey #9 C\ndblclick #9 2\n", 1, "CA", ""},
      {QEV_SELECTSTATESININ, 4, "window \"Select States\"\npress \"Cl&ose\"\n", 2, "", ""},
      {QEV_SELECTSTATESININ, 0, "window \"Select States\"\npress \"Cl&ose\"\n", 1, "", ""},
      {QEV_SELECTGL02ININ, 4,
       "window \"Select General Ledger  Accounts\"\nrow #6 2\npress \"&Select\"\n", 1, "", "2100"},
      {QEV_SELECTGL02ININ, 4,
       "window \"Select General Ledger  Accounts\"\ntab \"D&escription\"\nrow #6 2\npress "
       "\"&Select\"\n",
       1, "", "5000"},
      {QEV_SELECTGL02ININ, 4,
       "window \"Select General Ledger  Accounts\"\nkey #6 53\npress \"&Select\"\n", 1, "", "5000"},
      {QEV_SELECTGL02ININ, 4,
       "window \"Select General Ledger  Accounts\"\npress \"&Insert\"\npress \"Cl&ose\"\n", 2, "",
       ""},
      {QEV_SELECTGL02ININ, 0, "window \"Select General Ledger  Accounts\"\npress \"Cl&ose\"\n", 1,
       "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    glo::STATES.clear();
    glo::GL02.clear();
    EXPECT_EQ(play(c.script, c.proc, c.request), "");
    EXPECT_EQ(glo::GLOBALRESPONSE, c.response);
    if (c.response == 1 && c.request == 4) {  // the chosen row is in the file's record buffer
      EXPECT_EQ(field(glo::STATES, "STATECODE"), c.chosenState);
      EXPECT_EQ(field(glo::GL02, "ACCOUNTNUMBER"), c.chosenAccount);
    }
  }
  EXPECT_EQ(glo::GL02.Access.Records(), 3);  // the list's Insert button changes nothing
}

TEST_F(MoskardWindows, SelectButtonShowsOnlyWhileSelecting) {
  std::string error =
      play("window \"Select States\"\npress \"&Select\"\n", QEV_SELECTSTATESININ, 0);
  EXPECT_NE(error.find("hidden"), std::string::npos) << error;
}

TEST_F(MoskardWindows, StatesAreEditedInPlaceAndADuplicateIsRefused) {
  EXPECT_EQ(play(R"(window "Select States"
press "&Insert"
key #9 T
key #9 N
key #9 Tab
key #9 T
key #9 E
key #9 N
key #9 N
key #9 Enter
press "&Insert"
key #9 C
key #9 A
key #9 Tab
key #9 C
key #9 O
key #9 P
key #9 Y
key #9 Enter
answer "Duplicate Key" "OK"
key #9 Esc
press "Cl&ose"
)",
                 QEV_SELECTSTATESININ),
            "");
  glo::STATES.clear();
  glo::STATES.set("STATECODE", "TN");
  ASSERT_TRUE(glo::STATES.Access.TryFetch("PKSTATECODE").found());
  EXPECT_EQ(field(glo::STATES, "STATENAME"), "Tenn");
  EXPECT_EQ(glo::STATES.Access.Records(), 4);
}

TEST_F(MoskardWindows, ClassesAreAddedInPlaceAndListedByDescription) {
  EXPECT_EQ(play(R"(window "Enter/Modify Classes"
press "&Insert"
key #6 Z
key #6 Z
key #6 Tab
key #6 B
key #6 O
key #6 L
key #6 T
key #6 S
key #6 Enter
press "&Insert"
key #6 P
key #6 A
key #6 Tab
key #6 X
key #6 Enter
answer "Duplicate Key" "OK"
key #6 Esc
tab "D&escription"
row #6 1
press "Ch&ange"
key #6 Tab
key #6 A
key #6 N
key #6 Y
key #6 Enter
press "&Delete"
answer "delete" "Yes"
press "Cl&ose"
)",
                 QEV_BROWSEIN05CLASSFILE),
            "");
  // ZZ "Bolts" was added, and as the first row by description renamed in place and deleted; the
  // duplicate PA never replaced Paint.
  EXPECT_EQ(className("PA"), "Paint");
  EXPECT_EQ(className("HW"), "Hardware");
  EXPECT_EQ(className("ZZ"), "");
  EXPECT_EQ(glo::IN05CLASS.Access.Records(), 2);
}

TEST_F(MoskardWindows, AStateCodeLongerThanItsFieldIsRefusedInPlaceNotCut) {
  // "wyo" does not fit the 2-character code: the user is told, and the editor keeps it until it is
  // corrected.
  EXPECT_EQ(play(R"(window "Select States"
press "&Insert"
key #9 w
key #9 y
key #9 o
key #9 Tab
answer "\"WYO\" (3 characters) is longer than 2 characters." "OK"
key #9 Backspace
key #9 Tab
key #9 W
key #9 Y
key #9 Enter
press "Cl&ose"
)",
                 QEV_SELECTSTATESININ),
            "");
  glo::STATES.clear();
  glo::STATES.set("STATECODE", "WY");
  ASSERT_TRUE(glo::STATES.Access.TryFetch("PKSTATECODE").found());
  EXPECT_EQ(field(glo::STATES, "STATENAME"), "Wy");
  EXPECT_EQ(glo::STATES.Access.Records(), 4);
}

// A list over a damaged table says so, whole with its code, and is not shown, nor any row chosen.
TEST_F(MoskardWindows, AListOverADamagedTableIsToldAndNotShown) {
  ASSERT_EQ(qev_testing::damageTable(rt::Database::path(), "STATES"), "");
  glo::STATES.clear();
  EXPECT_EQ(play("answer \"the data file qevdata.sqlite is damaged or is not a data file (database "
                 "disk image is malformed)\" \"OK\"\n",
                 QEV_SELECTSTATESININ, 4),
            "");
  EXPECT_NE(glo::GLOBALRESPONSE, 1);
  EXPECT_EQ(field(glo::STATES, "STATECODE"), "");
}

}  // namespace
}  // namespace moskard::testing
