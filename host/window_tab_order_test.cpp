// Every window the main list opens on the demo company, and the update forms their lists' Insert
// opens, walked with the Tab key. Headless: each window opens on its first control and Tab visits
// its controls by their numbers. Under Qt: each Tab pressed on a widget lands where the window's
// own order says, on the model and on Qt's focus alike.
#ifdef QEV_HAVE_GUI
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/library_loader.h"
#include "host/procedure_reach.h"
#include "host/seeded_window_test.h"
#include "runtime/gui/front_end.h"
#include "runtime/gui/window_view.h"
#include "runtime/ui/input_source.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/window.h"
#include "testing/recording_message_boxes.h"

namespace host {
namespace {

QPushButton* buttonNamed(QWidget& w, const QString& text) {
  for (auto* b : w.findChildren<QPushButton*>())
    if (b->text() == text && b->isVisible()) return b;
  return nullptr;
}

// What a control is called: its text, else its use name, else its number; a lookup button "..."
// and a control without text or use by its number too, since a window has several.
std::string nameOf(const rt::ui::Window& w, int feq) {
  const rt::ui::Control* c = w.control(feq);
  if (!c) return "#" + std::to_string(feq);
  std::string name = c->def().text.empty() ? c->def().use : c->def().text;
  std::erase(name, '&');
  if (name.empty() || name == "...") name += "#" + std::to_string(feq);
  return name;
}

// Whether Qt's keyboard focus is on the control's widget (or a part of it, a list's view).
bool qtFocusOn(rt::gui::WindowView& v, int feq) {
  QWidget* widget = v.widgetOf(feq);
  QWidget* focus = QApplication::focusWidget();
  return widget && focus && (focus == widget || widget->isAncestorOf(focus));
}

// Runs every window procedure the main list starts, through `run`.
void forEveryMainListWindow(const std::function<void(const QevProcedureInfo&)>& run) {
  LibraryLoader loader(programFolder());
  loader.loadAll();
  for (const LoadedLibrary& lib : loader.libraries())
    for (const QevProcedureInfo* p = lib.procedures; p && p->name; ++p) {
      if (!startsAlone(*p) || p->kind != QEV_WINDOW) continue;
      SCOPED_TRACE(p->name);
      run(*p);
    }
}

class WindowTabOrder : public SeededWindowTest {
 protected:
  WindowTabOrder() : SeededWindowTest("qev-tab-order-") {}
};

// One round of Tab through each window that opens, from its first control, then its Insert (a
// list's update form is walked next), then its close box, and Escape should it stay.
class TabWalk : public rt::ui::InputSource {
 public:
  std::map<std::string, std::vector<std::string>> walks;  // by window title, the stops reached

  bool pending(rt::ui::Window&) override { return false; }
  void nextAction(rt::ui::Window& w) override {
    const std::string title = w.title();
    std::vector<int>& walk = stops_[title];
    if (!walked_.count(title) &&
        (walk.empty() || (w.focus() != walk.front() && walk.size() <= 80))) {
      walk.push_back(w.focus());
      w.userKey(rt::ui::key::Tab);
      return;
    }
    if (walked_.insert(title).second) {
      for (int feq : walk) walks[title].push_back(nameOf(w, feq));
      if (rt::ui::Control* insert = w.controlByText("&Insert");
          insert && w.canFocus(insert->feq())) {
        w.userPress(insert->feq());
        return;
      }
    }
    if (closing_[title]++ % 2 == 0)
      w.userClose();
    else
      w.userKey(rt::ui::key::Esc);
  }

 private:
  std::map<std::string, std::vector<int>> stops_;
  std::set<std::string> walked_;
  std::map<std::string, int> closing_;
};

TEST_F(WindowTabOrder, EveryWindowTabsByItsControlNumbersFromItsFirstControl) {
  auto boxes = std::make_shared<rt::RecordingMessageBoxes>();
  rt::setMessageBoxService(boxes);
  // By the procedure run and the window's title (windows of two libraries may share a title).
  std::map<std::string, std::vector<std::string>> walks;
  forEveryMainListWindow([&](const QevProcedureInfo& p) {
    auto walker = std::make_shared<TabWalk>();
    rt::ui::setThreadInput(walker);
    p.entry();
    rt::ui::setThreadInput(nullptr);
    for (const auto& [title, walk] : walker->walks)
      walks[std::string(p.name) + " / " + title] = walk;
  });
  rt::setMessageBoxService(nullptr);
  // The stops of the location, class, state, account and bank windows by their controls' numbers,
  // each from the field it opens on: a list from its locator's text to its list, the location
  // form from the state's lookup button to the first entry; the lookup buttons numbered after the
  // entries' neighbours come where their numbers put them. Hidden and disabled controls are passed
  // over: a list's Select button outside selection, the form's Prior on insert, an e-mail address
  // until its box is ticked.
  const std::map<std::string, std::vector<std::string>> expected = {
      {"BrowseIN03LocationFile / Enter/Modify Locations",
       {"#6", "Insert", "Change", "Delete", "Close", "Help"}},
      {"BrowseIN03LocationFile / Update Location Information",
       {"INLO:LOCATION",
        "INLO:NAME",
        "INLO:ADDRESS1",
        "INLO:ADDRESS2",
        "INLO:CITY",
        "INLO:STATE",
        "INLO:ZIP",
        "INLO:INVENTORYMASTERACCT",
        "...#21",
        "...#23",
        "...#25",
        "...#27",
        "INLO:DEBITACCOUNT",
        "INLO:RECEIPTSOFFSETACCOUNT",
        "INLO:LABORACCOUNT",
        "OK",
        "Cancel",
        "Help",
        "Next",
        "...#4"}},
      {"SelectStatesinIN / Select States", {"#9", "Close", "Help", "Insert", "Change", "Delete"}},
      {"BrowseIN05ClassFile / Enter/Modify Classes",
       {"#6", "Delete", "Change", "Insert", "Close", "Help"}},
      {"SelectGL02inIN / Select General Ledger  Accounts",
       {"#6", "Insert", "Change", "Delete", "Close"}},
      {"BrowseBankAccountsinQuindle / Update Bank Accounts",
       {"#6", "Insert", "Change", "Delete", "Close", "Help"}},
      {"BrowseBankAccountsinQuindle / Account Will Be Added",
       {"CRB:ACCOUNT", "...#6", "CRB:DESCRIPTION", "CRB:BEGINNINGBALANCE", "CRB:BANKACCOUNT",
        "  General Ledger", "  Accounts Payable", "  Payroll", "OK", "Cancel", "Help"}},
      {"SelectBankAccountinQuindle / Select Bank Account", {"#6", "Select", "Close"}},
      {"CriteriaForBankCSVFile / Criteria For Bank CSV File",
       {"?MOD:BANKACCOUNT", "...#5", "?MOD:BANKRECTOUSE", "?MOD:DATEFROM", "?CalendarFrom",
        "?MOD:DATETO", "?CalendarTo", "?MOD:CHKNOFROM", "?MOD:CHKNOTO", "?MOD:TRANSTYPE",
        "?LOC:EXCLDDDP", "?LOC:INCLVOIDS", "?MOD:WHATTOWRITE", "?LOC:FILENAME",
        "Email File to:", "Preview", "OK", "Cancel", "Help"}},
      {"CriteriaForBankASCIIFile / Criteria For Bank ASCII File",
       {"?MOD:BANKACCOUNT", "...#5", "?MOD:DATEFROM", "?CalendarFrom", "?MOD:DATETO", "?CalendarTo",
        "?LOC:FILENAME", "?LOC:EXCLDDDP", "?MOD:WHATTOWRITE", "?MOD:WRITETOTAL",
        "?MOD:INCLUDEVOIDS", " Email File To:", "Preview", "OK", "Cancel", "Help"}},
  };
  for (const auto& [title, stops] : expected) {
    auto walked = walks.find(title);
    if (walked == walks.end())
      ADD_FAILURE() << title << " was not walked";
    else
      EXPECT_EQ(walked->second, stops) << title;
  }
  // Every other window comes round to its first control again: Tab is never held on one.
  EXPECT_GE(walks.size(), 20u);
  for (const auto& [title, walk] : walks) {
    std::string line;
    for (const std::string& s : walk) line += "\"" + s + "\", ";
    EXPECT_LE(walk.size(), 80u) << title << ": " << line;
  }
}

TEST_F(WindowTabOrder, QtFollowsTheWindowsOwnTabOrderInEveryWindowOfTheMainList) {
  // Boxes a window shows as it opens or closes are answered by Cancel or No where they have one.
  QTimer boxTimer;
  QObject::connect(&boxTimer, &QTimer::timeout, [] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
        QPushButton* no = nullptr;
        for (auto* b : box->findChildren<QPushButton*>())
          if (b->text() == "&No" || b->text() == "Cancel" || b->text() == "&Cancel") no = b;
        if (no)
          no->click();
        else
          box->accept();
      }
  });
  boxTimer.start(10);
  std::vector<std::string> faults;
  int windows = 0;
  forEveryMainListWindow([&](const QevProcedureInfo& p) {
    rt::gui::FrontEnd frontEnd;
    std::set<std::string> walked;                   // the windows of this procedure walked
    std::map<std::string, std::vector<int>> walks;  // by window title, the stops reached
    std::map<std::string, int> closing;             // turns a window took to close
    std::string expectedIn;  // the window the last Tab was pressed in, and where it should land
    int expected = 0;
    frontEnd.input().setIdleHook([&](rt::gui::WindowView& v) {
      QApplication::setActiveWindow(&v);
      rt::ui::Window& w = v.window();
      const std::string title = w.title();
      if (title == expectedIn && expected != 0) {
        if (w.focus() != expected || !qtFocusOn(v, expected))
          faults.push_back(title + ": Tab from " + nameOf(w, walks[title].back()) + " went to " +
                           nameOf(w, w.focus()) + (qtFocusOn(v, w.focus()) ? "" : " (not Qt's)") +
                           ", not to " + nameOf(w, expected));
      }
      expectedIn.clear();
      std::vector<int>& walk = walks[title];
      if (walk.empty() && !walked.count(title) && !qtFocusOn(v, w.focus()))
        faults.push_back(title + ": opens with " + nameOf(w, w.focus()) +
                         " in the model and not in Qt");
      const bool done =
          walked.count(title) || (!walk.empty() && (w.focus() == walk.front() || walk.size() > 80));
      if (!done) {
        walk.push_back(w.focus());
        expectedIn = title;
        expected = w.nextTabStop(w.focus());
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &v,
                        Qt::Key_Tab);
        return true;
      }
      if (walked.insert(title).second) {
        ++windows;
        // A list's Insert opens its update form (the form is walked next) or a new row in the
        // list (the close below takes the untouched row away).
        if (QPushButton* insert = buttonNamed(v, "&Insert"); insert && insert->isEnabled()) {
          insert->click();
          return true;
        }
      }
      // Closed by its close box, then by Esc should it stay.
      if (closing[title]++ % 2 == 0)
        v.close();
      else
        QTest::keyClick(&v, Qt::Key_Escape);
      return true;
    });
    p.entry();
  });
  EXPECT_GE(windows, 20);
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << all;
}

}  // namespace
}  // namespace host
#endif
