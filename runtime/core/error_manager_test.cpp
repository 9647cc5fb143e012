/*
 * Tests ErrorClass with a recording message-box service installed around each test, so every
 * message is captured rather than shown. They check placeholder replacement and titles, stacking
 * and removal of blocks by identity, and that the procedure name, field and error status belong to
 * the calling thread.
 */
#include "runtime/core/error_manager.h"

#include <gtest/gtest.h>

#include <thread>

#include "testing/recording_message_boxes.h"

namespace {

class ErrorManagerTest : public ::testing::Test {
 protected:
  // Set before and cleared after each test, so no test's messages reach the next.
  void SetUp() override { rt::setMessageBoxService(boxes); }
  void TearDown() override { rt::setMessageBoxService(nullptr); }
  std::shared_ptr<rt::RecordingMessageBoxes> boxes = std::make_shared<rt::RecordingMessageBoxes>();
  rt::ErrorClass errors;
};

TEST_F(ErrorManagerTest, ReplacesPlaceholdersAndShowsWithTheBlockTitle) {
  rt::ErrorBlock block{{{101, "QEV Accounts Receivable", "INTERNAL ERROR: %Message (%Field)"},
                        {103, "QEV Accounts Receivable",
                         "Ending %FIELD Is less Than Starting %field. Please Re-enter."}}};
  errors.AddErrors(block);
  errors.SetField("35");
  EXPECT_EQ(errors.ThrowMessage(101, "Retrieval of Company"), rt::Button::Ok);
  // Inserted text is not scanned again for placeholders.
  errors.ThrowField(103, "Cycle %Message");
  auto shown = boxes->requests();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "INTERNAL ERROR: Retrieval of Company (35)");
  EXPECT_EQ(shown[0].title, "QEV Accounts Receivable");
  EXPECT_EQ(shown[0].icon, rt::Icon::Exclamation);
  // %FIELD and %field match regardless of case, while the %Message carried in by the field is left
  // as written.
  EXPECT_EQ(shown[1].text,
            "Ending Cycle %Message Is less Than Starting Cycle %Message. Please Re-enter.");
  errors.RemoveErrors(block);
}

TEST_F(ErrorManagerTest, BlocksStackAndAreRemovedByIdentity) {
  rt::ErrorBlock outer{{{99, "Outer", "outer %Field"}, {100, "Outer", "only outer"}}};
  rt::ErrorBlock inner{{{99, "Inner", "inner %Field"}}};
  rt::ErrorBlock same = inner;  // equal content, another identity
  errors.AddErrors(outer);
  errors.AddErrors(inner);
  // No field was set on this thread, so %Field becomes empty, leaving "inner ".
  EXPECT_EQ(errors.MessageText(99), "inner ");
  EXPECT_EQ(errors.MessageText(100), "only outer");
  errors.RemoveErrors(same);  // not registered: changes nothing
  EXPECT_EQ(errors.MessageText(99), "inner ");
  errors.RemoveErrors(outer);  // removing the older block leaves the newer in force
  EXPECT_EQ(errors.MessageText(99), "inner ");
  EXPECT_EQ(errors.MessageText(100), "Unknown error id 100");
  errors.RemoveErrors(inner);
  errors.Throw(99);
  ASSERT_EQ(boxes->requests().size(), 1u);
  EXPECT_EQ(boxes->requests()[0].text, "Unknown error id 99");
}

TEST_F(ErrorManagerTest, ProcedureNameAndFieldBelongToTheCallingThread) {
  errors.SetProcedureName("PrintStatementA");
  errors.SetField("Customer Code");
  std::string otherName = "unset", otherField = "unset";
  std::thread([&] {
    otherName = errors.GetProcedureName();
    otherField = errors.GetField();
    errors.SetProcedureName("Other");
    rt::ErrorStatusClass::current().SetError(35, "File not found");
  }).join();
  // The new thread starts with an empty name and field, and what it sets, its error status
  // included, never reaches this thread.
  EXPECT_EQ(otherName, "");
  EXPECT_EQ(otherField, "");
  EXPECT_EQ(errors.GetProcedureName(), "PrintStatementA");
  EXPECT_EQ(rt::ErrorStatusClass::current().ErrorCode(), 0);
  errors.SetProcedureName();
  EXPECT_EQ(errors.GetProcedureName(), "");
}

}  // namespace
