// A list whose owner rebuilds the columns of its queue (another order, other headers) shows the
// new columns from its next refresh on, each as wide as the new format gives it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTableView>
#include <memory>
#include <string>
#include <vector>

#include "runtime/gui/gui_test_support.h"
#include "runtime/gui/list_table_model.h"
#include "runtime/gui/window_view.h"
#include "runtime/ui/control_def_builder.h"
#include "runtime/ui/list_queue.h"

namespace rt::gui {
namespace {

using rt::ui::ControlType;

// Fills the queue's blank row by position, so the cells given must be no more than the blank row
// has; the row is then moved into the queue.
void addRow(rt::ui::ListQueue& q, const std::vector<std::string>& cells) {
  rt::ui::ListRow row = q.blankRow();
  for (size_t i = 0; i < cells.size(); ++i) row.cells[i].value = rt::Value(cells[i]);
  q.add(std::move(row));
}

TEST(ListColumns, ARebuiltQueueIsShownInItsNewColumns) {
  testing::testApp();
  // The rebuilt format names the same two columns in the other order, so the first column becomes
  // Description's, which the test expects to come out wider.
  constexpr const char* kOpened = "60L(2)|M~Account Number~@s15@120L(2)|M~Description~@s30@";
  constexpr const char* kRebuilt =
      "120L(2)|M~Account Description~@s30@60L(2)|M~Account Number~@s15@";
  rt::ui::WindowDef def;
  def.title = "Balances";
  def.w = 300;
  def.h = 150;
  rt::ui::addControl(def, 1, ControlType::List, "", "", 4, 4, 284, 138).format = kOpened;
  rt::ui::ListQueue queue(rt::ui::parseListFormat(kOpened), {"ACCOUNT", "DESCRIPTION"});
  addRow(queue, {"1010", "Operating Cash"});
  rt::ui::Window w(def);
  // A queue-backed source is what ListTableModel::columnsOf reads, so only such a list can notice
  // that its columns were rebuilt.
  w.control(1)->setListSource(std::make_shared<QueueColourSource>(queue));
  WindowView view(w);
  view.show();
  view.refresh();
  // Lets the view finish its layout before the headers, cells and widths are read.
  QApplication::processEvents();
  auto* list = static_cast<QTableView*>(view.widgetOf(1));
  auto header = [&](int section) {
    return list->model()->headerData(section, Qt::Horizontal).toString().toStdString();
  };
  auto cell = [&](int column) {
    return list->model()->index(0, column).data().toString().toStdString();
  };
  EXPECT_EQ(header(0), "Account Number");
  EXPECT_EQ(cell(0), "1010");
  const int narrow = list->columnWidth(0);

  // The description first, still filled from the queue field it had.
  rt::ui::ListFormat rebuilt = rt::ui::parseListFormat(kRebuilt);
  rebuilt.columns[0].queueField = 2;
  rebuilt.columns[1].queueField = 1;
  // No signal follows this assignment; the refresh below must find the new columns by comparing
  // the queue's column signature with the one it last saw.
  queue = rt::ui::ListQueue(rebuilt, {"DESCRIPTION", "ACCOUNT"});
  addRow(queue, {"Operating Cash", "1010"});
  view.refresh();
  QApplication::processEvents();
  EXPECT_EQ(header(0), "Account Description");
  EXPECT_EQ(header(1), "Account Number");
  EXPECT_EQ(cell(0), "Operating Cash");
  EXPECT_EQ(cell(1), "1010");
  // The first column's width now follows the new format's first column rather than the old one's.
  EXPECT_GT(list->columnWidth(0), narrow) << "the description's column is as wide as before";
}

}  // namespace
}  // namespace rt::gui
