// Message boxes as modal windows: buttons and their answers, the script pressing them, and the
// close box.
#include "runtime/ui/message_box_window.h"

#include <gtest/gtest.h>

#include "runtime/ui/input_source.h"
#include "runtime/ui/script_runner.h"
#include "runtime/ui/window.h"

namespace rt::ui {
namespace {

// Buttons are dropped when captions are given, so the box shows only the captions; def is the
// default button's value.
rt::MessageRequest box(std::string text, int buttons, std::vector<std::string> captions = {},
                       int def = 0) {
  rt::MessageRequest r;
  r.text = std::move(text);
  r.title = "Question";
  r.icon = rt::Icon::Question;
  r.buttons = captions.empty() ? buttons : 0;
  r.captions = std::move(captions);
  r.defaultButton = def;
  return r;
}

TEST(MessageBoxWindow, ScriptPressesTheNamedButtonAndGetsItsAnswer) {
  struct Case {
    rt::MessageRequest request;
    const char* script;
    int answer;
    const char* error;
  };
  // "Preview" finds the caption "P&review", the second, giving 2. Retry is not on the box, so the
  // script raises an error and the answer stays 0. The last script expects a close, not a box, so
  // the box is an error.
  const Case cases[] = {
      {box("Choose|the output", 0, {"&Print", "P&review", "P&DF"}, 1),
       "answer \"choose\" \"Preview\"", 2, ""},
      {box("Save changes?", rt::Button::Yes | rt::Button::No | rt::Button::Cancel),
       "answer \"save\" \"Cancel\"", rt::Button::Cancel, ""},
      {box("Save changes?", rt::Button::Yes | rt::Button::No), "answer \"Save\" \"Retry\"", 0,
       "has no button \"Retry\""},
      {box("Save changes?", rt::Button::Ok), "close", 0,
       "unexpected message box \"Save changes?\" (Question)"},
  };
  for (const auto& c : cases) {
    // Script input is set per thread and removed after each case so that it cannot drive later
    // windows.
    setThreadInput(ScriptRunner::fromString(c.script));
    int answer = 0;
    std::string error;
    try {
      answer = WindowMessageBoxes().show(c.request);
    } catch (const ScriptError& e) {
      error = e.what();
    }
    setThreadInput(nullptr);
    EXPECT_EQ(answer, c.answer) << c.script;
    if (*c.error == 0)
      EXPECT_EQ(error, "") << c.script;
    else
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // The box's window must be gone after show(), even when a ScriptError escaped from it.
    EXPECT_EQ(activeWindow(), nullptr);
  }
}

TEST(MessageBoxWindow, TextLinesDefaultButtonAndCloseBox) {
  // This input acts at the first chance: it records the prompt text and the focused button's
  // answer, then closes the box as the user would.
  struct CloseBox : InputSource {
    std::string text;
    int focusAnswer = 0;
    bool pending(Window&) override { return true; }
    void nextAction(Window& w) override {
      text = w.contents(kMessageBoxTextFeq);
      focusAnswer = static_cast<int>(w.property(w.focus(), prop::Answer).toInt());
      w.userClose();
    }
  };
  struct Case {
    rt::MessageRequest request;
    int defaultAnswer;
    int closeAnswer;
  };
  // In the first case No is the default, so focus starts on No, but closing answers Cancel.
  // Captions with default 2 focus "&Stop", and closing answers 2.
  const Case cases[] = {
      // Closing a box that has Cancel answers Cancel; otherwise its default button.
      {box("Line one|Line two", rt::Button::Yes | rt::Button::No | rt::Button::Cancel, {},
           rt::Button::No),
       rt::Button::No, rt::Button::Cancel},
      {box("Line one|Line two", rt::Button::Ok), rt::Button::Ok, rt::Button::Ok},
      {box("Line one|Line two", 0, {"&Retry", "&Stop"}, 2), 2, 2},
  };
  for (const auto& c : cases) {
    auto input = std::make_shared<CloseBox>();
    setThreadInput(input);
    EXPECT_EQ(WindowMessageBoxes().show(c.request), c.closeAnswer);
    setThreadInput(nullptr);
    // The '|' in the request reached the prompt as a line break.
    EXPECT_EQ(input->text, "Line one\nLine two");
    EXPECT_EQ(input->focusAnswer, c.defaultAnswer);
  }
}

}  // namespace
}  // namespace rt::ui
