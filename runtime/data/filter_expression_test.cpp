/*
 * Fills a four-field test file with seven records, then checks each filter in a list two ways:
 * once by scanning the file in key order with FileManager and keeping the rows for which
 * FilterExpression::passes() is true, and once by reading through a View with the same filter. The
 * two lists of codes must match. The bound names reach the parser as getters over local Values and
 * reach the View through bind(), so both sides see the same values.
 */
#include "runtime/data/filter_expression.h"

#include <gtest/gtest.h>

#include "runtime/data/file_manager.h"
#include "runtime/data/view.h"
#include "testing/data_folder_test.h"

namespace rt {
namespace {

FileSchema accountSchema() {
  FileSchema s;
  s.name = "TSTACCOUNT";
  s.prefix = "TAC";
  s.fields = {{"Code", FieldType::String, 8},
              {"Rate", FieldType::Decimal, 9, 3},
              {"Opened", FieldType::Date},
              {"Flag", FieldType::String, 1}};
  s.keys = {makeKey("KeyCode", "+Code")};
  return s;
}

DataFile TSTACCOUNT(accountSchema());
FileManager AccountAccess(TSTACCOUNT);

class FilterExpressionTest : public qev_testing::DataFolderTest {};

// What SQLite selects must be what the C++ evaluation of the same filter accepts, row by row:
// every filter below is read through a view (pushed into SQL where possible) and checked
// against FilterExpression::passes() on each record of the file.
TEST_F(FilterExpressionTest, SqlAndCppAgreeOnEveryRow) {
  // The rows cover the edges. There is an empty code, and "a" and "A" differ only in case. One
  // code has an inner blank, and "b'q" must match the doubled-quote literal 'b''q'. One code fills
  // all eight characters. The flag " " should equal '' once trailing blanks are clipped, and the
  // rates sit just either side of 0.0049.
  struct Row {
    const char* code;
    const char* rate;
    int opened;
    const char* flag;
  } rows[] = {{"", "0", 0, ""},
              {"a", "0.005", 10, "y"},
              {"A", "-0.005", 20, "Y"},
              {"AB", "1.250", 30, "N"},
              {"AB C", "-2", 40, " "},
              {"b'q", "12.345", 50, "y"},
              {"ZZZZZZZZ", "999999", 60, "N"}};
  for (const Row& r : rows) {
    TSTACCOUNT.clear();
    TSTACCOUNT.set("Code", r.code);
    TSTACCOUNT.set("Rate", *Decimal::parse(r.rate));
    TSTACCOUNT.set("Opened", r.opened);
    TSTACCOUNT.set("Flag", r.flag);
    ASSERT_EQ(AccountAccess.TryInsert(), 0);
  }
  // The text value ends in two blanks, so "= MOD:Text" must still match the row AB. The number
  // 0.0049 falls between 0 and the three-place rate 0.005, which tests how the bound value is
  // taken to the column's kind.
  Value text("AB  "), number("0.0049"), blank("");
  const char* filters[] = {
      "TAC:Code = MOD:Text",
      "TAC:Code < MOD:Text",
      "TAC:Code >= 'a'",
      "TAC:Code = ''",
      "TAC:Code <> MOD:Blank",
      "UPPER(TAC:Code) = 'A'",
      "UPPER(TAC:Flag) = 'Y'",
      "TAC:Flag = 'y'",
      "TAC:Rate > MOD:Number",
      "TAC:Rate >= 0.005",
      "TAC:Rate < -0.0049",
      "TAC:Rate = -2",
      "TAC:Opened <= 30 AND TAC:Rate <> 0",
      "NOT (TAC:Opened > 20 OR TAC:Flag = 'N')",
      "SUB(TAC:Code, 1, 2) = 'AB'",
      "TAC:Code = 'b''q'",
      "TAC:Opened >= MOD:Text",
      "TAC:Code > MOD:Number",
      "MOD:Number > 0 AND TAC:Flag <> ''",
  };
  FilterScope scope;
  scope.files = {&TSTACCOUNT};
  scope.outer = {false};
  scope.names = {{"MOD:Text", [&] { return text; }},
                 {"MOD:Number", [&] { return number; }},
                 {"MOD:Blank", [&] { return blank; }}};
  for (const char* filter : filters) {
    FilterExpression fx = FilterExpression::parse(filter, scope);
    std::vector<std::string> expected;
    // The expected codes come from a full KeyCode scan, and the view is ordered by the same key,
    // so both lists come out in the same order.
    AccountAccess.SetFirst("KeyCode");
    while (AccountAccess.TryNext().found())
      if (fx.passes()) expected.push_back(TSTACCOUNT.get("Code").toString());
    View v(TSTACCOUNT);
    v.bind("MOD:Text", &text);
    v.bind("MOD:Number", &number);
    v.bind("MOD:Blank", &blank);
    v.setOrderKey("KeyCode");
    ASSERT_EQ(v.setFilter(filter), 0) << filter << ": " << v.Error();
    std::vector<std::string> got;
    while (v.Next().found()) got.push_back(TSTACCOUNT.get("Code").toString());
    EXPECT_EQ(got, expected) << filter << (fx.fullyPushed() ? " (in SQL)" : " (partly in C++)");
  }
}

}  // namespace
}  // namespace rt
