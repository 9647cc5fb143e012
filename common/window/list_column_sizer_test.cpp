#include "common/window/list_column_sizer.h"

#include <gtest/gtest.h>

#include "common/window/next_tab_stop.h"
#include "runtime/ui/events.h"
#include "runtime/ui/input_source.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/list_queue.h"
#include "runtime/ui/window.h"

namespace cmn {
namespace {

namespace prop = rt::ui::prop;

// Widths are measured with the fixed text metrics: 4 dialog units per character of the
// window's font. Column 3 is not resizable, column 4 is hidden (width 0).
const char* kFormat = "27L(1)|M~Loc~@s4@40L(2)|M~Name~@s10@30L(1)|~Fixed~@s5@0L(1)|M~Gone~@s3@";

class CloseWhenIdle : public rt::ui::InputSource {
 public:
  bool pending(rt::ui::Window&) override { return true; }
  void nextAction(rt::ui::Window& w) override { w.close(); }
};

class ListColumnSizerTest : public ::testing::Test {
 protected:
  ListColumnSizerTest()
      : queue(rt::ui::parseListFormat(kFormat), {"A", "B", "C", "D"}), window(def()) {
    applyListFormat(window, 2, queue.format());
  }
  static rt::ui::WindowDef def() {
    rt::ui::WindowDef d;
    d.title = "Sizer";
    rt::ui::ControlDef e;
    e.feq = 1;
    e.type = rt::ui::ControlType::Entry;
    rt::ui::ControlDef l;
    l.feq = 2;
    l.type = rt::ui::ControlType::List;
    d.controls = {e, l};
    return d;
  }
  void addRow(const char* a, const char* b) {
    rt::ui::ListRow r = queue.blankRow();
    r.cells[0].value = a;
    r.cells[1].value = b;
    r.cells[2].value = "fixed value";
    r.cells[3].value = "gone";
    queue.add(r);
  }
  long width(int column) { return window.property(2, prop::ColumnWidth, column).toInt(); }

  rt::ui::ListQueue queue;
  rt::ui::Window window;
  ListColumnSizerClass sizer;
};

TEST_F(ListColumnSizerTest, ColumnsTakeTheWidthOfTheirWidestCellOrHeader) {
  struct Case {
    bool rows;
    int column;
    long width;
  };
  const Case cases[] = {
      {false, 1, 3 * 4 + 2},         // "Loc": header plus 2
      {false, 2, 4 * 4 + 2},         // "Name"
      {true, 1, 4 * 4 + 2 * 1 + 1},  // "BBBB" (picture s4) plus twice the indent 1, plus 1
      {true, 2, 9 * 4 + 2 * 2 + 1},  // "Warehouse" plus twice the indent 2, plus 1
      {true, 3, 30},                 // not resizable: unchanged
      {true, 4, 0},                  // hidden: unchanged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + " column " + std::to_string(c.column));
    queue.clear();
    if (c.rows) {
      addRow("A", "Yard");
      addRow("BBBBBB", "Warehouse");
    }
    applyListFormat(window, 2, queue.format());
    sizer.AddListBox(window, 2, queue);
    sizer.ResizeColumn(2, c.column);
    EXPECT_EQ(width(c.column), c.width);
  }
  EXPECT_EQ(sizer.registered(), 1u);  // registered once however often it was added
  sizer.Kill();
  sizer.Kill();
  EXPECT_FALSE(sizer.initialized());
}

TEST_F(ListColumnSizerTest, DoubleClickSizesTheColumnUnlessItsAlertWasReplaced) {
  addRow("A", "Warehouse");
  struct Case {
    bool navigatorAfter;  // the tab-stop navigator set its keys after the sizer
    int zone;
    bool sized;
  };
  for (Case c : {Case{false, 1, true}, Case{false, 0, false}, Case{true, 1, false}}) {
    SCOPED_TRACE(std::to_string(c.navigatorAfter) + " zone " + std::to_string(c.zone));
    rt::ui::setThreadInput(std::make_shared<CloseWhenIdle>());
    rt::ui::Window w(def());
    applyListFormat(w, 2, queue.format());
    ListColumnSizerClass s;
    s.Init(w);
    s.AddListBox(w, 2, queue);
    NextTabStopClass nav;
    if (c.navigatorAfter) nav.SetAlerts(w, 0);
    w.setProperty(2, prop::MouseDownField, 2);
    w.userDoubleClick(2, 1);
    w.setProperty(2, prop::MouseDownZone, c.zone);  // where the mouse went down
    bool taken = false, reachedList = false;
    while (w.accept()) {
      if (s.TakeEvent())
        taken = true;
      else if (w.event() == rt::ui::event::Accepted && w.keyCode() == rt::ui::key::MouseLeft2)
        reachedList = true;  // the platform's double-click: select or change the row
    }
    rt::ui::setThreadInput(nullptr);
    EXPECT_EQ(taken, c.sized);
    EXPECT_EQ(w.property(2, prop::ColumnWidth, 2).toInt(), c.sized ? 9 * 4 + 4 + 1 : 40);
    EXPECT_EQ(reachedList, c.navigatorAfter);
  }
}

}  // namespace
}  // namespace cmn
