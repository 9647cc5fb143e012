#include "runtime/ui/popup.h"

#include <gtest/gtest.h>

namespace rt::ui {
namespace {

TEST(Popup, ReturnsOnlyAnEnabledRealItem) {
  PopupClass p;
  p.Init();
  EXPECT_EQ(p.AddItem("&Insert"), "Insert");
  p.AddItem("&Change", "ChangeItem");
  std::string sep = p.AddItem("-");
  p.AddItem("Tag All", "MultiTagTagAll");
  p.SetItemEnable("ChangeItem", false);
  EXPECT_EQ(p.Items(), 4);

  struct Case { std::string choose, expect; };
  const std::vector<Case> cases = {
      {"Insert", "Insert"}, {"ChangeItem", ""}, {sep, ""}, {"Nope", ""}, {"MultiTagTagAll", "MultiTagTagAll"}};
  for (const Case& c : cases) {
    p.SetChooser([&](const std::vector<PopupItem>&) { return c.choose; });
    EXPECT_EQ(p.Ask(), c.expect) << c.choose;
  }
  p.SetChooser(nullptr);
  EXPECT_EQ(p.Ask(), "");  // no screen and no chooser: dismissed
  EXPECT_TRUE(p.DeleteItem("Insert"));
  EXPECT_EQ(p.item("Insert"), nullptr);
}

}  // namespace
}  // namespace rt::ui
