#include "runtime/data/bulk_insert.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "runtime/data/data_errors.h"
#include "runtime/data/fields.h"
#include "runtime/data/transaction.h"
#include "testing/data_folder_test.h"

namespace rt {
namespace {

FileSchema lineSchema() {
  FileSchema s;
  s.name = "TSTBULK";
  s.prefix = "TBK";
  s.fields = {{"Code", FieldType::String, 8},
              {"Number", FieldType::Long},
              {"Amount", FieldType::Decimal, 11, 2}};
  s.keys = {makeKey("KeyNumber", "+Number", true), makeKey("KeyCode", "+Code", false, true)};
  return s;
}

struct LineFile : DataFile {
  LineFile() : DataFile(lineSchema()) {}
  StringField Code{*this, "Code"};
  LongField Number{*this, "Number"};
  DecimalField Amount{*this, "Amount"};
};
LineFile TSTBULK;
FileManager BulkAccess(TSTBULK);

class BulkInsertTest : public qev_testing::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    ASSERT_EQ(BulkAccess.Open(), 0);
  }
  void TearDown() override {
    BulkAccess.Close();
    DataFolderTest::TearDown();
  }
  static void fill(int number) {
    TSTBULK.clear();
    TSTBULK.Code = "C" + std::to_string(number);
    TSTBULK.Number = number;
    TSTBULK.Amount = Decimal::fromUnits(number * 100 + 5, 2);
  }
  // (position, number) of every record in file order, each checked against what fill() gave it.
  static std::vector<std::pair<int64_t, int>> records() {
    std::vector<std::pair<int64_t, int>> out;
    BulkAccess.SetFileOrder();
    while (BulkAccess.TryNext().found()) {
      const int n = TSTBULK.Number;
      EXPECT_EQ(TSTBULK.Code.clipped(), "C" + std::to_string(n));
      EXPECT_EQ(TSTBULK.Amount.get(), Decimal::fromUnits(n * 100 + 5, 2));
      out.emplace_back(BulkAccess.Position(), n);
    }
    return out;
  }
};

// Full batches and the rest at the flush, in the order added; what is never flushed is not written.
TEST_F(BulkInsertTest, RecordsWrittenInOrderByBatchAndAtTheFlush) {
  {
    BulkInsert bulk(BulkAccess, 2);
    for (int n = 1; n <= 5; ++n) {
      fill(n * 10);
      ASSERT_EQ(bulk.Add(), 0) << BulkAccess.Error();
    }
    EXPECT_EQ(bulk.Held(), 1);
    EXPECT_EQ(records().size(), 4u);
    ASSERT_EQ(bulk.Flush(), 0);
    EXPECT_EQ(bulk.Held(), 0);
    fill(60);
    ASSERT_EQ(bulk.Add(), 0);
  }
  const std::vector<std::pair<int64_t, int>> want = {{1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}};
  EXPECT_EQ(records(), want);
}

// A batch breaking a unique key writes none of its records and reports a duplicate key; the
// batches before it stand until the caller rolls back.
TEST_F(BulkInsertTest, DuplicateKeyRefusesItsWholeBatch) {
  fill(3);
  ASSERT_EQ(BulkAccess.TryInsert(), 0);
  for (int batch : {1, 3}) {
    SCOPED_TRACE(batch);
    Transaction t;
    BulkInsert bulk(BulkAccess, batch);
    DataResult r = 0;
    for (int n = 1; n <= 3 && r == 0; ++n) {
      fill(n);
      r = bulk.Add();
    }
    if (r == 0) r = bulk.Flush();
    EXPECT_EQ(r, data_error::kDuplicateKey);
    EXPECT_EQ(records().size(), batch == 1 ? 3u : 1u);
    t.rollback();
    EXPECT_EQ(records().size(), 1u);
  }
}

}  // namespace
}  // namespace rt
