// A table with a damaged page: a read of it that fails is told, once, and never taken for the end
// of the data or for "not found"; the other tables read on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "runtime/core/error_manager.h"
#include "runtime/data/fields.h"
#include "runtime/data/file_manager.h"
#include "runtime/data/view.h"
#include "testing/damaged_table.h"
#include "testing/data_folder_test.h"
#include "testing/recording_message_boxes.h"

namespace rt {
namespace {

// Both tables share this schema with a unique key on Code and differ only in name and prefix.
FileSchema codeSchema(const char* name, const char* prefix) {
  FileSchema s;
  s.name = name;
  s.prefix = prefix;
  s.fields = {{"Code", FieldType::Long}, {"Name", FieldType::String, 20}};
  s.keys = {makeKey("KeyCode", "+Code", true)};
  return s;
}

struct CodeFile : DataFile {
  explicit CodeFile(const char* name, const char* prefix) : DataFile(codeSchema(name, prefix)) {}
  LongField Code{*this, "Code"};
  StringField Name{*this, "Name"};
};
CodeFile TSTHURT("TSTHURT", "HRT");
FileManager HurtAccess(TSTHURT);
CodeFile TSTWHOLE("TSTWHOLE", "WHL");
FileManager WholeAccess(TSTWHOLE);

class DamagedReadTest : public qev_testing::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    for (auto* fm : {&HurtAccess, &WholeAccess}) {
      ASSERT_EQ(fm->Open(), 0);
      // Both tables get codes 1 to 20 before TSTHURT is damaged, so its reads have rows to reach.
      for (int code = 1; code <= 20; ++code) {
        fm->file().clear();
        fm->file().set("Code", Value(code));
        ASSERT_EQ(fm->TryInsert(), 0) << fm->Error();
      }
    }
    // damageTable returns an empty string when it succeeded.
    ASSERT_EQ(qev_testing::damageTable(Database::path(), "TSTHURT"), "");
    // Recorded message boxes let each case count how often its failure is told.
    setMessageBoxService(boxes_);
    errors_.AddErrors(block_);
    // Only the damaged table gets the error class that maps kDriver to the failure's own text.
    HurtAccess.SetErrors(&errors_);
  }
  void TearDown() override {
    // Undone before closing so later tests see no leftover error class or message service.
    HurtAccess.SetErrors(nullptr);
    setMessageBoxService(nullptr);
    HurtAccess.Close();
    WholeAccess.Close();
    DataFolderTest::TearDown();
  }
  std::shared_ptr<RecordingMessageBoxes> boxes_ = std::make_shared<RecordingMessageBoxes>();
  // The libraries' file-system error: the failure's text as it is.
  const ErrorBlock block_{{{data_error::kDriver, "File System Error", "%Message"}}};
  ErrorClass errors_;
};

TEST_F(DamagedReadTest, AFailedReadIsToldOnceAndIsNeverNoneOrNotFound) {
  struct Case {
    const char* read;
    std::function<ReadResult()> run;
  } cases[] = {
      {"next",
       [] {
         HurtAccess.SetFirst("KeyCode");
         return HurtAccess.TryNext();
       }},
      {"previous",
       [] {
         HurtAccess.SetLast("KeyCode");
         return HurtAccess.TryPrevious();
       }},
      {"fetch by key",
       [] {
         TSTHURT.Code = 7;
         return HurtAccess.TryFetch("KeyCode");
       }},
      {"fetch by position", [] { return HurtAccess.TryFetchPosition(7); }},
      {"a view's next, told by its file manager",
       [] {
         View view(TSTHURT);
         view.SetFirst();
         // A view's read is told only once it passes through its file manager's reportRead.
         return HurtAccess.reportRead(view.Next());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.read);
    // Counting before the read makes each case add exactly one box.
    const size_t before = boxes_->requests().size();
    const ReadResult read = c.run();
    EXPECT_TRUE(read.failed());
    EXPECT_EQ(read.code(), data_error::kDriver);
    // Asking found() of a failed read throws instead of answering false.
    EXPECT_THROW((void)read.found(), ReadFailed);
    const auto told = boxes_->requests();
    ASSERT_EQ(told.size(), before + 1) << "told once, when the read failed";
    EXPECT_NE(told.back().text.find("the data file qevdata.sqlite is damaged or is not a data "
                                    "file (database disk image is malformed)"),
              std::string::npos)
        << told.back().text;
    // The error class records the table whose read failed.
    EXPECT_EQ(errors_.GetField(), "TSTHURT");
    try {
      (void)read.found();
    } catch (const ReadFailed& e) {
      // The thrown failure is marked as already reported.
      EXPECT_TRUE(e.reported()) << "whoever stops on it does not tell it again";
    }
  }
  // The other table reads whole, and its none is still none.
  WholeAccess.SetFirst("KeyCode");
  int rows = 0;
  while (WholeAccess.TryNext().found()) ++rows;
  // The undamaged table still yields all 20 rows.
  EXPECT_EQ(rows, 20);
  TSTWHOLE.Code = 99;
  const ReadResult none = WholeAccess.TryFetch("KeyCode");
  EXPECT_FALSE(none.failed());
  EXPECT_FALSE(none.found());
  // A missing key on the whole table stays an ordinary not-found, not a failure.
  EXPECT_EQ(none.code(), data_error::kNotFound);
}

}  // namespace
}  // namespace rt
