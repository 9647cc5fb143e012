/*
 * Highlights the window control that has the focus and undoes it when the focus moves.
 * HighlightControl saves the control's background colour and font style in the SC fields, applies
 * the configured colour and bold style, and queues box or indicator drawing commands in drawing_.
 * RestoreControl writes the saved values back and queues a blank over the drawn area. TakeEvent
 * drives the pair: on selection it highlights window_->field(), and on resize or redraw it
 * repaints SCFIELD. Init must run first to bind the window, because every other step returns early
 * while window_ is null. The touch-keyboard flag is shared through the TouchKeyboardState passed
 * to the constructor.
 */
#include "common/window/control_highlight.h"

#include <algorithm>

#include "runtime/ui/events.h"
#include "runtime/ui/properties.h"
#include "runtime/ui/window.h"

namespace cmn {

namespace {

namespace prop = rt::ui::prop;

// Control type numbers compared with rt::ui::Control::type() after a cast to int.
constexpr int kEntry = 8, kList = 14, kCombo = 15, kSpin = 16, kText = 17;
constexpr int kListLike = 33, kComboLike = 34, kTextLike = 40;
constexpr long kBold = 700;
constexpr const char* kTouchKeyboard = "Microsoft Shared\\ink\\TabTip.EXE";
constexpr const char* kDefaultCommonFiles = "C:\\Program Files\\Common Files";
// The code the launcher returns when the program is not found. The constructor's default launcher
// always returns it.
constexpr int kNotFound = -4;

// The registry value that names the common program files folder: none here.
std::string commonFilesFromRegistry() {
  return {};
}
// The shell's common program files folder.
std::string commonFilesFromShell() {
  return kDefaultCommonFiles;
}

// Controls of these types never get their colour or style changed, and are never restored; only
// the box and indicator apply to them.
bool keepsItsLook(int type) {
  return type == kList || type == kListLike || type == kTextLike;
}

// Trims trailing blanks before cutting to max bytes. For example, "ab  " with max 2 gives "ab".
// The cut counts bytes, not characters.
std::string clipped(std::string s, std::size_t max) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  if (s.size() > max) s.resize(max);
  return s;
}

}  // namespace

bool TouchScreenPresent() {
  return false;
}

// The library-wide state is probed only once: the first object sets detected, and later objects
// reuse the stored flag.
ControlHighlightClass::ControlHighlightClass(TouchKeyboardState& library)
    : library_(library), launcher_([](const std::string&) { return kNotFound; }) {
  // The registry lookup returns an empty string, so the folder always comes from the shell lookup.
  POPUPTOUCHKEYBOARDFOLDER = commonFilesFromRegistry();
  if (POPUPTOUCHKEYBOARDFOLDER.empty()) POPUPTOUCHKEYBOARDFOLDER = commonFilesFromShell();
  if (!library_.detected) {
    library_.touchKeyboard = TouchScreenPresent();
    library_.detected = true;
  }
  // Each object starts from the shared flag, but later changes to ENABLEOSK stay local to this
  // object.
  ENABLEOSK = library_.touchKeyboard;
}

void ControlHighlightClass::Init(rt::ui::Window& window, bool changeColor, long backgroundColor,
                                 bool useBoldText, bool /*excludeDropList*/,
                                 long backgroundColorRequired, bool displayBox, long boxFillColor,
                                 long boxBorderColor, int boxSize, long boxFillColorRequired,
                                 long boxBorderColorRequired, bool displayIndicator,
                                 long indicatorColor, const std::string& indicatorCharacter,
                                 int indicatorOffset) {
  window_ = &window;
  CHANGECOLOR = changeColor;
  BACKGROUNDCOLOR = backgroundColor;
  USEBOLDTEXT = useBoldText;
  EXCLUDEDROPLIST = false;
  BACKGROUNDCOLORREQUIRED = backgroundColorRequired;
  DISPLAYBOX = displayBox;
  BOXFILLCOLOR = boxFillColor;
  BOXBORDERCOLOR = boxBorderColor;
  BOXSIZE = boxSize;
  BOXFILLCOLORREQUIRED = boxFillColorRequired;
  BOXBORDERCOLORREQUIRED = boxBorderColorRequired;
  DISPLAYINDICATOR = displayIndicator;
  INDICATORCOLOR = indicatorColor;
  // The indicator text is cut to 2 bytes, so a two-byte character such as the one InitStandard
  // passes fits whole.
  INDICATORCHARACTER = clipped(indicatorCharacter, 2);
  INDICATOROFFSET = indicatorOffset;
  // These types are appended to the exclusion list, which IsHighlightable then checks; calling
  // Init twice appends them again.
  for (int t :
       {1, 2, 3, 4, 5, 6, 7, 10, 13, 18, 25, 32, 35, 270, 128, 19, 20, 22, 24, 37, 38, 39, 9})
    AddExcludedControlType(t);
}

void ControlHighlightClass::InitStandard(rt::ui::Window& window) {
  // Light yellow background (required or not) and bold text; no box, no indicator. The
  // indicator is the right-pointing double angle quotation mark.
  Init(window, true, 0x80FFFF, true, false, 0x80FFFF, false, 0x0FFFF, 0, 2, 0x0FFFF, 0, false,
       0x808080, "\u00BB", 8);
}

// With keep set, the shared flag is left alone and only copied into ENABLEOSK. Without it, the
// shared flag is overwritten for every object built afterwards.
void ControlHighlightClass::SetEnableOSK(bool on, bool keep) {
  if (!keep) library_.touchKeyboard = on;
  ENABLEOSK = library_.touchKeyboard;
}

void ControlHighlightClass::AddExcludedControlType(int type) {
  EXCLUDEDCONTROLTYPE.push_back(type);
}

// Rejects control 0, an unbound window, an unknown control, a disabled control and a hidden
// control, in that order; only then are excluded types considered.
bool ControlHighlightClass::IsHighlightable(int control) const {
  if (control == 0 || !window_) return false;
  const rt::ui::Control* c = window_->control(control);
  if (!c) return false;
  if (window_->property(control, prop::Disable).isTrue()) return false;
  if (!window_->property(control, prop::Visible).isTrue()) return false;
  if (EXCLUDEDCONTROLTYPE.empty()) return true;
  int type = static_cast<int>(c->type());
  return std::find(EXCLUDEDCONTROLTYPE.begin(), EXCLUDEDCONTROLTYPE.end(), type) ==
         EXCLUDEDCONTROLTYPE.end();
}

bool ControlHighlightClass::NeedsTouchKeyboard(int control) const {
  const rt::ui::Control* c = window_ ? window_->control(control) : nullptr;
  if (!c) return false;
  int t = static_cast<int>(c->type());
  return t == kEntry || t == kCombo || t == kSpin || t == kText || t == kTextLike;
}

// A control that cannot be highlighted clears SCFIELD, so that RestoreControl and a later redraw
// do nothing.
void ControlHighlightClass::HighlightControl(int control) {
  if (!IsHighlightable(control)) {
    SCFIELD = 0;
    return;
  }
  rt::ui::Window& w = *window_;
  SCFIELD = control;
  // The saved style and colour are read before anything below changes them, because RestoreControl
  // writes them back.
  SCSTYLE = static_cast<long>(w.property(control, prop::FontStyle).toInt());
  SCCOLOR = static_cast<long>(w.property(control, prop::Background).toInt());
  const int type = static_cast<int>(w.control(control)->type());
  if (ENABLEOSK && NeedsTouchKeyboard(control)) PopupTouchKeyboard();
  const bool required = w.property(control, prop::Required).isTrue();
  if (!keepsItsLook(type)) {
    // A combo's drop-down part keeps its own look: note it, then write it back.
    int drop = 0;
    rt::Value dropColour, dropStyle;
    if (type == kCombo || type == kComboLike) {
      drop = static_cast<int>(w.property(control, prop::DropFeq).toInt());
      // A combo whose drop-down part reports its own number has no separate part, so nothing is
      // saved or written back.
      if (drop == control) drop = 0;  // no separate part
      if (drop) {
        dropColour = w.property(drop, prop::Background);
        dropStyle = w.property(drop, prop::FontStyle);
      }
    }
    // When CHANGECOLOR is off, neither the style nor the background changes, and RestoreControl
    // skips both.
    if (CHANGECOLOR) {
      if (USEBOLDTEXT) w.setProperty(control, prop::FontStyle, rt::Value(kBold));
      w.setProperty(control, prop::Background,
                    rt::Value(required ? BACKGROUNDCOLORREQUIRED : BACKGROUNDCOLOR));
    }
    // Writing the saved drop-down values back undoes whatever the change to the combo did to its
    // drop-down part.
    if (drop) {
      w.setProperty(drop, prop::Background, dropColour);
      w.setProperty(drop, prop::FontStyle, dropStyle);
    }
  }
  // The position and size are stored only when something will be drawn. RestoreControl reuses them
  // for the blanked area.
  if (DISPLAYINDICATOR || DISPLAYBOX) {
    SCX = static_cast<int>(w.property(control, prop::Xpos).toInt());
    SCY = static_cast<int>(w.property(control, prop::Ypos).toInt());
    SCW = static_cast<int>(w.property(control, prop::Width).toInt());
    SCH = static_cast<int>(w.property(control, prop::Height).toInt());
  }
  if (DISPLAYBOX) {
    long border = required ? BOXBORDERCOLORREQUIRED : BOXBORDERCOLOR;
    long fill = required ? BOXFILLCOLORREQUIRED : BOXFILLCOLOR;
    // The box grows by BOXSIZE on each side: x 100, y 50, width 80, height 20 with BOXSIZE 2 gives
    // "box 98 48 84 24 fill border".
    drawing_.push_back("box " + std::to_string(SCX - BOXSIZE) + " " +
                       std::to_string(SCY - BOXSIZE) + " " + std::to_string(SCW + 2 * BOXSIZE) +
                       " " + std::to_string(SCH + 2 * BOXSIZE) + " " + std::to_string(fill) + " " +
                       std::to_string(border));
  }
  if (DISPLAYINDICATOR)
    drawing_.push_back("indicator " + std::to_string(SCX - INDICATOROFFSET) + " " +
                       std::to_string(SCY) + " " + INDICATORCHARACTER + " " +
                       std::to_string(INDICATORCOLOR));
}

void ControlHighlightClass::RestoreControl() {
  if (SCFIELD == 0 || !window_) return;
  rt::ui::Window& w = *window_;
  const rt::ui::Control* c = w.control(SCFIELD);
  const int type = c ? static_cast<int>(c->type()) : 0;
  if (c && !keepsItsLook(type) && CHANGECOLOR) {
    w.setProperty(SCFIELD, prop::Background, rt::Value(SCCOLOR));
    if (USEBOLDTEXT) w.setProperty(SCFIELD, prop::FontStyle, rt::Value(SCSTYLE));
  }
  auto blank = [&](int x, int y, int width, int height) {
    drawing_.push_back("blank " + std::to_string(x) + " " + std::to_string(y) + " " +
                       std::to_string(width) + " " + std::to_string(height));
  };
  // The indicator sits INDICATOROFFSET left of the control, so the blank must cover it when it
  // reaches past the box. With offset 8, box size 2, x 100 and width 80, the blank starts at 92
  // and is 96 wide.
  if (DISPLAYINDICATOR && (!DISPLAYBOX || INDICATOROFFSET > BOXSIZE))
    blank(SCX - INDICATOROFFSET, SCY - BOXSIZE, SCW + 2 * INDICATOROFFSET, SCH + 2 * BOXSIZE);
  else if (DISPLAYBOX)
    blank(SCX - BOXSIZE, SCY - BOXSIZE, SCW + 2 * BOXSIZE, SCH + 2 * BOXSIZE);
}

void ControlHighlightClass::TakeEvent() {
  if (!window_) return;
  switch (window_->event()) {
    case rt::ui::event::Selected:
    case rt::ui::event::Selecting:
      RestoreControl();
      HighlightControl(window_->field());
      break;
    // A resize or redraw repaints the same control, so the drawing follows its new position and
    // size.
    case rt::ui::event::Sized:
    case rt::ui::event::Redraw:
      RestoreControl();
      HighlightControl(SCFIELD);
      break;
    default:
      break;
  }
}

// Tries the configured folder first. Only a not-found result moves on to the fallback steps; any
// other result, success or failure, keeps the option on.
void ControlHighlightClass::PopupTouchKeyboard() {
  if (!ENABLEOSK) return;
  int code = launcher_(POPUPTOUCHKEYBOARDFOLDER + "\\" + kTouchKeyboard);
  if (code != kNotFound) return;
  // Nothing else is tried when the folder is already the default, and the option stays on.
  if (POPUPTOUCHKEYBOARDFOLDER == kDefaultCommonFiles) return;
  auto drive = POPUPTOUCHKEYBOARDFOLDER.find(":\\");
  // Without a drive prefix there is no other place to try, so the option is switched off for this
  // object.
  if (drive == std::string::npos) {
    ENABLEOSK = false;
    return;
  }
  // Keeps the drive and the ":\" and appends the default subfolder. For example, "D:\Shared"
  // becomes "D:\Program Files\Common Files", which later calls also use.
  POPUPTOUCHKEYBOARDFOLDER =
      POPUPTOUCHKEYBOARDFOLDER.substr(0, drive + 2) + "Program Files\\Common Files";
  // Any non-zero result from the second try, not only not-found, switches the option off.
  if (launcher_(POPUPTOUCHKEYBOARDFOLDER + "\\" + kTouchKeyboard) != 0) ENABLEOSK = false;
}

}  // namespace cmn
