#pragma once
// An open window: the live controls built from a WindowDef, their bound variables, focus,
// alert keys, the event queue and the accept loop (ACCEPT ... END).
//
// Opening a Window (constructing it) pushes it onto the calling thread's window stack; closing
// it (destruction) pops it. accept() hands out the next event: first the window's own queue
// (POSTed events, events that user actions made), then keys pressed with PRESSKEY, then the
// timer when the thread's input source has nothing pending, and otherwise it asks the thread's
// InputSource (input_source.h) for the next user action. A CloseWindow event that the program
// does not cycle() ends the loop: the next accept() returns false.
//
// Values: display() copies variables into the controls through their pictures; update() copies
// typed text back (a text the picture cannot read, a value its variable cannot hold, or a number
// outside a spin box's range, is refused: the control keeps it, is selected again, and a Rejected
// event is queued; when accept() hands out that event the user is told why, refusal.h, unless
// the control's procedure answers it itself, prop::OwnRefusal).
//
// Thread-safety: a Window belongs to the thread that opened it. Only post() may be called from
// another thread (it is guarded); everything else must run on the owning thread.

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "runtime/core/value.h"
#include "runtime/ui/binding.h"
#include "runtime/ui/control.h"
#include "runtime/ui/events.h"
#include "runtime/ui/properties.h"
#include "runtime/ui/ui_export.h"
#include "runtime/ui/window_def.h"

namespace rt::ui {

class Window;

// Told when a window's visible state changes (front ends redraw from the model).
class WindowObserver {
 public:
  virtual ~WindowObserver() = default;
  // feq 0: the window itself (title, focus, open/close); otherwise that control.
  virtual void windowChanged(const Window& w, int feq) = 0;
};

class RT_UI_API Window {
 public:
  // OPEN: builds the controls, binds use variables by name (case-insensitive, a leading '?'
  // ignored), displays every bound control, queues OpenWindow and gives the focus to the first
  // control that can take it.
  explicit Window(const WindowDef& def, Bindings bindings = {});
  ~Window();  // CLOSE
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  const WindowDef& def() const { return def_; }
  std::string title() const;
  void setTitle(std::string title);
  bool isClosed() const { return closed_; }
  std::thread::id thread() const { return thread_; }

  // Controls.
  Control* control(int feq);
  const Control* control(int feq) const;
  // By use name ("?MOD:Date", case-insensitive, '?' optional) or by text (case-insensitive,
  // '&' ignored, surrounding blanks ignored). nullptr when none.
  Control* controlByUse(std::string_view use);
  Control* controlByText(std::string_view text);
  std::vector<Control*> controls();
  int firstField() const;
  int lastField() const;
  // Binds (or rebinds) a control's variable after open, then displays it.
  void bind(int feq, Binding b);

  // DISPLAY: variable -> screen; 0 = every control but one holding the text refused in it (and
  // told): that text stays on screen until it is corrected or given up.
  void display(int feq = 0);
  // UPDATE: screen -> variable for controls with typed, unaccepted text; 0 = every control.
  // False when a text could not be read (that control stays as typed).
  bool update(int feq = 0);
  // CHANGE: sets the control's variable and shows it.
  void change(int feq, const rt::Value& v);
  // A value a lookup (a select list, a date picker) chose for an entry: set and shown as CHANGE
  // does, then accepted as if the user had typed it and left the field: the entry's Accepted event
  // is queued ahead of any later user action, so its own steps (checks, loads) run on it before
  // anything else of the window can act on it.
  void acceptChosen(int feq, const rt::Value& v);
  // The control's variable, or its contents when unbound.
  rt::Value value(int feq) const;
  // CONTENTS(): the text the control shows.
  std::string contents(int feq) const;
  // CHOICE(): the chosen item or row, 1-based, 0 none.
  int choice(int feq) const;
  // The first required control whose value is blank, or 0.
  int incomplete() const;

  // Properties: feq 0 is the window. Unknown controls: reads give Null, writes do nothing.
  rt::Value property(int feq, std::string_view name, int index = 0) const;
  void setProperty(int feq, std::string_view name, const rt::Value& v, int index = 0);
  rt::Value property(int feq, int code, int index = 0) const;
  // Whether the property was given a value since the window opened (a position the INI manager
  // restored, say), rather than read from the structure.
  bool propertySet(int feq, std::string_view name, int index = 0) const;
  void setProperty(int feq, int code, const rt::Value& v, int index = 0);
  void hide(int feq);
  void unhide(int feq);
  void enable(int feq);
  void disable(int feq);
  // Shown: not hidden and every parent (tab, group, sheet) shown and, for a tab's children,
  // that tab chosen on its sheet.
  bool isVisible(int feq) const;
  bool isEnabled(int feq) const;

  // Width of a text in the control's font (its FontName/FontSize/FontStyle properties, else the
  // window's), in dialog units: a quarter of the font's average character width each, rounded
  // up. Measured with the process-wide rt::textMeasurer(), so headless runs are deterministic.
  int textWidth(int feq, std::string_view text) const;

  // Focus and tab order.
  int focus() const { return focus_; }
  // SELECT: the focus moves to the control (or the next one that can take it); Selected queued.
  void select(int feq);
  // The handling of the current event was stopped (a read failed): a value that event was judging
  // could not be judged. It is held as text refused and told (the gesture given up, the control
  // selected again), so however the control is left next it is judged, and told, again; the close
  // box and the cancel button give it up as they give up any refused text.
  void refuseStopped();
  bool canFocus(int feq) const;
  // The window's controls in the order Tab visits them: the order its structure lists them in,
  // which is the order of their numbers, wherever they stand on screen (a window that wants
  // another next stop for a control names it in its procedure: cmn::NextTabStopClass).
  std::vector<int> tabOrder() const;
  // Next/previous control in tab order that can take the focus and is not SKIP; wraps; 0 when
  // none.
  int nextTabStop(int from) const;
  int previousTabStop(int from) const;

  // Events.
  void post(int event, int feq = 0, int keyCode = 0);  // POST; safe from any thread
  // Window-level alert keys: pressed in any control they raise AlertKey for that control.
  void alert(int key);
  void unalert(int key);
  bool isAlerted(int feq, int key) const;  // the control's or the window's alert
  // PRESSKEY: the key is handled as if typed on the focused control, on the next cycle.
  void pressKey(int key);

  // ACCEPT: the next event; false once the window is closed.
  bool accept();
  // CYCLE: the current event's default action (closing on CloseWindow) is skipped.
  void cycle() { cycled_ = true; }
  const Event& current() const { return current_; }
  int event() const { return current_.number; }     // EVENT()
  int field() const { return current_.field; }      // FIELD()
  int keyCode() const { return current_.keyCode; }  // KEYCODE()
  int accepted() const;                             // ACCEPTED(): field of an Accepted event
  // Ends the loop now: the next accept() returns false.
  void close();

  // Timer (hundredths of a second; 0 none). Headless, a timer fires whenever the loop would
  // otherwise wait for input and the input source has nothing pending for this window.
  int timer() const;
  void setTimer(int hundredths);

  // What a user does. Input sources (the script, the Qt front end) call these on the window's
  // thread; each queues the events that the action makes.
  void userKey(int key);                          // a key on the focused control
  void userType(int feq, std::string_view text);  // focus the control, type, then Tab
  // A drop list's, combo's, list's or option's item, or a sheet's tab (the control with the focus
  // is left first: its typed text taken or refused, when the refusal keeps the tab where it is).
  void userChoose(int feq, int item);
  void userCheck(int feq, bool on);
  // A button (or any control: focus + Accepted). A button marked prop::Cancels is pressed even
  // while the control with the focus holds refused text: that text is given up.
  void userPress(int feq);
  void userDoubleClick(int feq, int row);  // list row; mouse-down zone 1 (data area)
  // A left click on a list's cell (row and column 1-based): the row chosen, then the click for
  // the list's owner (an Accepted event with MouseLeft; MouseDownField is the column).
  void userClickCell(int feq, int row, int column);
  // A click that lands beside every control that takes it (the window's background, a list below
  // its rows): the focused control is left as when the focus moves away, and keeps the focus.
  void userClickAside();
  // A gesture on a control that the front end makes of several steps (a click on a list's tick
  // box: its row chosen, then ticked): the control with the focus is left first, as every other
  // gesture leaves it (typed text taken or refused, a value judged by the procedure), then the
  // focus goes to `feq` and `act` runs; given up when the leaving was.
  void userAct(int feq, std::function<void()> act);
  // The close box: the focused control is left first (text typed into it taken or refused; text
  // refused and told already is given up); the close is asked for when it may be.
  void userClose();

  // How many gestures leaving a control were given up because what it held was refused: its
  // text, or its value by the window procedure (a lookup cancelled). A front end that turns one
  // gesture of the user into several actions performs none of them after the count moved, so a
  // gesture is refused once.
  int leavingsRefused() const { return leavingsRefused_; }

  void addObserver(WindowObserver* o);
  void removeObserver(WindowObserver* o);

 private:
  friend class WindowInternals;
  struct QueuedKey {
    int key;
  };
  void notify(int feq) const;
  void handleKey(int key);
  // Typed text deformatted into the variable (false: refused, kept) and its Accepted event queued
  // for the procedure to judge. Nothing typed, nothing is judged, unless the control is left by
  // Tab or Shift+Tab (`byTab`) and marked prop::AcceptedOnTab.
  bool commitField(int feq, bool byTab = false);
  // The value the control's typed text gives its variable, or nullopt with `why` it is refused.
  std::optional<rt::Value> typedValue(const Control& c, std::string& why) const;
  void moveFocus(int to);
  // A gesture that leaves the focused control for `to` (-1: the window) while that control does
  // something first (Control::leaves, or text typed into it to be taken or refused): the leaving
  // is queued, the gesture kept to go on once the control let the focus go (given up when it
  // keeps it); true then. False: go on now. Every gesture leaving a control passes here: another
  // control chosen, a sheet's tab, a button, the default button's Enter, a click beside every
  // control, the close box. Text taken is judged by the window procedure too: the gesture waits
  // until the control's Accepted event was handled, and is given up when the procedure selected
  // a control meanwhile (a lookup cancelled or a check failed selects the entry again).
  // `givesUpRefused` (the close box): text refused and told already is given up, not read again.
  bool leaveFirst(int to, std::function<void()> gesture, bool givesUpRefused = false);
  // Whether the control holds the text last refused in it (told once already), unchanged.
  bool holdsToldRefusal(const Control& c) const;
  void takeLeave(int feq);
  // The one place that decides what a gesture does after the value it left was judged: once the
  // Accepted events of that control (a lookup's choice queues another) were handed out and
  // handled, the gesture goes on, unless the procedure selected a control meanwhile (a lookup
  // cancelled, a check failed): then it is given up. The value stays in its variable as it was
  // taken, the user's: nothing marks it, and the next gesture leaves the control as any other.
  bool takeJudgement();
  void queue(Event e);
  Control* ownerOfOption(int radioFeq);

  WindowDef def_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::thread::id thread_;
  int focus_ = 0;
  bool closed_ = false;
  bool cycled_ = false;
  Event current_;
  std::string refusal_;      // why the last refused text was refused, told with its Rejected event
  int refusedFeq_ = 0;       // the control that text was refused in,
  std::string refusedText_;  // and the text
  std::function<void()> afterLeave_;  // the gesture waiting for the focused control to be left
  struct Judged {                     // a value the procedure judges in its Accepted event:
    int feq = 0;                      // the control left,
    std::function<void()> gesture;    // what goes on when the value stands (none: a Tab),
    bool handed = false;              // its Accepted event handed out,
    bool refused = false;             // and a control selected since
  };
  std::optional<Judged> judged_;
  int leavingsRefused_ = 0;
  std::vector<int> windowAlerts_;
  std::deque<int> pressedKeys_;
  mutable std::mutex queueMutex_;
  std::deque<Event> queue_;
  PropertySet props_;
  std::vector<WindowObserver*> observers_;
};

// The window on top of the calling thread's stack (the one its accept loop works on), or null.
RT_UI_API Window* activeWindow();
// The calling thread's open windows, outermost first.
RT_UI_API std::vector<Window*> threadWindows();
// Titles of the windows open on every thread (for input sources that follow several threads).
std::vector<std::string> openWindowTitles();

}  // namespace rt::ui
