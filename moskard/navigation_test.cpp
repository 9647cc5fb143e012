// Keyboard navigation and highlighting in the library's windows, driven step by step.
#include <functional>
#include <vector>

#include "moskard/moskard_test_support.h"
#include "runtime/ui/input_source.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/window.h"

namespace moskard::testing {
namespace {

namespace key = rt::ui::key;
namespace prop = rt::ui::prop;

bool highlighted(rt::ui::Window& w, int feq) {
  return w.property(feq, prop::Background).toInt() == 0x80FFFF &&
         w.property(feq, prop::FontStyle).toInt() == 700;
}

TEST_F(MoskardWindows, FormEntriesMoveWithEnterAndArrowsAndTheFocusedOneIsHighlighted) {
  // Each step checks where the focus is after the previous key, then presses the next one.
  struct Move {
    int key;
    int focusAfter;
  };
  const std::vector<Move> moves = {
      {key::Enter, 8},   // Location -> Name
      {key::Down, 10},   // Name -> Address 1
      {key::Up, 8},      // back to Name
      {key::Left, 8},    // an entry keeps Left and Right
      {key::Enter, 10},  // Address 1
      {key::Enter, 12},  // Address 2
      {key::Enter, 14},  // City
      {key::Enter, 15},  // City -> State
      {key::Enter, 16},  // State -> ZIP, by number, not to the state's "..." beside it (4)
      {key::Up, 15},
  };
  std::vector<std::function<void(rt::ui::Window&)>> steps;
  steps.push_back([](rt::ui::Window& w) { w.select(6); });
  int at = 6;
  for (const Move& m : moves) {
    steps.push_back([at, m](rt::ui::Window& w) {
      EXPECT_EQ(w.focus(), at);
      EXPECT_TRUE(highlighted(w, at)) << at;
      w.userKey(m.key);
    });
    at = m.focusAfter;
  }
  steps.push_back([at](rt::ui::Window& w) {
    EXPECT_EQ(w.focus(), at);
    EXPECT_TRUE(highlighted(w, at));
    EXPECT_FALSE(highlighted(w, 8));  // the control left got its look back
    EXPECT_EQ(w.property(8, prop::Background).toInt(), -1);
    w.userPress(32);  // Cancel
  });
  auto input = std::make_shared<Steps>(steps);
  rt::ui::setThreadInput(input);
  glo::GLOBALREQUEST = 1;
  QEV_UPDATEIN03LOCATIONFILE();
  rt::ui::setThreadInput(nullptr);
  EXPECT_TRUE(input->done());
  EXPECT_EQ(glo::GLOBALRESPONSE, 2);
}

TEST_F(MoskardWindows, ListKeepsUpAndDownAndLeavesWithRight) {
  std::vector<std::function<void(rt::ui::Window&)>> steps = {
      [](rt::ui::Window& w) { w.select(6); },
      [](rt::ui::Window& w) {
        EXPECT_EQ(w.choice(6), 1);
        w.userKey(key::Down);
      },
      [](rt::ui::Window& w) {
        EXPECT_EQ(w.focus(), 6);
        EXPECT_EQ(w.choice(6), 2);
        EXPECT_FALSE(highlighted(w, 6));  // a list keeps its look
        w.userKey(key::Right);
      },
      [](rt::ui::Window& w) {
        EXPECT_EQ(w.focus(), 7);  // on to the next control by number, Insert
        w.userPress(11);
      },
  };
  auto input = std::make_shared<Steps>(steps);
  rt::ui::setThreadInput(input);
  glo::GLOBALREQUEST = 0;
  QEV_BROWSEIN03LOCATIONFILE();
  rt::ui::setThreadInput(nullptr);
  EXPECT_TRUE(input->done());
  EXPECT_EQ(glo::GLOBALRESPONSE, 1);
}

TEST_F(MoskardWindows, ListOpenedForViewOpensNoForm) {
  // The buttons are not connected in view mode: pressing them opens no form (a form would be
  // the active window and the next step would fail).
  EXPECT_EQ(play(R"(window "Enter/Modify Locations"
row #6 2
press "&Insert"
press "Ch&ange"
press "&Delete"
dblclick #6 1
press "Cl&ose"
)",
                 QEV_BROWSEIN03LOCATIONFILE, 6),
            "");
  EXPECT_EQ(glo::IN03LOCATION.Access.Records(), 3);
}

}  // namespace
}  // namespace moskard::testing
