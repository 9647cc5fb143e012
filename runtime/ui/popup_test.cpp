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

  struct Case {
    std::string choose, expect;
  };
  const std::vector<Case> cases = {{"Insert", "Insert"},
                                   {"ChangeItem", ""},
                                   {sep, ""},
                                   {"Nope", ""},
                                   {"MultiTagTagAll", "MultiTagTagAll"}};
  for (const Case& c : cases) {
    p.SetChooser([&](const std::vector<PopupItem>&) { return c.choose; });
    EXPECT_EQ(p.Ask(), c.expect) << c.choose;
  }
  p.SetChooser(nullptr);
  EXPECT_EQ(p.Ask(), "");  // no screen and no chooser: dismissed
  EXPECT_TRUE(p.DeleteItem("Insert"));
  EXPECT_EQ(p.item("Insert"), nullptr);
}

// A menu without a chooser of its own asks the front end's; its own still comes first, and the
// front end's answer is checked like any other.
TEST(Popup, AMenuWithoutAChooserAsksTheFrontEnds) {
  PopupClass p;
  p.Init();
  p.AddItem("Tag", "MultiTagTag");
  p.AddItem("Tag All", "MultiTagTagAll");
  p.SetItemEnable("MultiTagTagAll", false);
  std::vector<std::string> offered;
  std::string answer = "MultiTagTag";
  setPopupMenuChooser([&](const std::vector<PopupItem>& items) {
    for (const auto& i : items) offered.push_back(i.text);
    return answer;
  });
  EXPECT_EQ(p.Ask(), "MultiTagTag");
  EXPECT_EQ(offered, (std::vector<std::string>{"Tag", "Tag All"}));
  answer = "MultiTagTagAll";
  EXPECT_EQ(p.Ask(), "");  // disabled
  p.SetChooser([](const std::vector<PopupItem>&) { return std::string("MultiTagTag"); });
  answer.clear();
  EXPECT_EQ(p.Ask(), "MultiTagTag");
  setPopupMenuChooser(nullptr);
  p.SetChooser(nullptr);
  EXPECT_EQ(p.Ask(), "");
}

}  // namespace
}  // namespace rt::ui
