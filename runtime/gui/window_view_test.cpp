// The Qt front end's windows: controls sit where their dialog units put them, the sheet's tabs
// decide what is shown, list cells take the queue's colours, and user input through the widgets
// reaches the window procedure exactly as the same actions played by a script.
#include "runtime/gui/window_view.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>
#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "runtime/core/paths.h"
#include "runtime/gui/control_widgets.h"
#include "runtime/gui/gui_test_support.h"
#include "runtime/gui/list_table_model.h"
#include "runtime/gui/list_view.h"
#include "runtime/gui/qt_input_source.h"
#include "runtime/ui/accept_loop.h"
#include "runtime/ui/control_def_builder.h"
#include "runtime/ui/events.h"
#include "runtime/ui/input_source.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/script_runner.h"
#include "testing/temp_folder.h"

namespace rt::gui {
namespace {

using namespace rt::gui::testing;
using rt::ui::Window;

struct SampleLocals {
  rt::Value statementDate = rt::Value(0);
  rt::Value minAmount = rt::Value(rt::Decimal());
  std::string form = "A", includeZero = "0", order = "C", cycle, note, status = "Ready";
  int percent = 40;
  int copies = 1;

  rt::ui::Bindings bindings() {
    return {{"LOC:StatementDate", rt::ui::bindValue(statementDate)},
            {"LOC:MinAmount", rt::ui::bindValue(minAmount)},
            {"LOC:Form", rt::ui::bindString(form)},
            {"LOC:IncludeZero", rt::ui::bindString(includeZero)},
            {"LOC:Order", rt::ui::bindString(order)},
            {"LOC:Cycle", rt::ui::bindString(cycle)},
            {"LOC:Note", rt::ui::bindString(note)},
            {"LOC:Status", rt::ui::bindString(status)},
            {"LOC:Percent", rt::ui::bindInt(percent)},
            {"LOC:Copies", rt::ui::bindInt(copies)}};
  }
};

TEST(DialogUnits, ConvertWithTheFontsAverageWidthAndHeightRoundingHalvesUp) {
  const DialogUnits du(6, 13);  // average character 6 px wide, 13 px high
  struct Case {
    int units, x, y;
  } cases[] = {{0, 0, 0},    {1, 2, 2},       {4, 6, 7},   {8, 12, 13},
               {12, 18, 20}, {100, 150, 163}, {-4, -6, -7}};
  for (const auto& c : cases) {
    EXPECT_EQ(du.x(c.units), c.x) << c.units;
    EXPECT_EQ(du.y(c.units), c.y) << c.units;
  }
  EXPECT_EQ(du.toDuX(150), 100);
  // A real font: one dialog unit across is a quarter of its average letter width.
  testApp();
  QFont f = qtFont(rt::ui::WindowFont{});
  QFontMetrics m(f);
  const int avg =
      (m.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") + 26) / 52;
  EXPECT_EQ(DialogUnits(f).x(4), avg);
  EXPECT_EQ(DialogUnits(f).y(8), m.height());
}

TEST(WindowView, PlacesControlsByDialogUnitsAndShowsOnlyTheChosenTab) {
  testApp();
  SampleLocals loc;
  rt::ui::WindowDef def = sampleWindowDef();
  Window w(def, loc.bindings());
  w.setProperty(0, rt::ui::prop::Xpos, 40);  // as the INI manager restores a saved position
  w.setProperty(0, rt::ui::prop::Ypos, 24);
  WindowView view(w);
  view.applyPlacement();
  view.show();
  const DialogUnits& du = view.units();
  EXPECT_EQ(view.pos(), QPoint(du.x(40), du.y(24)));
  view.move(du.x(60), du.y(32));  // the user moves it: the properties follow for saving
  EXPECT_EQ(w.property(0, rt::ui::prop::Xpos).toInt(), 60);
  EXPECT_EQ(w.property(0, rt::ui::prop::Ypos).toInt(), 32);
  for (int feq : {kDatePrompt, kDate, kAmount, kForm, kIncludeZero, kOrder, kByName, kCycle,
                  kProgress, kPrint, kCancel}) {
    const auto& c = def.controls[static_cast<size_t>(feq - 1)];
    ASSERT_EQ(c.feq, feq);
    EXPECT_EQ(view.widgetOf(feq)->geometry(), QRect(du.x(c.x), du.y(c.y), du.x(c.w), du.y(c.h)))
        << feq;
  }
  EXPECT_EQ(view.client()->size(), QSize(du.x(def.w), du.y(def.h)));
  // A prompt's access key leads to the entry after it.
  EXPECT_EQ(static_cast<QLabel*>(view.widgetOf(kDatePrompt))->text(), "Statement &Date:");
  EXPECT_EQ(static_cast<QLabel*>(view.widgetOf(kDatePrompt))->buddy(), view.widgetOf(kDate));
  EXPECT_EQ(static_cast<QPushButton*>(view.widgetOf(kPrint))->text(), "&Print");
  EXPECT_EQ(view.widgetOf(kAmount)->toolTip(), "Smallest balance that gets a statement");
  EXPECT_TRUE(view.widgetOf(kDate)->isVisible());
  EXPECT_FALSE(view.widgetOf(kNote)->isVisible());
  view.grab().save(QString::fromStdString((screenshotDir() / "window_general_tab.png").string()));

  // Clicking the second tab asks the window for it; once the window took it, its page shows.
  auto* tabs = static_cast<SheetWidget*>(view.widgetOf(kSheet))->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  ASSERT_TRUE(view.hasAction());
  view.takeAction()(w);
  view.refresh();
  EXPECT_EQ(w.choice(kSheet), 2);
  EXPECT_FALSE(view.widgetOf(kDate)->isVisible());
  EXPECT_TRUE(view.widgetOf(kNote)->isVisible());
  EXPECT_EQ(static_cast<QLabel*>(view.widgetOf(kStatus))->text(), "Ready");
  view.grab().save(QString::fromStdString((screenshotDir() / "window_options_tab.png").string()));
}

TEST(WindowView, ListCellsShowTheQueuesColoursHeadersAndJustification) {
  testApp();
  rt::ui::WindowDef def = sampleWindowDef();
  def.controls[kCycle - 1].format = "60L(2)|M*~Customer~@s20@56R(2)|M*~Balance~@n-12.2@";
  auto format = rt::ui::parseListFormat(def.controls[kCycle - 1].format);
  rt::ui::ListQueue queue(format, {"CUS:NAME", "CUS:BALANCE"});
  const struct {
    const char* name;
    long long cents;
  } rows[] = {{"Ames", 12050}, {"Brook", -3000}, {"Cole", 0}};
  for (size_t i = 0; i < std::size(rows); ++i) {
    auto row = queue.blankRow();
    row.cells[0].value = rt::Value(rows[i].name);
    row.cells[1].value = rt::Value(rt::Decimal::fromUnits(rows[i].cents, 2));
    if (i % 2) row.shade(0xF3F2EB);                           // every second row shaded
    if (rows[i].cents < 0) row.cells[1].normalFg = 0x0000FF;  // negative balances in red
    queue.add(std::move(row));
  }
  SampleLocals loc;
  Window w(def, loc.bindings());
  w.control(kCycle)->setListSource(std::make_shared<QueueColourSource>(queue));
  WindowView view(w);
  view.show();
  auto* table = static_cast<QTableView*>(view.widgetOf(kCycle));
  auto* model = table->model();
  ASSERT_EQ(model->rowCount(), 3);
  EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Balance");
  EXPECT_EQ(model->index(0, 0).data().toString(), "Ames");
  EXPECT_EQ(model->index(1, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
  EXPECT_EQ(model->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xEB, 0xF2, 0xF3));
  EXPECT_FALSE(model->index(0, 1).data(Qt::ForegroundRole).isValid());  // default colour
  EXPECT_EQ(model->index(0, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
            Qt::AlignRight);
  EXPECT_EQ(table->columnWidth(0), view.units().x(60));

  // Rows added to the queue show after the next refresh.
  auto row = queue.blankRow();
  row.cells[0].value = rt::Value("Dunn");
  queue.add(std::move(row));
  view.refresh();
  EXPECT_EQ(model->rowCount(), 4);
  EXPECT_EQ(model->index(3, 0).data().toString(), "Dunn");
  view.grab().save(QString::fromStdString((screenshotDir() / "window_coloured_list.png").string()));
}

// Buttons that show only an icon the suite ships (and this installation does not) get a stand-in
// face rather than a blank one; a button with a caption keeps just its caption.
TEST(WindowView, IconOnlyButtonsWithoutTheirIconFileGetAStandIn) {
  testApp();
  const struct {
    const char* icon;
    const char* text;
    bool standIn;
  } cases[] = {{"CALENDAR.ICO", "", true},
               {"MONTHMINUS.ICO", "", true},
               {"yearplus.ico", "", true},
               {"LOOKUP.ICO", "", true},
               {"NOSUCH.ICO", "", true},
               {"CALENDAR.ICO", "&Date", false},
               {"", "", false}};
  rt::ui::WindowDef def;
  def.title = "Buttons";
  int feq = 0;
  for (const auto& c : cases) {
    ++feq;
    rt::ui::addControl(def, feq, rt::ui::ControlType::Button, "", c.text, 16 * feq, 4, 14, 12)
        .icon = c.icon;
  }
  Window w(def);
  WindowView view(w);
  for (int i = 0; i < feq; ++i) {
    auto* b = static_cast<QPushButton*>(view.widgetOf(i + 1));
    EXPECT_EQ(!b->icon().isNull(), cases[i].standIn) << cases[i].icon << " " << cases[i].text;
  }
}

// No icon file is read from the working folder or the program folder, where any member of the
// data folder's group could put one: a FIFO under each name a window asks for is never opened (a
// reader would wait in open() for a writer, and the writer below comes to every FIFO until the
// window is built), and the icon-only buttons still get their drawn faces.
TEST(WindowView, NoIconFileIsReadFromTheWorkingOrProgramFolder) {
  namespace fs = std::filesystem;
  testApp();
  const qev_testing::TempFolder work("qev-icons-work"), program("qev-icons-program");
  const fs::path before = fs::current_path();
  fs::current_path(work.path());
  rt::Paths::setProgramFolder(program.path());
  std::vector<fs::path> fifos;
  for (const fs::path& folder : {work.path(), program.path()})
    for (const char* name : {"LOOKUP.ICO", "YEARMINUS.ICO", "LOGO.BMP"}) {
      fifos.push_back(folder / name);
      ASSERT_EQ(::mkfifo(fifos.back().c_str(), 0600), 0) << fifos.back();
    }
  std::atomic<bool> built{false}, opened{false};
  std::thread writer([&] {
    while (!built) {
      for (const fs::path& fifo : fifos)
        if (const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) {
          opened = true;
          ::close(fd);
        }
      std::this_thread::yield();
    }
  });
  rt::ui::WindowDef def;
  def.title = "Icons";
  rt::ui::addControl(def, 1, rt::ui::ControlType::Button, "", "", 4, 4, 14, 12).icon = "LOOKUP.ICO";
  rt::ui::addControl(def, 2, rt::ui::ControlType::Button, "", "", 20, 4, 14, 12).icon =
      "YEARMINUS.ICO";
  rt::ui::addControl(def, 3, rt::ui::ControlType::Image, "", "", 36, 4, 14, 12).icon = "LOGO.BMP";
  {
    Window w(def);
    WindowView view(w);
    view.show();
    view.refresh();
    for (int button : {1, 2})
      EXPECT_FALSE(static_cast<QPushButton*>(view.widgetOf(button))->icon().isNull()) << button;
  }
  built = true;
  writer.join();
  fs::current_path(before);
  rt::Paths::reset();
  EXPECT_FALSE(opened) << "an icon file was opened";
}

// A disabled lookup or date button looks disabled: its whole face (the calendar's header bar too)
// is drawn in the disabled text colour, as a disabled button's caption is, while an enabled one
// keeps the text colour.
TEST(WindowView, DisabledIconButtonsDrawTheirFaceGreyed) {
  testApp();
  rt::ui::WindowDef def;
  def.title = "Lookups";
  const char* icons[] = {"LOOKUP.ICO", "CALENDAR.ICO"};
  int feq = 0;
  for (const char* icon : icons)
    for (int i = 0; i < 2; ++i, ++feq)
      rt::ui::addControl(def, feq + 1, rt::ui::ControlType::Button, "", "", 4 + 16 * feq, 4, 12, 10)
          .icon = icon;
  Window w(def);
  w.disable(2);
  w.disable(4);
  WindowView view(w);
  view.show();
  view.refresh();
  // The darkest grey drawn inside each button's frame.
  auto darkest = [&](int button) {
    const QImage shot = view.widgetOf(button)->grab().toImage();
    int least = 255;
    for (int y = 2; y < shot.height() - 2; ++y)
      for (int x = 2; x < shot.width() - 2; ++x) least = std::min(least, qGray(shot.pixel(x, y)));
    return least;
  };
  const QPalette& palette = view.widgetOf(2)->palette();
  const int disabledInk = qGray(palette.color(QPalette::Disabled, QPalette::ButtonText).rgb());
  const int enabledInk = qGray(palette.color(QPalette::Active, QPalette::ButtonText).rgb());
  ASSERT_GT(disabledInk, enabledInk + 40);
  for (int i = 0; i < 2; ++i) {
    EXPECT_LE(darkest(2 * i + 1), enabledInk + 40) << icons[i];
    EXPECT_GE(darkest(2 * i + 2), disabledInk - 40)
        << icons[i] << ": nothing on the disabled button is drawn darker than its text";
  }
}

// A sheet marked as a wizard shows the page of its chosen tab without the tab headers above it.
TEST(WindowView, AWizardSheetShowsNoTabHeaders) {
  testApp();
  rt::ui::WindowDef d = sampleWindowDef();
  for (bool wizard : {false, true}) {
    d.controls[0].flags.wizard = wizard;  // the sheet
    Window w(d);
    WindowView view(w);
    view.show();
    view.refresh();
    EXPECT_EQ(static_cast<SheetWidget*>(view.widgetOf(kSheet))->tabBar()->isVisible(), !wizard);
    EXPECT_TRUE(view.widgetOf(kDate)->isVisible()) << "the chosen tab's page is shown";
  }
}

// An entry takes no more characters than its string picture holds, so what the user sees is
// what is accepted ("L0999" in a four-character code is not cut to "L099" on Tab).
TEST(WindowView, EntriesStopTypingAtTheirStringPicturesWidth) {
  testApp();
  const struct {
    const char* picture;
    const char* shown;
  } cases[] = {{"@s4", "L099"},
               {"@S2", "L0"},
               {"@s30", "L0999"},
               {"@n9", "0999"} /* no letters */,
               {"", "L0999"}};
  rt::ui::WindowDef def;
  def.title = "Entries";
  int feq = 0;
  for (const auto& c : cases) {
    ++feq;
    rt::ui::addControl(def, feq, rt::ui::ControlType::Entry, "", "", 4, 14 * feq, 60, 10).picture =
        c.picture;
  }
  Window w(def);
  WindowView view(w);
  for (int i = 0; i < feq; ++i) {
    QTest::keyClicks(view.widgetOf(i + 1), "L0999");
    EXPECT_EQ(static_cast<QLineEdit*>(view.widgetOf(i + 1))->text(), cases[i].shown)
        << cases[i].picture;
  }
}

// A bound string entry shows its value without the picture's trailing blanks, so a click after
// the text (which puts the cursor at the end) leaves room to type: an empty "@s15" account entry
// is not fifteen blanks that already fill it.
TEST(WindowView, BoundStringEntriesShowNoTrailingBlanksAndTakeTypingAfterAClick) {
  testApp();
  std::string empty, code = "AB", lead = "  X";
  rt::ui::WindowDef def;
  def.title = "Entries";
  const struct {
    const char* use;
    const char* typed;
    const char* shown;
  } cases[] = {
      {"?LOC:Empty", "1010-00", "1010-00"}, {"?LOC:Code", "C", "ABC"}, {"?LOC:Lead", "Y", "  XY"}};
  int feq = 0;
  for (const auto& c : cases) {
    ++feq;
    rt::ui::addControl(def, feq, rt::ui::ControlType::Entry, c.use, "", 4, 14 * feq, 60, 10)
        .picture = "@s15";
  }
  Window w(def, {{"LOC:Empty", rt::ui::bindString(empty)},
                 {"LOC:Code", rt::ui::bindString(code)},
                 {"LOC:Lead", rt::ui::bindString(lead)}});
  w.display();
  WindowView view(w);
  view.refresh();
  for (int i = 0; i < feq; ++i) {
    auto* e = static_cast<QLineEdit*>(view.widgetOf(i + 1));
    e->end(false);  // where a click past the text leaves the cursor
    QTest::keyClicks(e, cases[i].typed);
    EXPECT_EQ(e->text().toStdString(), cases[i].shown) << cases[i].use;
  }
}

// A double-click tells the list where it landed: a row's in the data area (1) on the column
// clicked, a divider's in the header (2) on the column left of it, as a column sizer reads them.
TEST(QtInputSource, DoubleClicksReportTheirZoneAndColumn) {
  testApp();
  rt::ui::WindowDef def;
  def.title = "Zones";
  def.w = 200;
  def.h = 100;
  auto& list = rt::ui::addControl(def, 1, rt::ui::ControlType::List, "?LIST", "", 4, 4, 190, 80);
  list.format = "50L(2)|M~Code~@s4@50L(2)|M~Name~@s20@50L(2)|M~State~@s2@";
  list.items = {"L01", "L02"};
  std::vector<std::string> heard;
  auto procedure = [&] {
    Window w(def);
    w.control(1)->alert(255, rt::ui::key::MouseLeft2);  // as a column sizer listens
    while (w.accept()) {
      if (w.event() != rt::ui::event::AlertKey || w.keyCode() != rt::ui::key::MouseLeft2) continue;
      heard.push_back(w.property(1, rt::ui::prop::MouseDownZone).toString() + "/" +
                      w.property(1, rt::ui::prop::MouseDownField).toString());
      if (heard.size() == 3) w.close();
    }
  };
  auto rowClick = [](WindowView& v, int row, int column) {
    auto* t = static_cast<QTableView*>(v.widgetOf(1));
    const QPoint at = t->visualRect(t->model()->index(row, column)).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, at);
  };
  std::vector<std::function<void(WindowView&)>> steps = {
      [&](WindowView& v) { rowClick(v, 1, 2); },
      [&](WindowView& v) {
        auto* h = static_cast<QTableView*>(v.widgetOf(1))->horizontalHeader();
        const QPoint divider(h->sectionViewportPosition(1) + h->sectionSize(1) - 1,
                             h->height() / 2);
        QTest::mouseDClick(h->viewport(), Qt::LeftButton, {}, divider);
      },
      [&](WindowView& v) { rowClick(v, 0, 0); },
  };
  size_t next = 0;
  auto source = playing(steps, next);
  rt::ui::setThreadInput(source);
  EXPECT_NO_THROW(procedure());
  rt::ui::setThreadInput(nullptr);
  EXPECT_EQ(heard, (std::vector<std::string>{"1/3", "2/2", "1/1"}));
}

// A list that loads a page at a time gets a page bar whose moves scroll it by the same keys as
// the wheel; a list that holds all its rows keeps Qt's own scroll bar.
TEST(QtInputSource, PagedListsScrollByTheirPageBar) {
  testApp();
  rt::ui::WindowDef def;
  def.title = "Pages";
  def.w = 200;
  def.h = 100;
  rt::ui::addControl(def, 1, rt::ui::ControlType::List, "?PAGED", "", 4, 4, 90, 80).items = {"A",
                                                                                             "B"};
  rt::ui::addControl(def, 2, rt::ui::ControlType::List, "?ALL", "", 100, 4, 90, 80).items = {"C",
                                                                                             "D"};
  namespace key = rt::ui::key;
  const int keys[] = {
      key::Down, key::Up, key::PgDn, key::PgUp, key::Ctrl + key::Home, key::Ctrl + key::End,
      key::Down};
  std::vector<int> heard;
  auto procedure = [&] {
    Window w(def);
    for (int k : keys) w.control(1)->alert(k);  // as a browse that pages through its file
    while (w.accept()) {
      if (w.event() != rt::ui::event::AlertKey || w.field() != 1) continue;
      heard.push_back(w.keyCode());
      if (heard.size() == std::size(keys)) w.close();
    }
  };
  const QAbstractSlider::SliderAction moves[] = {
      QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepSub,
      QAbstractSlider::SliderPageStepAdd,   QAbstractSlider::SliderPageStepSub,
      QAbstractSlider::SliderToMinimum,     QAbstractSlider::SliderToMaximum};
  std::vector<std::function<void(WindowView&)>> steps;
  for (auto move : moves)
    steps.push_back([move](WindowView& v) {
      auto* paged = static_cast<ListView*>(v.widgetOf(1));
      auto* all = static_cast<ListView*>(v.widgetOf(2));
      EXPECT_TRUE(paged->paged());
      EXPECT_TRUE(paged->pageBar()->isVisible());
      EXPECT_FALSE(all->pageBar()->isVisible());
      EXPECT_EQ(paged->pageBar()->value(), 50) << "the thumb rests in the middle";
      if (move == QAbstractSlider::SliderSingleStepAdd)
        v.grab().save(QString::fromStdString((screenshotDir() / "window_paged_list.png").string()));
      paged->pageBar()->triggerAction(move);
    });
  // The wheel over the bar scrolls a row at a time, as over the rows.
  steps.push_back([](WindowView& v) {
    auto* bar = static_cast<ListView*>(v.widgetOf(1))->pageBar();
    const QPoint at(bar->width() / 2, bar->height() / 2);
    QWheelEvent wheel(at, bar->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &wheel);
  });
  size_t next = 0;
  auto source = playing(steps, next);
  rt::ui::setThreadInput(source);
  EXPECT_NO_THROW(procedure());
  rt::ui::setThreadInput(nullptr);
  EXPECT_EQ(heard, std::vector<int>(std::begin(keys), std::end(keys)));
}

// A window that moves a box over a region at run time and reads where the region was clicked,
// as the date picker does with its day grid and highlight box.
TEST(QtInputSource, ControlsFollowTheirPositionAndRegionClicksGiveTheWindowsDialogUnits) {
  testApp();
  enum { kArea = 1, kMark };
  rt::ui::WindowDef def;
  def.title = "Grid";
  def.w = 100;
  def.h = 80;
  rt::ui::addControl(def, kArea, rt::ui::ControlType::Region, "?AREA", "", 4, 4, 80, 60);
  rt::ui::addControl(def, kMark, rt::ui::ControlType::Box, "?MARK", "", 4, 4, 12, 12);
  std::vector<std::pair<long long, long long>> clicks;
  auto procedure = [&] {
    Window w(def);
    w.setProperty(kMark, rt::ui::prop::Xpos, 40);
    w.setProperty(kMark, rt::ui::prop::Ypos, 30);
    while (w.accept()) {
      if (w.event() != rt::ui::event::Accepted || w.field() != kArea) continue;
      clicks.emplace_back(w.property(kArea, "MouseX").toInt(), w.property(kArea, "MouseY").toInt());
      if (clicks.size() == 2) w.close();
    }
  };
  // Clicks whatever widget is at that place of the window (dialog units), as a mouse would.
  auto clickAt = [](WindowView& v, int x, int y) {
    const QPoint p(v.units().x(x), v.units().y(y));
    QWidget* hit = v.client()->childAt(p);
    ASSERT_NE(hit, nullptr);
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(v.client(), p));
  };
  std::vector<std::function<void(WindowView&)>> steps = {
      [&](WindowView& v) {
        const DialogUnits& du = v.units();
        EXPECT_EQ(v.widgetOf(kMark)->geometry(), QRect(du.x(40), du.y(30), du.x(12), du.y(12)));
        clickAt(v, 20, 16);
      },
      [&](WindowView& v) { clickAt(v, 46, 36); },  // on the box drawn over the region
  };
  size_t next = 0;
  auto source = playing(steps, next);
  rt::ui::setThreadInput(source);
  EXPECT_NO_THROW(procedure());
  rt::ui::setThreadInput(nullptr);
  EXPECT_EQ(clicks, (std::vector<std::pair<long long, long long>>{{20, 16}, {46, 36}}));
}

// The sample window procedure: records every event it gets and ends on Print or Cancel.
void runSampleProcedure(SampleLocals& loc, std::vector<std::string>& log) {
  Window w(sampleWindowDef(), loc.bindings());
  while (w.accept()) {
    log.push_back(std::to_string(w.event()) + "/" + std::to_string(w.field()) + "/" +
                  std::to_string(w.keyCode()));
    if (w.accepted() == kPrint || w.accepted() == kCancel) w.close();
  }
  log.push_back("amount=" + loc.minAmount.toString() + " form=" + loc.form +
                " zero=" + loc.includeZero + " order=" + loc.order + " cycle=" + loc.cycle +
                " note=" + loc.note + " copies=" + std::to_string(loc.copies));
}

QPoint leftMiddle(QWidget* w) {
  return {6, w->height() / 2};
}

TEST(QtInputSource, ClicksAndTypingThroughTheWidgetsGiveTheSameRunAsAScript) {
  testApp();
  auto runner = rt::ui::ScriptRunner::fromString(
      "type ?LOC:MinAmount \"1234.5\"\n"
      "choose ?LOC:Form \"C\"\n"
      "check ?LOC:IncludeZero on\n"
      "choose ?LOC:Order \"By Name\"\n"
      "row ?LOC:Cycle 2\n"
      "key ?LOC:Cycle Down\n"
      "dblclick ?LOC:Cycle 1\n"
      "tab \"Options\"\n"
      "type ?LOC:Note \"late payers\"\n"
      "key ?LOC:Copies Up\n"
      "key ?LOC:Copies Up\n"
      "press \"&Print\"\n");
  rt::ui::setThreadInput(runner);
  SampleLocals scripted;
  std::vector<std::string> expected;
  runSampleProcedure(scripted, expected);
  rt::ui::setThreadInput(nullptr);
  runner->expectFinished();

  using Step = std::function<void(WindowView&)>;
  auto widget = [](WindowView& v, int feq) { return v.widgetOf(feq); };
  std::vector<Step> steps = {
      [&](WindowView& v) {
        QTest::keyClick(widget(v, kAmount), Qt::Key_A,
                        Qt::ControlModifier);  // replace what it shows
        QTest::keyClicks(widget(v, kAmount), "1234.5");
        QTest::keyClick(widget(v, kAmount), Qt::Key_Tab);
      },
      [&](WindowView& v) {
        auto* cb = static_cast<QComboBox*>(widget(v, kForm));
        cb->showPopup();
        // In the open drop list: down to "C" and Enter.
        QTest::keyClick(cb->view(), Qt::Key_Down);
        QTest::keyClick(cb->view(), Qt::Key_Down);
        QTest::keyClick(cb->view(), Qt::Key_Return);
      },
      [&](WindowView& v) {
        QTest::mouseClick(widget(v, kIncludeZero), Qt::LeftButton, {},
                          leftMiddle(widget(v, kIncludeZero)));
      },
      [&](WindowView& v) {
        QTest::mouseClick(widget(v, kByName), Qt::LeftButton, {}, leftMiddle(widget(v, kByName)));
      },
      [&](WindowView& v) {
        auto* t = static_cast<QTableView*>(widget(v, kCycle));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                          t->visualRect(t->model()->index(1, 0)).center());
      },
      [&](WindowView& v) { QTest::keyClick(widget(v, kCycle), Qt::Key_Down); },
      [&](WindowView& v) {
        auto* t = static_cast<QTableView*>(widget(v, kCycle));
        const QPoint at = t->visualRect(t->model()->index(0, 0)).center();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, at);  // a double-click's first click
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, at);
      },
      [&](WindowView& v) {
        auto* tabs = static_cast<SheetWidget*>(widget(v, kSheet))->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
      },
      [&](WindowView& v) {
        QTest::keyClick(widget(v, kNote), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(widget(v, kNote), "late payers");
        QTest::keyClick(widget(v, kNote), Qt::Key_Tab);
      },
      [&](WindowView& v) {  // the spin's up arrow, twice
        QWidget* spin = widget(v, kCopies);
        QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() - 5, spin->height() / 4));
        QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() - 5, spin->height() / 4));
      },
      [&](WindowView& v) { QTest::mouseClick(widget(v, kPrint), Qt::LeftButton); },
  };
  size_t next = 0;
  auto source = playing(steps, next);
  rt::ui::setThreadInput(source);
  SampleLocals clicked;
  std::vector<std::string> got;
  EXPECT_NO_THROW(runSampleProcedure(clicked, got));
  rt::ui::setThreadInput(nullptr);
  EXPECT_EQ(next, steps.size());
  EXPECT_EQ(got, expected);
  EXPECT_EQ(clicked.form, "C");
  EXPECT_EQ(clicked.cycle, "Monthly");
  EXPECT_EQ(clicked.copies, 3);
}

// Runs the sample procedure on a thread of its own (START) with `input`, keeping the GUI
// thread's event loop going until it ends.
std::vector<std::string> runStarted(std::shared_ptr<rt::ui::InputSource> input, SampleLocals& loc) {
  std::vector<std::string> log;
  rt::ui::START([&] { runSampleProcedure(loc, log); }, 25000, std::move(input));
  for (int i = 0; i < 2000 && rt::ui::runningStartedProcedures() > 0; ++i) QTest::qWait(5);
  rt::ui::joinStartedProcedures();
  return log;
}

TEST(QtInputSource, AWindowOnAStartedThreadIsShownAndDrivenFromTheGuiThread) {
  testApp();
  SampleLocals scripted;
  auto expected = runStarted(rt::ui::ScriptRunner::fromString("type ?LOC:MinAmount \"-7.25\"\n"
                                                              "check ?LOC:IncludeZero on\n"
                                                              "press \"&Print\"\n"),
                             scripted);
  // The script's `type` ends with Tab, which stops at the control after the amount; the click
  // takes the focus from the amount straight to the check box.
  std::erase(expected, "257/" + std::to_string(kAmount + 1) + "/0");
  std::vector<std::function<void(WindowView&)>> steps = {
      [](WindowView& v) {
        EXPECT_TRUE(v.isVisible());
        EXPECT_EQ(v.windowModality(), Qt::NonModal);
        QApplication::setActiveWindow(&v);
        v.widgetOf(kAmount)->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(v.widgetOf(kAmount), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(v.widgetOf(kAmount), "-7.25");
        // Typed text and the click that follows reach the window together, in order.
        QTest::mouseClick(v.widgetOf(kIncludeZero), Qt::LeftButton, {},
                          QPoint(6, v.widgetOf(kIncludeZero)->height() / 2));
      },
      [](WindowView& v) { QTest::mouseClick(v.widgetOf(kPrint), Qt::LeftButton); },
  };
  size_t next = 0;
  auto source = playing(steps, next);
  SampleLocals clicked;
  std::vector<std::string> got;
  EXPECT_NO_THROW(got = runStarted(source, clicked));
  EXPECT_EQ(next, steps.size());
  EXPECT_EQ(got, expected);
  EXPECT_EQ(clicked.minAmount.toString(), "-7.25");
  EXPECT_EQ(clicked.includeZero, "1");
}

}  // namespace
}  // namespace rt::gui
