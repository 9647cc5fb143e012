#include "runtime/gui/qt_keys.h"

#include <gtest/gtest.h>

#include <Qt>

#include "runtime/ui/keys.h"

namespace rt::gui {
namespace {

namespace key = rt::ui::key;

// Qt names sign keys by the sign (with Shift reported when the sign needs it); the runtime must
// get the same code a script's `key` step gives, so locators and editors see the same keys.
TEST(QtKeys, SignsLettersAndEditingKeysMapAsTheScriptNamesThem) {
  struct Case {
    int qtKey;
    int modifiers;
    const char* scriptName;
  };
  const Case cases[] = {
      {Qt::Key_Minus, 0, "-"},
      {Qt::Key_Period, 0, "."},
      {Qt::Key_Slash, 0, "/"},
      {Qt::Key_Ampersand, Qt::ShiftModifier, "&"},
      {Qt::Key_QuoteDbl, Qt::ShiftModifier, "\""},
      {Qt::Key_NumberSign, Qt::ShiftModifier, "#"},
      {Qt::Key_A, 0, "A"},
      {Qt::Key_A, Qt::ShiftModifier, "Shift+A"},
      {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
      {Qt::Key_Minus, Qt::ControlModifier, "Ctrl+-"},
  };
  for (const auto& c : cases) {
    auto expected = key::fromName(c.scriptName);
    ASSERT_TRUE(expected) << c.scriptName;
    EXPECT_EQ(runtimeKeyCode(c.qtKey, c.modifiers), *expected) << c.scriptName;
  }
}

}  // namespace
}  // namespace rt::gui
