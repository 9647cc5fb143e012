// Keyboard and mouse gestures beyond plain typing and clicking: access keys of buttons, tab
// sheets by keyboard, entries with a picture typed over whichever way they get the focus,
// tagging a list's rows with the mouse. Each reaches the window procedure as the same calls a
// script's steps make.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>

#include "runtime/core/message_box.h"
#include "runtime/core/picture.h"
#include "runtime/core/strings.h"
#include "runtime/gui/gui_test_support.h"
#include "runtime/gui/list_table_model.h"
#include "runtime/gui/pictured_entry.h"
#include "runtime/gui/qt_input_source.h"
#include "runtime/gui/qt_popup_menu.h"
#include "runtime/gui/window_view.h"
#include "runtime/ui/control_def_builder.h"
#include "runtime/ui/events.h"
#include "runtime/ui/input_source.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/list_queue.h"
#include "runtime/ui/popup.h"
#include "runtime/ui/script_runner.h"
#include "runtime/ui/tag_marks.h"
#include "runtime/ui/window_manager.h"
#include "testing/recording_message_boxes.h"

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
    Steps steps = {
        [&](WindowView& v) { typeThenAccessKey(v.widgetOf(kDate), "06/28/2024", c.key); }};
    drive(steps, [&] {
      Window w(periodDialog(), {{"LOC:Date", rt::ui::bindValue(date)},
                                {"LOC:Year", rt::ui::bindString(year)},
                                {"LOC:Printed", rt::ui::bindString(printed)}});
      w.select(kDate);
      while (w.accept()) {
        if (w.accepted())
          heard.push_back(std::to_string(w.accepted()) + "=" + std::to_string(date.toInt()));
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
  rt::ui::addControl(d, kChecksTab, ControlType::Tab, "", "Checks/Pa&yments", 0, 0, 0, 0).parent =
      kSheet;
  rt::ui::addControl(d, kChecksNote, ControlType::Entry, "?LOC:ChecksNote", "", 20, 30, 80, 10)
      .parent = kChecksTab;
  rt::ui::addControl(d, kDepositsTab, ControlType::Tab, "", "Deposit&s", 0, 0, 0, 0).parent =
      kSheet;
  rt::ui::addControl(d, kDepositsNote, ControlType::Entry, "?LOC:DepositsNote", "", 20, 30, 80, 10)
      .parent = kDepositsTab;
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
    shown.push_back(std::to_string(page) +
                    (v.widgetOf(page == 2 ? kDepositsNote : kChecksNote)->isVisible() ? "+" : "-"));
  };
  Steps steps = {
      [&](WindowView& v) {  // typed on the first page, then Alt+S: the text is kept, page 2 shows
        typeThenAccessKey(v.widgetOf(kChecksNote), "outstanding", Qt::Key_S);
      },
      [&](WindowView& v) {
        see(v);
        key(Qt::Key_Y, Qt::AltModifier)(v);
      },
      [&](WindowView& v) {
        see(v);
        key(Qt::Key_Tab, Qt::ControlModifier)(v);
      },
      [&](WindowView& v) {
        see(v);
        key(Qt::Key_Tab, Qt::ControlModifier)(v);
      },
      [&](WindowView& v) {
        see(v);
        key(Qt::Key_PageDown, Qt::ControlModifier)(v);
      },
      [&](WindowView& v) {
        see(v);
        key(Qt::Key_PageUp, Qt::ControlModifier)(v);
      },
      [&](WindowView& v) {
        see(v);
        key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier)(v);
      },
      [&](WindowView& v) {
        see(v);
        QTest::mouseClick(v.widgetOf(kClose), Qt::LeftButton);
      },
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
      if (w.event() == rt::ui::event::NewSelection && w.field() == kSheet)
        chosen.push_back(w.choice(kSheet));
      if (w.accepted() == kClose) w.close();
    }
  });
  EXPECT_EQ(checksNote, "outstanding");
  EXPECT_EQ(chosen, (std::vector<int>{2, 1, 2, 1, 2, 1, 2}));
  EXPECT_EQ(shown, (std::vector<std::string>{"2+", "1+", "2+", "1+", "2+", "1+", "2+"}));
}

// A tagged list: a tick box column and names; tagging keys as a tagging object takes them. An
// entry beside it whose value the procedure refuses when it is "bad".
enum { kTagged = 1, kDone, kEntry };

rt::ui::WindowDef taggedList() {
  rt::ui::WindowDef d;
  d.title = "Tagging";
  d.w = 200;
  d.h = 100;
  rt::ui::addControl(d, kTagged, ControlType::List, "?LIST", "", 4, 4, 190, 70).format =
      "14L~M~@s1@80L(2)~Name~@s20@";
  rt::ui::addControl(d, kDone, ControlType::Button, "", "Done", 150, 80, 42, 14);
  rt::ui::addControl(d, kEntry, ControlType::Entry, "", "", 4, 80, 60, 10).picture = "@s10";
  return d;
}

// Toggles the chosen row's mark on Space, asks a popup menu on the right click (through the
// front end's chooser), logs what it heard, and ends on Done.
std::vector<std::string> runTaggedList(bool tagOnChoice) {
  rt::ui::ListQueue queue(rt::ui::parseListFormat(taggedList().controls[0].format),
                          {"MultiTag:Mark", "NAME"});
  for (const char* name : {"Ames", "Brook", "Cole", "Dunn"}) {
    auto row = queue.blankRow();
    row.cells[1].value = rt::Value(name);
    queue.add(std::move(row));
  }
  std::vector<std::string> log;
  Window w(taggedList());
  w.control(kTagged)->setListSource(std::make_shared<QueueColourSource>(queue));
  w.setProperty(kTagged, rt::ui::kTagMarkColumnProperty, rt::Value(1));
  w.setProperty(kTagged, rt::ui::kTagOnChoiceProperty, rt::Value(tagOnChoice ? 1 : 0));
  w.control(kTagged)->alert(rt::ui::key::Space);
  w.control(kTagged)->alert(rt::ui::key::MouseRight);
  w.select(kTagged);
  while (w.accept()) {
    const int row = w.choice(kTagged);
    if (w.event() == rt::ui::event::NewSelection && w.field() == kTagged) {
      log.push_back("row " + std::to_string(row));
    } else if (w.event() == rt::ui::event::AlertKey && w.keyCode() == rt::ui::key::Space &&
               row > 0) {
      auto& mark = queue.row(static_cast<size_t>(row - 1)).cells[0].value;
      mark = rt::Value(mark.toString() == rt::ui::kTagMark ? "" : rt::ui::kTagMark);
      log.push_back("tag " + std::to_string(row) + (mark.toString().empty() ? " off" : " on"));
      w.display(kTagged);
    } else if (w.event() == rt::ui::event::AlertKey && w.keyCode() == rt::ui::key::MouseRight) {
      rt::ui::PopupClass menu;
      menu.AddItem("Tag", "MultiTagTag");
      menu.AddItem("-");
      menu.AddItem("Tag All", "MultiTagTagAll");
      menu.AddItem("UnTag All", "MultiTagUnTagAll");
      menu.SetItemEnable("MultiTagUnTagAll", false);
      log.push_back("menu " + std::to_string(row) + " " + menu.Ask());
    } else if (w.accepted() == kDone) {
      w.close();
    } else if (w.accepted() == kEntry) {
      log.push_back("entry " + w.contents(kEntry));
      if (w.contents(kEntry) == "bad") w.select(kEntry);
    }
  }
  return log;
}

// Once the menu is up, however long that takes, chooses its item with that text as the keyboard
// would.
void chooseFromMenu(const QString& text) {
  QTimer::singleShot(20, [text] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) {
      chooseFromMenu(text);
      return;
    }
    for (QAction* a : menu->actions())
      if (a->text() == text) menu->setActiveAction(a);
    QTest::keyClick(menu, Qt::Key_Return);
  });
}

TEST(ListTagging, ClicksOnTickBoxesTagAndTheRightButtonOpensTheListsMenuAsTheScriptsSteps) {
  testApp();
  rt::ui::setPopupMenuChooser(
      [](const std::vector<rt::ui::PopupItem>&) { return std::string("MultiTagTagAll"); });
  auto runner = rt::ui::ScriptRunner::fromString(
      "row ?LIST 3\nkey ?LIST Space\nkey ?LIST Space\nrow ?LIST 2\n"
      "row ?LIST 4\nkey ?LIST MouseRight\npress \"Done\"\n");
  rt::ui::setThreadInput(runner);
  const std::vector<std::string> scripted = runTaggedList(false);
  rt::ui::setThreadInput(nullptr);
  runner->expectFinished();

  rt::ui::setPopupMenuChooser(askQtPopupMenu);
  auto cell = [](WindowView& v, int row, int column) {
    auto* t = static_cast<QTableView*>(v.widgetOf(kTagged));
    return std::make_pair(t->viewport(),
                          t->visualRect(t->model()->index(row - 1, column - 1)).center());
  };
  auto click = [&](int row, int column, Qt::MouseButton button = Qt::LeftButton) {
    return [&cell, row, column, button](WindowView& v) {
      auto [viewport, at] = cell(v, row, column);
      QTest::mouseClick(viewport, button, {}, at);
    };
  };
  bool ticked = false;
  Steps steps = {
      click(3, 1),
      [&](WindowView& v) {
        auto* t = static_cast<QTableView*>(v.widgetOf(kTagged));
        ticked = t->model()->index(2, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
        click(3, 1)(v);
      },
      click(2, 2),  // a name: chosen, not tagged
      [&](WindowView& v) {
        chooseFromMenu("Tag All");
        click(4, 2, Qt::RightButton)(v);
      },
      [&](WindowView& v) { QTest::mouseClick(v.widgetOf(kDone), Qt::LeftButton); },
  };
  std::vector<std::string> clicked;
  drive(steps, [&] { clicked = runTaggedList(false); });
  EXPECT_TRUE(ticked);
  EXPECT_EQ(scripted, (std::vector<std::string>{"row 3", "tag 3 on", "tag 3 off", "row 2", "row 4",
                                                "menu 4 MultiTagTagAll"}));
  EXPECT_EQ(clicked, scripted);

  // Where choosing a row tags it (the list's tagging object does that), a click on another
  // row's box is that choice alone; on the chosen row's box it is Space.
  Steps windowsStyle = {click(3, 1), click(3, 1), [&](WindowView& v) {
                          QTest::mouseClick(v.widgetOf(kDone), Qt::LeftButton);
                        }};
  drive(windowsStyle, [&] { clicked = runTaggedList(true); });
  EXPECT_EQ(clicked, (std::vector<std::string>{"row 3", "tag 3 on"}));
  rt::ui::setPopupMenuChooser(nullptr);
}

// A click on a tick box while the entry holds a typed value is one gesture: the value is taken
// and judged, then the row is ticked; a value the procedure refuses gives that tick up, and no
// more: the next click, nothing typed, ticks its row without judging the value again.
TEST(ListTagging, AClickOnATickBoxTakesTheTypedValueThenTicksTheRow) {
  testApp();
  auto cell = [](WindowView& v, int row) {
    auto* t = static_cast<QTableView*>(v.widgetOf(kTagged));
    return std::make_pair(t->viewport(), t->visualRect(t->model()->index(row - 1, 0)).center());
  };
  auto typeThenTick = [&](const char* text, int row) {
    return std::vector<std::function<void(WindowView&)>>{
        [](WindowView& v) {
          QApplication::setActiveWindow(&v);
          QTest::mouseClick(v.widgetOf(kEntry), Qt::LeftButton, {}, QPoint(4, 4));
        },
        [text, row, &cell](WindowView& v) {
          auto* e = static_cast<QLineEdit*>(v.widgetOf(kEntry));
          e->selectAll();
          QTest::keyClicks(e, text);
          auto [viewport, at] = cell(v, row);
          QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        }};
  };
  Steps steps = typeThenTick("bad", 2);
  steps.push_back([&cell](WindowView& v) {  // no typing: the row is ticked
    auto [viewport, at] = cell(v, 2);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
  });
  for (auto& step : typeThenTick("257", 3)) steps.push_back(step);
  steps.push_back([](WindowView& v) { QTest::mouseClick(v.widgetOf(kDone), Qt::LeftButton); });
  std::vector<std::string> clicked;
  drive(steps, [&] { clicked = runTaggedList(false); });
  std::erase(clicked, "row 1");  // the list's first row, made current as the window opens
  EXPECT_EQ(clicked, (std::vector<std::string>{"entry bad", "row 2", "tag 2 on", "entry 257",
                                               "row 3", "tag 3 on"}));
}

// Clicks into the entry so that the caret lands before character `at` (once the entry has the
// focus: the click that gives it the focus selects the whole value).
void clickBefore(QLineEdit* e, int at) {
  for (int x = 0; x < e->width(); ++x)
    if (e->cursorPositionAt(QPoint(x, e->height() / 2)) == at) {
      QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(x, e->height() / 2));
      break;
    }
}

// Entries with a picture of each kind, a prompt with an access key before the amount, and a
// lookup button that fills the amount as a select list does.
enum { kAmountPrompt = 1, kAmount, kCount, kDay, kTime, kCode, kLookup, kOkButton };

rt::ui::WindowDef picturedEntries() {
  rt::ui::WindowDef d;
  d.title = "Update the Bank Accounts";
  d.w = 220;
  d.h = 100;
  rt::ui::addControl(d, kAmountPrompt, ControlType::Prompt, "", "Beginning &Balance:", 4, 4, 70,
                     10);
  rt::ui::addControl(d, kAmount, ControlType::Entry, "?LOC:Amount", "", 80, 4, 80, 10).picture =
      "@n-18.2";
  rt::ui::addControl(d, kCount, ControlType::Entry, "?LOC:Count", "", 80, 18, 40, 10).picture =
      "@n9";
  rt::ui::addControl(d, kDay, ControlType::Entry, "?LOC:Day", "", 80, 32, 50, 10).picture = "@d2";
  rt::ui::addControl(d, kTime, ControlType::Entry, "?LOC:Time", "", 80, 46, 40, 10).picture = "@t1";
  rt::ui::addControl(d, kCode, ControlType::Entry, "?LOC:Code", "", 80, 60, 40, 10).picture = "@s4";
  rt::ui::addControl(d, kLookup, ControlType::Button, "", "...", 164, 4, 12, 12);
  rt::ui::addControl(d, kOkButton, ControlType::Button, "", "&OK", 170, 80, 42, 14);
  return d;
}

struct PicturedValues {
  rt::Value amount = rt::Value(rt::Decimal::parse("250000").value());
  rt::Value count = rt::Value(12LL);
  rt::Value day = rt::Value(*rt::deformat("06/28/2024", "@d2"));
  rt::Value time = rt::Value(*rt::deformat("10:30", "@t1"));
  std::string code = "L099";
};

// Runs the window on the steps. The lookup button puts 7,500.00 into the amount and gives it
// the focus back, as a select list's choice does; F2 on the amount puts it there while the
// amount keeps the focus, as a lookup opened from the entry does.
void runPictured(Steps& steps, PicturedValues& v, int firstFocus) {
  drive(steps, [&] {
    Window w(picturedEntries(), {{"LOC:Amount", rt::ui::bindValue(v.amount)},
                                 {"LOC:Count", rt::ui::bindValue(v.count)},
                                 {"LOC:Day", rt::ui::bindValue(v.day)},
                                 {"LOC:Time", rt::ui::bindValue(v.time)},
                                 {"LOC:Code", rt::ui::bindString(v.code)}});
    w.display();
    w.control(kAmount)->alert(rt::ui::key::F1 + 1);
    w.select(firstFocus);
    while (w.accept()) {
      if (w.event() == rt::ui::event::AlertKey && w.keyCode() == rt::ui::key::F1 + 1)
        w.acceptChosen(kAmount, rt::Value(rt::Decimal::parse("7500").value()));
      if (w.accepted() == kLookup) {
        w.acceptChosen(kAmount, rt::Value(rt::Decimal::parse("7500").value()));
        w.select(kAmount);
      }
      if (w.accepted() == kOkButton) w.close();
    }
  });
}

// Whichever way an entry with a formatted value gets the focus (a click, Tab, an access key, a
// lookup giving it back), what is typed replaces the value, the point going to the decimals;
// the value taken is the one typed. An entry with a string picture keeps the caret where a
// click puts it.
TEST(PicturedEntries, WhatIsTypedReplacesTheValueWhicheverWayTheEntryGetsTheFocus) {
  testApp();
  enum Way { kClick, kTab, kBackTab, kAccessKey, kLookupReturn, kLookupKept };
  const struct {
    int feq;
    Way way;
    const char* typed;
    const char* taken;  // the bound value afterwards, in the entry's picture
  } cases[] = {
      {kAmount, kClick, "1234.56", "1,234.56"},
      {kAmount, kBackTab, "1234.56", "1,234.56"},
      {kAmount, kAccessKey, "107248.61", "107,248.61"},
      {kAmount, kLookupReturn, "100", "100.00"},
      {kAmount, kLookupKept, "100", "100.00"},
      {kCount, kClick, "100", "100"},
      {kCount, kTab, "100", "100"},
      {kDay, kClick, "07/04/2024", "07/04/2024"},
      {kTime, kClick, "08:15", "08:15"},
      {kCode, kClick, "X", "L099"},  // full: the X is refused
  };
  const std::map<int, const char*> pictures = {
      {kAmount, "@n-18.2"}, {kCount, "@n9"}, {kDay, "@d2"}, {kTime, "@t1"}, {kCode, "@s4"}};
  for (const auto& c : cases) {
    PicturedValues values;
    QString typedIn;
    Steps steps;
    int firstFocus = kOkButton;
    switch (c.way) {
      case kClick:
        steps.push_back([&](WindowView& v) {
          QApplication::setActiveWindow(&v);
          auto* e = static_cast<QLineEdit*>(v.widgetOf(c.feq));
          QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() / 3, e->height() / 2));
        });
        break;
      case kTab:
      case kBackTab:  // from the control numbered before (after) it
        firstFocus = c.way == kTab ? c.feq - 1 : c.feq + 1;
        steps.push_back([&](WindowView& v) {
          QApplication::setActiveWindow(&v);
          if (c.way == kTab)
            QTest::keyClick(v.focusWidget(), Qt::Key_Tab);
          else
            QTest::keyClick(v.focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        });
        break;
      case kAccessKey:
        steps.push_back([&](WindowView& v) {
          QApplication::setActiveWindow(&v);
          QTest::keyClick(v.focusWidget(), Qt::Key_B, Qt::AltModifier);
        });
        break;
      case kLookupReturn:
        steps.push_back([&](WindowView& v) {
          QApplication::setActiveWindow(&v);
          QTest::mouseClick(v.widgetOf(kLookup), Qt::LeftButton);
        });
        break;
      case kLookupKept:
        firstFocus = c.feq;
        steps.push_back([&](WindowView& v) {
          QApplication::setActiveWindow(&v);
          QTest::keyClick(v.widgetOf(c.feq), Qt::Key_F2);
        });
        break;
    }
    steps.push_back([&](WindowView& v) {
      auto* e = static_cast<QLineEdit*>(v.widgetOf(c.feq));
      ASSERT_TRUE(e->hasFocus());
      QTest::keyClicks(e, c.typed);
      typedIn = e->text();
      QTest::mouseClick(v.widgetOf(kOkButton), Qt::LeftButton);
    });
    runPictured(steps, values, firstFocus);
    const rt::Value taken = c.feq == kAmount  ? values.amount
                            : c.feq == kCount ? values.count
                            : c.feq == kDay   ? values.day
                            : c.feq == kTime  ? values.time
                                              : rt::Value(values.code);
    const std::string picture = pictures.at(c.feq);
    EXPECT_EQ(QString::fromStdString(rt::clip(rt::format(taken, picture))).trimmed(),
              QString(c.taken))
        << c.feq << " way " << c.way << " typed " << c.typed << ", entry showed "
        << typedIn.toStdString();
  }
}

// A second click, into the entry that has the focus, puts the caret where clicked and
// characters go in there; a point typed where the number keeps its point goes to the decimals;
// the picture is applied when the entry is left. A key no number takes is refused at once and the
// entry shows it; a decimal place beyond the picture's is typed and refused with one box when the
// entry is left, as a list cell refuses it, the text staying as typed: never rounded away unseen.
TEST(PicturedEntries, ASecondClickPutsTheCaretWhereClickedAndRefusedKeysShow) {
  testApp();
  auto boxes = std::make_shared<rt::RecordingMessageBoxes>();
  rt::setMessageBoxService(boxes);
  enum { kBalance = 1, kCountEntry, kOk };
  rt::ui::WindowDef d;
  d.title = "Reconciliation";
  d.w = 200;
  d.h = 60;
  rt::ui::addControl(d, kBalance, ControlType::Entry, "?LOC:Balance", "", 4, 4, 80, 10).picture =
      "@n-14.2";
  rt::ui::addControl(d, kCountEntry, ControlType::Entry, "?LOC:Count", "", 4, 20, 40, 10).picture =
      "@n9";
  rt::ui::addControl(d, kOk, ControlType::Button, "", "&OK", 150, 40, 42, 14);
  const struct {
    int feq;
    const char* shown;  // what the entry shows when clicked
    int at;             // where the second click puts the caret
    const char* typed;
    const char* after;  // what the entry shows after typing
    bool refused;       // at the key
    bool told;          // when the entry is left
  } cases[] = {
      {kBalance, "0.00", 4, "4", "0.004", false, true},                 // a third decimal place
      {kBalance, "429,241.11", 9, "2", "429,241.121", false, true},     // mid-decimals, full
      {kBalance, "429,241.11", 4, "5", "429,5241.11", false, false},    // inserted where clicked
      {kBalance, "429,241.11", 10, "x", "429,241.11", true, false},     // a letter
      {kBalance, "429,241.11", 2, ".5", "429,241.5", false, false},     // the point to the decimals
      {kBalance, "429,241.11", 10, ".07", "429,241.07", false, false},  // from behind them too
      {kCountEntry, "12", 2, ".", "12", true, false},                   // no places at all
      {kCountEntry, "12", 1, "0", "102", false, false},
  };
  for (const auto& c : cases) {
    rt::Value balance(rt::Decimal::parse("429241.11").value()), count(12LL);
    if (std::string(c.shown) == "0.00") balance = rt::Value(rt::Decimal());
    bool refused = false;
    QString selectedByFirstClick, after;
    Steps steps = {
        [&](WindowView& v) {
          QApplication::setActiveWindow(&v);
          auto* e = static_cast<QLineEdit*>(v.widgetOf(c.feq));
          ASSERT_EQ(e->text(), QString(c.shown));
          clickBefore(e, c.at);
          selectedByFirstClick = e->selectedText();
        },
        [&](WindowView& v) {
          auto* e = static_cast<QLineEdit*>(v.widgetOf(c.feq));
          clickBefore(e, c.at);
          ASSERT_EQ(e->cursorPosition(), c.at) << e->text().toStdString();
          QTest::keyClicks(e, c.typed);
          after = e->text();
          refused = showsRefusal(*e);
          QTest::mouseClick(v.widgetOf(kOk), Qt::LeftButton);
        },
    };
    const size_t toldBefore = boxes->requests().size();
    const rt::Value original = balance;
    QString kept;
    drive(steps, [&] {
      Window w(d, {{"LOC:Balance", rt::ui::bindValue(balance)},
                   {"LOC:Count", rt::ui::bindValue(count)}});
      w.display();
      w.select(kOk);
      while (w.accept()) {
        if (w.event() == rt::ui::event::Rejected) {
          kept = QString::fromStdString(w.contents(c.feq));
          w.close();
        }
        if (w.accepted() == kOk) w.close();
      }
    });
    EXPECT_EQ(boxes->requests().size() - toldBefore, c.told ? 1u : 0u)
        << c.shown << " + " << c.typed;
    EXPECT_EQ(selectedByFirstClick, QString(c.shown)) << "the first click selects the value";
    EXPECT_EQ(after, QString(c.after)) << c.shown << " + " << c.typed;
    EXPECT_EQ(refused, c.refused) << c.shown << " + " << c.typed;
    if (c.told) {
      EXPECT_EQ(kept, QString(c.after)) << "the refused text stays as typed";
      EXPECT_EQ(rt::compare(balance, original), 0) << "nothing of it was taken";
      continue;
    }
    // What was shown is what the window took when the entry was left.
    const rt::Value& taken = c.feq == kBalance ? balance : count;
    const char* picture = c.feq == kBalance ? "@n-14.2" : "@n9";
    EXPECT_EQ(rt::format(taken, picture),
              rt::format(*rt::deformat(after.toStdString(), picture), picture))
        << c.shown << " + " << c.typed;
  }
  rt::setMessageBoxService(nullptr);
}

// A spin box takes a signed whole number: a key no number takes is refused at once, a number
// beyond its range is refused when it is left and the user is told why, and Cancel cancels with
// the refused text still in the box.
TEST(SpinBoxes, KeysAndRangeAreHeldAndCancelStillCancels) {
  testApp();
  auto boxes = std::make_shared<rt::RecordingMessageBoxes>();
  rt::setMessageBoxService(boxes);
  enum { kOffset = 1, kOk, kCancelButton };
  rt::ui::WindowDef d;
  d.title = "Make Adjustments";
  d.w = 200;
  d.h = 60;
  auto& spin = rt::ui::addControl(d, kOffset, ControlType::Spin, "?LOC:Offset", "", 4, 4, 40, 10);
  spin.picture = "@n-3";
  spin.rangeLow = -10;
  spin.rangeHigh = 10;
  rt::ui::addControl(d, kOk, ControlType::Button, "", "&OK", 100, 40, 42, 14);
  rt::ui::addControl(d, kCancelButton, ControlType::Button, "", "&Cancel", 150, 40, 42, 14);
  int offset = 0;
  QString typed;
  bool refused = false;
  std::vector<std::string> told;
  Steps steps = {
      [&](WindowView& v) {
        QApplication::setActiveWindow(&v);
        auto* e = v.widgetOf(kOffset)->findChild<QLineEdit*>();
        e->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, "-11x");
        typed = e->text();
        refused = showsRefusal(*e);
        QTest::keyClick(e, Qt::Key_Tab);
      },
      [&](WindowView& v) {
        for (const rt::MessageRequest& r : boxes->requests()) told.push_back(r.text);
        QTest::mouseClick(v.widgetOf(kCancelButton), Qt::LeftButton);
      },
  };
  int response = 0;
  drive(steps, [&] {
    Window w(d, {{"LOC:Offset", rt::ui::bindInt(offset)}});
    struct Manager : rt::ui::WindowManager {
      Window* win;
      rt::ui::Level Init() override {
        WindowManager::Init();
        FIRSTFIELD = kOffset;
        Open(*win);
        AddItem(kCancelButton, rt::ui::response::RequestCancelled);
        AddItem(kOk, rt::ui::response::RequestCompleted);
        return rt::ui::Level::Benign;
      }
    } m;
    m.win = &w;
    response = m.Run();
  });
  rt::setMessageBoxService(nullptr);
  EXPECT_EQ(typed, QStringLiteral("-11"));
  EXPECT_TRUE(refused) << "the letter is refused at the key";
  EXPECT_EQ(told, std::vector<std::string>{"\"-11\" is not between -10 and 10."});
  EXPECT_EQ(response, rt::ui::response::RequestCancelled);
  EXPECT_EQ(offset, 0);
}

}  // namespace
}  // namespace rt::gui
