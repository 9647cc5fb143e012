// A list edited in place through Qt: Insert and Change show an editor over the cell in edit, the
// keyboard goes to it, and what is typed there reaches the list as a script's key steps would.
#include "runtime/gui/list_cell_editor.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "runtime/core/date_time.h"
#include "runtime/core/decimal.h"
#include "runtime/core/message_box.h"
#include "runtime/gui/gui_test_support.h"
#include "runtime/ui/browse.h"
#include "runtime/ui/browse_test_support.h"
#include "runtime/ui/control_def_builder.h"
#include "runtime/ui/dated_amounts_test_support.h"
#include "runtime/ui/eip.h"
#include "runtime/ui/script_runner.h"
#include "runtime/ui/window_manager.h"
#include "testing/recording_message_boxes.h"

namespace rt::gui {
namespace {

using namespace rt::gui::testing;
using rt::ui::ControlType;
using rt::ui::Window;

// Feqs of the controls these tests create; the list's feq is also the one the browse and the
// editor use.
enum { kList = 9, kInsert = 6, kChange = 7 };

// A state list edited in place, as the inventory tables' lists are: the code is upper-cased and
// required, two characters at most.
struct StateList {
  StateList()
      : queue(rt::ui::parseListFormat(
                  "47L(2)|_M*~State Code~C(1)@s2@E(,,,09F5000H)64L(2)|_M*~State Name~"
                  "C(1)@s32@E(,,,09F5000H)"),
              {"ST:STATECODE", "ST:STATENAME"}) {
    // The key on the code is used as the list's sort order in Init.
    source.addKey("ST:PKSTATECODE", {"ST:STATECODE"}, true);
    // Two seeded states; an insert makes a third record.
    for (auto [c, n] :
         std::vector<std::pair<std::string, std::string>>{{"AL", "Alabama"}, {"TX", "Texas"}})
      source.add({{"ST:STATECODE", c}, {"ST:STATENAME", n}});
  }
  // The code column opens with its text selected and upper-cases what is typed, so "ny" is stored
  // as "NY".
  struct CodeEditor : rt::ui::EditColumnClass {
    void CreateControl() override {
      EditColumnClass::CreateControl();
      SetProperty(rt::ui::eip::SelectAllProperty, 1);
      SetProperty(rt::ui::eip::UpperProperty, 1);
    }
  };
  struct Procedure : rt::ui::WindowManager {
    StateList* s;
    Window* w;
    rt::ui::Level Init() override {
      // A non-Benign level from the base Init is returned unchanged, and the window never opens.
      if (auto l = WindowManager::Init(); l != rt::ui::Level::Benign) return l;
      Open(*w);
      auto& list = s->list;
      list.Init(kList, *this, s->queue, s->source);
      list.AddSortOrder(nullptr, "ST:PKSTATECODE");
      list.AddField("ST:STATECODE", 1);
      list.AddField("ST:STATENAME", 6);
      // Two characters at most for the code, 32 for the name.
      s->code.Init("s2", true);
      s->name.Init("s32");
      // The same column numbers as AddField, so each edit control belongs to its column.
      s->eip.AddEditControl(&s->code, 1);
      s->eip.AddEditControl(&s->name, 6);
      list.AddEditControl(1);
      list.AddEditControl(6);
      // These set how Tab, Enter, a lost focus and the arrow keys leave a cell; every expected
      // sequence below depends on them.
      s->eip.TABACTION = 9;
      s->eip.ENTERACTION = 1;
      s->eip.FOCUSLOSSACTION = 1;
      s->eip.ARROWACTION = 25;
      list.EIP = &s->eip;
      list.INSERTCONTROL = kInsert;
      list.CHANGECONTROL = kChange;
      SetAlerts();
      list.ResetSort(true);
      return rt::ui::Level::Benign;
    }
  };
  // The window uses the same format as the queue; Run stays in the accept loop, playing one step
  // each time the window waits, until the last step's Escape ends it.
  void run() {
    rt::ui::WindowDef def;
    def.title = "Select States";
    def.w = 160;
    def.h = 100;
    rt::ui::addControl(def, kList, ControlType::List, "", "", 4, 4, 150, 70).format =
        "47L(2)|_M*~State Code~C(1)@s2@E(,,,09F5000H)64L(2)|_M*~State Name~C(1)@s32@E(,,,09F5000H)";
    rt::ui::addControl(def, kInsert, ControlType::Button, "", "&Insert", 4, 80, 40, 14);
    rt::ui::addControl(def, kChange, ControlType::Button, "", "&Change", 48, 80, 40, 14);
    Window win(def);
    Procedure p;
    p.s = this;
    p.w = &win;
    p.Run();
  }
  // Reads records at positions "1" to "6" and returns the name of the first one with this code:
  // empty when that record has no name, "?" when no record has the code.
  std::string record(const std::string& stateCode) const {
    for (const auto& p : std::vector<std::string>{"1", "2", "3", "4", "5", "6"})
      if (auto* r = source.find(p); r && r->at("ST:STATECODE").toString() == stateCode)
        return r->count("ST:STATENAME") ? r->at("ST:STATENAME").toString() : "";
    return "?";
  }

  rt::ui::ListQueue queue;
  rt::ui::testing::MemorySource source;
  rt::ui::BrowseClass list;
  CodeEditor code;
  rt::ui::EditColumnClass name;
  rt::ui::EipManager eip;
};

// The list's only line edit is the cell editor.
QLineEdit* cellEditor(WindowView& v) {
  return v.widgetOf(kList)->findChild<QLineEdit*>();
}

// Where the editor is drawn: "row,column:text", or "none" while it is hidden.
std::string shownEditor(WindowView& v) {
  // The cell under the editor's centre is taken as its cell, and the checks confirm the editor
  // covers exactly that cell and holds the keyboard.
  auto* t = static_cast<QTableView*>(v.widgetOf(kList));
  QLineEdit* e = cellEditor(v);
  if (!e || e->isHidden()) return "none";
  const QModelIndex at = t->indexAt(e->geometry().center());
  EXPECT_EQ(e->geometry(), t->visualRect(at));
  EXPECT_EQ(v.focusWidget(), e) << "the keyboard goes to the editor";
  // Row and column are 1-based, as in EditRow and EditColumn.
  return std::to_string(at.row() + 1) + "," + std::to_string(at.column() + 1) + ":" +
         e->text().toStdString();
}

TEST(ListCellEditor, InsertAndChangeEditTheCellsThroughTheEditorAsKeyStepsWould) {
  testApp();
  auto boxes = std::make_shared<rt::RecordingMessageBoxes>();
  rt::setMessageBoxService(boxes);
  StateList s;
  std::vector<std::string> seen;
  std::vector<std::function<void(WindowView&)>> steps = {
      [&](WindowView& v) {
        // Nothing is in edit yet, so this records "none".
        seen.push_back(shownEditor(v));
        v.widgetOf(kList)->setFocus();
        // Insert opens an empty editor on row 2, column 1.
        QTest::mouseClick(v.widgetOf(kInsert), Qt::LeftButton);
      },
      [&](WindowView& v) {
        seen.push_back(shownEditor(v));
        QTest::keyClicks(cellEditor(v), "nyc");  // three letters in a two-letter code: refused
        // Tab hands "nyc" to the runtime, which does not leave the cell, so the editor stays on
        // 2,1 holding the typed text.
        QTest::keyClick(cellEditor(v), Qt::Key_Tab);
      },
      [&](WindowView& v) {
        seen.push_back(shownEditor(v));  // the refused text stays in its editor
        v.grab().save(QString::fromStdString((screenshotDir() / "list_cell_editor.png").string()));
        QTest::keyClick(cellEditor(v), Qt::Key_Backspace);
        // Backspace leaves "ny", which Tab hands over; the editor moves to column 2, empty.
        QTest::keyClick(cellEditor(v), Qt::Key_Tab);
      },
      [&](WindowView& v) {
        seen.push_back(shownEditor(v));
        QTest::keyClicks(cellEditor(v), "New York");
        // Return hands over the name and writes the row, so the next step records "none".
        QTest::keyClick(cellEditor(v), Qt::Key_Return);
      },
      [&](WindowView& v) {
        seen.push_back(shownEditor(v));                          // written: no editor
        // The code comes back upper-cased as "NY".
        QTest::mouseClick(v.widgetOf(kChange), Qt::LeftButton);  // the row just written
      },
      [&](WindowView& v) {
        seen.push_back(shownEditor(v));
        // Nothing was typed, so only Tab is queued and the editor moves to the name, showing "New
        // York".
        QTest::keyClick(cellEditor(v), Qt::Key_Tab);
      },
      [&](WindowView& v) {
        seen.push_back(shownEditor(v));
        QTest::keyClicks(cellEditor(v), "Gone");
        // Esc drops the typed text, so "Gone" never reaches the runtime and the name stays "New
        // York".
        QTest::keyClick(cellEditor(v), Qt::Key_Escape);  // abandoned: nothing written
      },
      [&](WindowView& v) {
        seen.push_back(shownEditor(v));
        // Escape on the list ends the window's run.
        QTest::keyClick(v.widgetOf(kList), Qt::Key_Escape);
      },
  };
  size_t next = 0;
  auto source = playing(steps, next);
  rt::ui::setThreadInput(source);
  EXPECT_NO_THROW(s.run());
  rt::ui::setThreadInput(nullptr);
  rt::setMessageBoxService(nullptr);
  // A count below the number of steps would mean the window stopped waiting early.
  EXPECT_EQ(next, steps.size());
  EXPECT_EQ(seen, (std::vector<std::string>{"none", "2,1:", "2,1:nyc", "2,2:", "none", "2,1:NY",
                                            "2,2:New York", "none"}));
  EXPECT_EQ(s.record("NY"), "New York");
  // The two seeded states plus the inserted one.
  EXPECT_EQ(s.source.size(), 3u);
}

// The mouse leaves a row in edit as the keys do: a click on another cell of the row moves the
// editor there, a click on another row or on the window beside the list writes the row first,
// with what was typed in the editor.
TEST(ListCellEditor, AClickMovesTheEditorInItsRowOrWritesTheRowWhenItLeavesIt) {
  testApp();
  auto boxes = std::make_shared<rt::RecordingMessageBoxes>();
  rt::setMessageBoxService(boxes);
  StateList s;
  auto clickCell = [](WindowView& v, int row, int column) {
    auto* t = static_cast<QTableView*>(v.widgetOf(kList));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                      t->visualRect(t->model()->index(row - 1, column - 1)).center());
  };
  std::vector<std::string> seen;
  std::vector<std::function<void(WindowView&)>> steps = {
      [&](WindowView& v) {
        v.widgetOf(kList)->setFocus();
        // Change opens row 1 at its code, "AL".
        QTest::mouseClick(v.widgetOf(kChange), Qt::LeftButton);
      },
      [&](WindowView& v) {
        seen.push_back(shownEditor(v));
        // With nothing typed, losing focus hands nothing over, and the click only moves the editor
        // to the name cell.
        clickCell(v, 1, 2);
      },
      [&](WindowView& v) {
        seen.push_back(shownEditor(v));
        QTest::keyClicks(cellEditor(v), " Gulf");
        // The name editor opens with the cursor at the end, so " Gulf" is appended; the click on
        // row 2 takes focus, the text is handed over and row 1 is written, so no editor follows.
        clickCell(v, 2, 1);
      },
      [&](WindowView& v) {
        seen.push_back(shownEditor(v));
        // Insert opens an empty code on row 3.
        QTest::mouseClick(v.widgetOf(kInsert), Qt::LeftButton);
      },
      [&](WindowView& v) {
        seen.push_back(shownEditor(v));
        QTest::keyClicks(cellEditor(v), "ny");
        // A click near the client's bottom-right corner, beside the list, hands over "ny" and
        // writes the row with no name.
        QWidget* beside = v.client();
        QTest::mouseClick(beside, Qt::LeftButton, {},
                          QPoint(beside->width() - 3, beside->height() - 3));
      },
      [&](WindowView& v) {
        seen.push_back(shownEditor(v));
        QTest::keyClick(v.widgetOf(kList), Qt::Key_Escape);
      },
  };
  size_t next = 0;
  auto source = playing(steps, next);
  rt::ui::setThreadInput(source);
  EXPECT_NO_THROW(s.run());
  rt::ui::setThreadInput(nullptr);
  rt::setMessageBoxService(nullptr);
  EXPECT_EQ(next, steps.size());
  EXPECT_EQ(seen, (std::vector<std::string>{"1,1:AL", "1,2:Alabama", "none", "3,1:", "none"}));
  EXPECT_EQ(s.record("AL"), "Alabama Gulf");
  EXPECT_EQ(s.record("NY"), "");
  // No write raised a message box.
  EXPECT_TRUE(boxes->requests().empty());
}

// Signs and capitals typed in the editor reach the list as typed and are saved with the row; a
// character no key of the list types is refused as it is typed rather than lost on the way.
TEST(ListCellEditor, SignsAndCapitalsTypedInTheEditorAreSavedAsTyped) {
  testApp();
  auto boxes = std::make_shared<rt::RecordingMessageBoxes>();
  rt::setMessageBoxService(boxes);
  StateList s;
  // Each of these signs lies inside the editor's printable ASCII range.
  const QString description = QStringLiteral("Nuts & Bolts - 1/2\"");
  std::vector<std::string> seen;
  std::vector<std::function<void(WindowView&)>> steps = {
      [&](WindowView& v) {
        v.widgetOf(kList)->setFocus();
        QTest::mouseClick(v.widgetOf(kInsert), Qt::LeftButton);
      },
      [&](WindowView& v) {
        // Stored as "HW" by the code column.
        QTest::keyClicks(cellEditor(v), "hw");
        QTest::keyClick(cellEditor(v), Qt::Key_Tab);
      },
      [&](WindowView& v) {
        QTest::keyClicks(cellEditor(v), description.left(5));
        // é is outside the validator's range, so it is refused and the recorded text is the
        // description without it.
        QTest::sendKeyEvent(QTest::Click, cellEditor(v), Qt::Key_Eacute, QString(QChar(0xE9)),
                            Qt::NoModifier);
        QTest::keyClicks(cellEditor(v), description.mid(5));
        seen.push_back(shownEditor(v));
        QTest::keyClick(cellEditor(v), Qt::Key_Return);
      },
      [&](WindowView& v) {
        QTest::mouseClick(v.widgetOf(kChange), Qt::LeftButton);  // the row just written
      },
      [&](WindowView& v) { QTest::keyClick(cellEditor(v), Qt::Key_Tab); },
      [&](WindowView& v) {
        // After Change and Tab, the saved name is shown again exactly as typed.
        seen.push_back(shownEditor(v));  // the saved text comes back into the editor
        // Appended at the end of the saved name, since this editor opens with the cursor at the
        // end.
        QTest::keyClicks(cellEditor(v), "#2, (O'K)");
        QTest::keyClick(cellEditor(v), Qt::Key_Return);
      },
      [&](WindowView& v) { QTest::keyClick(v.widgetOf(kList), Qt::Key_Escape); },
  };
  size_t next = 0;
  auto source = playing(steps, next);
  rt::ui::setThreadInput(source);
  EXPECT_NO_THROW(s.run());
  rt::ui::setThreadInput(nullptr);
  rt::setMessageBoxService(nullptr);
  EXPECT_EQ(next, steps.size());
  EXPECT_EQ(seen,
            (std::vector<std::string>{"2,2:Nuts & Bolts - 1/2\"", "2,2:Nuts & Bolts - 1/2\""}));
  // The saved name joins both pieces of typed text.
  EXPECT_EQ(s.record("HW"), "Nuts & Bolts - 1/2\"#2, (O'K)");
}

// Dated amounts with a post month, as a reconciliation's adjustments: the date opens as the column
// shows it and selected, with a "..." button beside it that opens its lookup; an amount opens
// selected, so what is typed replaces it; the post month is a drop-down of its choices.
TEST(ListCellEditor, FormattedValuesOpenSelectedWithTheirLookupAndChoices) {
  testApp();
  auto boxes = std::make_shared<rt::RecordingMessageBoxes>();
  rt::setMessageBoxService(boxes);
  rt::ui::testing::DatedAmounts rows;
  // DatedAmounts sets up its own columns and editors; only Change is used here.
  struct Procedure : rt::ui::WindowManager {
    rt::ui::testing::DatedAmounts* rows;
    Window* w;
    rt::ui::Level Init() override {
      if (auto l = WindowManager::Init(); l != rt::ui::Level::Benign) return l;
      Open(*w);
      rows->list.Init(kList, *this, rows->queue, rows->source);
      rows->setUp();
      rows->list.CHANGECONTROL = kChange;
      SetAlerts();
      rows->list.ResetSort(true);
      return rt::ui::Level::Benign;
    }
  } p;
  p.rows = &rows;
  auto lookupButton = [](WindowView& v) { return v.widgetOf(kList)->findChild<QToolButton*>(); };
  auto choices = [](WindowView& v) { return v.widgetOf(kList)->findChild<QComboBox*>(); };
  std::vector<std::string> seen;
  std::vector<std::function<void(WindowView&)>> steps = {
      [&](WindowView& v) {
        v.widgetOf(kList)->setFocus();
        QTest::mouseClick(v.widgetOf(kChange), Qt::LeftButton);
      },
      [&](WindowView& v) {
        // The date is shown as its column formats it, entirely selected.
        seen.push_back(cellEditor(v)->selectedText().toStdString());
        EXPECT_TRUE(lookupButton(v)->isVisible());
        // The button queues Alt+Down, which opens the date's lookup.
        QTest::mouseClick(lookupButton(v), Qt::LeftButton);
      },
      [&](WindowView& v) {
        seen.push_back(cellEditor(v)->text().toStdString());  // the lookup's choice
        // Nothing was typed after the lookup, so Tab alone moves on to the amount.
        QTest::keyClick(cellEditor(v), Qt::Key_Tab);
      },
      [&](WindowView& v) {
        // The amount opens selected, and it has no lookup button.
        seen.push_back(cellEditor(v)->selectedText().toStdString());
        EXPECT_FALSE(lookupButton(v)->isVisible());
        // "30" replaces the selected "25.00".
        QTest::keyClicks(cellEditor(v), "30");
        QTest::keyClick(cellEditor(v), Qt::Key_Tab);
      },
      [&](WindowView& v) {
        // The post month offers choices: the line edit is hidden and the drop-down has the
        // keyboard.
        EXPECT_TRUE(cellEditor(v)->isHidden());
        EXPECT_EQ(v.focusWidget(), choices(v)) << "the keyboard goes to the drop-down";
        seen.push_back(std::to_string(choices(v)->count()) + " choices, " +
                       choices(v)->currentText().toStdString());
        // In the drop-down, Down moves to the next choice, 7, and counts as typed; Return hands
        // that choice over and writes the row.
        QTest::keyClick(choices(v), Qt::Key_Down);
        QTest::keyClick(choices(v), Qt::Key_Return);
      },
      [&](WindowView& v) { QTest::keyClick(v.widgetOf(kList), Qt::Key_Escape); },
  };
  rt::ui::WindowDef def;
  def.title = "Adjustments";
  def.w = 200;
  def.h = 100;
  rt::ui::addControl(def, kList, ControlType::List, "", "", 4, 4, 190, 70).format =
      rt::ui::testing::DatedAmounts::kFormat;
  rt::ui::addControl(def, kChange, ControlType::Button, "", "&Change", 48, 80, 40, 14);
  size_t next = 0;
  auto input = playing(steps, next);
  rt::ui::setThreadInput(input);
  {
    // The window is destroyed at the end of this block, while the playing input is still set.
    Window win(def);
    p.w = &win;
    EXPECT_NO_THROW(p.Run());
  }
  rt::ui::setThreadInput(nullptr);
  rt::setMessageBoxService(nullptr);
  EXPECT_EQ(next, steps.size());
  EXPECT_EQ(seen, (std::vector<std::string>{"06/15/24", "07/04/24", "25.00", "18 choices, 6"}));
  // The lookup's date, the typed amount and the chosen month are what the row saved.
  EXPECT_EQ(rows.saved("AD:DATE").toInt(), rt::makeDate(7, 4, 2024));
  EXPECT_EQ(rows.saved("AD:AMOUNT").toDecimal(), rt::Decimal(30));
  EXPECT_EQ(rows.saved("AD:PM").toInt(), 7);
  EXPECT_TRUE(boxes->requests().empty());
}

}  // namespace
}  // namespace rt::gui
