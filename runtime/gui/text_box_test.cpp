// A text box shows no more than its variable keeps: typing, and text put in at the caret as a
// paste puts it, stop at what the variable holds or its string picture shows, with the sign of a
// refused key; a picture's padding is not shown, so it leaves room to type.
#include "runtime/gui/text_box.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>
#include <array>

#include "runtime/gui/gui_test_support.h"
#include "runtime/gui/pictured_entry.h"
#include "runtime/ui/control_def_builder.h"

namespace rt::gui {
namespace {

TEST(TextBox, TakesNoMoreThanItsVariableHoldsOrItsPictureShows) {
  testing::testApp();
  const struct {
    int chars;  // what the variable holds (0: no limit)
    const char* picture;
    const char* value;
    const char* typed;
    const char* put;
    const char* shown;
    bool refused;
  } cases[] = {
      {12, "", "", "Pay ", "now, please", "Pay now, ple", true},
      {12, "", "", "Line one", "\nTwo three", "Line one\nTwo", true},  // a line end is one
      {12, "", "Pay now", "!", "", "Pay now!", false},
      {0, "@s8", "Dear", " Sir", "", "Dear Sir", false},  // not "Dear    " with no room left
      {0, "@s8", "Dear", " Madam", "", "Dear Mad", true},
      {0, "", "", "Any length at all", ", as typed", "Any length at all, as typed", false},
  };
  constexpr int kCases = static_cast<int>(std::size(cases));
  std::array<std::string, kCases> values;
  rt::ui::WindowDef def;
  def.title = "Texts";
  rt::ui::Bindings bindings;
  for (int i = 0; i < kCases; ++i) {
    const std::string use = "LOC:Text" + std::to_string(i + 1);
    rt::ui::addControl(def, i + 1, rt::ui::ControlType::Text, "?" + use, "", 4, 4 + 34 * i, 100, 30)
        .picture = cases[i].picture;
    values[static_cast<std::size_t>(i)] = cases[i].value;
    rt::ui::Binding b = rt::ui::bindString(values[static_cast<std::size_t>(i)]);
    b.chars = cases[i].chars;
    bindings.emplace_back(use, b);
  }
  rt::ui::Window w(def, bindings);
  w.display();
  WindowView view(w);
  view.refresh();
  for (int i = 0; i < kCases; ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(std::string(c.value) + c.typed + c.put);
    auto* box = static_cast<QPlainTextEdit*>(view.widgetOf(i + 1));
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, c.typed);
    box->insertPlainText(c.put);
    EXPECT_EQ(box->toPlainText().toStdString(), c.shown);
    EXPECT_EQ(showsRefusal(*box), c.refused);
  }
}

}  // namespace
}  // namespace rt::gui
