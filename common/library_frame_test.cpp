/*
 * Tests LibraryFrame's load, INIT, KILL, INITHNDINI and unload paths against three real dictionary
 * files in the test data folder. The fixture clears those files' error managers before and after
 * each test. load() builds frames whose init and kill chains only record their calls into calls,
 * so each test can compare the recorded order and arguments with what the frame must pass on. The
 * host and other managers are fixture members, so they outlive every frame a test body builds.
 */
#include "common/library_frame.h"

#include <gtest/gtest.h>

#include <memory>

#include "globaldata/file_object.h"
#include "testing/data_folder_test.h"

namespace cmn {
namespace {

struct Call {
  std::string what;
  rt::ErrorClass* errors = nullptr;
  rt::ui::IniClass* ini = nullptr;
};

class LibraryFrameTest : public qev_testing::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    glo::registerDictionary();
    // File managers live for the whole process, so a manager left by an earlier test would be seen
    // here; null gives each test files that report to nobody.
    for (auto name : kFiles) glo::fileObject(name)->Access.SetErrors(nullptr);
  }
  void TearDown() override {
    // Detached again so that no file manager keeps pointing at this fixture's managers once the
    // fixture is destroyed.
    for (auto name : kFiles) glo::fileObject(name)->Access.SetErrors(nullptr);
    DataFolderTest::TearDown();
  }
  std::unique_ptr<LibraryFrame> load() {
    LibraryFrameConfig c;
    c.name = "TESTLIB";
    c.iniFile = folder_ + "/testlib.INI";
    c.files = {kFiles.begin(), kFiles.end()};
    // Each entry records its name and the arguments exactly as received, which lets a test check
    // both the chain order and that a null stays null.
    c.initChain = {[this](rt::ErrorClass* e, rt::ui::IniClass* i) {
                     calls.push_back({"GLOBAL:INIT", e, i});
                   },
                   [this](rt::ErrorClass* e, rt::ui::IniClass* i) {
                     calls.push_back({"SIBLING:INIT", e, i});
                   }};
    c.killChain = {[this] { calls.push_back({"GLOBAL:KILL"}); },
                   [this] { calls.push_back({"SIBLING:KILL"}); }};
    return std::make_unique<LibraryFrame>(c);
  }
  static rt::ErrorClass* errorsOf(std::string_view file) {
    return glo::fileObject(file)->Access.errors();
  }
  std::vector<std::string> callNames() const {
    std::vector<std::string> n;
    for (const Call& c : calls) n.push_back(c.what);
    return n;
  }

  static constexpr std::array<std::string_view, 3> kFiles{"IN03LOCATION", "STATES", "GL02"};
  std::vector<Call> calls;
  rt::ErrorClass hostErrors, otherErrors;
  rt::ui::IniClass hostIni, otherIni;
};

TEST_F(LibraryFrameTest, FirstInitDecidesTheManagersInUseAndIsPassedOnAsReceived) {
  struct Case {
    bool hostErrorsGiven, hostIniGiven;
  };
  // The four cases are every combination of a host error manager and a host INI manager, given or
  // null; each case loads a fresh frame because INIT acts only once per frame.
  for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(std::to_string(c.hostErrorsGiven) + std::to_string(c.hostIniGiven));
    calls.clear();
    auto frame = load();
    EXPECT_EQ(frame->LibraryErrors(), &frame->DllErrors());
    EXPECT_EQ(frame->LibraryIniManager(), &frame->DllIniManager());
    rt::ErrorClass* e = c.hostErrorsGiven ? &hostErrors : nullptr;
    rt::ui::IniClass* i = c.hostIniGiven ? &hostIni : nullptr;
    frame->Init(e, i);
    frame->Init(&otherErrors, &otherIni);  // a second INIT changes nothing
    // Expected manager in use, for example case "01" (no errors, host INI): the frame's own error
    // manager, with hostIni as the INI manager.
    rt::ErrorClass* inUse = e ? e : &frame->DllErrors();
    EXPECT_EQ(frame->LibraryErrors(), inUse);
    EXPECT_EQ(frame->LibraryIniManager(), i ? i : &frame->DllIniManager());
    for (auto f : kFiles) EXPECT_EQ(errorsOf(f), inUse) << f;
    ASSERT_EQ(callNames(), (std::vector<std::string>{"GLOBAL:INIT", "SIBLING:INIT"}));
    for (const Call& call : calls) {
      EXPECT_EQ(call.errors, e);  // a null stays null: the library's own objects are never passed
      EXPECT_EQ(call.ini, i);
    }
    // Destroying the frame runs the unload inside the iteration, so files still on this frame's
    // own manager are detached before the next case loads.
    frame.reset();
  }
}

TEST_F(LibraryFrameTest, BeforeInitFilesWithoutAManagerReportToTheLibrarysOwn) {
  // GL02 already has a manager at load, so load must leave it while giving the other two files the
  // own manager.
  glo::fileObject("GL02")->Access.SetErrors(&hostErrors);
  auto frame = load();
  EXPECT_EQ(errorsOf("IN03LOCATION"), &frame->DllErrors());
  EXPECT_EQ(errorsOf("GL02"), &hostErrors);
}

TEST_F(LibraryFrameTest, InitAndKillEachActOnceWhateverTheOrder) {
  auto frame = load();
  // KILL comes first on purpose: the two flags are independent, so each entry point runs its chain
  // once in either order.
  frame->Kill();  // before any INIT: still reaches the chain
  frame->Kill();
  frame->Init(nullptr, nullptr);  // after KILL: still does its work
  frame->Init(nullptr, nullptr);
  EXPECT_EQ(callNames(), (std::vector<std::string>{"GLOBAL:KILL", "SIBLING:KILL", "GLOBAL:INIT",
                                                   "SIBLING:INIT"}));
  EXPECT_TRUE(frame->initCalled());
  EXPECT_TRUE(frame->killCalled());
}

TEST_F(LibraryFrameTest, UnloadClearsTheReferencesAndLeavesNoFileOnTheDeadErrorManager) {
  auto frame = load();
  frame->Init(nullptr, &hostIni);
  // Another library (or the host) has since given one file its own manager.
  glo::fileObject("GL02")->Access.SetErrors(&hostErrors);
  // Run directly, as the unload would: IN03LOCATION and STATES still report to the own manager
  // (INIT got a null one) and must be detached, while GL02 must keep hostErrors.
  frame->KillLibraryObjects();
  EXPECT_EQ(frame->LibraryErrors(), nullptr);
  EXPECT_EQ(frame->LibraryIniManager(), nullptr);
  EXPECT_FALSE(frame->DllIniManager().initialised());
  EXPECT_EQ(errorsOf("IN03LOCATION"), nullptr);
  EXPECT_EQ(errorsOf("STATES"), nullptr);
  EXPECT_EQ(errorsOf("GL02"), &hostErrors);  // a manager the library does not own stays
  frame.reset();  // the unload runs KillLibraryObjects again: nothing more happens
  EXPECT_EQ(errorsOf("GL02"), &hostErrors);
}

TEST_F(LibraryFrameTest, KitSettingsAreReplacedByEveryNonNullHandOver) {
  LibraryFrameConfig c;
  c.iniFile = folder_ + "/kit.INI";
  c.kitApplicationName = "zorpel";
  LibraryFrame frame(c);
  // With an application name the frame starts on its own settings, whose INI manager is the one in
  // use at load; here that is the frame's own, since no INIT ran.
  KitSettings* own = frame.DllKitSettings();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->applicationName, "zorpel");
  EXPECT_EQ(own->ini, &frame.DllIniManager());
  KitSettings first, second;
  frame.InitHndIni(nullptr);
  EXPECT_EQ(frame.DllKitSettings(), own);
  frame.InitHndIni(&first);
  frame.InitHndIni(&second);
  // A null after two non-null hand-overs leaves the last non-null one in use.
  frame.InitHndIni(nullptr);
  EXPECT_EQ(frame.DllKitSettings(), &second);
  EXPECT_EQ(load()->DllKitSettings(), nullptr);  // a library without the kit has none
}

TEST_F(LibraryFrameTest, OwnErrorManagerKnowsTheFileErrors) {
  auto frame = load();
  frame->DllErrors().SetField("IN03LOCATION");
  // The template "%Message|File: %Field" is filled with the given message and the field set above;
  // code 40 is one of the messages registered at load.
  EXPECT_EQ(frame->DllErrors().MessageText(40, "Creates Duplicate Key"),
            "Creates Duplicate Key|File: IN03LOCATION");
}

}  // namespace
}  // namespace cmn
