// The main window of `qev gui` on the demo company, used with the mouse as a new user would:
// procedures by the names their windows carry, the company of the data folder, and a location
// changed through the location form and the account list paged, as the README shows them; the
// windows it does not start (process windows, update forms) and the purge windows' notices.
#include "globaldata/globals.h"
#include "runtime/data/database.h"

#ifdef QEV_HAVE_GUI
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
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

// A fresh demo data folder of six customers, the program's session (o) opened on it.
void seedSession(const std::string& stem, fs::path& folder, HostOptions& o) {
  folder = fs::temp_directory_path() / (stem + std::to_string(::getpid()));
  fs::remove_all(folder);
  HostOptions seed;
  seed.command = "seed";
  seed.arguments = {folder.string()};
  seed.customers = 6;
  std::ostringstream out;
  ASSERT_EQ(runCommand(seed, out), 0) << out.str();
  o.dataFolder = folder.string();
  applySession(o);
}

// A seeded session for one test, ended when the test leaves it: the connection closed, the paths
// reset and the folder removed.
struct DemoSession {
  fs::path folder;
  HostOptions options;
  explicit DemoSession(const std::string& stem) { seedSession(stem, folder, options); }
  ~DemoSession() {
    rt::Database::closeThreadConnection();
    rt::Paths::reset();
    fs::remove_all(folder);
  }
};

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
  fs::path folder;
  HostOptions o;
  ASSERT_NO_FATAL_FAILURE(seedSession("qev-main-", folder, o));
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
    EXPECT_EQ(itemShown(tree, "BrowseIN03LocationFile"), nullptr)
        << "names are tips, not what is shown";
    EXPECT_TRUE(main.window().statusBar()->currentMessage().contains(
        "Company: 0001 Harbor Point Supply Co."))
        << main.window().statusBar()->currentMessage().toStdString();
    shot(main.window(), "main_window.png");

    enum {
      kBrowseList = 6,
      kCity = 14,
      kOk = 31,
      kBrowseClose = 11,
      kAccountSheet = 1,
      kAccountList = 6
    };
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
    rt::Statement read(rt::Database::connection(),
                       "SELECT CITY FROM IN03LOCATION WHERE LOCATION = 'EAST'");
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

// Enter/Modify Locations, Insert, by the keyboard alone once the form is open: what is typed goes
// into its first field at once; a state not on file opens Select States with the focus in its
// list, whose Select and Help buttons leave its rows uncovered, and typed "OR" picks Oregon.
TEST(ProcedureWindow, UpdateFormsAndTheirListsOpenWithTheFocusInTheirFirstField) {
  rt::gui::testing::testApp();
  fs::path folder;
  HostOptions o;
  ASSERT_NO_FATAL_FAILURE(seedSession("qev-main-focus-", folder, o));
  enum {
    kInsert = 7,
    kBrowseClose = 11,
    kLocation = 6,
    kName = 8,
    kState = 15,
    kOk = 31,
    kStateList = 9,
    kStateSelect = 10,
    kStateHelp = 12
  };
  int browseTurn = 0, formTurn = 0, stateTurn = 0;
  bool formFocused = false, listFocused = false, buttonsClear = false;
  {
    rt::gui::FrontEnd frontEnd;
    LibraryLoader loader(programFolder());
    loader.load("MOSKARD");
    ProcedureWindow main(loader, o);
    main.show();
    frontEnd.input().setIdleHook([&](rt::gui::WindowView& v) {
      QApplication::setActiveWindow(&v);
      const std::string title = v.window().title();
      QWidget* typing = QApplication::focusWidget();
      if (title == "Enter/Modify Locations") {
        QTest::mouseClick(v.widgetOf(browseTurn++ == 0 ? kInsert : kBrowseClose), Qt::LeftButton);
        return browseTurn <= 2;
      }
      if (title == "Update Location Information") {
        switch (formTurn++) {
          case 0:
            formFocused = typing == v.widgetOf(kLocation) && typing->hasFocus();
            if (!typing) return false;
            QTest::keyClicks(typing, "ZZ9");
            QTest::keyClick(typing, Qt::Key_Tab);
            return true;
          case 1:
            QTest::keyClicks(v.widgetOf(kName), "Keyboard Depot");
            QTest::mouseClick(v.widgetOf(kState), Qt::LeftButton, {}, QPoint(4, 4));
            return true;
          case 2:
            QTest::keyClicks(v.widgetOf(kState), "QQ");
            QTest::keyClick(v.widgetOf(kState), Qt::Key_Tab);
            return true;
          default:
            QTest::mouseClick(v.widgetOf(kOk), Qt::LeftButton);
            return formTurn < 8;
        }
      }
      if (title == "Select States") {
        if (!typing) return false;
        if (stateTurn++ == 0) {
          QWidget* list = v.widgetOf(kStateList);
          listFocused = typing == list;
          buttonsClear = !v.widgetOf(kStateSelect)->geometry().intersects(list->geometry()) &&
                         !v.widgetOf(kStateHelp)->geometry().intersects(list->geometry());
          QTest::keyClicks(typing, "OR");
        }
        // Enter moves on to Select, as Tab does; Enter there takes the row.
        QTest::keyClick(typing, Qt::Key_Return);
        return stateTurn < 4;
      }
      return false;
    });
    doubleClick(main.tree(), itemShown(main.tree(), "Enter/Modify Locations"));
  }
  std::string row;
  {
    rt::Statement read(
        rt::Database::connection(),
        "SELECT TRIM(NAME) || '/' || STATE FROM IN03LOCATION WHERE LOCATION = 'ZZ9'");
    if (read.step()) row = std::string(read.columnText(0));
  }
  rt::Database::closeThreadConnection();
  rt::Paths::reset();
  fs::remove_all(folder);
  EXPECT_TRUE(formFocused) << "the form's Location entry has the keyboard when it opens";
  EXPECT_TRUE(listFocused) << "Select States opens with the keyboard in its list";
  EXPECT_TRUE(buttonsClear) << "Select and Help leave the list's rows uncovered";
  EXPECT_EQ(row, "Keyboard Depot/OR");
}

// Leaves a window as a user would, by its Cancel or Close button; false when it has neither.
bool cancelWindow(rt::gui::WindowView& v) {
  QApplication::setActiveWindow(&v);
  for (auto* b : v.findChildren<QPushButton*>())
    if ((b->text() == "&Cancel" || b->text() == "Cl&ose") && b->isVisible()) {
      QTest::mouseClick(b, Qt::LeftButton);
      return true;
    }
  return false;
}

long long rowsOf(const char* table) {
  rt::Statement count(rt::Database::connection(), std::string("SELECT COUNT(*) FROM ") + table);
  return count.step() ? count.columnInt(0) : -1;
}

// A process window changes data the moment it opens: the main window lists it greyed and neither
// a double-click nor Return starts it; the criteria window that warns first opens as usual. The
// main window itself opens in the middle of the screen.
TEST(ProcedureWindow, OffersNoProcedureThatChangesDataTheMomentItOpens) {
  rt::gui::testing::testApp();
  DemoSession session("qev-main-process-");
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  const long long openItems = rowsOf("AR07OPENITEM");
  std::vector<std::string> opened;
  {
    rt::gui::FrontEnd frontEnd;
    LibraryLoader loader(programFolder());
    loader.load("ZORPEL");
    ProcedureWindow main(loader, session.options);
    main.show();
    const QRect screen = main.window().screen()->availableGeometry();
    EXPECT_LE((main.window().frameGeometry().center() - screen.center()).manhattanLength(), 8)
        << "the main window opens in the middle of the screen";
    QTreeWidget& tree = main.tree();
    frontEnd.input().setIdleHook([&](rt::gui::WindowView& v) {
      opened.push_back(v.window().title());
      return cancelWindow(v);  // the criteria window: Cancel, nothing moved
    });
    QTreeWidgetItem* transfer = itemShown(tree, "A/R Transfer Closed Invoices to History");
    ASSERT_NE(transfer, nullptr);
    EXPECT_TRUE(transfer->isDisabled());
    EXPECT_EQ(transfer->text(1), "Process window");
    EXPECT_TRUE(transfer->toolTip(0).startsWith(
        "Opened from Transfer in Transfer A/R Closed Invoices to History"))
        << transfer->toolTip(0).toStdString();
    // The kind is shown whole.
    EXPECT_GE(tree.header()->sectionSize(1),
              tree.fontMetrics().horizontalAdvance(QStringLiteral("Process window")));
    doubleClick(tree, transfer);
    tree.setCurrentItem(transfer);
    QTest::keyClick(tree.viewport(), Qt::Key_Return);
    QTest::keyClick(&tree, Qt::Key_Return);
    EXPECT_TRUE(opened.empty()) << opened.front();
    QTreeWidgetItem* criteria = itemShown(tree, "Transfer A/R Closed Invoices to History");
    ASSERT_NE(criteria, nullptr);
    EXPECT_FALSE(criteria->isDisabled());
    doubleClick(tree, criteria);
  }
  EXPECT_EQ(opened, std::vector<std::string>{"Transfer A/R Closed Invoices to History"});
  EXPECT_EQ(rowsOf("AR07OPENITEM"), openItems);
}

// Typing in the main list chooses only an item whose name begins with what was typed: a greyed
// report's name chooses that report, and Return then starts nothing (never the next live item);
// a name no item has chooses none.
TEST(ProcedureWindow, TypingChoosesOnlyTheItemItNames) {
  rt::gui::testing::testApp();
  DemoSession session("qev-main-typing-");
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  std::vector<std::string> opened;
  rt::gui::FrontEnd frontEnd;
  LibraryLoader loader(programFolder());
  loader.load("ZORPEL");
  frontEnd.input().setIdleHook([&](rt::gui::WindowView& v) {
    opened.push_back(v.window().title());
    return cancelWindow(v);
  });
  const struct {
    const char* typed;
    const char* chosen;  // null: none
  } cases[] = {
      {"customer statements on form d", "Customer statements on form D"},
      {"Preliminary statement report", "Preliminary statement report"},
      {"Customer statements on form Q", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ProcedureWindow main(loader, session.options);
    main.show();
    QTreeWidget& tree = main.tree();
    tree.setFocus();
    QTest::keyClicks(&tree, QString::fromUtf8(c.typed));
    QTreeWidgetItem* now = tree.currentItem();
    if (c.chosen) {
      ASSERT_NE(now, nullptr);
      EXPECT_EQ(now->text(0), QString::fromUtf8(c.chosen));
      EXPECT_TRUE(now->isDisabled());
    } else {
      EXPECT_EQ(now, nullptr) << now->text(0).toStdString();
    }
    QTest::keyClick(&tree, Qt::Key_Return);
    // Nothing ran: the status bar still names the data folder, not a run.
    EXPECT_TRUE(main.window().statusBar()->currentMessage().startsWith("Data: "))
        << main.window().statusBar()->currentMessage().toStdString();
  }
  // Return ends a name: the next one typed straight after it is looked up on its own.
  {
    ProcedureWindow main(loader, session.options);
    main.show();
    QTreeWidget& tree = main.tree();
    tree.setFocus();
    QTest::keyClicks(&tree, "Customer statements on form D");
    QTest::keyClick(&tree, Qt::Key_Return);
    QTest::keyClicks(&tree, "Preliminary statement report");
    ASSERT_NE(tree.currentItem(), nullptr);
    EXPECT_EQ(tree.currentItem()->text(0), "Preliminary statement report");
  }
  EXPECT_TRUE(opened.empty()) << opened.front();
}

// An update form has a record and a mode only from the window that calls it, and a window that
// works for its caller (the reconciliation's adjustments, the e-mail run's confirmation) has its
// account or run only from it: the main window lists them greyed and neither a double-click nor
// Return opens them, even after a list has left a record current; the window that calls a form
// opens as usual.
TEST(ProcedureWindow, OffersNoFormThatWorksOnlyByItsCallersRequest) {
  rt::gui::testing::testApp();
  DemoSession session("qev-main-form-");
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  std::vector<std::string> opened;
  {
    rt::gui::FrontEnd frontEnd;
    LibraryLoader loader(programFolder());
    for (const char* library : {"MOSKARD", "ZORPEL", "QUINDLE"}) loader.load(library);
    ProcedureWindow main(loader, session.options);
    main.show();
    QTreeWidget& tree = main.tree();
    frontEnd.input().setIdleHook([&](rt::gui::WindowView& v) {
      // A list may wait more than once before its Close is taken.
      if (opened.empty() || opened.back() != v.window().title())
        opened.push_back(v.window().title());
      return cancelWindow(v);
    });
    // The location list first: its rows leave a location in the record buffer.
    doubleClick(tree, itemShown(tree, "Enter/Modify Locations"));
    // Each greyed, its tip saying in the user's words which window opens it.
    const struct {
      const char* shown;
      const char* kind;
      const char* tip;
    } greyed[] = {
        {"Update Location Information", "Form",
         "Opened from Insert, Change or Delete in "
         "Enter/Modify Locations"},
        {"Modify Collection Letter (form for the request given)", "Form",
         "Opened from Modify Collection Letter"},
        {"Update the Bank Accounts", "Form",
         "Opened from Insert, Change or Delete in Update "
         "Bank Accounts"},
        {"Update the Zandrel Bank Account Balances", "Form",
         "Opened from Insert, Change or Delete in Enter/Modify Bank Account Balances"},
        {"Other Transactions To Be Added", "Window",
         "Opened from Adjustments in Account Reconciliation"},
        {"Email Statement Confirmation", "Window",
         "Opened from PDF and Email in A/R Email "
         "Statements"},
    };
    for (const auto& g : greyed) {
      SCOPED_TRACE(g.shown);
      QTreeWidgetItem* item = itemShown(tree, g.shown);
      ASSERT_NE(item, nullptr);
      EXPECT_TRUE(item->isDisabled());
      EXPECT_EQ(item->text(1), g.kind);
      EXPECT_TRUE(item->toolTip(0).startsWith(g.tip)) << item->toolTip(0).toStdString();
      doubleClick(tree, item);
      tree.setCurrentItem(item);
      QTest::keyClick(tree.viewport(), Qt::Key_Return);
    }
    QTreeWidgetItem* letter = itemShown(tree, "Modify Collection Letter");
    ASSERT_NE(letter, nullptr);
    EXPECT_FALSE(letter->isDisabled());
    doubleClick(tree, letter);
  }
  EXPECT_EQ(opened,
            (std::vector<std::string>{"Enter/Modify Locations", "A/R Update Collection Letter"}));
}

// The add-on's purge windows show their two notices centred in the tab.
TEST(ProcedureWindow, PurgeWindowsCentreTheirNotices) {
  rt::gui::testing::testApp();
  DemoSession session("qev-main-purge-");
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  std::vector<std::string> centred;
  {
    rt::gui::FrontEnd frontEnd;
    LibraryLoader loader(programFolder());
    loader.load("QUINDLE");
    ProcedureWindow main(loader, session.options);
    main.show();
    frontEnd.input().setIdleHook([&](rt::gui::WindowView& v) {
      for (auto* l : v.findChildren<QLabel*>())
        if ((l->text().startsWith("Please make sure") || l->text().startsWith("All records")) &&
            (l->alignment() & Qt::AlignHCenter))
          centred.push_back(v.window().title() + ": " + l->text().left(10).toStdString());
      return cancelWindow(v);
    });
    for (const char* purge : {"Purge Cleared Transactions", "Purge Saved Items In Transit"})
      doubleClick(main.tree(), itemShown(main.tree(), purge));
  }
  EXPECT_EQ(centred, (std::vector<std::string>{"Purge Cleared Transactions: Please mak",
                                               "Purge Cleared Transactions: All record",
                                               "Purge Saved Items In Transit: Please mak",
                                               "Purge Saved Items In Transit: All record"}));
}

}  // namespace
}  // namespace host
#endif
