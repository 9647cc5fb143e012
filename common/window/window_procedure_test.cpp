// The window procedure shape over a small list of states: shading, the open-window queue, help,
// styling and Run(number, request) by the window's request.
#include "common/window/window_procedure.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include "common/window/list_procedure.h"
#include "globaldata/globals.h"
#include "globaldata/system_records.h"
#include "runtime/core/message_box.h"
#include "runtime/ui/input_source.h"
#include "testing/data_folder_test.h"
#include "testing/recording_message_boxes.h"

namespace cmn {
namespace {

using rt::ui::ControlType;

rt::ui::ControlDef control(int feq, ControlType t, std::string text = "", int parent = 0) {
  rt::ui::ControlDef c;
  c.feq = feq;
  c.type = t;
  c.text = std::move(text);
  c.parent = parent;
  return c;
}

const rt::ui::WindowDef& listWindow() {
  static const rt::ui::WindowDef d = [] {
    rt::ui::WindowDef w;
    w.title = "States";
    w.help = "States.htm";
    w.controls = {control(1, ControlType::Sheet),
                  control(2, ControlType::Tab, "Code", 1),
                  control(3, ControlType::Tab, "Name", 1),
                  control(4, ControlType::List),
                  control(5, ControlType::Button, "&Help"),
                  control(6, ControlType::Button, "Cl&ose"),
                  control(7, ControlType::Button, "Ch&ange")};
    return w;
  }();
  return d;
}

ListSettings listSettings() {
  ListSettings l;
  l.list = 4;
  l.format = "40L(2)|M*~Code~@s2@64L(2)|M*~Name~@s16@";
  l.columns = {"ST:STATECODE", "ST:STATENAME"};
  l.orders = {{"ST:UKSTATENAME", true, 0, "ST:STATENAME", 16, "s16"},
              {"ST:PKSTATECODE", false, 0, "ST:STATECODE", 2, "s2"}};
  l.closeButton = 6;
  l.changeButton = 7;
  l.askProcedure = 1;
  return l;
}

// A list procedure whose user is a function: it acts once on the open window, then closes it.
class ProbedList : public ListProcedure, public rt::ui::InputSource {
 public:
  ProbedList(LibraryFrame& frame, std::function<void(ProbedList&)> act, bool navigator = true,
             std::vector<glo::FileObject*> files = {&glo::STATES})
      : ListProcedure(frame, settings(navigator, std::move(files)), listSettings(), glo::STATES),
        act_(std::move(act)) {}
  static ProcedureSettings settings(bool navigator, std::vector<glo::FileObject*> files) {
    ProcedureSettings s;
    s.name = "ProbedList";
    s.firstField = 4;
    s.helpButton = 5;
    s.navigator = navigator;
    s.tabExclusions = {5, 6, 7};
    s.files = std::move(files);
    return s;
  }
  bool pending(rt::ui::Window&) override { return true; }
  void nextAction(rt::ui::Window& w) override {
    if (act_) {
      auto act = std::move(act_);
      act_ = nullptr;
      act(*this);
    }
    w.userClose();
  }
  std::vector<int> called;  // Run numbers that reached CallProcedure, with their requests
  const rt::ui::WindowDef& windowDef() const override { return listWindow(); }
  void CallProcedure(int number) override {
    called.push_back(number * 10 + glo::GLOBALREQUEST);
    glo::GLOBALRESPONSE = 1;
  }

 private:
  std::function<void(ProbedList&)> act_;
};

class WindowProcedureTest : public qev_testing::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    LibraryFrameConfig c;
    c.iniFile = folder_ + "/test.INI";
    frame = std::make_unique<LibraryFrame>(c);
    rt::ui::WindowOpenQueue::instance().Clear();
    rt::ui::StandInLog::instance().clear();
  }
  void states(int n) {
    const char* codes[] = {"AZ", "CA", "NV", "OR"};
    for (int i = 0; i < n; ++i) {
      glo::STATES.clear();
      glo::STATES.set("STATECODE", codes[i]);
      glo::STATES.set("STATENAME", std::string("State ") + codes[i]);
      ASSERT_EQ(glo::STATES.Access.TryInsert(), 0);
    }
  }
  int run(ProbedList& p, int request) {
    glo::GLOBALREQUEST = request;
    rt::ui::setThreadInput(std::shared_ptr<rt::ui::InputSource>(&p, [](rt::ui::InputSource*) {}));
    int response = p.Run();
    rt::ui::setThreadInput(nullptr);
    return response;
  }
  std::unique_ptr<LibraryFrame> frame;
};

TEST_F(WindowProcedureTest, EverySecondRowIsShaded) {
  for (int rows : {1, 3}) {
    SCOPED_TRACE(rows);
    glo::STATES.Access.Open();
    glo::STATES.Access.Recreate();
    states(rows);
    std::vector<long> backgrounds;
    ProbedList p(*frame, [&](ProbedList& self) {
      for (std::size_t r = 0; r < self.queue().size(); ++r)
        for (const rt::ui::ListCell& cell : self.queue().row(r).cells) {
          backgrounds.push_back(cell.normalBg);
          EXPECT_EQ(cell.selectedBg, -1);
        }
    });
    run(p, 0);
    std::vector<long> expected =
        rows == 1 ? std::vector<long>{-1, -1}
                  : std::vector<long>{-1, -1, kShadedRowColour, kShadedRowColour, -1, -1};
    EXPECT_EQ(backgrounds, expected);
  }
}

TEST_F(WindowProcedureTest, RunCallsAnotherProcedureUnlessTheWindowOnlyViews) {
  states(2);
  for (int request : {0, 6}) {
    SCOPED_TRACE(request);
    int answer = 0;
    std::size_t openWhileRunning = 0;
    ProbedList p(*frame, [&](ProbedList& self) {
      openWhileRunning = rt::ui::WindowOpenQueue::instance().Records();
      answer = self.Run(1, 2);
    });
    EXPECT_EQ(run(p, request), 2);  // left by the close box: cancelled
    EXPECT_EQ(answer, request == 6 ? 2 : 1);
    EXPECT_EQ(p.called, request == 6 ? std::vector<int>{} : std::vector<int>{12});
    EXPECT_EQ(openWhileRunning, 1u);
    EXPECT_EQ(rt::ui::WindowOpenQueue::instance().Records(), 0u);
  }
}

// Another job holds the data file past the wait while a window's tables are still to be made: the
// first that cannot be made is told, once, naming the data file and the other job; no further
// table is tried, the window is not shown, and what it opened is closed again.
TEST_F(WindowProcedureTest, AFileThatCannotBeOpenedIsToldOnceAndTheWindowIsNotShown) {
  glo::QEVUSERS.Access.Open();  // made now; the next two are not
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(rt::Database::path().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  auto boxes = std::make_shared<rt::RecordingMessageBoxes>();
  rt::setMessageBoxService(boxes);
  bool shown = false;
  ProbedList p(*frame, [&](ProbedList&) { shown = true; }, true,
               {&glo::QEVUSERS, &glo::QEVUSERACTIONS, &glo::STATES});
  run(p, 0);
  rt::setMessageBoxService(nullptr);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  EXPECT_FALSE(shown);
  ASSERT_EQ(boxes->requests().size(), 1u);
  EXPECT_NE(boxes->requests()[0].text.find(
                "the data file qevdata.sqlite is held by another job (database is locked)"),
            std::string::npos)
      << boxes->requests()[0].text;
  sqlite3_stmt* made = nullptr;
  sqlite3_prepare_v2(other,
                     "SELECT name FROM sqlite_schema WHERE name IN ('QEVUSERACTIONS', 'STATES')",
                     -1, &made, nullptr);
  EXPECT_NE(sqlite3_step(made), SQLITE_ROW) << "no table of the window was made";
  sqlite3_finalize(made);
  sqlite3_close(other);
  EXPECT_EQ(glo::QEVUSERS.Access.UseCount(), 1) << "the window's own use was given back";
  glo::QEVUSERS.Access.Close();
}

TEST_F(WindowProcedureTest, HelpAndProcedureNameFollowTheWindow) {
  states(1);
  std::string nameWhileOpen;
  ProbedList p(*frame, [&](ProbedList& self) {
    nameWhileOpen = frame->LibraryErrors()->GetProcedureName();
    self.window().userPress(5);
    while (self.window().accept() && self.window().event() != rt::ui::event::Accepted)
      self.TakeEvent();
    self.TakeEvent();
  });
  run(p, 0);
  EXPECT_EQ(nameWhileOpen, "ProbedList");
  EXPECT_EQ(frame->LibraryErrors()->GetProcedureName(), "");
  EXPECT_EQ(
      rt::ui::StandInLog::instance().callsStartingWith("tagHTMLHelp."),
      (std::vector<std::string>{"tagHTMLHelp.Init(qev.chm,123)", "tagHTMLHelp.SetTopic(States.htm)",
                                "tagHTMLHelp.ShowTopic(States.htm)", "tagHTMLHelp.Kill()"}));
}

// A window's place is saved when it closes, but only a place it had: one no front end placed
// leaves no entry (so a front end centres it next time), one placed keeps where it was.
TEST_F(WindowProcedureTest, OnlyAPlaceTheWindowHadIsSaved) {
  states(1);
  ProbedList unplaced(*frame, [](ProbedList& self) {
    self.window().setProperty(0, rt::ui::prop::Width, 200);  // sized, never placed
    self.window().setProperty(0, rt::ui::prop::Height, 120);
  });
  run(unplaced, 0);
  EXPECT_EQ(frame->LibraryIniManager()->FetchPlacement("ProbedList"), std::nullopt);
  ProbedList placed(*frame, [](ProbedList& self) {
    self.window().setProperty(0, rt::ui::prop::Xpos, 30);
    self.window().setProperty(0, rt::ui::prop::Ypos, 40);
    self.window().setProperty(0, rt::ui::prop::Width, 200);
    self.window().setProperty(0, rt::ui::prop::Height, 120);
  });
  run(placed, 0);
  const auto saved = frame->LibraryIniManager()->FetchPlacement("ProbedList");
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(std::pair(saved->x, saved->y), std::pair(30, 40));
}

TEST_F(WindowProcedureTest, DoubleClickOnARowSizesItsColumnOnlyWhereTheSizerKeepsItsAlert) {
  // The navigator's Left on a list takes the sizer's double-click slot: there a double-click
  // opens the row; in a list whose navigator is never switched on the sizer hears it and the
  // column under the mouse (the first) takes the width of its header "Code".
  states(2);
  struct Case {
    bool navigator;
    long width;
    std::vector<int> called;
  };
  const Case cases[] = {
      {true, 40, {12}},        // the row opened for change; width as the format gives it
      {false, 4 * 4 + 2, {}},  // sized; no form
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.navigator);
    long width = 0;
    ProbedList p(
        *frame,
        [&](ProbedList& self) {
          rt::ui::Window& w = self.window();
          w.userDoubleClick(4, 2);
          while (w.accept()) self.TakeEvent();
          width = w.property(4, rt::ui::prop::ColumnWidth, 1).toInt();
        },
        c.navigator);
    run(p, 0);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(p.called, c.called);
  }
}

}  // namespace
}  // namespace cmn
