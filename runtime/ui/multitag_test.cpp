// Tagging rows of a list over a real data file: marks, the shared button places, the filter, the
// bulk actions, the tagging menu and the walk over the tagged rows.
#include "runtime/ui/multitag.h"

#include <gtest/gtest.h>

#include "runtime/core/strings.h"
#include "runtime/ui/browse_view_source.h"
#include "runtime/ui/control_def_builder.h"
#include "runtime/ui/keys.h"
#include "testing/data_folder_test.h"

namespace rt::ui {
namespace {

rt::FileSchema rowsSchema() {
  return {"TAGROWS",
          "TGR",
          {{"ID", rt::FieldType::ULong}, {"NAME", rt::FieldType::String, 10}},
          {rt::makeKey("BYID", "+ID", true, false, true, true)}};
}

enum Feq { kList = 1, kTag, kUntag, kFilter, kUnfilter, kInvert, kTagAll, kUntagAll };

WindowDef tagWindow() {
  WindowDef def;
  def.title = "Tagging";
  ControlDef& list = addControl(def, kList, ControlType::List, "", "", 0, 0, 100, 100);
  list.format = "10L~M~@s1@40L~Name~@s10@";
  const char* buttons[] = {"Tag",    "UnTag",   "Filter On", "Filter Off",
                           "Invert", "Tag All", "UnTag All"};
  for (int i = 0; i < 7; ++i)
    addControl(def, kTag + i, ControlType::Button, "", buttons[i], 0, 110, 30, 12);
  return def;
}

// The list with the tagging object's marks in its rows.
class TaggedList : public BrowseClass {
 public:
  explicit TaggedList(MultiTagClass& tag) : tag_(tag) {}
  void SetQueueRecord() override {
    BrowseClass::SetQueueRecord();
    tag_.SetQueueRecord(queueBuffer());
  }

 private:
  MultiTagClass& tag_;
};

class Manager : public WindowManager {
 public:
  Level Init() override {
    window_ = std::make_unique<Window>(tagWindow());
    Open(*window_);
    return Level::Benign;
  }
  std::unique_ptr<Window> window_;
};

class MultiTagTest : public qev_testing::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    ASSERT_EQ(fm.Open(), 0);
    for (int i = 1; i <= 30; ++i) {
      file.clear();
      file.set("NAME", rt::Value("row" + std::to_string(i)));
      ASSERT_EQ(fm.TryInsert(), 0);
    }
    wm.Init();
    tag.SetMessages("Tag", "UnTag", "Filter On", "Filter Off", "Invert", "Tag All", "UnTag All");
    tag.InitWindow(wm, list, queue, "Add tagged", kList);
    tag.SetRecord(fm, "BYID", "TGR:ID");
    list.Init(kList, wm, queue, tag.Source(source));
    list.AddSortOrder(nullptr, "BYID");
    list.AddField("TGR:NAME", 2);
    list.AddField("TGR:ID", 3);
    list.SetItems(10);
    list.SetSort(1);
    const char* roles[] = {"BUTTON:TAG",    "BUTTON:UNTAG",  "BUTTON:FILTER",  "BUTTON:UNFILTER",
                           "BUTTON:INVERT", "BUTTON:TAGALL", "BUTTON:UNTAGALL"};
    for (int i = 0; i < 7; ++i) tag.RegControl(kTag + i, roles[i]);
  }
  void TearDown() override {
    list.Kill();
    wm.window_.reset();
    fm.Close();
    DataFolderTest::TearDown();
  }
  // The window's current event becomes `number` on `feq`, then the tagging object takes it.
  void event(int number, int feq) {
    Window& w = wm.window();
    w.post(number, feq);
    while (w.accept() && !(w.event() == number && w.field() == feq)) {
    }
    tag.TakeEvent();
  }
  std::vector<std::string> shown() {
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < queue.size(); ++i)
      rows.push_back(queue.get(i, 1).toString() + rt::clip(queue.get(i, 2).toString()));
    return rows;
  }
  bool visible(int feq) { return wm.window().isVisible(feq); }

  rt::DataFile file{rowsSchema(), false};
  rt::FileManager fm{file};
  ViewBrowseSource source{fm};
  ListQueue queue{
      parseListFormat("10L~M~@s1@40L~Name~@s10@"), {"MultiTag:Mark", "TGR:NAME"}, {"TGR:ID"}};
  MultiTagClass tag;
  TaggedList list{tag};
  Manager wm;
};

TEST_F(MultiTagTest, SpaceTagsTheSelectedRowAndTheButtonsShareTheirPlaces) {
  list.SelectRow(2);
  EXPECT_TRUE(visible(kTag));
  EXPECT_FALSE(visible(kUntag));
  EXPECT_TRUE(tag.TakeKey(key::Space));
  EXPECT_EQ(shown()[1], "*row2");
  EXPECT_EQ(shown()[0], "row1");
  EXPECT_TRUE(tag.IsSelected());
  EXPECT_TRUE(tag.HasTagged());
  EXPECT_TRUE(tag.ChangeStatus());
  EXPECT_FALSE(tag.ChangeStatus());  // once per change
  tag.Refresh();
  EXPECT_FALSE(visible(kTag));
  EXPECT_TRUE(visible(kUntag));
  EXPECT_FALSE(tag.TakeKey(key::Down));  // the list's own keys are left to it

  event(event::Accepted, kUntag);
  EXPECT_FALSE(tag.HasTagged());
  EXPECT_EQ(shown()[1], "row2");
  EXPECT_TRUE(visible(kTag));
  EXPECT_EQ(wm.window().property(kList, kTagMarkColumnProperty).toInt(), 1);
}

TEST_F(MultiTagTest, FilterShowsOnlyTaggedRowsAcrossPages) {
  for (int row : {1, 9}) {
    list.SelectRow(row);
    tag.Tag(1, 1);
  }
  list.PageDown();
  list.SelectRow(10);  // row 20
  tag.Tag(1, 1);
  event(event::Accepted, kFilter);
  EXPECT_TRUE(tag.IsFilter());
  EXPECT_EQ(shown(), (std::vector<std::string>{"*row1", "*row9", "*row20"}));
  EXPECT_FALSE(visible(kFilter));
  EXPECT_TRUE(visible(kUnfilter));

  // Under the filter the menu's bulk items are disabled.
  std::vector<PopupItem> offered;
  tag.popup().SetChooser([&](const std::vector<PopupItem>& items) {
    offered = items;
    return std::string("MultiTagTagAll");
  });
  EXPECT_TRUE(tag.TakeKey(key::MouseRight));
  ASSERT_EQ(offered.size(), 5u);
  EXPECT_EQ(offered[1].text, "Filter Off");
  EXPECT_FALSE(offered[3].enabled);
  EXPECT_FALSE(offered[4].enabled);

  event(event::TagFilter, kList);  // the menu's Filter Off
  EXPECT_FALSE(tag.IsFilter());
  EXPECT_EQ(shown().size(), 10u);
}

// The list's page knows where it lies in the file through the tagging object's source, as a
// scroll thumb shows it; under the filter the place is not counted. Windows-style selecting is
// published on the list for the front end.
TEST_F(MultiTagTest, ThePageKnowsItsPlaceAndTheListTellsWhetherChoosingTags) {
  Window& w = wm.window();
  auto place = [&] {
    return w.property(kList, prop::PageFirstRow).toString() + "/" +
           w.property(kList, prop::FileRows).toString();
  };
  list.Reset(true);
  EXPECT_EQ(place(), "0/30");
  list.PageDown();
  EXPECT_EQ(place(), "10/30");
  list.SelectRow(1);
  tag.Tag(1, 1);
  event(event::Accepted, kFilter);
  EXPECT_EQ(place(), "/");
  EXPECT_FALSE(w.property(kList, kTagOnChoiceProperty).isTrue());
  tag.WinStyle(true);
  EXPECT_TRUE(w.property(kList, kTagOnChoiceProperty).isTrue());
  tag.WinStyle(false);
  EXPECT_FALSE(w.property(kList, kTagOnChoiceProperty).isTrue());
}

TEST_F(MultiTagTest, BulkActionsAndTheWalkOverTaggedRows) {
  event(event::Accepted, kTagAll);
  EXPECT_EQ(tag.TaggedCount(), 30u);
  list.SelectRow(3);
  tag.Tag(1, 0);
  event(event::TagInvert, kList);
  EXPECT_EQ(tag.TaggedCount(), 1u);
  EXPECT_TRUE(tag.IsTagged(3));

  // A row loaded into the record buffer is tagged from there.
  file.clear();
  file.set("ID", rt::Value(25));
  ASSERT_TRUE(fm.TryFetch("BYID").found());
  tag.Tag(2, 1);

  std::vector<std::string> walked;
  ASSERT_TRUE(tag.BeginProc());
  while (tag.NextProc()) walked.push_back(rt::clip(file.get("NAME").toString()));
  tag.EndProc();
  EXPECT_EQ(walked, (std::vector<std::string>{"row3", "row25"}));

  event(event::Accepted, kUntagAll);
  EXPECT_FALSE(tag.HasTagged());
  EXPECT_FALSE(tag.BeginProc());
}

}  // namespace
}  // namespace rt::ui
