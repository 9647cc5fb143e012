// Lists over a file in Qt windows, driven by the mouse and the keyboard: what a double-click
// picks, and what the locator control shows while the user types on the list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <functional>

#include "runtime/gui/control_widgets.h"
#include "runtime/gui/gui_test_support.h"
#include "runtime/gui/list_view.h"
#include "runtime/gui/qt_input_source.h"
#include "runtime/gui/window_view.h"
#include "runtime/ui/accept_loop.h"
#include "runtime/ui/browse.h"
#include "runtime/ui/browse_test_support.h"
#include "runtime/ui/control_def_builder.h"
#include "runtime/ui/input_source.h"
#include "runtime/ui/window_manager.h"

namespace rt::gui {
namespace {

using namespace rt::gui::testing;
using rt::ui::ControlType;
using rt::ui::testing::MemorySource;

// Locations L01 "name <count>" ... L<count> "name 01", kept in a by-name and a by-id key.
void addLocations(MemorySource& source, int count) {
  source.addKey("INLO:AKNAME", {"INLO:NAME"}, false);
  source.addKey("INLO:PKLOCATION", {"INLO:LOCATION"}, true);
  auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  for (int i = 1; i <= count; ++i)
    source.add({{"INLO:LOCATION", "L" + two(i)}, {"INLO:NAME", "name " + two(count + 1 - i)}});
}

// A window procedure around one list over the locations; the test's steps act on its widgets.
class LocationList : public rt::ui::WindowManager {
 public:
  LocationList(const rt::ui::WindowDef& def, rt::ui::Bindings bindings, int listFeq, int rows = 10)
      : def_(def),
        bindings_(std::move(bindings)),
        listFeq_(listFeq),
        queue_(rt::ui::parseListFormat("40L(2)|M~Loc~@s4@80L(2)|M~Name~@s30@"),
               {"INLO:LOCATION", "INLO:NAME"}) {
    addLocations(source, rows);
  }

  int run(std::function<void(rt::ui::BrowseClass&, rt::ui::Window&)> setUp) {
    rt::ui::Window w(def_, bindings_);
    window_ = &w;
    setUp_ = std::move(setUp);
    const int response = Run();
    window_ = nullptr;
    return response;
  }

  MemorySource source;
  rt::ui::BrowseClass list;
  rt::ui::IncrementalLocatorClass locator;

 protected:
  rt::ui::Level Init() override {
    REQUEST = rt::ui::request::SelectRecord;
    WindowManager::Init();
    Open(*window_);
    list.Init(listFeq_, *this, queue_, source);
    setUp_(list, *window_);
    list.AddField("INLO:LOCATION", 1);
    list.AddField("INLO:NAME", 6);
    SetAlerts();
    list.ResetSort(true);
    return rt::ui::Level::Benign;
  }

 private:
  const rt::ui::WindowDef& def_;
  rt::ui::Bindings bindings_;
  int listFeq_;
  rt::ui::ListQueue queue_;
  rt::ui::Window* window_ = nullptr;
  std::function<void(rt::ui::BrowseClass&, rt::ui::Window&)> setUp_;
};

QPoint rowCentre(WindowView& v, int feq, int row) {
  auto* t = static_cast<QTableView*>(v.widgetOf(feq));
  return t->visualRect(t->model()->index(row - 1, 0)).center();
}

// A select list whose list is the window's first control (no sheet): the row double-clicked is
// the row returned, whichever it is.
TEST(BrowseList, ADoubleClickedRowIsTheRowSelected) {
  testApp();
  rt::ui::WindowDef def;
  def.title = "Select a Location";
  def.w = 160;
  def.h = 130;
  rt::ui::addControl(def, 1, ControlType::List, "", "", 4, 4, 150, 100);
  rt::ui::addControl(def, 2, ControlType::Button, "", "&Select", 60, 110, 40, 14);
  rt::ui::addControl(def, 3, ControlType::Button, "", "Cl&ose", 110, 110, 40, 14);
  for (int row : {1, 3, 5}) {
    LocationList procedure(def, {}, 1);
    std::vector<std::function<void(WindowView&)>> steps = {[row](WindowView& v) {
      auto* t = static_cast<QTableView*>(v.widgetOf(1));
      QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, rowCentre(v, 1, row));
      QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, rowCentre(v, 1, row));
    }};
    size_t played = 0;
    rt::ui::setThreadInput(playing(steps, played));
    int response = 0;
    EXPECT_NO_THROW(response = procedure.run([](rt::ui::BrowseClass& list, rt::ui::Window&) {
      list.SELECTCONTROL = 2;
      list.AddSortOrder(nullptr, "INLO:PKLOCATION");
    }));
    rt::ui::setThreadInput(nullptr);
    EXPECT_EQ(response, rt::ui::response::RequestCompleted) << row;
    EXPECT_EQ(procedure.source.buffer["INLO:LOCATION"].toString(), "L0" + std::to_string(row))
        << row;
  }
}

// Keys typed on a list go to the locator of its order, the list moves to the first row at or
// after the text, and the locator control shows the text, in the model and on the screen.
TEST(BrowseList, TheLocatorControlShowsWhatWasTypedOnTheList) {
  testApp();
  enum { kSheet = 1, kNameTab, kNameLocator, kList };
  rt::ui::WindowDef def;
  def.title = "Locations";
  def.w = 170;
  def.h = 140;
  rt::ui::addControl(def, kSheet, ControlType::Sheet, "", "", 2, 2, 166, 134);
  rt::ui::addControl(def, kNameTab, ControlType::Tab, "", "Location &Name", 0, 0, 0, 0).parent =
      kSheet;
  rt::ui::addControl(def, kNameLocator, ControlType::String, "?LOC:Locator", "", 8, 20, 100, 10)
      .parent = kNameTab;
  rt::ui::addControl(def, kList, ControlType::List, "", "", 8, 34, 150, 90);
  rt::ui::IncrementalLocatorClass* locator = nullptr;
  rt::ui::Bindings bindings = {{"LOC:Locator", rt::ui::bindGetter([&locator] {
                                  return rt::Value(locator ? locator->text() : std::string());
                                })}};
  LocationList procedure(def, bindings, kList);
  locator = &procedure.locator;
  std::string shownInModel, shownOnScreen, selected;
  std::vector<std::function<void(WindowView&)>> steps = {
      [](WindowView& v) {
        QApplication::setActiveWindow(&v);
        QTest::keyClicks(v.widgetOf(kList), "name 0");
      },
      [](WindowView& v) { QTest::keyClick(v.widgetOf(kList), Qt::Key_7); },
      [&](WindowView& v) {
        shownInModel = v.window().contents(kNameLocator);
        shownOnScreen = static_cast<QLabel*>(v.widgetOf(kNameLocator))->text().toStdString();
        selected = static_cast<QTableView*>(v.widgetOf(kList))
                       ->currentIndex()
                       .data()
                       .toString()
                       .toStdString();
        QTest::keyClick(v.widgetOf(kList), Qt::Key_Escape);
      },
  };
  size_t played = 0;
  rt::ui::setThreadInput(playing(steps, played));
  EXPECT_NO_THROW(procedure.run([&](rt::ui::BrowseClass& list, rt::ui::Window&) {
    list.AddSortOrder(nullptr, "INLO:AKNAME");
    list.AddLocator(&procedure.locator);
    procedure.locator.Init(kNameLocator, "INLO:NAME", 30, "s30");
  }));
  rt::ui::setThreadInput(nullptr);
  EXPECT_EQ(played, steps.size());
  EXPECT_EQ(shownInModel, "name 07");
  EXPECT_EQ(shownOnScreen, "name 07");
  EXPECT_EQ(selected, "L04");  // "name 07"
}

// A list over forty locations loads a page of as many rows as it shows, whatever number
// its procedure set: every row of the page in sight and no room left for another. Its thumb stands
// where the page lies in the file, in whichever order the chosen tab gives, and moves with the
// page.
TEST(BrowseList, APageFillsTheListAndThePageBarsThumbStandsWhereItLies) {
  testApp();
  enum { kSheet = 1, kIdTab, kNameTab, kList };
  rt::ui::WindowDef def;
  def.title = "Locations";
  def.w = 170;
  def.h = 190;
  rt::ui::addControl(def, kSheet, ControlType::Sheet, "", "", 2, 2, 166, 184);
  rt::ui::addControl(def, kIdTab, ControlType::Tab, "", "Location &ID", 0, 0, 0, 0).parent = kSheet;
  rt::ui::addControl(def, kNameTab, ControlType::Tab, "", "Location &Name", 0, 0, 0, 0).parent =
      kSheet;
  rt::ui::addControl(def, kList, ControlType::List, "", "", 8, 24, 150, 150);
  constexpr int kRows = 40;
  LocationList procedure(def, {}, kList, kRows);
  struct Thumb {
    int value, maximum, pageStep;
    bool operator==(const Thumb&) const = default;
  };
  std::vector<Thumb> seen;
  int shown = 0, loaded = 0, roomBelow = 0, rowHeight = 0;
  auto thumb = [&](WindowView& v) {
    QScrollBar* bar = static_cast<ListView*>(v.widgetOf(kList))->pageBar();
    seen.push_back({bar->value(), bar->maximum(), bar->pageStep()});
  };
  std::vector<std::function<void(WindowView&)>> steps = {
      [&](WindowView& v) {
        auto* lv = static_cast<ListView*>(v.widgetOf(kList));
        shown = lv->rowsShown();
        loaded = lv->model()->rowCount();
        roomBelow = lv->viewport()->height() -
                    lv->visualRect(lv->model()->index(loaded - 1, 0)).bottom() - 1;
        rowHeight = lv->verticalHeader()->defaultSectionSize();
        thumb(v);
        lv->pageBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
      },
      [&](WindowView& v) {
        thumb(v);  // the second page shown, its first row selected
        auto* tabs = static_cast<SheetWidget*>(v.widgetOf(kSheet))->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
      },
      [&](WindowView& v) {
        thumb(v);  // by name from that row
        static_cast<ListView*>(v.widgetOf(kList))
            ->pageBar()
            ->triggerAction(QAbstractSlider::SliderToMaximum);
      },
      [&](WindowView& v) {
        thumb(v);
        QTest::keyClick(v.widgetOf(kList), Qt::Key_Escape);
      },
  };
  size_t played = 0;
  rt::ui::setThreadInput(playing(steps, played));
  EXPECT_NO_THROW(procedure.run([](rt::ui::BrowseClass& list, rt::ui::Window&) {
    list.SetItems(10);
    list.AddSortOrder(nullptr, "INLO:AKNAME");
    list.AddSortOrder(nullptr, "INLO:PKLOCATION");
  }));
  rt::ui::setThreadInput(nullptr);
  EXPECT_EQ(played, steps.size());
  ASSERT_GT(shown, 10);
  ASSERT_LT(shown, kRows / 2);
  EXPECT_EQ(loaded, shown);
  EXPECT_GE(roomBelow, 0) << "the last row loaded is cut";
  EXPECT_LT(roomBelow, rowHeight) << "room for another row stays empty";
  // The second page starts at L(shown + 1), named "name (kRows - shown)": the names before it
  // come before it by name.
  const int last = kRows - shown, namesBefore = kRows - shown - 1;
  EXPECT_EQ(seen, (std::vector<Thumb>{{0, last, shown},
                                      {shown, last, shown},
                                      {namesBefore, last, shown},
                                      {last, last, shown}}));
}

// A list window started on a thread of its own reads its first page before the front end first
// shows it: once shown, the page is read again to fill every row the list shows.
TEST(BrowseList, AListOnAStartedThreadFillsTheRowsItShows) {
  testApp();
  rt::ui::WindowDef def;
  def.title = "Started Locations";
  def.w = 160;
  def.h = 170;
  rt::ui::addControl(def, 1, ControlType::List, "", "", 4, 4, 150, 150);
  LocationList procedure(def, {}, 1, 40);
  int shown = 0, loaded = 0;
  std::vector<std::function<void(WindowView&)>> steps = {
      [&](WindowView& v) {
        auto* lv = static_cast<ListView*>(v.widgetOf(1));
        shown = lv->rowsShown();
        loaded = lv->model()->rowCount();
        QTest::keyClick(v.widgetOf(1), Qt::Key_Escape);
      },
  };
  size_t played = 0;
  rt::ui::START(
      [&] {
        procedure.run([](rt::ui::BrowseClass& list, rt::ui::Window&) {
          list.SetItems(10);
          list.AddSortOrder(nullptr, "INLO:PKLOCATION");
        });
      },
      25000, playing(steps, played));
  for (int i = 0; i < 2000 && rt::ui::runningStartedProcedures() > 0; ++i) QTest::qWait(5);
  rt::ui::joinStartedProcedures();
  EXPECT_EQ(played, steps.size());
  ASSERT_GT(shown, 10);
  EXPECT_EQ(loaded, shown);
}

}  // namespace
}  // namespace rt::gui
