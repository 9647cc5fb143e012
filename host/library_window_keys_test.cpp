// The libraries' windows on the demo company under Qt, driven by the keyboard as a bookkeeper
// drives them: Tab goes through the reconciliation window in the order its controls read, a date
// typed that is no date opens the date picker in the register windows, Return starts a new line in
// the letter's body, the bank CSV window shows check numbers as typed, and Alt+O saves the bank
// balances form though a tab shares the key with its OK button.
#ifdef QEV_HAVE_GUI
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <sstream>

#include "host/commands.h"
#include "host/library_loader.h"
#include "host/seeded_window_test.h"
#include "host/session.h"
#include "runtime/core/paths.h"
#include "runtime/data/database.h"
#include "runtime/gui/front_end.h"
#include "runtime/gui/gui_test_support.h"
#include "runtime/gui/window_view.h"

namespace host {
namespace {

namespace fs = std::filesystem;
using rt::gui::testing::buttonNamed;
using rt::gui::testing::typeInto;

// What a control is called in a test's expectations: its text, else its use name.
std::string nameOf(rt::ui::Window& w, int feq) {
  const rt::ui::Control* c = w.control(feq);
  if (!c) return "(none)";
  std::string name = c->def().text.empty() ? c->def().use : c->def().text;
  std::erase(name, '&');
  return name;
}

class LibraryWindowKeys : public SeededWindowTest {
 protected:
  LibraryWindowKeys() : SeededWindowTest("qev-window-keys-") {}
  // Message boxes are answered by the button named, and their texts kept in `boxes`.
  void answerBoxes(const QString& button) {
    QObject::connect(&boxTimer, &QTimer::timeout, [this, button] {
      for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
          boxes.push_back(box->text().toStdString());
          if (QPushButton* b = buttonNamed(*box, button))
            b->click();
          else
            box->reject();
        }
    });
    boxTimer.start(10);
  }
  QTimer boxTimer;
  std::vector<std::string> boxes;
};

// Tab from the payments list of the reconciliation window goes through the list's buttons as
// they stand from left to right, then to the balance on the right, and on round the window.
TEST_F(LibraryWindowKeys, TabInTheReconciliationWindowFollowsTheScreen) {
  std::vector<std::string> order;
  {
    rt::gui::FrontEnd frontEnd;
    int periodTurn = 0, workTurn = 0;
    frontEnd.input().setIdleHook([&](rt::gui::WindowView& v) {
      QApplication::setActiveWindow(&v);
      const std::string title = v.window().title();
      if (title == "Check Reconciliation" && periodTurn++ == 0) {
        QTest::keyClicks(QApplication::focusWidget(), "06/28/2024");
        QTest::mouseClick(buttonNamed(v, "&OK"), Qt::LeftButton);
        return true;
      }
      if (title != "Account Reconciliation For Period Ending 06/28/24") return false;
      const int turn = workTurn++;
      if (turn == 0) {
        QTest::keyClicks(QApplication::focusWidget(), "1010-00");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return true;
      }
      if (turn == 1) {  // a click on the payments list's first row, beside its tick box
        auto* list = static_cast<QTableView*>(v.widgetOf(3));
        const QPoint at = list->visualRect(list->model()->index(0, 2)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        return true;
      }
      order.push_back(nameOf(v.window(), v.window().focus()));
      if (turn < 14) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return true;
      }
      v.close();
      return true;
    });
    answerBoxes("Cancel");  // "Save?": the work is thrown away
    LibraryLoader loader(programFolder());
    loader.load("QUINDLE");
    EXPECT_NO_THROW(loader.procedure("QUINDLE", "CriteriaForCheckReconciliation").entry());
  }
  const std::vector<std::string> expected = {"",  // the payments list
                                             "Tag",
                                             "Filter On",
                                             "Invert",
                                             "Tag All",
                                             "UnTag All",
                                             "?MOD:EndingBal",
                                             "Adjustments",
                                             "OK",
                                             "Cancel",
                                             "Help",
                                             "?MOD:AccountToRec",
                                             "?LookupAccount"};
  EXPECT_EQ(order, expected);
}

// The field number of the control bound to `use`.
int feqOf(rt::gui::WindowView& v, const char* use) {
  const rt::ui::Control* c = v.window().controlByUse(use);
  return c ? c->feq() : 0;
}

QString shownText(rt::gui::WindowView& v, int feq) {
  if (auto* e = qobject_cast<QLineEdit*>(v.widgetOf(feq))) return e->text();
  return {};
}

// The payroll check register: "13/45/2024" typed as a pay ending date opens the date picker, not
// a refusal's box; the picker cancelled gives the entry the focus back with the text as typed.
TEST_F(LibraryWindowKeys, ADateThatIsNoDateOpensThePickerInTheRegisterWindow) {
  std::vector<std::string> seen;
  int focusAfter = -1, entry = 0;
  QString textAfter;
  {
    rt::gui::FrontEnd frontEnd;
    int registerTurn = 0;
    frontEnd.input().setIdleHook([&](rt::gui::WindowView& v) {
      QApplication::setActiveWindow(&v);
      const std::string title = v.window().title();
      seen.push_back(title);
      if (title == "Calendar") {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        return true;
      }
      if (title != "Check Register Report") return false;
      if (registerTurn++ == 0) {
        entry = feqOf(v, "?MOD:PayEndFrom");
        typeInto(v, entry, "13/45/2024");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return true;
      }
      if (focusAfter < 0) {
        focusAfter = v.window().focus();
        textAfter = shownText(v, entry);
      }
      QTest::mouseClick(buttonNamed(v, "&Cancel"), Qt::LeftButton);
      return true;
    });
    answerBoxes("OK");
    LibraryLoader loader(programFolder());
    loader.load("TRAVUNE");
    EXPECT_NO_THROW(loader.procedure("TRAVUNE", "CriteriaForCheckRegisterReportPAY").entry());
  }
  EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
  ASSERT_GE(seen.size(), 3u) << ::testing::PrintToString(seen);
  EXPECT_EQ(seen[1], "Calendar") << ::testing::PrintToString(seen);
  EXPECT_EQ(focusAfter, entry);
  EXPECT_EQ(textAfter, "13/45/2024");
}

// Modify Collection Letter: Return in the letter's body starts a new line where the cursor is.
TEST_F(LibraryWindowKeys, ReturnStartsANewLineInTheLetterBody) {
  QString body;
  {
    rt::gui::FrontEnd frontEnd;
    int turn = 0;
    frontEnd.input().setIdleHook([&](rt::gui::WindowView& v) {
      QApplication::setActiveWindow(&v);
      if (!feqOf(v, "?ARLTR:Text")) return false;
      if (turn++ == 0) {
        auto* text = qobject_cast<QPlainTextEdit*>(v.widgetOf(feqOf(v, "?ARLTR:Text")));
        if (!text) return false;
        QTest::mouseClick(text->viewport(), Qt::LeftButton);
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(text, "Dear");
        QTest::keyClick(text, Qt::Key_Return);
        QTest::keyClicks(text, "Sir");
        body = text->toPlainText();
        return true;
      }
      QTest::mouseClick(buttonNamed(v, "&Cancel"), Qt::LeftButton);
      return true;
    });
    answerBoxes("No");
    LibraryLoader loader(programFolder());
    loader.load("ZORPEL");
    EXPECT_NO_THROW(loader.procedure("ZORPEL", "LinkAR19CollectLetter").entry());
  }
  EXPECT_TRUE(body.endsWith("Dear\nSir")) << body.toStdString();
}

// Criteria For Bank CSV File: a check number left shows as typed, without thousands separators.
TEST_F(LibraryWindowKeys, TheBankCsvWindowShowsCheckNumbersAsTyped) {
  QString shown;
  {
    rt::gui::FrontEnd frontEnd;
    int turn = 0;
    frontEnd.input().setIdleHook([&](rt::gui::WindowView& v) {
      QApplication::setActiveWindow(&v);
      if (v.window().title() != "Criteria For Bank CSV File") return false;
      const int from = feqOf(v, "?MOD:CHKNOFROM");
      if (turn++ == 0) {
        typeInto(v, from, "20300");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return true;
      }
      shown = shownText(v, from);
      QTest::mouseClick(buttonNamed(v, "&Cancel"), Qt::LeftButton);
      return true;
    });
    answerBoxes("OK");
    LibraryLoader loader(programFolder());
    loader.load("QUINDLE");
    EXPECT_NO_THROW(loader.procedure("QUINDLE", "CriteriaForBankCSVFile").entry());
  }
  EXPECT_EQ(shown.trimmed(), "20300");
}

// The bank balances form has a tab "C&OA" beside its button "&OK": Alt+O presses OK, so that the
// form is saved by the keyboard, and does not stop at the tab.
TEST_F(LibraryWindowKeys, AltOSavesTheBankBalancesFormThoughItsTabSharesTheKey) {
  std::vector<std::string> seen;
  bool listed = false;
  {
    rt::gui::FrontEnd frontEnd;
    int listTurn = 0, formTurn = 0;
    frontEnd.input().setIdleHook([&](rt::gui::WindowView& v) {
      QApplication::setActiveWindow(&v);
      const std::string title = v.window().title();
      seen.push_back(title);
      if (title == "Enter/Modify Bank Account Balances") {
        if (listTurn > 0)
          for (auto* list : v.findChildren<QTableView*>()) {
            const QModelIndex first = list->model()->index(0, 0);
            listed = listed || !list->model()
                                    ->match(first, Qt::DisplayRole, "1200-00", 1, Qt::MatchContains)
                                    .isEmpty();
          }
        QTest::mouseClick(buttonNamed(v, listTurn++ == 0 ? "&Insert" : "Cl&ose"), Qt::LeftButton);
        return true;
      }
      if (title != "Account Will Be Added" || formTurn++ > 0) return false;
      typeInto(v, feqOf(v, "ZKCRB:ACCOUNT"), "1200-00");
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
      return true;
    });
    answerBoxes("OK");
    LibraryLoader loader(programFolder());
    loader.load("QUINDLE");
    EXPECT_NO_THROW(loader.procedure("QUINDLE", "BrowseBankAccountsinQuindleForZKMod").entry());
  }
  EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
  EXPECT_EQ(seen.size(), 3U) << ::testing::PrintToString(seen);
  EXPECT_TRUE(listed) << "the form is saved: its account is in the list";
}

}  // namespace
}  // namespace host
#endif
