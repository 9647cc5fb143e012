#include "runtime/ui/browse_view_source.h"

#include <gtest/gtest.h>

#include "runtime/ui/browse.h"
#include "runtime/ui/browse_test_support.h"
#include "testing/data_folder_test.h"

namespace rt::ui {
namespace {

rt::FileSchema itemSchema() {
  rt::FileSchema s;
  s.name = "BVSITEM";
  s.prefix = "BVS";
  s.fields = {{"Code", rt::FieldType::Long}, {"Kind", rt::FieldType::String, 4}};
  s.keys = {rt::makeKey("PKCODE", "+Code", true), rt::makeKey("BYKIND", "+Kind")};
  return s;
}
rt::DataFile BVSITEM(itemSchema());
rt::FileManager ItemAccess(BVSITEM);

class ViewSourceTest : public qev_testing::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // Many rows share a kind, so the kind order leans on record positions to tell them apart.
    for (int i = 1; i <= 23; ++i) {
      BVSITEM.clear();
      BVSITEM.set("Code", i);
      BVSITEM.set("Kind", i % 3 == 0 ? "A" : (i % 3 == 1 ? "B" : "C"));
      ASSERT_EQ(ItemAccess.TryInsert(), 0);
    }
  }
};

// Pages forward to the end and back to the start in an order with many equal keys: every row
// is seen once, in order, whatever the page boundaries.
TEST_F(ViewSourceTest, PagingThroughEqualKeysSeesEveryRowOnce) {
  ViewBrowseSource source(ItemAccess);
  ListQueue queue(parseListFormat("20R@n5@20L@s4@"), {"BVS:CODE", "BVS:KIND"});
  testing::RecordingHost host;
  BrowseClass list;
  list.Init(1, host, queue, source);
  list.AddSortOrder(nullptr, "BVS:BYKIND");
  list.AddField("BVS:Code", 1);
  list.AddField("BVS:Kind", 2);
  list.SetItems(4);
  host.tab = 2;
  list.ResetSort(true);

  auto selected = [&] {
    return queue.row(static_cast<std::size_t>(list.selectedRow() - 1)).viewPosition;
  };
  std::vector<std::string> forward;
  list.ScrollTop();
  for (int guard = 0; guard < 40; ++guard) {
    forward.push_back(selected());
    list.ScrollDown();
    if (selected() == forward.back()) break;
  }
  ASSERT_EQ(forward.size(), 23u);
  std::vector<std::string> backward;
  list.ScrollBottom();
  for (int guard = 0; guard < 40; ++guard) {
    backward.push_back(selected());
    list.ScrollUp();
    if (selected() == backward.back()) break;
  }
  std::reverse(backward.begin(), backward.end());
  EXPECT_EQ(backward, forward);

  // In kind order: all A, then B, then C.
  std::string kinds;
  for (const std::string& p : forward) {
    ASSERT_TRUE(source.load(p));
    kinds += rt::Value(BVSITEM.get("Kind")).toString().substr(0, 1);
  }
  EXPECT_EQ(kinds, std::string(7, 'A') + std::string(8, 'B') + std::string(8, 'C'));

  // Page down from the top keeps pages full and ends on the last row.
  list.ScrollTop();
  for (int i = 0; i < 10; ++i) list.PageDown();
  EXPECT_EQ(queue.size(), 4u);
  EXPECT_EQ(queue.row(static_cast<std::size_t>(list.selectedRow() - 1)).viewPosition,
            forward.back());
  list.Locate("B");
  EXPECT_EQ(queue.row(static_cast<std::size_t>(list.selectedRow() - 1)).viewPosition, forward[7]);
  list.Locate("Z");  // past the end: the last row
  EXPECT_EQ(queue.row(static_cast<std::size_t>(list.selectedRow() - 1)).viewPosition,
            forward.back());
}

// Where a row lies in the order is counted through the key, equal keys told apart by record
// position as the order reads them; the filter counts, and the record buffer is left alone.
TEST_F(ViewSourceTest, EachRowsPlaceIsItsIndexInTheOrderRead) {
  ViewBrowseSource source(ItemAccess);
  source.setFields({"BVS:Code"});
  ASSERT_TRUE(source.setOrder("BVS:BYKIND"));
  const std::vector<BrowseRow> all = source.read(BrowseStart::edge(), true, 100);
  ASSERT_EQ(all.size(), 23u);
  ASSERT_TRUE(source.load(all[3].position));
  for (std::size_t i = 0; i < all.size(); ++i) {
    auto place = source.placeOf(all[i].position);
    ASSERT_TRUE(place) << i;
    EXPECT_EQ(place->before, static_cast<int64_t>(i));
    EXPECT_EQ(place->total, 23);
  }
  EXPECT_EQ(source.bufferPosition(), all[3].position);

  source.view().setFilter("BVS:Kind = 'C'");  // rows 2, 5, 8 ... : eight of them
  const std::vector<BrowseRow> cs = source.read(BrowseStart::edge(), true, 100);
  ASSERT_EQ(cs.size(), 8u);
  auto place = source.placeOf(cs[5].position);
  ASSERT_TRUE(place);
  EXPECT_EQ(place->before, 5);
  EXPECT_EQ(place->total, 8);
}

TEST_F(ViewSourceTest, WritesReportDuplicatesAndKeepTheFileIntact) {
  ViewBrowseSource source(ItemAccess);
  source.setOrder("BVS:PKCODE");
  EXPECT_EQ(source.write("", {{"BVS:Code", 5}, {"BVS:Kind", "Z"}}), rt::data_error::kDuplicateKey);
  EXPECT_EQ(ItemAccess.Records(), 23);
  EXPECT_EQ(source.write("", {{"BVS:Code", 50}, {"BVS:Kind", "Z"}}), 0);
  std::string p = source.bufferPosition();
  ASSERT_FALSE(p.empty());
  EXPECT_EQ(source.write(p, {{"BVS:Kind", "Y"}}), 0);
  ASSERT_TRUE(source.load(p));
  EXPECT_EQ(BVSITEM.get("Kind").toString().substr(0, 1), "Y");
  EXPECT_EQ(source.remove(p), 0);
  EXPECT_FALSE(source.load(p));
  EXPECT_EQ(ItemAccess.Records(), 23);
}

}  // namespace
}  // namespace rt::ui
