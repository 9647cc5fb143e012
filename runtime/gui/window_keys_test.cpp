// Keyboard and mouse gestures beyond plain typing and clicking: access keys of buttons, tab
// sheets by keyboard, numeric entries edited with the mouse, tagging a list's rows with the
// mouse. Each reaches the window procedure as the same calls a script's steps make.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "runtime/gui/gui_test_support.h"
#include "runtime/gui/qt_input_source.h"
#include "runtime/gui/window_view.h"
#include "runtime/core/picture.h"
#include "runtime/ui/control_def_builder.h"
#include "runtime/ui/events.h"
#include "runtime/ui/input_source.h"
#include "runtime/ui/keys.h"

namespace rt::gui {
namespace {

using namespace rt::gui::testing;
using rt::ui::ControlType;
using rt::ui::Window;

using Steps = std::vector<std::function<void(WindowView&)>>;

// Plays the steps against the procedure; every step must be played.
void drive(Steps& steps, const std::function<void()>& procedure) {
  size_t played = 0;
  rt::ui::setThreadInput(playing(steps, played));
  EXPECT_NO_THROW(procedure());
  rt::ui::setThreadInput(nullptr);
  EXPECT_EQ(played, steps.size());
}

// A period dialog: a date, a year, a check, OK and Cancel.
enum { kDatePrompt = 1, kDate, kYear, kPrinted, kOk, kCancel };

rt::ui::WindowDef periodDialog() {
  rt::ui::WindowDef d;
  d.title = "Check Reconciliation";
  d.w = 200;
  d.h = 60;
  rt::ui::addControl(d, kDatePrompt, ControlType::Prompt, "", "Period Ending Date:", 4, 6, 80, 10);
  rt::ui::addControl(d, kDate, ControlType::Entry, "?LOC:Date", "", 90, 6, 50, 10).picture = "@d2";
  rt::ui::addControl(d, kYear, ControlType::Entry, "?LOC:Year", "", 150, 6, 30, 10).picture = "@s4";
  rt::ui::addControl(d, kPrinted, ControlType::Check, "?LOC:Printed", "&Printed", 4, 22, 60, 10);
  rt::ui::addControl(d, kOk, ControlType::Button, "", "&OK", 60, 40, 42, 14);
  rt::ui::addControl(d, kCancel, ControlType::Button, "", "&Cancel", 110, 40, 42, 14);
  return d;
}

// Types into the entry and presses an access key, leaving the focus in the entry: the press
// clicks its button a moment later, when the key is let go.
void typeThenAccessKey(QWidget* entry, const char* text, Qt::Key key) {
  QApplication::setActiveWindow(entry->window());
  entry->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(entry, text);
  QTest::keyClick(entry, key, Qt::AltModifier);
  QTest::qWait(250);
}

TEST(AccessKeys, AButtonsOrChecksAccessKeyAcceptsTheTypedEntryFirstAsAClickDoes) {
  testApp();
  const long long june28 = rt::deformat("06/28/2024", "@d2")->toInt();
  const struct {
    Qt::Key key;
    std::vector<std::string> heard;
  } cases[] = {
      {Qt::Key_O, {"2=" + std::to_string(june28), "5=" + std::to_string(june28)}},
      {Qt::Key_P, {"2=" + std::to_string(june28), "4=" + std::to_string(june28)}},
  };
  for (const auto& c : cases) {
    rt::Value date(0);
    std::string year, printed = "0";
    std::vector<std::string> heard;
    Steps steps = {[&](WindowView& v) { typeThenAccessKey(v.widgetOf(kDate), "06/28/2024", c.key); }};
    drive(steps, [&] {
      Window w(periodDialog(), {{"LOC:Date", rt::ui::bindValue(date)},
                                {"LOC:Year", rt::ui::bindString(year)},
                                {"LOC:Printed", rt::ui::bindString(printed)}});
      w.select(kDate);
      while (w.accept()) {
        if (w.accepted()) heard.push_back(std::to_string(w.accepted()) + "=" + std::to_string(date.toInt()));
        if (w.accepted() == kOk || w.accepted() == kPrinted) w.close();
      }
    });
    EXPECT_EQ(heard, c.heard) << "Alt+" << static_cast<char>(c.key);
  }
}

// A sheet of two pages, each with an entry, as the reconciliation's checks and deposits.
enum { kSheet = 1, kChecksTab, kChecksNote, kDepositsTab, kDepositsNote, kClose };

rt::ui::WindowDef twoPages() {
  rt::ui::WindowDef d;
  d.title = "Reconciliation";
  d.w = 200;
  d.h = 100;
  rt::ui::addControl(d, kSheet, ControlType::Sheet, "?LOC:Page", "", 4, 4, 190, 70);
  rt::ui::addControl(d, kChecksTab, ControlType::Tab, "", "Checks/Pa&yments", 0, 0, 0, 0).parent = kSheet;
  rt::ui::addControl(d, kChecksNote, ControlType::Entry, "?LOC:ChecksNote", "", 20, 30, 80, 10).parent = kChecksTab;
  rt::ui::addControl(d, kDepositsTab, ControlType::Tab, "", "Deposit&s", 0, 0, 0, 0).parent = kSheet;
  rt::ui::addControl(d, kDepositsNote, ControlType::Entry, "?LOC:DepositsNote", "", 20, 30, 80, 10).parent =
      kDepositsTab;
  rt::ui::addControl(d, kClose, ControlType::Button, "", "Close", 150, 80, 42, 14);
  for (auto& c : d.controls)
    if (c.type == ControlType::Entry) c.picture = "@s20";
  return d;
}

TEST(TabSheets, AccessKeysAndCtrlTabOrPageKeysChooseTheTabAsTheScriptsTabStep) {
  testApp();
  auto key = [](Qt::Key k, Qt::KeyboardModifiers m) {
    return [k, m](WindowView& v) {
      QApplication::setActiveWindow(&v);
      QWidget* focused = QApplication::focusWidget();
      ASSERT_NE(focused, nullptr);
      QTest::keyClick(focused, k, m);
    };
  };
  std::vector<std::string> shown;  // the page chosen and whether its entry shows, at each step
  auto see = [&](WindowView& v) {
    const int page = v.window().choice(kSheet);
    shown.push_back(std::to_string(page) + (v.widgetOf(page == 2 ? kDepositsNote : kChecksNote)->isVisible() ? "+" : "-"));
  };
  Steps steps = {
      [&](WindowView& v) {  // typed on the first page, then Alt+S: the text is kept, page 2 shows
        typeThenAccessKey(v.widgetOf(kChecksNote), "outstanding", Qt::Key_S);
      },
      [&](WindowView& v) { see(v); key(Qt::Key_Y, Qt::AltModifier)(v); },
      [&](WindowView& v) { see(v); key(Qt::Key_Tab, Qt::ControlModifier)(v); },
      [&](WindowView& v) { see(v); key(Qt::Key_Tab, Qt::ControlModifier)(v); },
      [&](WindowView& v) { see(v); key(Qt::Key_PageDown, Qt::ControlModifier)(v); },
      [&](WindowView& v) { see(v); key(Qt::Key_PageUp, Qt::ControlModifier)(v); },
      [&](WindowView& v) { see(v); key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier)(v); },
      [&](WindowView& v) { see(v); QTest::mouseClick(v.widgetOf(kClose), Qt::LeftButton); },
  };
  int page = 1;
  std::string checksNote, depositsNote;
  std::vector<int> chosen;
  drive(steps, [&] {
    Window w(twoPages(), {{"LOC:Page", rt::ui::bindInt(page)},
                          {"LOC:ChecksNote", rt::ui::bindString(checksNote)},
                          {"LOC:DepositsNote", rt::ui::bindString(depositsNote)}});
    w.select(kChecksNote);
    while (w.accept()) {
      if (w.event() == rt::ui::event::NewSelection && w.field() == kSheet) chosen.push_back(w.choice(kSheet));
      if (w.accepted() == kClose) w.close();
    }
  });
  EXPECT_EQ(checksNote, "outstanding");
  EXPECT_EQ(chosen, (std::vector<int>{2, 1, 2, 1, 2, 1, 2}));
  EXPECT_EQ(shown, (std::vector<std::string>{"2+", "1+", "2+", "1+", "2+", "1+", "2+"}));
}

}  // namespace
}  // namespace rt::gui
