/*
 * Tests ListQueue's field numbering and naming, and how a row stores values, colours, tips, MARK
 * and VIEWPOSITION through numbered fields. The tests also check that over-long text is clipped
 * and that out-of-range or mismatched input throws.
 */
#include "runtime/ui/list_queue.h"

#include <gtest/gtest.h>

namespace rt::ui {
namespace {

// Each of this queue's two columns has colour and tip fields, so it has 14 fields: 6 per column,
// then MARK (13) and VIEWPOSITION (14).
ListQueue classQueue() {
  return ListQueue(parseListFormat("45L(2)|_FM*P~Item Class~C(1)@s2@Q'Item Class'E(,,,09F5000H)"
                                   "80L(2)|_FM*P~Description~C(1)@s25@Q'Item Class Description'"
                                   "E(,,,09F5000H)"),
                   {"INCL:ITEMCLASS", "INCL:DESCRIPTION"});
}

TEST(ListQueue, NumbersAndNamesFieldsInQueueOrder) {
  ListQueue q = classQueue();
  const std::vector<std::string> names = {"INCL:ITEMCLASS",
                                          "INCL:ITEMCLASS_NORMALFG",
                                          "INCL:ITEMCLASS_NORMALBG",
                                          "INCL:ITEMCLASS_SELECTEDFG",
                                          "INCL:ITEMCLASS_SELECTEDBG",
                                          "INCL:ITEMCLASS_TIP",
                                          "INCL:DESCRIPTION",
                                          "INCL:DESCRIPTION_NORMALFG",
                                          "INCL:DESCRIPTION_NORMALBG",
                                          "INCL:DESCRIPTION_SELECTEDFG",
                                          "INCL:DESCRIPTION_SELECTEDBG",
                                          "INCL:DESCRIPTION_TIP",
                                          "MARK",
                                          "VIEWPOSITION"};
  ASSERT_EQ(q.fieldCount(), static_cast<int>(names.size()));
  for (int n = 1; n <= q.fieldCount(); ++n) {
    EXPECT_EQ(q.fieldName(n), names[n - 1]);
    EXPECT_EQ(q.fieldNumber(names[n - 1]), n);
  }
  // Name lookup ignores case; field 7 is DESCRIPTION's value field, which is column 1.
  EXPECT_EQ(q.fieldNumber("incl:description"), 7);  // the editor's queue field
  EXPECT_EQ(q.fieldNumber("NOPE"), 0);
  EXPECT_EQ(q.columnOfField(7), std::optional<std::size_t>(1));
  // Field 6 is ITEMCLASS_TIP, which is not a value field, so no column.
  EXPECT_EQ(q.columnOfField(6), std::nullopt);

  // These columns have colour fields but no tip, so each takes 5 numbers: ACCOUNTNUMBER 1,
  // GLDESCRIPTION 6, the hidden TYPECODE 11, MARK 12, VIEWPOSITION 13.
  ListQueue gl(parseListFormat("76L(2)|_FM*~Account Number~C(1)@s15@E(,,,09F5000H)"
                               "112L(2)|_FM*~Description~C(1)@s30@E(,,,09F5000H)/"),
               {"COA:ACCOUNTNUMBER", "COA:GLDESCRIPTION"}, {"COA:TYPECODE"});
  EXPECT_EQ(gl.fieldNumber("COA:GLDESCRIPTION"), 6);
  EXPECT_EQ(gl.fieldNumber("COA:TYPECODE"), 11);
  EXPECT_EQ(gl.fieldNumber("MARK"), 12);
  EXPECT_EQ(gl.fieldNumber("VIEWPOSITION"), 13);
}

TEST(ListQueue, RowsKeepColoursTipsAndPositions) {
  ListQueue q = classQueue();
  q.add(q.blankRow());
  // Field 3 is ITEMCLASS_NORMALBG; a blank row keeps the default colour.
  EXPECT_EQ(q.get(0, 3).toInt(), kDefaultColour);
  q.set(0, 1, "AB");
  // Field 9 is DESCRIPTION_NORMALBG (cells[1]); field 12 is its tip, given 100 characters and
  // clipped to 80.
  q.set(0, 9, 15987435);
  q.set(0, 12, std::string(100, 'x'));
  // Field 13 is MARK, set from 1; field 14 is VIEWPOSITION, given 2000 characters and clipped to
  // 1024.
  q.set(0, 13, 1);
  q.set(0, 14, std::string(2000, 'p'));
  EXPECT_EQ(q.get(0, 1).toString(), "AB");
  EXPECT_EQ(q.row(0).cells[1].normalBg, 15987435);
  EXPECT_EQ(q.row(0).cells[1].tip.size(), kTipLength);
  EXPECT_TRUE(q.row(0).mark);
  EXPECT_EQ(q.row(0).viewPosition.size(), kViewPositionLength);
  // shade sets normalBg on every cell and leaves the other colours at default.
  q.row(0).shade(0xF3F2EB);
  EXPECT_EQ(q.row(0).cells[0].normalBg, 0xF3F2EB);
  EXPECT_EQ(q.row(0).cells[1].normalFg, kDefaultColour);
  // Field 15 is one past fieldCount (14).
  EXPECT_THROW(q.get(0, 15), std::out_of_range);
  // The number of column names must match the format's columns.
  EXPECT_THROW(ListQueue(parseListFormat("20L@s2@"), {"A", "B"}), std::invalid_argument);
}

}  // namespace
}  // namespace rt::ui
