#pragma once
// The shape every window procedure of the libraries shares, as a window manager to derive from:
// Init in its fixed order (procedure name, request, files, window, position, styling, help,
// highlighter, tab-stop navigator), TakeEvent in its fixed order (highlighter, navigator, the
// list's column sizer, styling, then the window manager), the open-window queue entry while the
// window is open, styling on a tab change, the Help button, Kill in its fixed order (files,
// column sizer, saved position, procedure name, help) and Run(number, request), which calls
// another procedure with the request in GLOBALREQUEST (never from a window opened for view).
// A file that cannot be opened stops the opening at that file, told once, and the window is not
// shown (rt::ReadFailed, as for a read it opens with).
//
// A procedure derives from this class (or from ListProcedure / FormProcedure), gives its window
// structure, bindings, files and called procedures through the hooks, and is run by its
// exported entry: `Proc p(frame); glo::GLOBALRESPONSE = p.Run(); return p.outcome();`.
// Its outcome (common/work_outcome.h) starts as its kind's: a list or form the user worked in
// and closed did its work; a criteria window (a window whose job is a run) closed before it ran
// did not run. The procedure sets it where it learns it (its run's result, its commit's); a
// window that could not open failed, whatever was set.
// Thread-safety: one object per procedure call, used only on the calling thread.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/common_export.h"
#include "common/library_frame.h"
#include "common/window/control_highlight.h"
#include "common/window/next_tab_stop.h"
#include "common/work_outcome.h"
#include "runtime/ui/standins.h"
#include "runtime/ui/toolbar.h"
#include "runtime/ui/window.h"
#include "runtime/ui/window_manager.h"

namespace glo {
class FileObject;
}

namespace cmn {

// Window kinds as the styling object counts them.
inline constexpr int kListKind = 1;
inline constexpr int kFormKind = 2;
inline constexpr int kCriteriaKind = 4;

// Background of every second list row.
inline constexpr long kShadedRowColour = 0xF3F2EB;

struct ProcedureSettings {
  std::string name;                  // "BrowseIN03LocationFile"
  int kind = kListKind;              // window-kind number for the styling object
  int firstField = 0;                // FIRSTFIELD
  std::vector<int> tabExclusions;    // push buttons that keep their own keys
  bool highlighter = true;           // the highlighter with the standard settings
  bool navigator = true;             // false: the navigator is built but never switched on
  bool openWindowQueue = true;       // an entry in the open-window queue while open
  bool queueBeforePlatform = false;  // the entry is added before the platform sees the event
  int helpButton = 0;                // 0: the window has none
  std::string helpFile = "qev.chm";
  std::vector<glo::FileObject*> files;  // opened through their relation managers
  // Date entries whose empty date is asked for by the date picker in their Accepted event: Tab
  // accepts such an entry though nothing was typed (rt::ui::prop::AcceptedOnTab), a button does
  // not (its own checks ask for the date).
  std::vector<int> pickedDates;
};

class CMN_API WindowProcedure : public rt::ui::WindowManager {
 public:
  WindowProcedure(LibraryFrame& frame, ProcedureSettings settings);
  ~WindowProcedure() override;

  using rt::ui::WindowManager::Run;
  rt::ui::Level Init() override;
  rt::ui::Level TakeEvent() override;
  rt::ui::Level TakeWindowEvent() override;
  rt::ui::Level TakeNewSelection() override;
  rt::ui::Level TakeAccepted() override;
  rt::ui::Level Kill() override;
  int Run(int number, int request) override;

  const ProcedureSettings& settings() const { return settings_; }
  LibraryFrame& frame() const { return frame_; }
  WorkOutcome outcome() const;
  void setOutcome(WorkOutcome outcome) { outcome_ = std::move(outcome); }
  NextTabStopClass& navigator() { return navigator_; }
  ControlHighlightClass* highlighter() { return highlighter_ ? &*highlighter_ : nullptr; }

 protected:
  // The window structure and its variables.
  virtual const rt::ui::WindowDef& windowDef() const = 0;
  virtual rt::ui::Bindings bindings() { return {}; }
  // Steps of Init that differ by kind, in the order Init calls them.
  virtual void InitResponses() {}                                           // Close / Cancel
  virtual void InitHistory() {}                                             // forms
  virtual void OpenFiles();                                                 // the settings' files
  virtual rt::ui::Level InitBeforeOpen() { return rt::ui::Level::Benign; }  // list object, priming
  virtual void InitAfterOpen() {}                                           // sort orders, fields
  virtual void InitAfterPosition() {}  // list extras, form toolbar
  virtual void InitAfterRefresh() {}   // form Prior, column sizer
  // True when the event was taken before the styling and window-manager handling (column sizer).
  virtual bool TakeEarlyEvent() { return false; }
  virtual void CloseFiles();
  virtual void KillParts() {}  // column sizer
  // The procedure a Run number names; it reads GLOBALREQUEST and leaves GLOBALRESPONSE.
  virtual void CallProcedure(int number) { (void)number; }

  rt::ui::Window& win() const { return window(); }
  void showHelp();
  rt::ErrorClass* errors() const { return frame_.LibraryErrors(); }

  rt::ui::ToolbarClass toolbar_;
  long styleState1_ = 0;
  long styleState2_ = 0;

 private:
  void restorePosition();
  void savePosition();

  LibraryFrame& frame_;
  ProcedureSettings settings_;
  NextTabStopClass navigator_;
  std::optional<ControlHighlightClass> highlighter_;
  std::unique_ptr<rt::ui::Window> window_;
  std::unique_ptr<rt::ui::HtmlHelp> help_;
  bool queued_ = false;  // holds an entry in the open-window queue
  WorkOutcome outcome_;
};

}  // namespace cmn
