// Where Qt windows open: a window without a saved position centred over the window it was
// opened from, one with a saved position there, and a message box over its own window.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "runtime/core/message_box.h"
#include "runtime/gui/gui_test_support.h"
#include "runtime/gui/qt_input_source.h"
#include "runtime/gui/qt_message_boxes.h"
#include "runtime/gui/window_view.h"
#include "runtime/ui/control_def_builder.h"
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
  int savedX = 0, listX = 0;
  rt::Value listXpos;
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
    if (note == &list) listX = v.x();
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
        listXpos = inner.property(0, rt::ui::prop::Xpos);
        rt::message("Record Will Be Changed", "Update", rt::Icon::Exclamation);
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
  EXPECT_LE(apart(main, screen), 8) << "the first window, opened from nothing, centred on the screen";
  EXPECT_LE(apart(list, main), 8) << "a window centred over the one it was opened from";
  // Its position is where it was centred, so the INI manager saves that place, not 0,0.
  ASSERT_FALSE(listXpos.isNull());
  EXPECT_NEAR(DialogUnits(qtFont(rt::ui::WindowFont{})).x(static_cast<int>(listXpos.toInt())), listX, 4);
  ASSERT_TRUE(box.isValid());
  EXPECT_LE(apart(box, list), 8) << "a message box over its own window";
  EXPECT_EQ(savedX, DialogUnits(qtFont(rt::ui::WindowFont{})).x(10)) << "a saved position is kept";
}

}  // namespace
}  // namespace rt::gui
