#pragma once
// Declarative window structures: what a window procedure opens. A structure is plain data
// (title, size, font, controls with their field numbers, use names, positions, pictures and
// flags); the runtime builds a live Window from it (window.h). Kept free of any toolkit so the
// headless runtime and the Qt front end read the same description.
// Thread-safety: plain values; immutable once built, safe to share between threads.

#include <string>
#include <vector>

namespace rt::ui {

// Control kinds, numbered as the window runtime reports them through the type property
// (prop::Type, 31745). The keyboard and highlight helpers switch on these numbers.
enum class ControlType : int {
  String = 1,  // display-only text bound to a variable or fixed
  Image = 3,
  Region = 4,
  Line = 5,
  Box = 6,
  Entry = 8,
  Button = 9,
  Prompt = 10,  // fixed label; never takes the focus
  Check = 12,
  Group = 13,
  List = 14,
  Combo = 15,  // entry with a drop list of items
  Spin = 16,
  Text = 17,    // multi-line text
  Option = 18,  // group of radio buttons sharing one use variable
  Radio = 21,
  DropList = 34,  // choose-only drop list (keys behave as in a combo)
  Progress = 35,
  Sheet = 37,  // holds tabs
  Tab = 38,
  Panel = 39,
};

// Style flags of a control. Defaults are a visible, enabled, optional, editable control.
struct ControlFlags {
  bool hide = false;
  bool disable = false;
  bool required = false;       // REQ: a blank value is refused when the window completes
  bool readOnly = false;       // READONLY: shown, focusable, not editable
  bool defaultButton = false;  // DEFAULT: Enter presses it
  bool immediate = false;      // IMM: a list or entry reports every change at once
  bool skip = false;           // SKIP: Tab passes over it
  bool password = false;       // shows asterisks
  bool upper = false;          // typed letters become upper case
  bool cap = false;            // first letter of each word upper case
  bool centre = false;         // CENTER: a string's or prompt's text centred across its width
  bool transparent = false;
  bool vscroll = false;
  bool hscroll = false;
  bool wizard = false;  // WIZARD (sheet): its tabs' headers are not shown
};

struct WindowFont {
  std::string face = "Microsoft Sans Serif";
  int size = 8;      // points
  int style = 400;   // weight: 400 normal, 700 bold
  long colour = -1;  // -1: the system's colour
  bool operator==(const WindowFont&) const = default;
};

struct ControlDef {
  int feq = 0;  // field number: 1-based, unique in the window
  ControlType type = ControlType::Entry;
  std::string use;                 // use name, e.g. "?MOD:StatementDate" or "MOD:StatementDate"
  int x = 0, y = 0, w = 0, h = 0;  // dialog units; 0 width or height = the default size
  std::string text;                // caption, prompt text, button text ("&Print"), tab text
  std::string picture;             // display picture of the bound value ("@d2", "@n-14.2")
  std::string format;              // list format string, kept as text
  std::string tip;
  std::string msg;  // status-bar text
  ControlFlags flags;
  std::vector<std::string> items;   // drop list / combo / list items (FROM)
  std::string value;                // radio: the value the option's variable gets when chosen;
                                    // check: the "on" value (default "1"; off is "0")
  std::string offValue;             // check: the "off" value when not "0"
  int parent = 0;                   // enclosing sheet, tab, group, option or panel (0: window)
  int rangeLow = 0, rangeHigh = 0;  // spin range (both 0: unbounded)
  int step = 1;                     // spin step
  std::string icon;                 // button or image file name
};

struct WindowDef {
  std::string title;
  int x = 0, y = 0, w = 0, h = 0;  // dialog units
  WindowFont font;
  std::string icon;  // e.g. "TOLVEN9Q.ICO"
  std::string wallpaper;
  std::string help;  // help topic
  bool systemMenu = true;
  bool closeBox = true;  // the close box: sends the close-window event
  bool modal = true;
  bool resizable = false;
  int timer = 0;                     // hundredths of a second; 0 = no timer
  std::vector<ControlDef> controls;  // in control order (the default tab order)
};

}  // namespace rt::ui
