/*
 * Checks parseListFormat in three ways. It uses the format strings of the suite's windows, one
 * string that mixes justifications, tips, colours, a line break and a group, and malformed strings
 * that must throw ListFormatError.
 */
#include "runtime/ui/list_format.h"

#include <gtest/gtest.h>

namespace rt::ui {
namespace {

// Expected values for one format, indexed by column. widths sets the column count, so the other
// vectors must be at least as long.
struct FormatCase {
  std::string format;
  std::vector<int> widths;
  std::vector<std::string> headers;
  std::vector<std::string> pictures;
  std::vector<int> queueFields;  // value field of each column
  bool colouredSelection;        // every column has selected background 09F5000H
};

// Every list format the windows of the suite use.
TEST(ListFormat, ParsesTheSuitesFormats) {
  // Queue fields step by five because each column has '*' without 'P'. The Item Class format's
  // '*P' steps by six, and the Period format, with no '*', steps by one.
  const std::vector<FormatCase> cases = {
      {"27L(1)|_FM*~Loc~@s4@E(,,,09F5000H)137L(1)|_FM*~ Location Name~C@s30@E(,,,09F5000H)"
       "125L(1)|_FM*~Address~C@s30@E(,,,09F5000H)93L(1)|_FM*~City~C@s20@E(,,,09F5000H)"
       "8C(1)|_FM*~State~@s2@E(,,,09F5000H)",
       {27, 137, 125, 93, 8},
       {"Loc", " Location Name", "Address", "City", "State"},
       {"s4", "s30", "s30", "s20", "s2"},
       {1, 6, 11, 16, 21},
       true},
      {"47L(2)|_M*~State Code~C(1)@s2@E(,,,09F5000H)64L(2)|_M*~State Name~C(1)@s16@E(,,,09F5000H)",
       {47, 64},
       {"State Code", "State Name"},
       {"s2", "s16"},
       {1, 6},
       true},
      {"45L(2)|_FM*P~Item Class~C(1)@s2@Q'Item Class'E(,,,09F5000H)80L(2)|_FM*P~Description~C(1)"
       "@s25@Q'Item Class Description'E(,,,09F5000H)",
       {45, 80},
       {"Item Class", "Description"},
       {"s2", "s25"},
       {1, 7},
       true},
      {"76L(2)|_FM*~Account Number~C(1)@s15@E(,,,09F5000H)112L(2)|_FM*~Description~C(1)@s30@"
       "E(,,,09F5000H)/",
       {76, 112},
       {"Account Number", "Description"},
       {"s15", "s30"},
       {1, 6},
       true},
      {"29L(2)|M~Period~@s2@120L(2)|M~Description~@s30@",
       {29, 120},
       {"Period", "Description"},
       {"s2", "s30"},
       {1, 2},
       false},
      {"51L(2)|_FM*~Check #~C(1)@n09B@E(,,,09F5000H)44L(2)|_FM*~Emp ID~C(1)@s9@E(,,,09F5000H)"
       "32L(2)|_FM*~Pay ID~C(1)@s3@E(,,,09F5000H)49L(2)|_FM*~Issue Date~C(1)@D1@E(,,,09F5000H)"
       "47L(2)|_FM*~Pay End~C(1)@D1@E(,,,09F5000H)",
       {51, 44, 32, 49, 47},
       {"Check #", "Emp ID", "Pay ID", "Issue Date", "Pay End"},
       {"n09B", "s9", "s3", "D1", "D1"},
       {1, 6, 11, 16, 21},
       true},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.format);
    ListFormat f = parseListFormat(c.format);
    ASSERT_EQ(f.columns.size(), c.widths.size());
    for (std::size_t i = 0; i < c.widths.size(); ++i) {
      const ListColumn& col = f.columns[i];
      EXPECT_EQ(col.width, c.widths[i]);
      EXPECT_EQ(col.header, c.headers[i]);
      EXPECT_EQ(col.picture, c.pictures[i]);
      EXPECT_EQ(col.queueField, c.queueFields[i]);
      // Every format here marks each column with both | and M.
      EXPECT_TRUE(col.rightBorder);
      EXPECT_TRUE(col.resizable);
      EXPECT_EQ(col.colours.selectedBg.has_value(), c.colouredSelection);
      if (c.colouredSelection) {
        // The hex text 09F5000H reads as 0x9F5000.
        EXPECT_EQ(*col.colours.selectedBg, 0x9F5000);
        EXPECT_FALSE(col.colours.normalFg || col.colours.normalBg || col.colours.selectedFg);
      }
    }
    // None of these formats use brackets.
    EXPECT_TRUE(f.groups.empty());
  }
}

TEST(ListFormat, ReadsJustificationTipsBreaksAndGroups) {
  // Column a stands outside any group, and the brackets hold b and c. The tail "|M~Totals~R(2)"
  // gives the group a border, resizing and a right-justified header.
  ListFormat f = parseListFormat(
      "45L(2)|_FM*P~Item Class~C(1)@s2@Q'Item Class'E(,,,09F5000H)"
      "[20R(3)~Amt~L@n-12.2@E(255,16777215,0,-1)/30D(4)@n10.2@]|M~Totals~R(2)");
  ASSERT_EQ(f.columns.size(), 3u);
  const ListColumn& a = f.columns[0];
  EXPECT_EQ(a.justify, Justify::Left);
  EXPECT_EQ(a.indent, 2);
  EXPECT_EQ(a.headerJustify, Justify::Centre);
  EXPECT_EQ(a.headerIndent, 1);
  EXPECT_TRUE(a.underline && a.fixed && a.colourFields && a.tipField);
  EXPECT_EQ(a.tip, "Item Class");
  EXPECT_EQ(a.group, -1);

  const ListColumn& b = f.columns[1];
  EXPECT_EQ(b.justify, Justify::Right);
  EXPECT_EQ(b.indent, 3);
  // The header letter L overrides the column's own R.
  EXPECT_EQ(b.headerJustify, Justify::Left);
  EXPECT_FALSE(b.rightBorder || b.colourFields || b.tipField);
  EXPECT_EQ(*b.colours.normalFg, 255);
  EXPECT_EQ(*b.colours.normalBg, 16777215);
  EXPECT_EQ(*b.colours.selectedFg, 0);
  // -1 is read as a signed decimal colour.
  EXPECT_EQ(*b.colours.selectedBg, -1);
  EXPECT_TRUE(b.lineBreak);
  EXPECT_EQ(b.queueField, 7);  // after 1 value + 4 colours + 1 tip

  const ListColumn& c = f.columns[2];
  EXPECT_EQ(c.justify, Justify::Decimal);
  EXPECT_EQ(c.headerJustify, Justify::Decimal);  // no header: follows the column
  EXPECT_EQ(c.queueField, 8);
  // b and c add one field each to a's six.
  EXPECT_EQ(f.queueFieldCount(), 8);

  ASSERT_EQ(f.groups.size(), 1u);
  // Column indices are inclusive, so the group spans columns 1 and 2.
  EXPECT_EQ(f.groups[0].firstColumn, 1);
  EXPECT_EQ(f.groups[0].lastColumn, 2);
  EXPECT_TRUE(f.groups[0].rightBorder && f.groups[0].resizable);
  EXPECT_EQ(f.groups[0].header, "Totals");
  EXPECT_EQ(f.groups[0].headerJustify, Justify::Right);
  EXPECT_EQ(f.groups[0].headerIndent, 2);
  EXPECT_EQ(b.group, 0);
  EXPECT_EQ(c.group, 0);
}

TEST(ListFormat, RejectsMalformedFormats) {
  // Only the exception type is checked, not its message or offset.
  const std::vector<std::string> bad = {
      "",                     // no column
      "L(2)@s2@",             // no width
      "20X@s2@",              // unknown justification
      "20L(2@s2@",            // indent not closed
      "20L~Head@s2@",         // header not closed
      "20L~Head~",            // no picture
      "20L@s2",               // picture not closed
      "20L@s2@E(,,,ZZH)",     // bad colour
      "20L@s2@E(1,2,3,4,5)",  // five colours
      "20L@s2@Q'tip",         // tip not closed
      "[20L@s2@",             // group not closed
      "20L@s2@]",             // stray close
      "[[20L@s2@]]",          // nested group
      "20L@s2@x",             // trailing junk
      "99999999999L@s2@",     // width beyond any screen
  };
  for (const std::string& f : bad) {
    SCOPED_TRACE(f);
    EXPECT_THROW(parseListFormat(f), ListFormatError);
  }
}

}  // namespace
}  // namespace rt::ui
