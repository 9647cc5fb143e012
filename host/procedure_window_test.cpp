// The main window of `qev gui` on the demo company, used with the mouse as a new user would:
// procedures by the names their windows carry, the company of the data folder, and a location
// changed through the location form and the account list paged, as the README shows them.
#include "globaldata/globals.h"
#include "runtime/data/database.h"

#ifdef QEV_HAVE_GUI
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

#include "host/commands.h"
#include "host/library_loader.h"
#include "host/procedure_window.h"
#include "host/session.h"
#include "runtime/core/paths.h"
#include "runtime/gui/control_widgets.h"
#include "runtime/gui/front_end.h"
#include "runtime/gui/gui_test_support.h"
#include "runtime/gui/list_view.h"
#include "runtime/gui/window_view.h"

namespace host {
namespace {

namespace fs = std::filesystem;

QTreeWidgetItem* itemShown(QTreeWidget& tree, const QString& text) {
  auto found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive, 0);
  return found.isEmpty() ? nullptr : found.front();
}

void shot(QWidget& w, const char* name) {
  w.grab().save(QString::fromStdString((rt::gui::testing::screenshotDir() / name).string()));
}

void doubleClick(QTreeWidget& tree, QTreeWidgetItem* item) {
  tree.setCurrentItem(item);
  const QPoint at = tree.visualItemRect(item).center();
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, at);
}

QPoint rowCentre(rt::gui::WindowView& v, int list, int row) {
  auto* t = static_cast<QTableView*>(v.widgetOf(list));
  return t->visualRect(t->model()->index(row - 1, 0)).center();
}

TEST(ProcedureWindow, ShowsProceduresByTheirWindowsAndRunsThemWithTheMouse) {
  rt::gui::testing::testApp();
  const fs::path folder = fs::temp_directory_path() / ("qev-main-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  {
    HostOptions seed;
    seed.command = "seed";
    seed.arguments = {folder.string()};
    seed.customers = 6;
    std::ostringstream out;
    ASSERT_EQ(runCommand(seed, out), 0) << out.str();
  }
  HostOptions o;
  o.dataFolder = folder.string();
  applySession(o);
  std::vector<std::string> seen;
  std::string city;
  int thumb = -1, thumbMaximum = -1;
  {
    rt::gui::FrontEnd frontEnd;
    LibraryLoader loader(programFolder());
    loader.load("MOSKARD");
    loader.load("ZORPEL");
    ProcedureWindow main(loader, o);
    main.show();
    QTreeWidget& tree = main.tree();
    QTreeWidgetItem* browse = itemShown(tree, "Enter/Modify Locations");
    ASSERT_NE(browse, nullptr);
    EXPECT_EQ(browse->toolTip(0), "BrowseIN03LocationFile");
    EXPECT_NE(itemShown(tree, "A/R Print Statements"), nullptr);
    EXPECT_EQ(itemShown(tree, "BrowseIN03LocationFile"), nullptr) << "names are tips, not what is shown";
    EXPECT_TRUE(main.window().statusBar()->currentMessage().contains("Company: 0001 Harbor Point Supply Co."))
        << main.window().statusBar()->currentMessage().toStdString();
    shot(main.window(), "main_window.png");

    enum { kBrowseList = 6, kCity = 14, kOk = 31, kBrowseClose = 11, kAccountSheet = 1, kAccountList = 6 };
    int formTurn = 0, accountTurn = 0;
    frontEnd.input().setIdleHook([&](rt::gui::WindowView& v) {
      QApplication::setActiveWindow(&v);
      const std::string title = v.window().title();
      seen.push_back(title);
      if (title == "Enter/Modify Locations") {
        if (formTurn == 0) {  // Change EAST
          auto* t = static_cast<QTableView*>(v.widgetOf(kBrowseList));
          QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, rowCentre(v, kBrowseList, 2));
          QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, rowCentre(v, kBrowseList, 2));
        } else {
          shot(v, "location_browse.png");
          QTest::mouseClick(v.widgetOf(kBrowseClose), Qt::LeftButton);
        }
        return true;
      }
      if (title == "Update Location Information") {
        if (formTurn++ == 0) {
          QTest::mouseClick(v.widgetOf(kCity), Qt::LeftButton, {}, QPoint(4, 4));
          return true;
        }
        if (formTurn == 2) {
          QWidget* typing = QApplication::focusWidget();
          if (!typing) return false;
          QTest::keyClick(typing, Qt::Key_A, Qt::ControlModifier);
          QTest::keyClicks(typing, "Bend");
          return true;
        }
        shot(v, "location_form.png");
        QTest::mouseClick(v.widgetOf(kOk), Qt::LeftButton);
        return true;
      }
      if (title == "Select General Ledger  Accounts") {
        auto* list = static_cast<rt::gui::ListView*>(v.widgetOf(kAccountList));
        switch (accountTurn++) {
          case 0: {  // the Description tab: the chosen account keeps its place, some rows above it
            auto* tabs = static_cast<rt::gui::SheetWidget*>(v.widgetOf(kAccountSheet))->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
            return true;
          }
          default:
            thumb = list->pageBar()->value();
            thumbMaximum = list->pageBar()->maximum();
            shot(v, "account_list.png");
            QTest::keyClick(v.widgetOf(kAccountList), Qt::Key_Escape);
            return true;
        }
      }
      return false;
    });
    doubleClick(tree, browse);
    doubleClick(tree, itemShown(tree, "Select General Ledger Accounts"));
  }
  {
    rt::Statement read(rt::Database::connection(), "SELECT CITY FROM IN03LOCATION WHERE LOCATION = 'EAST'");
    if (read.step()) city = std::string(read.columnText(0));
  }
  rt::Database::closeThreadConnection();
  rt::Paths::reset();
  fs::remove_all(folder);
  EXPECT_EQ(city.substr(0, 4), "Bend");
  EXPECT_GT(thumb, 0) << "rows above the page show on the thumb";
  EXPECT_LE(thumb, thumbMaximum);
  EXPECT_EQ(seen.front(), "Enter/Modify Locations");
  EXPECT_EQ(seen.back(), "Select General Ledger  Accounts");
}

}  // namespace
}  // namespace host
#endif
