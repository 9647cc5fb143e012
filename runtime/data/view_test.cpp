/*
 * Tests View on two files, customers and their open items, filled in a test data folder before
 * each test. The tests check filters that mix bound names, literals and functions; a broken filter
 * that lets no row through; inner and outer joins that load each file's buffer; Set positions read
 * in both directions; and writes made to a row while the view goes on reading.
 */
#include "runtime/data/view.h"

#include <gtest/gtest.h>

#include "runtime/data/fields.h"
#include "testing/data_folder_test.h"

namespace rt {
namespace {

FileSchema customerSchema() {
  FileSchema s;
  s.name = "TSTCUST";
  s.prefix = "TCU";
  s.fields = {{"Code", FieldType::String, 10},
              {"Name", FieldType::String, 30},
              {"Due", FieldType::Decimal, 11, 2},
              {"Cycle", FieldType::Short}};
  s.keys = {makeKey("KeyCode", "+Code", true)};
  return s;
}

FileSchema openItemSchema() {
  FileSchema s;
  s.name = "TSTOPEN";
  s.prefix = "TOI";
  s.fields = {{"Cust", FieldType::String, 10},
              {"Invoice", FieldType::Long},
              {"TransDate", FieldType::Date},
              {"Amount", FieldType::Decimal, 11, 2}};
  s.keys = {makeKey("KeyCustInv", "+Cust,+Invoice")};
  return s;
}

DataFile TSTCUST(customerSchema());
DataFile TSTOPEN(openItemSchema());
FileManager CustAccess(TSTCUST);
FileManager OpenAccess(TSTOPEN);

class ViewTest : public qev_testing::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    customer("ADAMS", "Adams & Co", "10.00", 1);
    customer("OBRIEN", "O'BRIEN", "0.00", 2);
    // A name with quotes and backslashes, to check that such values are matched as they are.
    customer("QUOTE", "say \"hi\" \\ back\\", "5.50", 3);
    customer("ZED", "zed", "-1.25", 2);
    item("ADAMS", 1, 100, "4.00");
    item("ADAMS", 2, 300, "6.00");
    item("QUOTE", 3, 200, "5.50");
  }
  void customer(const char* code, const char* name, const char* due, int cycle) {
    TSTCUST.clear();
    TSTCUST.set("Code", code);
    TSTCUST.set("Name", name);
    TSTCUST.set("Due", *Decimal::parse(due));
    TSTCUST.set("Cycle", cycle);
    ASSERT_EQ(CustAccess.TryInsert(), 0);
  }
  void item(const char* cust, int invoice, int date, const char* amount) {
    TSTOPEN.clear();
    TSTOPEN.set("Cust", cust);
    TSTOPEN.set("Invoice", invoice);
    TSTOPEN.set("TransDate", date);
    TSTOPEN.set("Amount", *Decimal::parse(amount));
    ASSERT_EQ(OpenAccess.TryInsert(), 0);
  }
  // Reads the view to its end: "code/invoice" per row.
  static std::vector<std::string> rows(View& v, bool forward = true) {
    std::vector<std::string> out;
    while ((forward ? v.Next() : v.Previous()).found())
      out.push_back(clip(TSTCUST.get("Code").toString()) + "/" + TSTOPEN.get("Invoice").toString());
    return out;
  }
  static std::string clip(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
};

TEST_F(ViewTest, FiltersWithBoundValuesAndLiterals) {
  Value name, low, high;
  struct Case {
    const char* filter;
    Value name, low, high;
    std::vector<std::string> codes;
  } cases[] = {
      {"TCU:Name = MOD:Name", Value("O'BRIEN"), {}, {}, {"OBRIEN"}},
      {"TCU:Name = MOD:Name", Value("say \"hi\" \\ back\\   "), {}, {}, {"QUOTE"}},
      {"TCU:Name = 'O''BRIEN'", {}, {}, {}, {"OBRIEN"}},
      {"TCU:Name = MOD:Name", Value("x' OR '1'='1"), {}, {}, {}},
      {"TCU:Due > 0", {}, {}, {}, {"ADAMS", "QUOTE"}},
      {"TCU:Due = -1.25 OR TCU:Due < -2", {}, {}, {}, {"ZED"}},
      {"TCU:Due >= MOD:Low AND TCU:Due <= MOD:High",
       {},
       Value("-1.25"),
       Value(0),
       {"OBRIEN", "ZED"}},
      {"TCU:Cycle >= MOD:Low AND TCU:Cycle <= MOD:High",
       {},
       Value("2"),
       Value(2),
       {"OBRIEN", "ZED"}},
      {"(TCU:Code >= MOD:Low AND TCU:Code <= MOD:High) OR NOT TCU:Due <> 0",
       {},
       Value("Q"),
       Value("ZZ"),
       {"OBRIEN", "QUOTE", "ZED"}},
      {"UPPER(TCU:Name) = 'ZED'", {}, {}, {}, {"ZED"}},
      {"TCU:Name = 'ZED'", {}, {}, {}, {}},  // case matters without UPPER
      {"SUB(TCU:Code, 2, 3) = 'BRI'", {}, {}, {}, {"OBRIEN"}},
      {"MOD:Low = MOD:High AND TCU:Due > 0", {}, Value(1), Value("1"), {"ADAMS", "QUOTE"}},
      {"MOD:Low > MOD:High OR TCU:Cycle = 3", {}, Value(1), Value(2), {"QUOTE"}},
  };
  for (const Case& c : cases) {
    View v(TSTCUST);
    v.bind("MOD:Name", &name);
    v.bind("MOD:Low", &low);
    v.bind("MOD:High", &high);
    name = c.name;
    low = c.low;
    high = c.high;
    ASSERT_EQ(v.setOrder("+TCU:Code"), 0);
    ASSERT_EQ(v.setFilter(c.filter), 0) << v.Error();
    ASSERT_EQ(v.Open(), 0);
    std::vector<std::string> got;
    while (v.Next().found()) got.push_back(clip(TSTCUST.get("Code").toString()));
    EXPECT_EQ(got, c.codes) << c.filter;
  }
}

TEST_F(ViewTest, BadFilterLetsNothingThrough) {
  View v(TSTCUST);
  EXPECT_EQ(v.setFilter("TCU:Nothing = 1"), data_error::kBadExpression);
  // The failed filter makes Next report 801 rather than reading every row.
  EXPECT_EQ(v.Next().code(), data_error::kBadExpression);
  EXPECT_EQ(v.setFilter("TCU:Due > "), data_error::kBadExpression);
  EXPECT_EQ(v.setFilter(""), 0);
  // Next works without Open: the first read positions at the start of the order itself.
  EXPECT_TRUE(v.Next().found());
}

TEST_F(ViewTest, InnerAndOuterJoinsLoadEachFilesBuffer) {
  struct Case {
    JoinKind kind;
    const char* order;
    std::vector<std::string> rows;
  } cases[] = {
      {JoinKind::Inner, "+TCU:Code,-TOI:TransDate", {"ADAMS/2", "ADAMS/1", "QUOTE/3"}},
      {JoinKind::Outer,
       "+TCU:Code,+TOI:Invoice",
       {"ADAMS/1", "ADAMS/2", "OBRIEN/0", "QUOTE/3", "ZED/0"}},
  };
  for (const Case& c : cases) {
    View v(TSTCUST);
    v.join(TSTOPEN, {{"TCU:Code", "TOI:Cust"}}, c.kind);
    ASSERT_EQ(v.setOrder(c.order), 0);
    ASSERT_EQ(v.Open(), 0);
    TSTOPEN.set("Cust", "junk");  // an absent item must not leave this behind
    EXPECT_EQ(rows(v), c.rows);
  }
  View v(TSTCUST);
  v.join(TSTOPEN, {{"TCU:Code", "TOI:Cust"}}, JoinKind::Outer);
  v.setOrder("+TCU:Code,+TOI:Invoice");
  // Missing items read as zero, so OBRIEN and ZED pass; ADAMS/1 fails with 4.00.
  v.setFilter("TOI:Invoice = 0 OR TOI:Amount > 5");  // outer rows read as blank/zero
  EXPECT_EQ(rows(v), (std::vector<std::string>{"ADAMS/2", "OBRIEN/0", "QUOTE/3", "ZED/0"}));
  // The last row read was ZED with no item, so its buffer is left blank.
  EXPECT_EQ(TSTOPEN.get("Cust").toString(), std::string(10, ' '));
}

TEST_F(ViewTest, SetStartsAtTheBufferValueAndReadsBothWays) {
  View v(TSTCUST);
  v.join(TSTOPEN, {{"TCU:Code", "TOI:Cust"}}, JoinKind::Outer);
  ASSERT_EQ(v.setOrder("-TCU:Code,+TOI:Invoice"), 0);
  TSTCUST.set("Code", "P");
  // Codes go down as ZED, QUOTE, OBRIEN, ADAMS; QUOTE is above "P", so reading starts at OBRIEN.
  v.Set(1);  // first row at or after "P" going down: OBRIEN
  EXPECT_EQ(rows(v), (std::vector<std::string>{"OBRIEN/0", "ADAMS/1", "ADAMS/2"}));
  TSTCUST.set("Code", "QUOTE");
  TSTOPEN.set("Invoice", 0);
  // Both fields are compared: (QUOTE, 0) is at QUOTE/3, so the two Nexts read QUOTE/3 and then
  // OBRIEN/0, and reading back from OBRIEN gives QUOTE/3, then ZED/0.
  v.Set();
  ASSERT_TRUE(v.Next().found());
  ASSERT_TRUE(v.Next().found());
  EXPECT_EQ(rows(v, false), (std::vector<std::string>{"QUOTE/3", "ZED/0"}));
  // In upper case "ADAMS & CO" sorts first.
  v.setOrder("UPPER(TCU:Name)");
  v.SetFirst();
  ASSERT_TRUE(v.Next().found());
  EXPECT_EQ(clip(TSTCUST.get("Code").toString()), "ADAMS");
}

TEST_F(ViewTest, BoundRecordAndWritesDuringTheRead) {
  View v(TSTCUST);
  v.bindFile(TSTOPEN);  // a record outside the view: its fields read as values
  v.setOrder("+TCU:Code");
  // Only codes at or after the bound record's Cust "QUOTE" pass.
  ASSERT_EQ(v.setFilter("TCU:Code >= TOI:Cust"), 0) << v.Error();
  TSTOPEN.set("Cust", "QUOTE");
  v.SetFirst();
  std::vector<std::string> seen;
  while (v.Next().found()) {
    seen.push_back(clip(TSTCUST.get("Code").toString()));
    TSTCUST.set("Due", Decimal(7));  // each row is written back while the view reads on
    // Each update raises the thread's write count, so the view prepares again from the row just
    // read, with no repeat or skip.
    ASSERT_EQ(CustAccess.TryUpdate(), 0);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"QUOTE", "ZED"}));
  View all(TSTCUST);
  all.setFilter("TCU:Due = 7");
  int n = 0;
  while (all.Next().found()) ++n;
  EXPECT_EQ(n, 2);
}

}  // namespace
}  // namespace rt
