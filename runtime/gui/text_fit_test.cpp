// Captions and list columns measured in another font than the one they are drawn in here still
// show their texts whole: labels grow into the room beside them or are drawn narrower, captions
// of several lines wrap, and list columns grow to their headings and cells.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

#include "runtime/gui/gui_test_support.h"
#include "runtime/gui/list_table_model.h"
#include "runtime/gui/window_view.h"
#include "runtime/gui/wrapped_label.h"
#include "runtime/ui/control_def_builder.h"
#include "runtime/ui/list_queue.h"

namespace rt::gui {
namespace {

using rt::ui::ControlType;

// Whether the widget's text fits in it as drawn (its size hint with its present font).
bool showsWhole(QWidget* w) {
  if (auto* l = qobject_cast<QLabel*>(w); l && l->wordWrap())
    return l->heightForWidth(l->width()) <= l->height();
  return w->sizeHint().width() <= w->width();
}

TEST(TextFit, CaptionsAndListColumnsShowTheirTextsWhole) {
  testing::testApp();
  enum { kCramped = 1, kDrop, kFree, kCheck, kNote, kList, kOther };
  rt::ui::WindowDef d;
  d.title = "Check Reconciliation";
  d.w = 260;
  d.h = 150;
  rt::ui::addControl(d, kCramped, ControlType::Prompt, "",
                     "Include Previous Year Unreconciled Transactions:", 10, 8, 156, 10);
  rt::ui::addControl(d, kDrop, ControlType::DropList, "", "", 170, 8, 30, 10).items = {"Y", "N"};
  rt::ui::addControl(d, kFree, ControlType::String, "", "Default G/L Account Numbers", 10, 24, 40,
                     10);
  rt::ui::addControl(d, kCheck, ControlType::Check, "", "&Include zero balances and credits", 10,
                     38, 40, 10);
  rt::ui::addControl(d, kNote, ControlType::String, "",
                     "NOTE: These Fields Are Filled In As The Letters Are Printed.", 120, 24, 80,
                     30);
  rt::ui::addControl(d, kList, ControlType::List, "?LIST", "", 10, 60, 240, 80).format =
      "8C(1)|_M~State~@s2@40L(2)|M~To Email Address~@s40@30L(2)|M~Set~@s10@40L(2)|M~Name~@s20@";
  rt::ui::ListQueue queue(rt::ui::parseListFormat(d.controls.back().format),
                          {"ST", "MAIL", "SET", "NAME"});
  auto row = queue.blankRow();
  row.cells[0].value = rt::Value("OR");
  row.cells[1].value = rt::Value("alexander.hamilton@example.com");
  row.cells[2].value = rt::Value("a rather long text");
  row.cells[3].value = rt::Value("Ames");
  queue.add(std::move(row));
  rt::ui::Window w(d);
  w.control(kList)->setListSource(std::make_shared<QueueColourSource>(queue));
  w.setProperty(kList, rt::ui::prop::ColumnWidth, 30, 3);  // the procedure set this one
  WindowView view(w);
  view.show();
  view.refresh();
  for (int feq : {kCramped, kFree, kCheck, kNote})
    EXPECT_TRUE(showsWhole(view.widgetOf(feq))) << feq;
  const DialogUnits& du = view.units();
  // The cramped prompt stops short of the drop list beside it, drawn narrower.
  EXPECT_LE(view.widgetOf(kCramped)->geometry().right(), view.widgetOf(kDrop)->x());
  EXPECT_LT(view.widgetOf(kCramped)->font().stretch(), 100);
  EXPECT_GT(view.widgetOf(kFree)->width(), du.x(40));  // grown, nothing beside it
  EXPECT_TRUE(static_cast<QLabel*>(view.widgetOf(kNote))->wordWrap());

  auto* list = static_cast<QTableView*>(view.widgetOf(kList));
  const QFontMetrics cells(list->font());
  EXPECT_GE(list->columnWidth(0), list->horizontalHeader()->sectionSizeHint(0))
      << "the State heading";
  EXPECT_GT(list->columnWidth(1), cells.horizontalAdvance("alexander.hamilton@example.com"));
  EXPECT_EQ(list->columnWidth(2), du.x(30)) << "a width the procedure set stays";
  view.grab().save(
      QString::fromStdString((testing::screenshotDir() / "window_texts_whole.png").string()));
}

// Headings drawn in another font than the one their widths were measured in show whole even
// where the procedure set every column's width (as a list's format does): a column grows to its
// heading, and the last one, which fills what the others leave, takes the room its heading needs
// from the columns wider than their texts. A caption on a tab page stops at the page's frame,
// even where its structure puts its end beyond.
TEST(TextFit, HeadingsShowWholeWhereTheProcedureSetTheWidthsAndCaptionsStayInTheirFrame) {
  testing::testApp();
  enum { kSheet = 1, kTab, kNote, kList };
  rt::ui::WindowDef d;
  d.title = "Criteria For Bank CSV File";
  d.w = 303;
  d.h = 200;
  rt::ui::addControl(d, kSheet, ControlType::Sheet, "", "", 4, 4, 295, 40);
  rt::ui::addControl(d, kTab, ControlType::Tab, "", "Criteria", 0, 0, 0, 0).parent = kSheet;
  rt::ui::addControl(d, kNote, ControlType::String, "", "(Email Address)", 250, 20, 55, 10).parent =
      kTab;
  rt::ui::addControl(d, kList, ControlType::List, "?LIST", "", 8, 50, 284, 140).format =
      "40L(1)|M~G/L Account Number~@s15@137L(1)|M~Location Name~@s30@93L(1)|M~City~@s20@"
      "8C(1)|M~State~@s2@";
  rt::ui::ListQueue queue(rt::ui::parseListFormat(d.controls.back().format),
                          {"ACCOUNT", "NAME", "CITY", "STATE"});
  auto row = queue.blankRow();
  row.cells[0].value = rt::Value("1010-00");
  row.cells[1].value = rt::Value("Main Warehouse");
  row.cells[2].value = rt::Value("Portland");
  row.cells[3].value = rt::Value("OR");
  queue.add(std::move(row));
  rt::ui::Window w(d);
  w.control(kList)->setListSource(std::make_shared<QueueColourSource>(queue));
  const int widths[] = {40, 137, 93, 8};
  for (int i = 0; i < 4; ++i) w.setProperty(kList, rt::ui::prop::ColumnWidth, widths[i], i + 1);
  WindowView view(w);
  view.show();
  view.refresh();
  auto* list = static_cast<QTableView*>(view.widgetOf(kList));
  const QHeaderView* header = list->horizontalHeader();
  int others = 0;
  for (int c = 0; c < 3; ++c) {
    EXPECT_GE(list->columnWidth(c), header->sectionSizeHint(c)) << "heading " << c;
    others += list->columnWidth(c);
  }
  EXPECT_GE(list->width() - 2 * list->frameWidth() - others, header->sectionSizeHint(3))
      << "the State heading in the last column";
  EXPECT_LE(view.widgetOf(kNote)->geometry().right(), view.widgetOf(kSheet)->geometry().right())
      << "the caption runs under the page's frame";
  view.grab().save(
      QString::fromStdString((testing::screenshotDir() / "list_headings_whole.png").string()));
}

// A value of several lines shows whole whatever it holds: it wraps inside a word longer than its
// line, and where its lines are more than the control holds, the control, the frame it sits in
// and the window grow and what is below moves down; with a short value again, all is back where
// the structure put it.
TEST(TextFit, AValueOfSeveralLinesGrowsTheWindowUntilItShowsWhole) {
  testing::testApp();
  enum { kGroup = 1, kValue, kBeside, kButton };
  rt::ui::WindowDef d;
  d.title = "Notice";
  d.w = 220;
  d.h = 90;
  rt::ui::addControl(d, kGroup, ControlType::Group, "", "Optional", 4, 4, 212, 56);
  rt::ui::addControl(d, kValue, ControlType::String, "", "", 10, 20, 150, 18).parent = kGroup;
  rt::ui::addControl(d, kBeside, ControlType::Prompt, "", "Beside", 170, 20, 40, 10).parent =
      kGroup;
  rt::ui::addControl(d, kButton, ControlType::Button, "", "&Cancel", 10, 70, 50, 14);
  rt::ui::Window w(d);
  WindowView view(w);
  view.show();
  auto show = [&](const std::string& text) {
    w.setProperty(kValue, rt::ui::prop::Text, text);
    view.refresh();
  };
  auto* value = qobject_cast<WrappedLabel*>(view.widgetOf(kValue));
  ASSERT_NE(value, nullptr);
  const QRect group = view.widgetOf(kGroup)->geometry(),
              button = view.widgetOf(kButton)->geometry(),
              beside = view.widgetOf(kBeside)->geometry();
  const QSize client = view.client()->size();
  show("The password goes to \"mail.acme.example\", port 587.");
  EXPECT_EQ(value->height(), view.units().y(18));
  EXPECT_EQ(view.widgetOf(kButton)->geometry(), button);

  const std::string wide = "The password goes to \"" + std::string(60, 'W') +
                           "\u2026\", port 587: not the server you last gave it to (\"" +
                           std::string(60, 'W') + "\u2026\", port 587). The user \"" +
                           std::string(60, 'W') + "\u2026\".";
  show(wide);
  const int grown = value->height() - view.units().y(18);
  EXPECT_GT(grown, 0);
  EXPECT_EQ(value->height(), value->heightForWidth(value->width())) << "shown whole";
  EXPECT_EQ(value->width(), view.units().x(150)) << "wrapped inside the long words, not widened";
  EXPECT_EQ(view.widgetOf(kGroup)->geometry(), group.adjusted(0, 0, 0, grown));
  EXPECT_EQ(view.widgetOf(kButton)->geometry(), button.translated(0, grown));
  EXPECT_EQ(view.widgetOf(kBeside)->pos(), beside.topLeft()) << "beside it, not below";
  EXPECT_EQ(view.client()->size(), client + QSize(0, grown));
  show(wide);  // the same text, the same layout
  EXPECT_EQ(view.widgetOf(kButton)->geometry(), button.translated(0, grown));
  QApplication::processEvents();  // the window takes the size its inside asks for
  EXPECT_GE(view.height(), view.client()->height());
  view.grab().save(
      QString::fromStdString((testing::screenshotDir() / "window_value_grown.png").string()));

  show("short");
  EXPECT_EQ(value->height(), view.units().y(18));
  EXPECT_EQ(view.widgetOf(kGroup)->geometry(), group);
  EXPECT_EQ(view.widgetOf(kButton)->geometry(), button);
  EXPECT_EQ(view.client()->size(), client);
}

}  // namespace
}  // namespace rt::gui
