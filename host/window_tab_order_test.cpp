// Every window the main list opens on the demo company, and the update forms their lists' Insert
// opens, under Qt, walked with the Tab key: Tab visits the controls as the window is read on
// screen, row by row from the top and each row from left to right, inside each sheet, tab and
// group, as the window's widgets stand.
#ifdef QEV_HAVE_GUI
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/library_loader.h"
#include "host/procedure_reach.h"
#include "host/seeded_window_test.h"
#include "runtime/gui/front_end.h"
#include "runtime/gui/window_view.h"

namespace host {
namespace {

using rt::ui::ControlType;

QPushButton* buttonNamed(QWidget& w, const QString& text) {
  for (auto* b : w.findChildren<QPushButton*>())
    if (b->text() == text && b->isVisible()) return b;
  return nullptr;
}

// What a control is called in a fault: its text, else its use name, else its number.
std::string nameOf(const rt::ui::Window& w, int feq) {
  const rt::ui::Control* c = w.control(feq);
  if (!c) return "#" + std::to_string(feq);
  std::string name = c->def().text.empty() ? c->def().use : c->def().text;
  std::erase(name, '&');
  return name.empty() ? "#" + std::to_string(feq) : name;
}

// The block a control is read in: the nearest tab, sheet, group or option holding it.
int blockOf(const rt::ui::Window& w, int feq) {
  for (const rt::ui::Control* c = w.control(feq); c;) {
    const rt::ui::Control* holder = w.control(c->def().parent);
    if (!holder) return 0;
    const ControlType t = holder->type();
    if (t == ControlType::Tab || t == ControlType::Sheet || t == ControlType::Group ||
        t == ControlType::Option)
      return holder->feq();
    c = holder;
  }
  return 0;
}

// The faults of a Tab walk (one round of the window's tab stops, from the first one) against the
// widgets' places: within one block, the next stop of the same line stands to the right, and one
// on another line stands lower.
std::vector<std::string> walkFaults(rt::gui::WindowView& v, const std::vector<int>& walk) {
  const rt::ui::Window& w = v.window();
  std::vector<std::string> faults;
  auto rectOf = [&](int feq) {
    QWidget* widget = v.widgetOf(feq);
    return widget ? QRect(widget->mapTo(&v, QPoint(0, 0)), widget->size()) : QRect();
  };
  // The first line of a control: a list or a text of several lines is read from its top line.
  const int line = 2 * QFontMetrics(v.font()).height();
  for (std::size_t i = 0; i + 1 < walk.size(); ++i) {
    const int a = walk[i], b = walk[i + 1];
    if (blockOf(w, a) != blockOf(w, b)) continue;
    const QRect ra = rectOf(a), rb = rectOf(b);
    const int aEnd = ra.top() + std::min(ra.height(), line);
    const int bEnd = rb.top() + std::min(rb.height(), line);
    const bool sameLine = ra.top() < bEnd && rb.top() < aEnd;
    if ((sameLine && rb.left() <= ra.left()) || (!sameLine && rb.top() <= ra.top()))
      faults.push_back(w.title() + ": Tab goes from " + nameOf(w, a) + " to " + nameOf(w, b) +
                       (sameLine ? ", to its left" : ", above it"));
  }
  return faults;
}

class WindowTabOrder : public SeededWindowTest {
 protected:
  WindowTabOrder() : SeededWindowTest("qev-tab-order-") {}
};

TEST_F(WindowTabOrder, EveryWindowOfTheMainListTabsInTheOrderItIsReadOnScreen) {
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
  std::set<std::string> walked;
  int windows = 0;
  LibraryLoader loader(programFolder());
  loader.loadAll();
  for (const LoadedLibrary& lib : loader.libraries())
    for (const QevProcedureInfo* p = lib.procedures; p && p->name; ++p) {
      if (!startsAlone(*p) || p->kind != QEV_WINDOW) continue;
      SCOPED_TRACE(p->name);
      rt::gui::FrontEnd frontEnd;
      std::map<std::string, std::vector<int>> walks;  // by window title, the stops reached
      std::map<std::string, int> closing;             // turns a window took to close
      frontEnd.input().setIdleHook([&](rt::gui::WindowView& v) {
        QApplication::setActiveWindow(&v);
        rt::ui::Window& w = v.window();
        const std::string title = w.title();
        std::vector<int>& walk = walks[title];
        const bool done = walked.count(title) ||
                          (!walk.empty() && (w.focus() == walk.front() || walk.size() > 80));
        if (!done) {
          walk.push_back(w.focus());
          QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &v,
                          Qt::Key_Tab);
          return true;
        }
        if (walked.insert(title).second) {
          ++windows;
          for (const std::string& f : walkFaults(v, walk)) faults.push_back(f);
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
      p->entry();
    }
  EXPECT_GE(windows, 20);
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << all;
}

}  // namespace
}  // namespace host
#endif
