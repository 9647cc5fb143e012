#include "common/window/control_highlight.h"

#include <gtest/gtest.h>

#include "runtime/ui/properties.h"
#include "runtime/ui/window.h"

namespace cmn {
namespace {

using rt::ui::ControlType;
namespace prop = rt::ui::prop;

constexpr long kYellow = 0x80FFFF;

rt::ui::WindowDef testWindow() {
  rt::ui::WindowDef d;
  d.title = "Highlight";
  auto add = [&](int feq, ControlType t) {
    rt::ui::ControlDef c;
    c.feq = feq;
    c.type = t;
    c.x = 40;
    c.y = 20;
    c.w = 60;
    c.h = 10;
    d.controls.push_back(c);
  };
  add(1, ControlType::Entry);
  add(2, ControlType::Entry);  // required
  add(3, ControlType::List);
  add(4, ControlType::Button);
  add(5, ControlType::Combo);
  add(6, ControlType::Entry);  // disabled
  add(7, ControlType::Spin);
  d.controls[1].flags.required = true;
  d.controls[5].flags.disable = true;
  return d;
}

TEST(ControlHighlightClass, StandardSettingsColourTheFocusedControlAndRestoreIt) {
  TouchKeyboardState library;
  rt::ui::Window w(testWindow());
  w.setProperty(1, prop::Background, 0x112233);
  w.setProperty(5, prop::DropFeq, 7);  // the combo's drop-down part
  w.setProperty(7, prop::Background, 0x445566);
  ControlHighlightClass h(library);
  h.InitStandard(w);
  h.SetEnableOSK(false, false);
  struct Case {
    int control;
    long background;  // while highlighted
    long style;
  };
  const Case cases[] = {
      {1, kYellow, 700},  // entry: light yellow, bold
      {2, kYellow, 700},  // required entry: the same colour
      {3, -1, 400},       // a list keeps its look
      {4, -1, 400},       // a button is never highlighted
      {5, kYellow, 700},  // combo box
      {6, -1, 400},       // disabled: not highlighted
  };
  int previous = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    long before = static_cast<long>(w.property(c.control, prop::Background).toInt());
    h.RestoreControl();
    h.HighlightControl(c.control);
    if (c.background != -1) {
      EXPECT_EQ(w.property(c.control, prop::Background).toInt(), c.background);
      EXPECT_EQ(w.property(c.control, prop::FontStyle).toInt(), c.style);
    } else {
      EXPECT_EQ(w.property(c.control, prop::Background).toInt(), before);
    }
    if (previous == 1) {  // the entry before got its own colour and weight back
      EXPECT_EQ(w.property(1, prop::Background).toInt(), 0x112233);
      EXPECT_EQ(w.property(1, prop::FontStyle).toInt(), 400);
    }
    previous = c.control;
  }
  EXPECT_EQ(w.property(7, prop::Background).toInt(), 0x445566);  // the drop-down part kept its own
  EXPECT_EQ(h.SCFIELD, 0);           // the disabled control cleared the saved state
  EXPECT_TRUE(h.drawing().empty());  // no box, no indicator with the standard settings
}

TEST(ControlHighlightClass, BoxAndIndicatorAreDrawnAndBlanked) {
  struct Case {
    int offset, boxSize;
    std::string blanked;
  };
  const Case cases[] = {
      {8, 2, "blank 32 18 76 14"},  // the indicator reaches further: its area is blanked
      {2, 2, "blank 38 18 64 14"},  // offset not beyond the box: only the box area
  };
  for (const Case& c : cases) {
    TouchKeyboardState library;
    rt::ui::Window w(testWindow());
    ControlHighlightClass h(library);
    h.Init(w, true, kYellow, true, false, kYellow, true, 0xFFFF, 0, c.boxSize, 0xFFFF, 0, true,
           0x808080, "\u00BB  ", c.offset);
    h.HighlightControl(1);
    h.RestoreControl();
    ASSERT_EQ(h.drawing().size(), 3u);
    EXPECT_EQ(h.drawing()[0].rfind("box 38 18 64 14", 0), 0u) << h.drawing()[0];
    EXPECT_EQ(h.drawing()[1].rfind("indicator " + std::to_string(40 - c.offset) + " 20 \u00BB", 0),
              0u)
        << h.drawing()[1];
    EXPECT_EQ(h.drawing()[2], c.blanked);
  }
}

TEST(ControlHighlightClass, TouchKeyboardStaysOffOnceAWindowSwitchedItOff) {
  TouchKeyboardState library;
  library.detected = true;
  library.touchKeyboard = true;  // as if the probe had found a touch screen
  rt::ui::Window w(testWindow());
  int launched = 0;
  {
    ControlHighlightClass first(library);
    EXPECT_TRUE(first.ENABLEOSK);
    first.InitStandard(w);
    first.SetEnableOSK(false, false);
    first.setLauncher([&](const std::string&) { return ++launched, 0; });
    first.HighlightControl(1);
  }
  ControlHighlightClass later(library);
  later.InitStandard(w);
  later.setLauncher([&](const std::string&) { return ++launched, 0; });
  later.HighlightControl(1);
  EXPECT_FALSE(later.ENABLEOSK);
  EXPECT_EQ(launched, 0);
}

TEST(ControlHighlightClass, AKeyboardThatCannotStartIsTriedOnceMoreThenSwitchedOff) {
  TouchKeyboardState library;
  rt::ui::Window w(testWindow());
  ControlHighlightClass h(library);
  h.InitStandard(w);
  h.ENABLEOSK = true;
  h.POPUPTOUCHKEYBOARDFOLDER = "D:\\Shared\\Common";
  std::vector<std::string> tried;
  h.setLauncher([&](const std::string& p) {
    tried.push_back(p);
    return -4;
  });
  h.HighlightControl(1);
  EXPECT_EQ(tried, (std::vector<std::string>{
                       "D:\\Shared\\Common\\Microsoft Shared\\ink\\TabTip.EXE",
                       "D:\\Program Files\\Common Files\\Microsoft Shared\\ink\\TabTip.EXE"}));
  EXPECT_FALSE(h.ENABLEOSK);
}

}  // namespace
}  // namespace cmn
