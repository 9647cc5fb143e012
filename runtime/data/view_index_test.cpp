// A view filtered on one value of a case-insensitive key reads that value's rows through the
// key's index, and still compares bytewise (case matters) as every filter does.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "runtime/data/file_manager.h"
#include "runtime/data/view.h"
#include "testing/data_folder_test.h"

namespace rt {
namespace {

FileSchema itemSchema() {
  FileSchema s;
  s.name = "TSTITEM";
  s.prefix = "TIT";
  s.fields = {{"Cust", FieldType::String, 9},
              {"Invoice", FieldType::String, 8},
              {"Posted", FieldType::Date}};
  s.keys = {makeKey("KeyCustInvoice", "+Cust,+Invoice", false, true)};
  return s;
}

DataFile TSTITEM(itemSchema());
FileManager ItemAccess(TSTITEM);

// Rows SQLite stepped through in full table scans by this thread's statements since the last
// call (the counters are cleared as they are read).
int64_t fullScanSteps() {
  int64_t steps = 0;
  sqlite3* db = Database::connection();
  for (sqlite3_stmt* st = sqlite3_next_stmt(db, nullptr); st; st = sqlite3_next_stmt(db, st))
    steps += sqlite3_stmt_status(st, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
  return steps;
}

class ViewIndexTest : public qev_testing::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    ASSERT_EQ(ItemAccess.Open(), 0);
    for (int c = 0; c < 100; ++c) {
      char code[8];
      std::snprintf(code, sizeof code, "C%03d", c);
      add(code, "I2", c);
      add(code, "I1", c);
    }
    add("c005", "I9", 7);  // another case of a code: a different value to a filter
    add("C005", "i1", 8);
  }
  void TearDown() override {
    ItemAccess.Close();
    DataFolderTest::TearDown();
  }
  void add(const char* cust, const char* invoice, int posted) {
    TSTITEM.clear();
    TSTITEM.set("Cust", cust);
    TSTITEM.set("Invoice", invoice);
    TSTITEM.set("Posted", posted);
    ASSERT_EQ(ItemAccess.TryInsert(), 0) << ItemAccess.Error();
  }
};

TEST_F(ViewIndexTest, EqualityOnACaseInsensitiveKeyUsesItsIndexAndKeepsCase) {
  Value code;
  struct Case {
    const char* filter;
    const char* code;
    std::vector<std::string> rows;  // cust/invoice in the view's order
    bool indexed;                   // the read must not scan the table
  } cases[] = {
      {"TIT:Cust = MOD:Code", "C005", {"C005/I1", "C005/I2", "C005/i1"}, true},
      {"TIT:Cust = MOD:Code", "c005", {"c005/I9"}, true},
      {"MOD:Code = TIT:Cust AND TIT:Posted <= 7", "C005  ", {"C005/I1", "C005/I2"}, true},
      {"TIT:Cust = 'C042'", "", {"C042/I1", "C042/I2"}, true},
      {"TIT:Cust = MOD:Code", "C5", {}, true},
      {"TIT:Cust = MOD:Code OR TIT:Cust = 'C001'",
       "c005",
       {"C001/I1", "C001/I2", "c005/I9"},
       false},
      {"TIT:Cust <> MOD:Code AND TIT:Cust >= 'C098'",
       "C099",
       {"C098/I1", "C098/I2", "c005/I9"},
       false},
  };
  for (const Case& c : cases) {
    View v(TSTITEM);
    v.bind("MOD:Code", &code);
    code = Value(c.code);
    ASSERT_EQ(v.setOrder("+TIT:Cust,+TIT:Invoice"), 0);
    ASSERT_EQ(v.setFilter(c.filter), 0) << v.Error();
    ASSERT_EQ(v.Open(), 0);
    fullScanSteps();
    std::vector<std::string> got;
    v.SetFirst();
    while (v.Next().found())
      got.push_back(TSTITEM.get("Cust").toString().substr(0, 4) + "/" +
                    TSTITEM.get("Invoice").toString().substr(0, 2));
    EXPECT_EQ(got, c.rows) << c.filter << " with " << c.code;
    if (c.indexed) {
      EXPECT_EQ(fullScanSteps(), 0) << c.filter;
    }
  }
}

}  // namespace
}  // namespace rt
