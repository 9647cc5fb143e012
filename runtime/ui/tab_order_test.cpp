// Tab's reading order over small layouts.
#include "runtime/ui/tab_order.h"

#include <gtest/gtest.h>

namespace rt::ui {
namespace {

TEST(TabOrder, ControlsAreReadInRowsTopToBottomAndLeftToRightInsideEachBlock) {
  struct Case {
    const char* layout;
    std::vector<PlacedControl> controls;
    std::vector<int> order;
  };
  const Case cases[] = {
      {"buttons of one row, made right to left",
       {{1, 0, 10, 10, 200, 100},
        {2, 0, 160, 120, 40, 14},
        {3, 0, 110, 120, 40, 14},
        {4, 0, 10, 120, 40, 14}},
       {1, 4, 3, 2}},
      {"a lookup button a unit higher than its entry, each made after the next row",
       {{1, 0, 80, 20, 60, 10},
        {2, 0, 80, 34, 60, 10},
        {3, 0, 142, 19, 12, 12},
        {4, 0, 142, 33, 12, 12}},
       {1, 3, 2, 4}},
      {"a sheet and a group side by side, each read whole; the buttons below them",
       {{1, 0, 6, 36, 400, 200},    // sheet
        {2, 1, 0, 0, 0, 0},         // its tab, placed where the sheet is
        {3, 2, 10, 52, 390, 130},   // the tab's list
        {4, 2, 10, 186, 40, 14},    // a button below the list
        {5, 0, 412, 36, 200, 150},  // group
        {6, 5, 530, 42, 100, 10},   // entries of the group
        {7, 5, 530, 86, 100, 10},
        {8, 0, 460, 300, 50, 14},
        {9, 0, 10, 300, 50, 14}},
       {1, 2, 3, 4, 5, 6, 7, 9, 8}},
      {"controls with no place keep the structure's order",
       {{1, 0, 0, 0, 0, 0}, {2, 1, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0}},
       {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    EXPECT_EQ(readingOrder(c.controls), c.order);
  }
}

}  // namespace
}  // namespace rt::ui
