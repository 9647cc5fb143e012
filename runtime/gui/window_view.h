#pragma once
// A window of the window runtime as a real Qt window. It builds one widget per control at the
// control's position (dialog units converted with the window font's metrics), shows the model's
// state (refresh), and turns what the user does into the same Window::user...() calls that a
// script makes, queued as actions that the input source performs when the window's accept
// loop asks for input (qt_input_source.h).
// Thread-safety: GUI thread only; the window must be owned by the same thread.

#include <QPointer>
#include <QWidget>
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "runtime/gui/gui_export.h"
#include "runtime/gui/qt_metrics.h"
#include "runtime/ui/window.h"

class QLabel;
class QMouseEvent;

namespace rt::gui {

class ListCellEditor;

class RT_GUI_API WindowView : public QWidget, private rt::ui::WindowObserver {
  Q_OBJECT
 public:
  using Action = std::function<void(rt::ui::Window&)>;

  explicit WindowView(rt::ui::Window& window, QWidget* parent = nullptr);
  ~WindowView() override;

  rt::ui::Window& window() const { return window_; }
  const DialogUnits& units() const { return units_; }
  // The widget of a control; null for tabs and unknown field numbers.
  QWidget* widgetOf(int feq) const;
  // The client area the controls are placed on (its origin is the window's dialog-unit origin).
  QWidget* client() const { return client_; }

  // Copies the model into the widgets and moves the focus where the model moved it.
  void refresh();

  // Moves the window where its properties say (position, and size when resizable, in dialog
  // units, as the INI manager restores them); a window whose position was not set opens centred
  // over its opener (or the screen). From then on moves are written back to the properties.
  void applyPlacement();
  // The window this one opens over: the one the user was working in when it opened.
  void setOpener(QWidget* opener) { opener_ = opener; }
  QWidget* opener() const { return opener_; }
  // A window of another thread belongs to its opener's window: a modal opener does not shut it
  // off from the mouse and keyboard, and a window manager keeps it above the opener. Call before
  // the window is first shown.
  void belongToOpener();

  bool hasAction() const { return !actions_.empty(); }
  Action takeAction();

  // A window owned by another thread: the view may read the model only while that thread waits
  // for input (interactive); otherwise it ignores input and model notifications.
  void setThreaded(bool threaded) { threaded_ = threaded; }
  bool threaded() const { return threaded_; }
  // While the window's thread works, its rows may change under the view: nothing is drawn from
  // the model then (no paint, no tip); the view is drawn anew when the thread waits again.
  void setInteractive(bool on);
  bool interactive() const { return !threaded_ || interactive_; }
  // What the user did to a window of another thread while that thread was busy (keys, clicks,
  // a button's mnemonic) is kept and given to the window once it waits again: nothing is lost.
  void replayDeferredInput();
  // A window of another thread whose lists were measured anew since it last waited is sent
  // event::Sized, so that its pages fill the rows the lists show.
  void announceMeasuredRows();

 signals:
  void actionQueued();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void windowChanged(const rt::ui::Window& w, int feq) override;
  void build();
  void wire(rt::ui::Control& c, QWidget* widget);
  // Queues an action of the gesture the user is making (the input event being handled).
  void push(Action a);
  // The input event is handled: the next action starts another gesture.
  void endGesture();
  int feqOf(QObject* o) const;
  // Whether the control is the window's cancel button (prop::Cancels).
  bool cancels(int feq) const;
  // Typed text of a control not yet handed to the model, as the action that hands it over
  // (the same as a script's `type`): true when there was such text.
  bool takeTyped(int feq, bool thenTab);
  // Hands over every control's typed text as a Tab out of it does (the script's `type`), before
  // a gesture that leaves the focus where it is acts on another control.
  void handOverTyped();
  QString widgetText(int feq) const;
  // A gesture that moves a control's view (the wheel or the page bar over a list, a spin box's
  // arrows, a double-click on a list's column divider): what was typed is handed over and the
  // control with the focus is left first, as a click on `feq` leaves it (the text taken, or
  // refused with its box and the step given up); then `feq` has the focus and `step` runs.
  void actAfterLeaving(int feq, Action step);
  // The step of a key pressed `times` times on the control with the focus.
  static Action keys(int keyCode, int times = 1);
  void showStatus(int feq);
  // One-line captions shown whole: grown into the room beside them, else drawn narrower.
  void fitCaptions();
  // String controls of several lines shown whole: one whose wrapped text is taller than the
  // control grows down by what it lacks, the frames it sits in grow and every control below it
  // moves down by as much, and so does the window's bottom. Measured from the places the
  // controls were given, so the same texts give the same layout.
  void growWrappedTexts();
  // The inner right edge of the frame (sheet, group, option, panel) a control sits in, else the
  // window's: a caption never runs under it.
  int frameEdgeOf(const rt::ui::Control& c) const;
  // Gives the control that has the window model's focus Qt's focus, when it can be shown.
  void showFocus();
  // Moves a control's widget where its position and size properties put it now.
  void followPlacement(int feq, QWidget* widget);
  void measureRows(rt::ui::Control& c, QWidget* widget);  // prop::VisibleRows of a list
  bool rowsRemeasured_ = false;
  // Tab sheets by keyboard: +1 or -1 for the keys that step through a sheet's tabs, else 0; the
  // sheet a control is on; the number of the shown tab `step` away from the chosen one (0: none).
  static int tabStep(int code);
  int sheetOf(int feq) const;
  int neighbourTab(int sheet, int step) const;
  // A click on a list's rows that is more than choosing a row: the right button (the list's
  // right click) or the left on a tagged list's tick box. True when it was taken.
  bool clickListRow(int feq, const QMouseEvent& me, bool doubleClick);
  // Whether a left click on the control is a click beside the controls (it takes no click).
  bool clicksAside(int feq) const;
  // A left click on a region: where it landed, then the region's Accepted event.
  void clickRegion(int feq, QWidget* region, QPoint at);

  rt::ui::Window& window_;
  DialogUnits units_;
  QPointer<QWidget> opener_;
  QWidget* client_ = nullptr;
  QLabel* status_ = nullptr;
  std::map<int, QWidget*> widgets_;
  std::map<QObject*, int> feqs_;
  std::map<int, ListCellEditor*> cellEditors_;  // lists' in-place editors, owned by their lists
  std::map<int, std::array<int, 4>> placedDu_;  // x, y, w, h each widget was last put at
  // What growWrappedTexts() moved each widget down by and made it taller by, from its place.
  std::map<int, std::pair<int, int>> grownBy_;
  QSize clientSize_;     // the window's inside as its structure sizes it
  std::set<int> typed_;  // controls with text typed since the model last saw them
  std::deque<Action> actions_;
  struct Gesture {
    int refusedBefore = -1;  // Window::leavingsRefused() as its first action ran
  };
  std::shared_ptr<Gesture> gesture_;
  struct Deferred {
    QPointer<QObject> target;  // an input event for this object,
    std::unique_ptr<QEvent> event;
    Action action;  // or an action of a button's mnemonic
  };
  std::deque<Deferred> deferred_;
  int shownFocus_ = 0;
  bool focusAfterRelease_ = false;  // the model's focus waits for a mouse button let go
  bool refreshing_ = false;
  bool refreshQueued_ = false;
  bool placed_ = false;
  bool threaded_ = false;
  bool interactive_ = false;
};

}  // namespace rt::gui
