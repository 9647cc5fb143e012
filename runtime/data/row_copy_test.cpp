#include "runtime/data/row_copy.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/data/fields.h"
#include "runtime/data/transaction.h"
#include "testing/data_folder_test.h"

namespace rt {
namespace {

// Work rows with an id, and their history: the same fields by name, one of them with another
// size, one the history only has, and one copied unless excepted.
FileSchema workSchema() {
  FileSchema s;
  s.name = "TSTCOPYWORK";
  s.prefix = "TCW";
  s.fields = {{"Id", FieldType::Long},
              {"Name", FieldType::String, 20},
              {"Amount", FieldType::Decimal, 11, 2},
              {"Flag", FieldType::Byte},
              {"Note", FieldType::String, 10}};
  s.keys = {makeKey("KeyId", "+Id", true)};
  return s;
}

FileSchema historySchema() {
  FileSchema s;
  s.name = "TSTCOPYHIST";
  s.prefix = "TCH";
  s.fields = {{"Name", FieldType::String, 20},
              {"Amount", FieldType::Decimal, 11, 2},
              {"Flag", FieldType::Byte},
              {"Period", FieldType::String, 6},
              {"Note", FieldType::String, 12}};
  s.keys = {makeKey("KeyName", "+Name", false, true)};
  return s;
}

struct WorkFile : DataFile {
  WorkFile() : DataFile(workSchema()) {}
  LongField Id{*this, "Id"};
  StringField Name{*this, "Name"};
  DecimalField Amount{*this, "Amount"};
  ByteField Flag{*this, "Flag"};
};
struct HistoryFile : DataFile {
  HistoryFile() : DataFile(historySchema()) {}
  StringField Name{*this, "Name"};
  DecimalField Amount{*this, "Amount"};
  ByteField Flag{*this, "Flag"};
  StringField Period{*this, "Period"};
};
WorkFile TSTCOPYWORK;
HistoryFile TSTCOPYHIST;
FileManager WorkAccess(TSTCOPYWORK), HistoryAccess(TSTCOPYHIST);

class RowCopyTest : public qev_testing::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    ASSERT_EQ(WorkAccess.Open(), 0);
    ASSERT_EQ(HistoryAccess.Open(), 0);
    for (int id = 1; id <= 5; ++id) {
      TSTCOPYWORK.clear();
      TSTCOPYWORK.Id = 6 - id;  // written in falling id order
      TSTCOPYWORK.Name = "Row " + std::to_string(6 - id);
      TSTCOPYWORK.Amount = Decimal::fromUnits(100 * (6 - id) + 1, 2);
      TSTCOPYWORK.Flag = 0;
      ASSERT_EQ(WorkAccess.Insert(), 0);
    }
  }
  void TearDown() override {
    WorkAccess.Close();
    HistoryAccess.Close();
    DataFolderTest::TearDown();
  }
};

// The chosen rows land in id order with the shared fields copied, the excepted one and the one the
// history only has taken from its buffer; an id no row has adds nothing.
TEST_F(RowCopyTest, CopiesTheChosenRowsInIdOrderWithTheRestFromTheBuffer) {
  const RowCopy copy(WorkAccess, "Id", HistoryAccess, {"Flag", "Note"});
  TSTCOPYHIST.clear();
  TSTCOPYHIST.Flag = 1;
  TSTCOPYHIST.Period = "202403";
  int64_t copied = 0;
  {
    Transaction t;
    ASSERT_EQ(copy.Copy({4, 2, 9}, &copied), 0);
    t.commit();
  }
  EXPECT_EQ(copied, 2);
  std::vector<std::string> rows;
  HistoryAccess.SetFileOrder();
  while (HistoryAccess.TryNext().found())
    rows.push_back(TSTCOPYHIST.Name.clipped() + " " + TSTCOPYHIST.Amount.get().toString() + " " +
                   std::to_string(int{TSTCOPYHIST.Flag}) + " " + TSTCOPYHIST.Period.clipped());
  EXPECT_EQ(rows, (std::vector<std::string>{"Row 2 2.01 1 202403", "Row 4 4.01 1 202403"}));
}

// A field both files have with another size cannot be copied as it stands: refused when the copy
// is made, as is a name the target does not have.
TEST_F(RowCopyTest, RefusesFieldsThatCannotBeCopiedWhenMade) {
  EXPECT_THROW(RowCopy(WorkAccess, "Id", HistoryAccess), std::invalid_argument);  // Note
  EXPECT_NO_THROW(RowCopy(WorkAccess, "Id", HistoryAccess, {"Note"}));
  EXPECT_THROW(RowCopy(WorkAccess, "Id", HistoryAccess, {"Note", "Missing"}),
               std::invalid_argument);
  EXPECT_THROW(RowCopy(WorkAccess, "Missing", HistoryAccess, {"Note"}), std::invalid_argument);
}

}  // namespace
}  // namespace rt
