#pragma once
// ControlHighlightClass: marks the control that has the focus (background colour, a different
// one for required controls, bold text, optionally a box around it and an indicator character
// to its left) and restores the previous control when the focus moves on. It can start the
// system's touch keyboard for text-entry controls on a touch screen; here the touch-screen probe
// reports none and the keyboard launcher starts nothing, and every window switches the option
// off anyway (SetEnableOSK(0, 0)).
//
// The touch-keyboard flag lives as long as the library (TouchKeyboardState, one per library,
// held by its frame); the first object constructed probes the touch screen.
// Thread-safety: an object belongs to one window procedure and its thread. TouchKeyboardState
// is read and written without a lock (one byte each, as the windows leave it).

#include <functional>
#include <string>
#include <vector>

#include "common/common_export.h"

namespace rt::ui {
class Window;
}

namespace cmn {

struct TouchKeyboardState {
  bool touchKeyboard = false;  // the library-wide touch-keyboard flag
  bool detected = false;       // the touch screen has been probed
};

// No touch screen here (the system metric for the number of touches reads 0).
bool TouchScreenPresent();

class CMN_API ControlHighlightClass {
 public:
  // Runs the program; returns 0 when started, the system's error code otherwise (-4: not found).
  using Launcher = std::function<int(const std::string& program)>;

  explicit ControlHighlightClass(TouchKeyboardState& library);
  virtual ~ControlHighlightClass() = default;
  ControlHighlightClass(const ControlHighlightClass&) = delete;
  ControlHighlightClass& operator=(const ControlHighlightClass&) = delete;

  virtual void Init(rt::ui::Window& window, bool changeColor, long backgroundColor,
                    bool useBoldText, bool excludeDropList, long backgroundColorRequired,
                    bool displayBox, long boxFillColor, long boxBorderColor, int boxSize,
                    long boxFillColorRequired, long boxBorderColorRequired, bool displayIndicator,
                    long indicatorColor, const std::string& indicatorCharacter,
                    int indicatorOffset);
  // The settings every window of the suite passes.
  void InitStandard(rt::ui::Window& window);
  void SetEnableOSK(bool on, bool keep);
  void AddExcludedControlType(int type);

  // Called for every event of the window; never consumes one.
  virtual void TakeEvent();
  virtual void RestoreControl();
  virtual void HighlightControl(int control);
  virtual bool IsHighlightable(int control) const;
  virtual bool NeedsTouchKeyboard(int control) const;
  void PopupTouchKeyboard();

  void setLauncher(Launcher l) { launcher_ = std::move(l); }

  // Fields, as the class declares them.
  bool CHANGECOLOR = false;
  long BACKGROUNDCOLOR = 0;
  bool USEBOLDTEXT = false;
  bool EXCLUDEDROPLIST = false;
  long BACKGROUNDCOLORREQUIRED = 0;
  bool DISPLAYBOX = false;
  long BOXFILLCOLOR = 0;
  long BOXBORDERCOLOR = 0;
  int BOXSIZE = 0;
  long BOXFILLCOLORREQUIRED = 0;
  long BOXBORDERCOLORREQUIRED = 0;
  bool DISPLAYINDICATOR = false;
  long INDICATORCOLOR = 0;
  std::string INDICATORCHARACTER;
  int INDICATOROFFSET = 0;
  bool ENABLEOSK = true;
  std::string POPUPTOUCHKEYBOARDFOLDER;
  int SCFIELD = 0;
  long SCCOLOR = 0;
  long SCSTYLE = 0;
  long SCPCOLOR = 0;
  int SCX = 0, SCY = 0, SCW = 0, SCH = 0;
  std::vector<int> EXCLUDEDCONTROLTYPE;

  // What was drawn and blanked, for the front end and tests: "box x y w h fill border",
  // "indicator x y text colour", "blank x y w h".
  const std::vector<std::string>& drawing() const { return drawing_; }

 private:
  TouchKeyboardState& library_;
  rt::ui::Window* window_ = nullptr;
  Launcher launcher_;
  std::vector<std::string> drawing_;
};

}  // namespace cmn
