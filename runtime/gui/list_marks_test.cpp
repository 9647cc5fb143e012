// A tagged list's mark column in the Qt front end: check boxes, ticked on the tagged rows.
#include <gtest/gtest.h>

#include <QTableView>

#include "runtime/gui/gui_test_support.h"
#include "runtime/gui/list_table_model.h"
#include "runtime/ui/control_def_builder.h"
#include "runtime/ui/list_queue.h"
#include "runtime/ui/tag_marks.h"

namespace rt::gui {
namespace {

TEST(ListMarks, TheMarkColumnShowsTaggedRowsTicked) {
  testing::testApp();
  rt::ui::WindowDef def;
  def.title = "Tagged";
  def.w = 200;
  def.h = 100;
  rt::ui::addControl(def, 1, rt::ui::ControlType::List, "", "", 4, 4, 180, 80).format =
      "12L~M~@s1@60L~Name~@s20@";
  rt::ui::ListQueue queue(rt::ui::parseListFormat(def.controls[0].format),
                          {"MultiTag:Mark", "CUS:NAME"});
  // Two rows: the first marked with kTagMark, the second with a blank mark, which data() reports
  // as unchecked.
  for (const char* mark : {rt::ui::kTagMark, ""}) {
    auto row = queue.blankRow();
    row.cells[0].value = rt::Value(mark);
    row.cells[1].value = rt::Value("Ames");
    queue.add(std::move(row));
  }
  rt::ui::Window w(def);
  w.control(1)->setListSource(std::make_shared<QueueColourSource>(queue));
  // The property counts columns from 1, as data() compares it with the column index plus one, so 1
  // makes column 0 the mark column.
  w.setProperty(1, rt::ui::kTagMarkColumnProperty, rt::Value(1));
  WindowView view(w);
  view.show();
  // data() reads the source on each call, so the model answers from the queue as it now stands.
  auto* model = static_cast<QTableView*>(view.widgetOf(1))->model();
  EXPECT_EQ(model->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_EQ(model->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
  EXPECT_EQ(model->index(0, 0).data().toString(), "");  // the box, not the mark's text
  // Columns other than the mark column fall to data()'s default case for the check-state role and
  // return an invalid value.
  EXPECT_FALSE(model->index(0, 1).data(Qt::CheckStateRole).isValid());
  EXPECT_EQ(model->index(0, 1).data().toString(), "Ames");
}

}  // namespace
}  // namespace rt::gui
