// The README's pictures of the reconciliation work window and the payroll check register window,
// taken from the Qt windows on the demo company as a bookkeeper fills them in: the operating
// account loaded and every payment tagged, and the register's choices as they open.
#ifdef QEV_HAVE_GUI
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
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

// Saves what the widget shows under the given file name in the test screenshot folder.
void shot(QWidget& w, const char* name) {
  w.grab().save(QString::fromStdString((rt::gui::testing::screenshotDir() / name).string()));
}

// Matches the text exactly, '&' mnemonic included, and only visible buttons; nullptr when there is
// none.
QPushButton* buttonNamed(QWidget& w, const QString& text) {
  for (auto* b : w.findChildren<QPushButton*>())
    if (b->text() == text && b->isVisible()) return b;
  return nullptr;
}

// Gives the label's trimmed text, or an empty string when the control is not a QLabel, so a wrong
// field fails the comparison instead of crashing.
QString shownText(rt::gui::WindowView& v, int feq) {
  QWidget* w = v.widgetOf(feq);
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text().trimmed();
  return {};
}

class ReadmeWindows : public SeededWindowTest {
 protected:
  ReadmeWindows() : SeededWindowTest("qev-readme-windows-") {}
};

TEST_F(ReadmeWindows, TheReconciliationWorkWindowWithItsPaymentsTagged) {
  // Control numbers of the work window: the Tag All button and the label showing the
  // cleared-checks total.
  enum { kTagAll = 9, kClearedChecks = 12 };  // the work window's fields
  std::vector<std::string> seen;
  QString cleared;
  {
    rt::gui::FrontEnd frontEnd;
    int periodTurn = 0, workTurn = 0;
    // The hook runs each time a window waits for input; the turn counters make each step happen
    // once, in order.
    frontEnd.input().setIdleHook([&](rt::gui::WindowView& v) {
      QApplication::setActiveWindow(&v);
      const std::string title = v.window().title();
      seen.push_back(title);
      // Only on the criteria window's first idle turn: type the period date and press OK; later
      // turns fall through.
      if (title == "Check Reconciliation" && periodTurn++ == 0) {
        QTest::keyClicks(QApplication::focusWidget(), "06/28/2024");
        QTest::mouseClick(buttonNamed(v, "&OK"), Qt::LeftButton);
        return true;
      }
      if (title != "Account Reconciliation For Period Ending 06/28/24") return false;
      // Turn 0 types the operating account and tabs off it so it loads, turn 1 tags every payment,
      // turn 2 reads the total, takes the picture and closes.
      switch (workTurn++) {
        case 0:
          QTest::keyClicks(QApplication::focusWidget(), "1010-00");
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
          return true;
        case 1:
          QTest::mouseClick(v.widgetOf(kTagAll), Qt::LeftButton);
          return true;
        case 2:
          cleared = shownText(v, kClearedChecks);
          shot(v, "reconciliation_window.png");
          // Closing asks whether to save the reconciliation; the timer below answers that box.
          v.close();
          return true;
        default:
          return false;
      }
    });
    // "To Save This Reconciliation": Cancel throws the work away.
    QTimer boxes;
    // Every 10 ms, finds any visible message box, records its text in `seen` and presses Cancel,
    // or rejects the box when it has no Cancel.
    QObject::connect(&boxes, &QTimer::timeout, [&] {
      for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
          seen.push_back(box->text().toStdString());
          if (QPushButton* cancel = buttonNamed(*box, "Cancel"))
            cancel->click();
          else
            box->reject();
        }
    });
    boxes.start(10);
    LibraryLoader loader(programFolder());
    loader.load("QUINDLE");
    EXPECT_NO_THROW(loader.procedure("QUINDLE", "CriteriaForCheckReconciliation").entry());
  }
  // On failure, `seen` lists every window title and box text met on the way.
  EXPECT_EQ(cleared, "1,176,434.18") << ::testing::PrintToString(seen);
}

TEST_F(ReadmeWindows, ThePayrollCheckRegisterWindowAsItOpens) {
  std::vector<std::string> seen;
  {
    rt::gui::FrontEnd frontEnd;
    frontEnd.input().setIdleHook([&](rt::gui::WindowView& v) {
      QApplication::setActiveWindow(&v);
      seen.push_back(v.window().title());
      // Only the first window is pictured and cancelled; any window after it is left alone and
      // shows up in the check below.
      if (seen.size() > 1) return false;
      shot(v, "payroll_register_window.png");
      QTest::mouseClick(buttonNamed(v, "&Cancel"), Qt::LeftButton);
      return true;
    });
    LibraryLoader loader(programFolder());
    loader.load("TRAVUNE");
    EXPECT_NO_THROW(loader.procedure("TRAVUNE", "CriteriaForCheckRegisterReportPAY").entry());
  }
  // Exactly one window opened, and Cancel closed it without another.
  EXPECT_EQ(seen, std::vector<std::string>{"Check Register Report"});
}

}  // namespace
}  // namespace host
#endif
