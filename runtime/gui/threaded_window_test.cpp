// A window started on a thread of its own (START) while a modal window of the GUI thread is open,
// as the e-mail history over the e-mail window: it is shown in front and active, and takes the
// mouse and the keyboard while its opener stays open, also what comes while its thread is busy.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <atomic>
#include <future>

#include "runtime/gui/gui_test_support.h"
#include "runtime/gui/qt_input_source.h"
#include "runtime/gui/window_view.h"
#include "runtime/ui/accept_loop.h"
#include "runtime/ui/input_source.h"

namespace rt::gui {
namespace {

using namespace rt::gui::testing;
using rt::ui::Window;

rt::ui::WindowDef titled(const char* title, bool modal) {
  rt::ui::WindowDef d = sampleWindowDef();
  d.title = title;
  d.modal = modal;
  return d;
}

TEST(ThreadedWindow, TakesClicksAndKeysWhileItsModalOpenerStaysOpen) {
  testApp();
  auto source = std::make_shared<QtInputSource>();
  std::string includeZero = "0";
  std::vector<int> historyAccepted;
  std::atomic<bool> historyDone{false}, historyBusy{false};
  int openerTurns = 0, historyTurns = 0;
  WindowView* openerView = nullptr;
  WindowView* historyView = nullptr;
  bool inFront = false, belongs = false, sentWhileBusy = false;
  std::promise<void> sent;  // the gestures made while the history's thread is busy
  std::future<void> sentSoFar = sent.get_future();

  auto history = [&] {
    struct Done {
      std::atomic<bool>& done;
      ~Done() { done = true; }
    } ended{historyDone};
    Window w(titled("History", false), {{"LOC:IncludeZero", rt::ui::bindString(includeZero)}});
    while (w.accept()) {
      if (w.accepted()) historyAccepted.push_back(w.accepted());
      if (w.accepted() == kIncludeZero && historyAccepted.size() == 1) {
        // The thread is busy (reading its file, say) while the user goes on.
        historyBusy = true;
        sentSoFar.wait();
        historyBusy = false;
      }
      if (w.accepted() == kPrint) w.close();
    }
  };
  source->setIdleHook([&](WindowView& v) {
    if (v.window().title() == "Statements") {
      openerView = &v;
      if (openerTurns++ == 0) {
        rt::ui::START(history, 25000, source);  // the "Email Log" button
        return true;
      }
      if (historyBusy && !sentWhileBusy) {
        // Space on the box clicked, then a click on Print, through the window system, while
        // the history's thread is busy: they reach it once it waits again.
        sentWhileBusy = true;
        QTest::keyClick(historyView->windowHandle(), Qt::Key_Space);
        QTest::mouseClick(historyView->widgetOf(kPrint), Qt::LeftButton);
        sent.set_value();
        return true;
      }
      // The person works in the history window until it closes, however long its thread takes:
      // the history's own driver gives up when what it sent never arrives.
      if (!historyDone) return true;
      QTest::mouseClick(v.widgetOf(kCancel), Qt::LeftButton);
      return true;
    }
    historyView = &v;
    if (historyTurns++ == 0) {
      inFront = QApplication::activeWindow() == &v;
      belongs = openerView && v.windowHandle() &&
                v.windowHandle()->transientParent() == openerView->windowHandle();
      QWidget* box = v.widgetOf(kIncludeZero);
      QTest::mouseClick(box, Qt::LeftButton, {},
                        QPoint(6, box->height() / 2));  // through the window system
      return true;
    }
    return historyTurns < 200;  // what was sent never arrived: the run gives up
  });
  rt::ui::setThreadInput(source);
  EXPECT_NO_THROW({
    Window opener(titled("Statements", true), {});
    while (opener.accept())
      if (opener.accepted() == kCancel) opener.close();
  });
  // Had the opener ended first, the history still waits for the GUI thread; its driver ends it.
  while (!historyDone) QCoreApplication::processEvents();
  rt::ui::setThreadInput(nullptr);
  EXPECT_NO_THROW(rt::ui::joinStartedProcedures());
  EXPECT_TRUE(inFront);
  EXPECT_TRUE(belongs);
  EXPECT_TRUE(sentWhileBusy);
  EXPECT_EQ(historyAccepted, (std::vector<int>{kIncludeZero, kIncludeZero, kPrint}));
  EXPECT_EQ(includeZero, "0") << "the box clicked on, then Space took it off again";
}

}  // namespace
}  // namespace rt::gui
