// The location browse and form driven by scripts as a user would.
#include "moskard/moskard_test_support.h"
#include "runtime/data/database.h"
#include "testing/damaged_table.h"

namespace moskard::testing {
namespace {

TEST_F(MoskardWindows, TabsOrderTheListAndLocatorsPositionInTheirOrder) {
  // Each case opens the row the tab and locator lead to and reads its id in the form.
  struct Case {
    std::string steps;
    std::string id;
  };
  const Case cases[] = {
      {"row #6 1\n", "L01"},                          // by id
      {"tab \"Location &Name\"\nrow #6 1\n", "L02"},  // by name: Annex first
      {"tab \"Location &Name\"\nkey #6 W\n", "L01"},  // locator on the name
      {"key #6 L\nkey #6 48\nkey #6 51\n", "L03"},    // locator on the id ("L03")
      {"tab \"Location &Name\"\ntab \"&Location ID\"\nrow #6 2\n", "L02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    EXPECT_EQ(play("window \"Enter/Modify Locations\"\n" + c.steps +
                       "press \"Ch&ange\"\n"
                       "window \"Update Location Information\"\n"
                       "expect ?INLO:LOCATION \"" +
                       c.id +
                       "\"\n"
                       "press \"&Cancel\"\n"
                       "window \"Enter/Modify Locations\"\n"
                       "press \"Cl&ose\"\n",
                   QEV_BROWSEIN03LOCATIONFILE),
              "");
    EXPECT_EQ(glo::GLOBALRESPONSE, 1);  // opened by the host: Close answers 1
  }
  EXPECT_EQ(rt::ui::WindowOpenQueue::instance().Records(), 0u);
}

TEST_F(MoskardWindows, InsertWithLookupsRefusedCancelledAndChosen) {
  EXPECT_EQ(play(R"(window "Enter/Modify Locations"
press "&Insert"
window "Update Location Information"
type ?INLO:LOCATION "L09"
type ?INLO:NAME "Harbor"
type ?INLO:STATE "ZZ"
window "Select States"
press "Cl&ose"
window "Update Location Information"
expect ?INLO:STATE "ZZ"
type ?INLO:STATE "NV"
type ?INLO:INVENTORYMASTERACCT "1000"
type ?INLO:DEBITACCOUNT "9999"
window "Select General Ledger  Accounts"
tab "D&escription"
row #6 1
press "&Select"
window "Update Location Information"
expect ?INLO:DEBITACCOUNT "2100"
press #27
window "Select General Ledger  Accounts"
choose #6 "5000"
press "&Select"
window "Update Location Information"
expect ?INLO:LABORACCOUNT "5000"
press "&OK"
window "Enter/Modify Locations"
press "Cl&ose"
)",
                 QEV_BROWSEIN03LOCATIONFILE),
            "");
  EXPECT_EQ(location("L09"), "Harbor");
  EXPECT_EQ(location("L09", "STATE"), "NV");
  EXPECT_EQ(location("L09", "DEBITACCOUNT"), "2100");
  EXPECT_EQ(location("L09", "LABORACCOUNT"), "5000");
}

TEST_F(MoskardWindows, OkChecksLookupsAgainBeforeSaving) {
  // L03 carries a state that is not on file. Reached by Next, its form opens the state list when
  // OK is pressed; cancelling the list keeps the form open and nothing is written.
  glo::IN03LOCATION.clear();
  glo::IN03LOCATION.set("LOCATION", "L03");
  ASSERT_TRUE(glo::IN03LOCATION.Access.TryFetch("PKLOCATION").found());
  glo::IN03LOCATION.set("STATE", "ZZ");
  ASSERT_EQ(glo::IN03LOCATION.Access.TryUpdate(), 0);
  EXPECT_EQ(play(R"(window "Enter/Modify Locations"
row #6 2
press "Ch&ange"
window "Update Location Information"
press "&Next"
window "Update Location Information"
expect ?INLO:LOCATION "L03"
type ?INLO:NAME "Depot Two"
press "&OK"
window "Select States"
press "Cl&ose"
window "Update Location Information"
press "&Cancel"
window "Enter/Modify Locations"
row #6 3
press "Ch&ange"
window "Update Location Information"
type ?INLO:NAME "Depot Three"
key ?INLO:STATE History
expect ?INLO:STATE "CA"
press "&OK"
window "Enter/Modify Locations"
press "Cl&ose"
)",
                 QEV_BROWSEIN03LOCATIONFILE),
            "");
  EXPECT_EQ(location("L03"), "Depot Three");
  EXPECT_EQ(location("L03", "STATE"), "CA");
}

TEST_F(MoskardWindows, AStateChosenWhenOkChecksTheLookupsIsTheOneSaved) {
  glo::IN03LOCATION.clear();
  glo::IN03LOCATION.set("LOCATION", "L03");
  ASSERT_TRUE(glo::IN03LOCATION.Access.TryFetch("PKLOCATION").found());
  glo::IN03LOCATION.set("STATE", "ZZ");
  ASSERT_EQ(glo::IN03LOCATION.Access.TryUpdate(), 0);
  EXPECT_EQ(play(R"(window "Update Location Information"
press "&OK"
window "Select States"
tab "State &Name"
row #9 3
press "&Select"
)",
                 QEV_UPDATEIN03LOCATIONFILE, rt::ui::request::ChangeRecord),
            "");
  EXPECT_EQ(glo::GLOBALRESPONSE, 1);
  EXPECT_EQ(location("L03", "STATE"), "NV");
}

TEST_F(MoskardWindows, ChangeAndDeleteThroughTheForm) {
  EXPECT_EQ(play(R"(window "Enter/Modify Locations"
row #6 2
press "Ch&ange"
window "Update Location Information"
type ?INLO:CITY "Reno"
press "&OK"
window "Enter/Modify Locations"
row #6 3
press "&Delete"
window "Update Location Information"
press "&OK"
answer "delete the highlighted record" "Yes"
window "Enter/Modify Locations"
press "Cl&ose"
)",
                 QEV_BROWSEIN03LOCATIONFILE),
            "");
  EXPECT_EQ(location("L02", "CITY"), "Reno");
  EXPECT_EQ(location("L03"), "");
  EXPECT_EQ(glo::IN03LOCATION.Access.Records(), 2);
}

TEST_F(MoskardWindows, ADuplicateKeyIsReportedAndTheFormKeepsWhatWasTyped) {
  EXPECT_EQ(play(R"(window "Enter/Modify Locations"
press "&Insert"
window "Update Location Information"
type ?INLO:LOCATION "L02"
type ?INLO:NAME "Second Annex"
type ?INLO:STATE "CA"
type ?INLO:INVENTORYMASTERACCT "1000"
press "&OK"
answer "Duplicate Key" "OK"
window "Update Location Information"
expect ?INLO:NAME "Second Annex"
type ?INLO:LOCATION "L04"
press "&OK"
window "Enter/Modify Locations"
press "Cl&ose"
)",
                 QEV_BROWSEIN03LOCATIONFILE),
            "");
  EXPECT_EQ(location("L02"), "Annex");
  EXPECT_EQ(location("L04"), "Second Annex");
}

// Next and Prior save the record shown and open the form again on the list's neighbour.
TEST_F(MoskardWindows, PriorAndNextSaveTheRecordAndWalkTheList) {
  EXPECT_EQ(play(R"(window "Enter/Modify Locations"
row #6 1
press "Ch&ange"
window "Update Location Information"
expect ?INLO:LOCATION "L01"
press "&Next"
window "Update Location Information"
expect ?INLO:LOCATION "L02"
type ?INLO:NAME "Annex Two"
press "&Next"
window "Update Location Information"
expect ?INLO:LOCATION "L03"
press "&Prior"
window "Update Location Information"
expect ?INLO:LOCATION "L02"
expect ?INLO:NAME "Annex Two"
press "&Cancel"
window "Enter/Modify Locations"
press "Cl&ose"
)",
                 QEV_BROWSEIN03LOCATIONFILE),
            "");
  EXPECT_EQ(location("L02"), "Annex Two");
}

// An account or state not on file whose list was closed is the user's: a lookup button opens its
// own list, once, and no other entry's list first; OK looks every value up again, and the record
// is not saved while one is not on file.
TEST_F(MoskardWindows, ALookupButtonOpensItsOwnListOnceAndOkLooksValuesUpAgain) {
  const std::string accounts = "window \"Select General Ledger  Accounts\"\n";
  const std::string form = "window \"Update Location Information\"\n";
  EXPECT_EQ(
      play(form + "type ?INLO:LOCATION \"L09\"\ntype ?INLO:INVENTORYMASTERACCT \"9999\"\n" +
               accounts + "close\n" + form + "press #23\n" + accounts +
               "choose #6 \"5000\"\npress \"&Select\"\n" + form +
               "expect ?INLO:DEBITACCOUNT \"5000\"\nexpect ?INLO:INVENTORYMASTERACCT \"9999\"\n" +
               "type ?INLO:STATE \"ZZ\"\nwindow \"Select States\"\nclose\n" + form +
               "press #4\nwindow \"Select States\"\nclose\n" + form +
               "expect ?INLO:STATE \"ZZ\"\npress \"&OK\"\nwindow \"Select States\"\nclose\n" +
               form + "type ?INLO:STATE \"\"\npress \"&OK\"\n" + accounts + "close\n" + form +
               "press \"&Cancel\"\n",
           QEV_UPDATEIN03LOCATIONFILE, rt::ui::request::InsertRecord),
      "");
  EXPECT_EQ(location("L09", "LOCATION"), "");
}

// Opened for view, OK only closes, whatever was typed, and a lookup opens nothing.
TEST_F(MoskardWindows, ViewModeOnlyClosesAndOpensNoLookup) {
  glo::IN03LOCATION.clear();
  glo::IN03LOCATION.set("LOCATION", "L02");
  ASSERT_TRUE(glo::IN03LOCATION.Access.TryFetch("PKLOCATION").found());
  EXPECT_EQ(play(R"(window "Update Location Information"
press #4
type ?INLO:NAME "Changed"
type ?INLO:STATE "ZZ"
expect ?INLO:STATE "ZZ"
press "&OK"
)",
                 QEV_UPDATEIN03LOCATIONFILE, rt::ui::request::ViewRecord),
            "");
  EXPECT_EQ(location("L02"), "Annex");
  EXPECT_EQ(glo::GLOBALRESPONSE, 2);
}

TEST_F(MoskardWindows, WithoutAFormRequestNothingOpensOnTheRecordAListLeft) {
  // A list has read L02 into the buffer; run without an insert, change, delete or view request,
  // the form opens no window that would take typing it cannot save.
  for (int request : {0, rt::ui::request::SelectRecord, rt::ui::request::ProcessRecord}) {
    SCOPED_TRACE(request);
    glo::IN03LOCATION.clear();
    glo::IN03LOCATION.set("LOCATION", "L02");
    ASSERT_TRUE(glo::IN03LOCATION.Access.TryFetch("PKLOCATION").found());
    EXPECT_EQ(play("", QEV_UPDATEIN03LOCATIONFILE, request), "");
    EXPECT_EQ(glo::GLOBALRESPONSE, 2);
  }
  EXPECT_EQ(rt::ui::WindowOpenQueue::instance().Records(), 0u);
}

TEST_F(MoskardWindows, FormControlsShowTheirTipsAndStatusTexts) {
  struct Case {
    int control;
    std::string tip, status;
  };
  const Case cases[] = {
      {6, "Location ID", "Location ID"},
      {16, "Location ZIP Code", "Location ZIP Code"},
      {19, "Enter the Default Inventory Master Account for\r\nthe Location",
       "Default Inventory Master Account for the Location"},
      {28, "Enter Default Cost/Expense Debit Account for the \r\nLocation",
       "Default Cost/Expense Debit Account"},
      {33, "See this window help", ""},
      {34, "Prior Record", ""},
      {35, "Next Record", ""},
  };
  std::vector<std::function<void(rt::ui::Window&)>> steps = {[&](rt::ui::Window& w) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.control);
      EXPECT_EQ(w.property(c.control, rt::ui::prop::Tip).toString(), c.tip);
      if (!c.status.empty()) {
        EXPECT_EQ(w.property(c.control, rt::ui::prop::Msg).toString(), c.status);
      }
    }
    w.userPress(32);
  }};
  auto input = std::make_shared<Steps>(steps);
  rt::ui::setThreadInput(input);
  glo::GLOBALREQUEST = rt::ui::request::InsertRecord;
  QEV_UPDATEIN03LOCATIONFILE();
  rt::ui::setThreadInput(nullptr);
  EXPECT_TRUE(input->done());
}

TEST_F(MoskardWindows, PriorIsDisabledOnlyOnInsertAndNextStaysEnabled) {
  for (int request : {rt::ui::request::InsertRecord, rt::ui::request::ChangeRecord}) {
    SCOPED_TRACE(request);
    glo::IN03LOCATION.clear();
    glo::IN03LOCATION.set("LOCATION", "L02");
    ASSERT_TRUE(glo::IN03LOCATION.Access.TryFetch("PKLOCATION").found());
    bool priorDisabled = false, nextDisabled = true;
    auto input = std::make_shared<Steps>(
        std::vector<std::function<void(rt::ui::Window&)>>{[&](rt::ui::Window& w) {
          priorDisabled = w.property(34, rt::ui::prop::Disable).isTrue();
          nextDisabled = w.property(35, rt::ui::prop::Disable).isTrue();
          w.userPress(32);
        }});
    rt::ui::setThreadInput(input);
    glo::GLOBALREQUEST = request;
    QEV_UPDATEIN03LOCATIONFILE();
    rt::ui::setThreadInput(nullptr);
    EXPECT_TRUE(input->done());
    EXPECT_EQ(priorDisabled, request == rt::ui::request::InsertRecord);
    EXPECT_FALSE(nextDisabled);
  }
}

// A state whose table cannot be read is told and keeps its text; however the entry is left next it
// is judged and told again, and OK saves nothing on it.
TEST_F(MoskardWindows, AStateThatCannotBeReadIsToldOnEveryLeaving) {
  ASSERT_EQ(qev_testing::damageTable(rt::Database::path(), "STATES"), "");
  const std::string damaged =
      "answer \"the data file qevdata.sqlite is damaged or is not a data file (database disk image "
      "is malformed)\" \"OK\"\n";
  EXPECT_EQ(play("window \"Enter/Modify Locations\"\npress \"&Insert\"\n"
                 "window \"Update Location Information\"\ntype ?INLO:LOCATION \"L09\"\n"
                 "type ?INLO:STATE \"NV\"\n" +
                     damaged + "expect ?INLO:STATE \"NV\"\n" +
                     qev_testing::leftAgainAndToldAgain("?INLO:STATE", "\"&OK\"", damaged) +
                     "press \"&Cancel\"\nwindow \"Enter/Modify Locations\"\npress \"Cl&ose\"\n",
                 QEV_BROWSEIN03LOCATIONFILE),
            "");
  EXPECT_EQ(location("L09", "LOCATION"), "");
}

}  // namespace
}  // namespace moskard::testing
