/*
 * Tests both message() overloads against a RecordingMessageBoxes installed in SetUp; TearDown
 * passes nullptr to restore the headless service. Scripted answers, given as a value or a caption,
 * are expected to be used by the boxes in order. Later boxes answer their normalised default, and
 * the recorded requests are then inspected.
 */
#include "runtime/core/message_box.h"

#include <gtest/gtest.h>

#include "testing/recording_message_boxes.h"

namespace {

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { rt::setMessageBoxService(boxes); }
  void TearDown() override { rt::setMessageBoxService(nullptr); }
  std::shared_ptr<rt::RecordingMessageBoxes> boxes = std::make_shared<rt::RecordingMessageBoxes>();
};

TEST_F(MessageBoxTest, StandardButtonsAnswerTheirValues) {
  using namespace rt::Button;
  boxes->answer(No);
  boxes->answerCaption("&Cancel");
  // The scripted No wins over the default Cancel.
  EXPECT_EQ(rt::message("Save?|Really", "T", rt::Icon::Question, Yes + No + Cancel, Cancel), No);
  // Answering by caption "&Cancel" yields the Cancel value.
  EXPECT_EQ(rt::message("Save?", "T", rt::Icon::Question, Yes + No + Cancel), Cancel);
  // Unanswered: the default button, else the first button of the set.
  EXPECT_EQ(rt::message("a", "T", rt::Icon::Question, Yes + No + Cancel, Cancel), Cancel);
  EXPECT_EQ(rt::message("b", "T", rt::Icon::Exclamation, Retry + Cancel), Retry);
  EXPECT_EQ(rt::message("c"), Ok);
  auto shown = boxes->requests();
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0].text, "Save?|Really");
  EXPECT_EQ(shown[0].title, "T");
  EXPECT_EQ(shown[0].icon, rt::Icon::Question);
  EXPECT_EQ(shown[0].buttons, Yes + No + Cancel);
  EXPECT_EQ(shown[0].defaultButton, Cancel);
  // The recorded request carries the normalised default: Retry, the set's lowest bit.
  EXPECT_EQ(shown[3].defaultButton, Retry);
}

TEST_F(MessageBoxTest, CaptionsAnswerTheirPosition) {
  boxes->answerCaption("No");
  boxes->answer(3);
  // "No" selects "&No", position 2; the next box takes the scripted 3.
  EXPECT_EQ(rt::message("Cancel?", "Question", rt::Icon::Question, "&Yes|&No"), 2);
  EXPECT_EQ(rt::message("Partial?", "Question", rt::Icon::Question, "&Yes|&No|&Ignore"), 3);
  // Unanswered caption boxes answer their default position, here 1.
  EXPECT_EQ(rt::message("Note", "NOTE...", rt::Icon::Exclamation, "&Ok"), 1);
  EXPECT_EQ(rt::message("Pick", "T", rt::Icon::None, "A|B|C", 2), 2);
  auto shown = boxes->requests();
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[1].captions, (std::vector<std::string>{"&Yes", "&No", "&Ignore"}));
  // Caption boxes are sent with no standard buttons.
  EXPECT_EQ(shown[1].buttons, 0);
}

}  // namespace
