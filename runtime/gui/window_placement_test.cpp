// Where Qt windows open: a window without a saved position centred over the window it was
// opened from, one with a saved position there, and a message box over its own window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <vector>

#include "runtime/core/message_box.h"
#include "runtime/gui/gui_test_support.h"
#include "runtime/gui/qt_input_source.h"
#include "runtime/gui/qt_message_boxes.h"
#include "runtime/gui/window_view.h"
#include "runtime/ui/control_def_builder.h"
#include "runtime/ui/events.h"
#include "runtime/ui/input_source.h"
#include "runtime/ui/properties.h"

namespace rt::gui {
namespace {

using namespace rt::gui::testing;
using rt::ui::ControlType;
using rt::ui::Window;

rt::ui::WindowDef windowOf(const char* title, int w, int h) {
  rt::ui::WindowDef d;
  d.title = title;
  d.w = w;
  d.h = h;
  rt::ui::addControl(d, 1, ControlType::Button, "", "&Go", 4, h - 18, 40, 14);
  return d;
}

// The distance between two centres, in pixels (a window settles its size by a few pixels once
// shown).
int apart(const QRect& a, const QRect& b) {
  return (a.center() - b.center()).manhattanLength();
}

TEST(WindowPlacement, WindowsOpenOverTheirOpenerAndMessageBoxesOverTheirWindow) {
  testApp();
  auto input = std::make_shared<QtInputSource>();
  rt::setMessageBoxService(std::make_shared<QtMessageBoxes>(
      [&](const Window& w) -> QWidget* { return input->viewOf(w); }));
  QRect main, list, saved, box;
  int savedX = 0;
  QPoint listAt;
  rt::Value listXpos, listYpos;
  // The box is answered by a person: its place is noted and OK pressed.
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* b = qobject_cast<QMessageBox*>(top); b && b->isVisible()) {
        box = b->frameGeometry();
        b->button(QMessageBox::Ok)->click();
      }
  });
  answer.start(10);
  // Each window notes where it opened and presses its button; the first opens the second over
  // it, which shows a box; the third has a saved position.
  int turn = 0;
  input->setIdleHook([&](WindowView& v) {
    if (turn > 2) return false;
    QRect* note = turn == 0 ? &main : turn == 1 ? &list : &saved;
    ++turn;
    *note = v.frameGeometry();
    if (note == &saved) savedX = v.x();
    if (note == &list) listAt = v.pos();
    QTest::mouseClick(v.widgetOf(1), Qt::LeftButton);
    return true;
  });
  rt::ui::setThreadInput(input);
  EXPECT_NO_THROW({
    Window outer(windowOf("Main", 300, 200));
    while (outer.accept()) {
      if (outer.accepted() != 1) continue;
      Window inner(windowOf("Enter/Modify Locations", 160, 100));
      while (inner.accept()) {
        if (inner.accepted() != 1) continue;
        rt::message("Record Will Be Changed", "Update", rt::Icon::Exclamation);
        listXpos = inner.property(0, rt::ui::prop::Xpos);  // what the INI manager saves
        listYpos = inner.property(0, rt::ui::prop::Ypos);
        inner.close();
      }
      Window restored(windowOf("Select States", 120, 80));
      restored.setProperty(0, rt::ui::prop::Xpos, 10);  // as the INI manager restores a position
      restored.setProperty(0, rt::ui::prop::Ypos, 8);
      while (restored.accept())
        if (restored.accepted() == 1) restored.close();
      outer.close();
    }
  });
  rt::ui::setThreadInput(nullptr);
  rt::setMessageBoxService(nullptr);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_LE(apart(main, screen), 8)
      << "the first window, opened from nothing, centred on the screen";
  EXPECT_LE(apart(list, main), 8) << "a window centred over the one it was opened from";
  ASSERT_TRUE(box.isValid());
  EXPECT_LE(apart(box, list), 8) << "a message box over its own window";
  const DialogUnits units(qtFont(rt::ui::WindowFont{}));
  EXPECT_EQ(savedX, units.x(10)) << "a saved position is kept";
  // A centred window's position is where it was centred, to be saved and opened there again.
  EXPECT_LE(std::abs(units.x(static_cast<int>(listXpos.toInt())) - listAt.x()), units.x(1));
  EXPECT_LE(std::abs(units.y(static_cast<int>(listYpos.toInt())) - listAt.y()), units.y(1));
  EXPECT_GT(listAt.x() + listAt.y(), 0);
}

// A box that a window's procedure shows before the window first waits opens over the window it
// opens over, not at the screen's corner; a box over a progress window, no taller than the box,
// opens below it, so that the window's Cancel is not taken for the box's second button.
TEST(WindowPlacement, BoxesOfAWindowNotShownYetAndOfAProgressWindowStayClearOfConfusion) {
  testApp();
  auto input = std::make_shared<QtInputSource>();
  rt::setMessageBoxService(std::make_shared<QtMessageBoxes>(
      [&](const Window& w) -> QWidget* { return input->viewOf(w); }));
  std::vector<QRect> boxes, under;  // each box, and the window of its procedure as shown then
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* b = qobject_cast<QMessageBox*>(top); b && b->isVisible()) {
        boxes.push_back(b->frameGeometry());
        QRect shown;
        for (QWidget* w : QApplication::topLevelWidgets())
          if (qobject_cast<WindowView*>(w) && w->isVisible() && w->windowTitle() != "Main")
            shown = w->frameGeometry();
        under.push_back(shown);
        b->button(QMessageBox::Ok)->click();
      }
  });
  answer.start(10);
  QRect main;
  int turn = 0;
  input->setIdleHook([&](WindowView& v) {
    if (v.windowTitle() != "Main") return false;
    if (turn++ > 0) return false;
    main = v.frameGeometry();
    QTest::mouseClick(v.widgetOf(1), Qt::LeftButton);
    return true;
  });
  rt::ui::setThreadInput(input);
  EXPECT_NO_THROW({
    Window outer(windowOf("Main", 300, 200));
    while (outer.accept()) {
      if (outer.accepted() != 1) continue;
      {
        Window transfer(windowOf("A/R Transfer Closed Invoices to History", 260, 160));
        rt::message("Transfer Complete", "Finished", rt::Icon::Information);
        transfer.close();
      }
      Window progress(windowOf("Sending Statements", 180, 30));
      progress.setTimer(1);
      while (progress.accept()) {
        if (progress.event() != rt::ui::event::Timer) continue;
        rt::message("The statement could not be sent.", "Email Error", rt::Icon::Exclamation);
        progress.close();
      }
      outer.close();
    }
  });
  rt::ui::setThreadInput(nullptr);
  rt::setMessageBoxService(nullptr);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_LE(apart(boxes[0], main), 8) << "the transfer's box over the window it opened from";
  ASSERT_TRUE(under[1].isValid()) << "the progress window is shown";
  EXPECT_FALSE(boxes[1].intersects(under[1])) << "the box leaves the progress window in sight";
  EXPECT_LE(std::abs(boxes[1].center().x() - under[1].center().x()), 8);
}

}  // namespace
}  // namespace rt::gui
