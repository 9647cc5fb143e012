// List columns as wide as their format gives them, beside the page bar rather than under it,
// and no horizontal scroll bar that the structure did not ask for.
#include "runtime/gui/list_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

#include "runtime/gui/gui_test_support.h"
#include "runtime/gui/list_table_model.h"
#include "runtime/gui/window_view.h"
#include "runtime/ui/control_def_builder.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/list_queue.h"

namespace rt::gui {
namespace {

using namespace rt::gui::testing;
using rt::ui::ControlType;

// The formats of the location browse and of the account list.
constexpr const char* kLocationFormat =
    "27L(1)|_FM*~Loc~@s4@E(,,,09F5000H)137L(1)|_FM*~ Location Name~C@s30@E(,,,09F5000H)"
    "125L(1)|_FM*~Address~C@s30@E(,,,09F5000H)93L(1)|_FM*~City~C@s20@E(,,,09F5000H)"
    "8C(1)|_FM*~State~@s2@E(,,,09F5000H)";
constexpr const char* kAccountFormat =
    "76L(2)|_FM*~Account "
    "Number~C(1)@s15@E(,,,09F5000H)112L(2)|_FM*~Description~C(1)@s30@E(,,,09F5000H)/";

rt::ui::ListQueue rowsOf(const char* format, const std::vector<std::vector<std::string>>& rows) {
  const rt::ui::ListFormat parsed = rt::ui::parseListFormat(format);
  std::vector<std::string> names;
  for (size_t i = 0; i < parsed.columns.size(); ++i) names.push_back("COL" + std::to_string(i + 1));
  rt::ui::ListQueue q(parsed, names);
  for (const auto& r : rows) {
    auto row = q.blankRow();
    for (size_t i = 0; i < r.size(); ++i) row.cells[i].value = rt::Value(r[i]);
    q.add(std::move(row));
  }
  return q;
}

// Dark pixels in a part of an image: how much text is drawn there.
int ink(const QImage& image, const QRect& r) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 128) ++n;
  return n;
}

TEST(ListView, ColumnsFitBesideThePageBarAndTheirCellsShowAllTheFormatHolds) {
  testApp();
  enum { kLocations = 1, kAccounts };
  rt::ui::WindowDef def;
  def.title = "Lists";
  def.w = 620;
  def.h = 170;
  rt::ui::addControl(def, kLocations, ControlType::List, "", "", 4, 4, 404, 150).format =
      kLocationFormat;
  rt::ui::addControl(def, kAccounts, ControlType::List, "", "", 412, 4, 194, 124).format =
      kAccountFormat;
  rt::ui::ListQueue locations = rowsOf(
      kLocationFormat, {{"CONS", "Consignment Stock", "9 Depot Lane", "Boise", "ID"},
                        {"EAST", "East Distribution Center", "45 Commerce Way", "Columbus", "OH"},
                        {"MAIN", "Main Warehouse", "1200 Harbor Point Road", "Portland", "OR"}});
  std::vector<std::vector<std::string>> accountRows;
  for (int i = 1; i <= 10; ++i)
    accountRows.push_back({std::to_string(1000 + i) + "-00", "Account " + std::to_string(i)});
  rt::ui::ListQueue accounts = rowsOf(kAccountFormat, accountRows);
  rt::ui::Window w(def);
  w.control(kLocations)->setListSource(std::make_shared<QueueColourSource>(locations));
  w.control(kAccounts)->setListSource(std::make_shared<QueueColourSource>(accounts));
  w.setProperty(kAccounts, rt::ui::prop::LineHeight, 10);
  for (int feq : {kLocations, kAccounts})
    w.control(feq)->alert(rt::ui::key::Down);  // they load pages
  WindowView view(w);
  view.show();
  view.refresh();
  QApplication::processEvents();

  auto* list = static_cast<ListView*>(view.widgetOf(kLocations));
  ASSERT_TRUE(list->paged());
  const QRect rows = list->viewport()->geometry(), bar = list->pageBar()->geometry();
  const QRect header = list->horizontalHeader()->geometry();
  EXPECT_LE(rows.right(), bar.left() - 1) << "the page bar lies beside the rows, not over them";
  EXPECT_LE(header.right(), bar.left() - 1) << "and beside the headers";
  // The two letters of each state show whole in the State column: as much ink as the text
  // drawn on its own.
  const QImage shot = list->viewport()->grab().toImage();
  QImage alone(shot.size(), QImage::Format_RGB32);
  for (int row : {1, 2}) {
    const QModelIndex state = list->model()->index(row, 4);
    QRect cell = list->visualRect(state).intersected(list->viewport()->rect());
    ASSERT_FALSE(cell.isEmpty());
    alone.fill(Qt::white);
    QPainter p(&alone);
    p.setFont(list->font());
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, 200, cell.height()), Qt::AlignLeft | Qt::AlignVCenter,
               state.data().toString());
    p.end();
    EXPECT_GE(ink(shot, cell), ink(alone, QRect(0, 0, 200, cell.height())) * 9 / 10)
        << state.data().toString().toStdString();
  }

  auto* accountList = static_cast<ListView*>(view.widgetOf(kAccounts));
  EXPECT_FALSE(accountList->horizontalScrollBar()->isVisible())
      << "nothing asked for a horizontal scroll bar";
  const QRect tenth = accountList->visualRect(accountList->model()->index(9, 0));
  EXPECT_LE(tenth.bottom(), accountList->viewport()->height() - 1) << "the tenth row shows whole";
  view.grab().save(QString::fromStdString((screenshotDir() / "window_list_columns.png").string()));
}

// The page bar's thumb: where the page lies when that is known (one step a row, as long as the
// page against the file), in the middle when not, and none when there is nothing to scroll.
TEST(ListView, ThePageBarsThumbShowsWhereThePageLiesAndIsLeftOutWithNothingToScroll) {
  testing::testApp();
  ListView list(nullptr);
  list.setPaged(true);
  const struct {
    long long before, total;
    int rows;
    bool shown;
    int value, maximum;
  } cases[] = {
      {0, 40, 10, true, 0, 30},   {10, 40, 10, true, 10, 30},
      {30, 40, 10, true, 30, 30}, {0, -1, 10, true, 50, 100},  // not known: the middle
      {0, 0, 0, false, 0, 0},                                  // an empty list
      {0, -1, 0, false, 50, 100},                              // empty, its file not counted
      {0, 7, 7, false, 0, 0},                                  // the whole file on the page
  };
  for (const auto& c : cases) {
    list.setPagePlace(c.before, c.total, c.rows);
    EXPECT_EQ(list.thumbShown(), c.shown) << c.before << "/" << c.total << "/" << c.rows;
    EXPECT_EQ(list.pageBar()->value(), c.value) << c.before << "/" << c.total << "/" << c.rows;
    EXPECT_EQ(list.pageBar()->maximum(), c.maximum) << c.before << "/" << c.total << "/" << c.rows;
  }
  // Without the thumb the bar is drawn without it: no pixel differs along the track's middle.
  list.resize(120, 200);
  list.setPagePlace(0, 0, 0);
  const QImage bare = list.pageBar()->grab().toImage();
  list.setPagePlace(0, 40, 10);
  const QImage withThumb = list.pageBar()->grab().toImage();
  const int x = bare.width() / 2;
  int differ = 0;
  for (int y = bare.height() / 4; y < bare.height() * 3 / 4; ++y)
    differ += bare.pixel(x, y) != bare.pixel(x, bare.height() / 2);
  EXPECT_EQ(differ, 0) << "the empty list's track is plain";
  EXPECT_NE(withThumb, bare);
}

}  // namespace
}  // namespace rt::gui
