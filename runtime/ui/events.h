#pragma once
// Event numbers of the window runtime and the event record the accept loop hands out.
// Field events (they name a control) are below 256 plus Selected; window events are 256 and
// up; events from 1024 on are free for window procedures to POST.
// Thread-safety: plain values.

namespace rt::ui {

namespace event {
// Field events.
inline constexpr int Accepted = 1;      // a control's value was entered or a button pressed
inline constexpr int NewSelection = 2;  // the chosen item, row, tab, check state changed
inline constexpr int ScrollUp = 3;
inline constexpr int ScrollDown = 4;
inline constexpr int PageUp = 5;
inline constexpr int PageDown = 6;
inline constexpr int ScrollTop = 7;
inline constexpr int ScrollBottom = 8;
inline constexpr int Locate = 9;
inline constexpr int AlertKey = 15;   // a key alerted on the control (or window) was pressed
inline constexpr int Rejected = 16;   // typed text that the picture cannot read was refused
inline constexpr int Selecting = 21;  // a control is about to take the focus (pointer)
inline constexpr int Selected = 257;  // a control took the focus
// Window events.
inline constexpr int CloseWindow = 513;  // close box, Esc or POST: the window is asked to close
inline constexpr int CloseDown = 514;    // the program is ending
inline constexpr int OpenWindow = 515;   // the window's first event after it opened
inline constexpr int Completed = 517;    // the window's work is done (form OK)
inline constexpr int Timer = 519;        // the window's timer elapsed
inline constexpr int Sized = 563;        // size or position changed
inline constexpr int Redraw = 1023;      // the window must be drawn again (e.g. after a child)
inline constexpr int User = 1024;        // first number free for posted user events
inline constexpr int EditReset = 1024;  // posted to an edit-in-place control when its column resets
// Tagging menu of a list: posted to the list control by the menu items.
inline constexpr int TagRow = 1174;
inline constexpr int TagFilter = 1175;
inline constexpr int TagInvert = 1176;
inline constexpr int TagAll = 1177;
inline constexpr int UntagAll = 1178;

inline constexpr bool isFieldEvent(int e) {
  return e < 256 || e == Selected;
}
}  // namespace event

struct Event {
  int number = 0;
  int field = 0;    // control the event is for; 0 for window events
  int keyCode = 0;  // for AlertKey and key-driven events
};

}  // namespace rt::ui
