// The sample inventory windows driven by scripts as a user would: a browse with two sort tabs
// that asks for its update form, and a select list edited in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "runtime/core/paths.h"
#include "runtime/core/strings.h"
#include "runtime/data/database.h"
#include "runtime/data/dictionary.h"
#include "runtime/ui/script_message_boxes.h"
#include "runtime/ui/script_runner.h"
#include "testing/data_folder_test.h"
#include "testing/sample_inventory_windows.h"
#include "testing/script_play.h"

namespace rt::ui::samples {
namespace {

class SampleWindows : public qev_testing::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    rt::Paths::setCurrentFolder(folder_);
    lib = std::make_unique<Library>();
    library = lib.get();
    lib->ini.Init(".\\moskard.INI", 0, 0);
    block.entries = {{40, "Duplicate", "%Field: duplicate key"},
                     {48, "Restricted", "%Field: in use"}};
    lib->errors.AddErrors(block);
    LocationAccess.SetErrors(&lib->errors);
    StateAccess.SetErrors(&lib->errors);
    for (auto [c, n] : std::vector<std::pair<const char*, const char*>>{
             {"AZ", "Arizona"}, {"CA", "California"}, {"NV", "Nevada"}})
      state(c, n);
    for (auto [l, n, s] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"L01", "Warehouse", "NV"}, {"L02", "Annex", "CA"}, {"L03", "Depot", "AZ"}})
      location(l, n, s);
    WindowOpenQueue::instance().Clear();
    GlobalRequest = 0;
  }
  void TearDown() override {
    LocationAccess.SetErrors(nullptr);
    StateAccess.SetErrors(nullptr);
    library = nullptr;
    rt::Paths::reset();
    DataFolderTest::TearDown();
  }
  void state(const char* code, const char* name) {
    SMPSTATE.clear();
    SMPSTATE.set("StateCode", code);
    SMPSTATE.set("StateName", name);
    ASSERT_EQ(StateAccess.TryInsert(), 0);
  }
  void location(const char* id, const char* name, const char* st) {
    SMPLOC.clear();
    SMPLOC.set("Location", id);
    SMPLOC.set("Name", name);
    SMPLOC.set("State", st);
    ASSERT_EQ(LocationAccess.TryInsert(), 0);
  }
  // Runs `proc` under the script; "" when the script played through.
  std::string play(const std::string& script, void (*proc)() = BrowseLocations) {
    return qev_testing::playScript(script, proc);
  }
  // The record of `id`, "" when there is none: "name|state".
  std::string locationRecord(const std::string& id) {
    SMPLOC.clear();
    SMPLOC.set("Location", id);
    if (!LocationAccess.TryFetch("PKLOCATION").found()) return "";
    return rt::clip(SMPLOC.get("Name").toString()) + "|" + rt::clip(SMPLOC.get("State").toString());
  }
  std::string stateName(const std::string& code) {
    SMPSTATE.clear();
    SMPSTATE.set("StateCode", code);
    if (!StateAccess.TryFetch("PKSTATECODE").found()) return "";
    return rt::clip(SMPSTATE.get("StateName").toString());
  }

  std::unique_ptr<Library> lib;
  rt::ErrorBlock block;
};

TEST_F(SampleWindows, EachUpdateButtonAsksForTheFormAndACancelledOneChangesNothing) {
  EXPECT_EQ(play(R"(window "Enter/Modify Locations"
press "&Insert"
row #6 1
press "Ch&ange"
press "&Delete"
dblclick #6 2
press "Cl&ose"
)"),
            "");
  EXPECT_EQ(lib->formsRun, 4);
  EXPECT_EQ(LocationAccess.Records(), 3);
  EXPECT_EQ(GlobalResponse, response::RequestCompleted);  // opened by the host: Close gives 1
  EXPECT_EQ(WindowOpenQueue::instance().Records(), 0u);
}

TEST_F(SampleWindows, ViewModeChangesNothing) {
  GlobalRequest = request::ViewRecord;
  EXPECT_EQ(play(R"(window "Enter/Modify Locations"
dblclick #6 1
key #6 Insert
close
)"),
            "");
  EXPECT_EQ(lib->formsRun, 0);
  EXPECT_EQ(LocationAccess.Records(), 3);
}

TEST_F(SampleWindows, SortTabsAndLocatorPositionTheList) {
  EXPECT_EQ(play(R"(window "Enter/Modify Locations"
tab "Location &Name"
key #6 D
close
)"),
            "");
  EXPECT_EQ(rt::clip(lib->closingSelection), "L03");  // Depot: the first name at or after "D"
  EXPECT_EQ(play(R"(window "Enter/Modify Locations"
key #6 Shift+L
key #6 48
key #6 50
close
)"),
            "");
  EXPECT_EQ(rt::clip(lib->closingSelection), "L02");  // by id: "L02"
}

TEST_F(SampleWindows, FieldHistoryIsKeptPerThreadAndFormName) {
  auto saveOn = [](const char* form, const char* name) {
    SMPLOC.clear();
    SMPLOC.set("Name", name);
    FileHistory(SMPLOC, form).save();
  };
  // Saved on a thread that has ended: a new thread starts empty even when it gets that id.
  std::thread([&] { saveOn("FormA", "Ended"); }).join();
  saveOn("FormA", "Harbor");
  struct Case {
    const char* form;
    bool newThread;
    std::string name;
  };
  const Case cases[] = {{"FormA", false, "Harbor"}, {"FormB", false, ""}, {"FormA", true, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.form) + (c.newThread ? " new thread" : ""));
    std::string seen;
    auto read = [&] { seen = rt::clip(FileHistory(SMPLOC, c.form).field(2).toString()); };
    if (c.newThread)
      std::thread(read).join();
    else
      read();
    EXPECT_EQ(seen, c.name);
  }
}

TEST_F(SampleWindows, EditInPlaceWritesRowsAndRefusesBadValues) {
  EXPECT_EQ(play(R"(window "Select States"
press "&Insert"
key #9 T
key #9 N
key #9 X
key #9 Tab
answer "\"TNX\" (3 characters) is longer than 2 characters." "OK"
key #9 Backspace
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
answer "duplicate key" "OK"
key #9 Esc
close
)",
                 SelectStates),
            "");
  EXPECT_EQ(stateName("TN"), "Tenn");  // the name editor capitalises, the code editor upper-cases
  EXPECT_EQ(StateAccess.Records(), 4);
  EXPECT_EQ(stateName("CA"), "California");
}

// A state that locations use cannot be deleted: the refusal is reported and the row stays.
TEST_F(SampleWindows, RestrictedDeleteIsReportedAndTheRowStays) {
  rt::RelationDef uses;
  uses.parentFile = "SMPSTATE";
  uses.parentKey = "PKSTATECODE";
  uses.childFile = "SMPLOC";
  uses.childKey = "BYSTATE";
  uses.links = {{"StateCode", "State"}};
  uses.onDelete = rt::RelationRule::Restrict;
  rt::Dictionary::global().addRelation(uses);
  state("WY", "Wyoming");
  std::string result = play(R"(window "Select States"
row #9 3
key #9 Delete
answer "delete the highlighted record" "Yes"
answer "in use" "OK"
row #9 4
key #9 Delete
answer "delete the highlighted record" "Yes"
close
)",
                            SelectStates);
  rt::Dictionary::global().clearRelations();
  EXPECT_EQ(result, "");
  EXPECT_EQ(stateName("NV"), "Nevada");  // used by L01
  EXPECT_EQ(stateName("WY"), "");        // used by none
}

TEST_F(SampleWindows, WindowPositionIsRestoredAfterAReload) {
  lib->onOpen = [](Window& w) { w.setProperty(0, prop::Xpos, 77); };
  EXPECT_EQ(play("close\n"), "");
  // A new library instance on the same INI file, as after unload and reload.
  auto again = std::make_unique<Library>();
  again->ini.Init(".\\moskard.INI", 0, 0);
  long restored = 0;
  again->onOpen = [&](Window& w) {
    restored = static_cast<long>(w.property(0, prop::Xpos).toInt());
  };
  library = again.get();
  EXPECT_EQ(play("close\n"), "");
  EXPECT_EQ(restored, 77);
  library = lib.get();
}

}  // namespace
}  // namespace rt::ui::samples
