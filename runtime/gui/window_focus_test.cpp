// The focus of a Qt window follows the window model both ways: the control the model gives the
// focus has it on the screen, drawn as focused, and a click on a control gives it the focus in
// the model, so what is typed next goes into that control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOption>
#include <QTest>
#include <functional>
#include <memory>

#include "runtime/core/date_time.h"
#include "runtime/gui/gui_test_support.h"
#include "runtime/gui/qt_input_source.h"
#include "runtime/gui/window_view.h"
#include "runtime/ui/control_def_builder.h"
#include "runtime/ui/input_source.h"
#include "testing/recording_message_boxes.h"

namespace rt::gui {
namespace {

using namespace rt::gui::testing;
using rt::ui::ControlType;
using rt::ui::Window;

// An address form whose first control to select is a lookup button, as on the location form.
enum { kSheet = 1, kTab, kLookup, kName, kCity, kState, kOk };

struct Address {
  std::string name = "East Distribution Center", city = "Columbus", state = "OH";
  rt::ui::Bindings bindings() {
    return {{"LOC:Name", rt::ui::bindString(name)},
            {"LOC:City", rt::ui::bindString(city)},
            {"LOC:State", rt::ui::bindString(state)}};
  }
};

rt::ui::WindowDef addressForm() {
  rt::ui::WindowDef d;
  d.title = "Update Location Information";
  d.w = 200;
  d.h = 110;
  rt::ui::addControl(d, kSheet, ControlType::Sheet, "", "", 4, 4, 192, 80);
  rt::ui::addControl(d, kTab, ControlType::Tab, "", "Tab1", 0, 0, 0, 0).parent = kSheet;
  rt::ui::addControl(d, kLookup, ControlType::Button, "", "...", 170, 50, 12, 12).parent = kTab;
  rt::ui::addControl(d, kName, ControlType::Entry, "?LOC:Name", "", 60, 22, 120, 10).parent = kTab;
  rt::ui::addControl(d, kCity, ControlType::Entry, "?LOC:City", "", 60, 36, 84, 10).parent = kTab;
  rt::ui::addControl(d, kState, ControlType::Entry, "?LOC:State", "", 150, 36, 20, 10).parent =
      kTab;
  rt::ui::addControl(d, kOk, ControlType::Button, "", "&OK", 150, 90, 42, 14);
  for (auto& c : d.controls)
    if (c.type == ControlType::Entry) c.picture = "@s30";
  return d;
}

// Runs the form with the focus first on the lookup button; ends on OK.
void runForm(Address& a, std::vector<std::function<void(WindowView&)>>& steps) {
  size_t played = 0;
  rt::ui::setThreadInput(playing(steps, played));
  EXPECT_NO_THROW({
    Window w(addressForm(), a.bindings());
    w.select(kLookup);
    while (w.accept())
      if (w.accepted() == kOk) w.close();
  });
  rt::ui::setThreadInput(nullptr);
  EXPECT_EQ(played, steps.size());
}

// What the keyboard types reaches the widget that has Qt's focus.
QWidget* keyboardTarget() {
  return QApplication::focusWidget();
}

TEST(WindowFocus, TheModelsFocusIsShownAsFocusedWhenTheWindowOpens) {
  testApp();
  Address a;
  bool drawnFocused = false;
  std::vector<std::function<void(WindowView&)>> steps = {
      [&](WindowView& v) {
        QApplication::setActiveWindow(&v);
        EXPECT_EQ(v.window().focus(), kLookup);
        EXPECT_EQ(keyboardTarget(), v.widgetOf(kLookup));
        QStyleOptionButton option;
        option.initFrom(v.widgetOf(kLookup));
        drawnFocused = (option.state & QStyle::State_HasFocus) &&
                       (option.state & QStyle::State_KeyboardFocusChange);
        QTest::mouseClick(v.widgetOf(kOk), Qt::LeftButton);
      },
  };
  runForm(a, steps);
  EXPECT_TRUE(drawnFocused)
      << "the style draws a focus frame only on a focus it is told was keyboard-made";
}

// Clicking City while the model's focus is on the lookup button, then typing: the text lands in
// City, and Tab goes on from City.
TEST(WindowFocus, AClickGivesTheControlTheModelsFocusAndTheTypingFollowsIt) {
  testApp();
  Address a;
  int focusAfterClick = 0, focusAfterTab = 0;
  std::vector<std::function<void(WindowView&)>> steps = {
      [](WindowView& v) {
        QApplication::setActiveWindow(&v);
        QTest::mouseClick(v.widgetOf(kCity), Qt::LeftButton, {}, QPoint(4, 4));
      },
      [&](WindowView& v) {
        focusAfterClick = v.window().focus();
        ASSERT_NE(keyboardTarget(), nullptr);
        QTest::keyClick(keyboardTarget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(keyboardTarget(), "Bend");
        QTest::keyClick(keyboardTarget(), Qt::Key_Tab);
      },
      [&](WindowView& v) {
        focusAfterTab = v.window().focus();
        QTest::mouseClick(v.widgetOf(kOk), Qt::LeftButton);
      },
  };
  runForm(a, steps);
  EXPECT_EQ(focusAfterClick, kCity);
  EXPECT_EQ(focusAfterTab, kState);
  EXPECT_EQ(a.city, "Bend");
  EXPECT_EQ(a.name, "East Distribution Center");
}

// A click on another control (an entry, a check box, a button) while the one left holds text it
// refuses: the user is told once, and the model keeps the focus on the refused control, and so
// does the screen, so the keys typed next go where the focus is seen.
TEST(WindowFocus, AClickAwayFromRefusedTextTellsItOnceAndLeavesTheFocusThere) {
  testApp();
  enum { kCheck = kOk + 1 };
  rt::ui::WindowDef def = addressForm();
  def.controls[kName - 1].picture = "@d2";  // a date entry refuses "tomorrow"
  rt::ui::addControl(def, kCheck, ControlType::Check, "?LOC:Rush", "&Rush", 60, 60, 60, 10).parent =
      kTab;
  for (int target : {int(kCity), int(kCheck), int(kOk)}) {
    SCOPED_TRACE(target);
    auto boxes = std::make_shared<rt::RecordingMessageBoxes>();
    rt::setMessageBoxService(boxes);
    rt::Value date(0);
    std::string city, rush;
    rt::ui::Bindings bindings = {{"LOC:Name", rt::ui::bindValue(date)},
                                 {"LOC:City", rt::ui::bindString(city)},
                                 {"LOC:Rush", rt::ui::bindString(rush)}};
    int focusAfterClick = 0;
    QWidget* shown = nullptr;
    QWidget* nameWidget = nullptr;
    std::vector<std::function<void(WindowView&)>> steps = {
        [](WindowView& v) {
          QApplication::setActiveWindow(&v);
          QTest::mouseClick(v.widgetOf(kName), Qt::LeftButton, {}, QPoint(4, 4));
        },
        [](WindowView&) {
          QTest::keyClick(keyboardTarget(), Qt::Key_A, Qt::ControlModifier);
          QTest::keyClicks(keyboardTarget(), "tomorrow");
        },
        [target](WindowView& v) {
          QTest::mouseClick(v.widgetOf(target), Qt::LeftButton, {}, QPoint(4, 4));
        },
        [&](WindowView& v) {
          focusAfterClick = v.window().focus();
          shown = keyboardTarget();
          nameWidget = v.widgetOf(kName);
          v.close();  // the close box
        },
    };
    size_t played = 0;
    rt::ui::setThreadInput(playing(steps, played));
    EXPECT_NO_THROW({
      Window w(def, bindings);
      w.select(kLookup);
      while (w.accept()) {
      }
    });
    rt::ui::setThreadInput(nullptr);
    rt::setMessageBoxService(nullptr);
    EXPECT_EQ(boxes->requests().size(), 1u);
    EXPECT_EQ(focusAfterClick, kName);
    EXPECT_EQ(shown, nameWidget);
  }
}

// Text typed and left by a click beside the controls (the window's background, a prompt) or by
// the close box is taken or refused with one box about the text on screen; a corrected text left
// the same way is judged on its own text, and the close box takes it before the window closes.
TEST(WindowFocus, AClickBesideOrTheCloseBoxTakesOrRefusesTheTextOnScreen) {
  testApp();
  enum { kPrompt = kOk + 1 };
  rt::ui::WindowDef def = addressForm();
  def.controls[kName - 1].picture = "@d2";
  rt::ui::addControl(def, kPrompt, ControlType::Prompt, "", "Name:", 4, 90, 40, 10);
  const struct {
    const char* way;
    std::function<void(WindowView&)> leave;
  } ways[] = {
      {"the background",
       [](WindowView& v) {
         QTest::mouseClick(v.client(), Qt::LeftButton, {}, QPoint(2, v.client()->height() - 2));
       }},
      {"a prompt",
       [](WindowView& v) {
         QTest::mouseClick(v.widgetOf(kPrompt), Qt::LeftButton, {}, QPoint(2, 2));
       }},
      {"the close box", [](WindowView& v) { v.close(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    auto boxes = std::make_shared<rt::RecordingMessageBoxes>();
    rt::setMessageBoxService(boxes);
    rt::Value date(0);
    size_t boxesAfterRefusal = 0;
    auto typeDate = [](const char* text) {
      return [text](WindowView&) {
        QTest::keyClick(keyboardTarget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(keyboardTarget(), text);
      };
    };
    std::vector<std::function<void(WindowView&)>> steps = {
        [](WindowView& v) {
          QApplication::setActiveWindow(&v);
          QTest::mouseClick(v.widgetOf(kName), Qt::LeftButton, {}, QPoint(4, 4));
        },
        typeDate("07/4"),
        way.leave,
        [&](WindowView& v) {
          boxesAfterRefusal = boxes->requests().size();
          typeDate("6/10/24")(v);
        },
        way.leave,
    };
    if (std::string(way.way) != "the close box") steps.push_back([](WindowView& v) { v.close(); });
    size_t played = 0;
    rt::ui::setThreadInput(playing(steps, played));
    EXPECT_NO_THROW({
      Window w(def, {{"LOC:Name", rt::ui::bindValue(date)}});
      w.select(kLookup);
      while (w.accept()) {
      }
    });
    rt::ui::setThreadInput(nullptr);
    rt::setMessageBoxService(nullptr);
    EXPECT_EQ(played, steps.size());
    EXPECT_EQ(boxesAfterRefusal, 1u);
    ASSERT_EQ(boxes->requests().size(), 1u);
    EXPECT_NE(boxes->requests()[0].text.find("\"07/4\""), std::string::npos)
        << boxes->requests()[0].text;
    EXPECT_EQ(date.toInt(), rt::makeDate(6, 10, 2024));
  }
}

}  // namespace
}  // namespace rt::gui
