// Gestures that move a view while an entry holds typed text (the wheel and the page bar over a
// list that pages through its file, a spin box's arrows, a double-click on a column divider):
// the entry is left first, its text taken (the window procedure hears it) or refused with its
// box (the step given up), and then the step is done.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <string>
#include <vector>

#include "runtime/core/decimal.h"
#include "runtime/core/message_box.h"
#include "runtime/gui/gui_test_support.h"
#include "runtime/gui/list_view.h"
#include "runtime/gui/window_view.h"
#include "runtime/ui/control_def_builder.h"
#include "runtime/ui/events.h"
#include "runtime/ui/input_source.h"
#include "runtime/ui/keys.h"
#include "testing/recording_message_boxes.h"

namespace rt::gui {
namespace {

using namespace rt::gui::testing;
using rt::ui::ControlType;
using rt::ui::Window;
namespace key = rt::ui::key;

using Step = std::function<void(WindowView&)>;

// A reconciliation in small: an amount, a list paging through its file (it listens for the page
// keys and the double-click, as a browse and a column sizer do), a spin box and Done.
enum { kAmount = 1, kList, kCopies, kDone };

rt::ui::WindowDef movesWindow() {
  rt::ui::WindowDef d;
  d.title = "Moves";
  d.w = 200;
  d.h = 100;
  rt::ui::addControl(d, kAmount, ControlType::Entry, "?LOC:Amount", "", 4, 4, 60, 10).picture =
      "@n-10.2";
  auto& list = rt::ui::addControl(d, kList, ControlType::List, "?LIST", "", 4, 20, 120, 60);
  list.format = "50L(2)|M~Code~@s4@50L(2)|M~Name~@s20@";
  list.items = {"L01", "L02", "L03"};
  auto& copies =
      rt::ui::addControl(d, kCopies, ControlType::Spin, "?LOC:Copies", "", 140, 20, 40, 12);
  copies.rangeLow = 1;
  copies.rangeHigh = 9;
  rt::ui::addControl(d, kDone, ControlType::Button, "", "Done", 150, 80, 42, 14);
  return d;
}

// What the procedure heard: the amount accepted, the list's keys, the copies stepped.
std::vector<std::string> runMoves(std::vector<Step> steps) {
  std::vector<std::string> heard;
  size_t played = 0;
  rt::ui::setThreadInput(playing(steps, played));
  EXPECT_NO_THROW({
    rt::Decimal amount;
    int copies = 1;
    Window w(movesWindow(), {{"LOC:Amount", rt::ui::bindDecimal(amount, 10, 2)},
                             {"LOC:Copies", rt::ui::bindInt(copies)}});
    for (int k : {key::Up, key::Down, key::PgUp, key::PgDn, key::MouseLeft2})
      w.control(kList)->alert(k);
    w.select(kAmount);
    while (w.accept()) {
      if (w.accepted() == kAmount) heard.push_back("amount " + amount.toString());
      if (w.event() == rt::ui::event::AlertKey && w.field() == kList)
        heard.push_back("list " + key::name(w.keyCode()));
      if (w.event() == rt::ui::event::NewSelection && w.field() == kCopies)
        heard.push_back("copies " + std::to_string(copies));
      if (w.accepted() == kDone) w.close();
    }
  });
  rt::ui::setThreadInput(nullptr);
  EXPECT_EQ(played, steps.size());
  return heard;
}

void typeOver(WindowView& v, int feq, const char* text) {
  QApplication::setActiveWindow(&v);
  QLineEdit* e = qobject_cast<QLineEdit*>(v.widgetOf(feq));
  if (!e) e = v.widgetOf(feq)->findChild<QLineEdit*>();
  QTest::mouseClick(e, Qt::LeftButton);
  e->selectAll();
  QTest::keyClicks(e, text);
}

void wheelDown(WindowView& v) {
  QWidget* rows = static_cast<ListView*>(v.widgetOf(kList))->viewport();
  const QPoint at(rows->width() / 2, rows->height() / 2);
  QWheelEvent wheel(at, rows->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(rows, &wheel);
}

void pageBarDown(WindowView& v) {
  static_cast<ListView*>(v.widgetOf(kList))
      ->pageBar()
      ->triggerAction(QAbstractSlider::SliderPageStepAdd);
}

void spinUp(WindowView& v) {
  auto* spin = static_cast<QAbstractSpinBox*>(v.widgetOf(kCopies));
  QStyleOptionSpinBox opt;
  opt.initFrom(spin);
  opt.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp |
                    QStyle::SC_SpinBoxDown;
  opt.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
  opt.frame = spin->hasFrame();
  const QRect up = spin->style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxUp);
  QTest::mouseClick(spin, Qt::LeftButton, {}, up.center());
}

void dividerDoubleClick(WindowView& v) {
  QHeaderView* h = static_cast<ListView*>(v.widgetOf(kList))->horizontalHeader();
  QTest::mouseDClick(
      h->viewport(), Qt::LeftButton, {},
      QPoint(h->sectionViewportPosition(0) + h->sectionSize(0) - 1, h->height() / 2));
}

void done(WindowView& v) {
  QTest::mouseClick(v.widgetOf(kDone), Qt::LeftButton);
}

TEST(ViewMoves, AGestureThatMovesAViewLeavesTheTypedEntryFirst) {
  testApp();
  auto boxes = std::make_shared<rt::RecordingMessageBoxes>();
  rt::setMessageBoxService(boxes);
  const struct {
    const char* gesture;
    void (*step)(WindowView&);
    std::string heard;  // the step's, after the amount taken
  } gestures[] = {
      {"the wheel over the list", wheelDown, "list Down"},
      {"the list's page bar", pageBarDown, "list PgDn"},
      {"a spin box's arrow", spinUp, "copies 2"},
      {"a double-click on a column divider", dividerDoubleClick, "list MouseLeft2"},
  };
  for (const auto& g : gestures) {
    SCOPED_TRACE(g.gesture);
    // Taken: the procedure hears the amount, then the step is done.
    std::vector<std::string> heard = runMoves({[&g](WindowView& v) {
                                                 typeOver(v, kAmount, "264");
                                                 g.step(v);
                                               },
                                               done});
    EXPECT_EQ(heard, (std::vector<std::string>{"amount 264.00", g.heard}));
    // Refused: one box, the step given up; the text typed over it is taken by Done.
    const size_t toldBefore = boxes->requests().size();
    heard = runMoves({[&g](WindowView& v) {
                        typeOver(v, kAmount, "3-45");
                        g.step(v);
                      },
                      [](WindowView& v) {
                        typeOver(v, kAmount, "5");
                        done(v);
                      }});
    EXPECT_EQ(boxes->requests().size() - toldBefore, 1u);
    EXPECT_EQ(heard, (std::vector<std::string>{"amount 5.00"}));
  }
  // A number typed into the spin box itself is taken before its arrow steps it.
  EXPECT_EQ(runMoves({[](WindowView& v) {
                        typeOver(v, kCopies, "5");
                        spinUp(v);
                      },
                      done}),
            (std::vector<std::string>{"copies 6"}));
  rt::setMessageBoxService(nullptr);
}

}  // namespace
}  // namespace rt::gui
