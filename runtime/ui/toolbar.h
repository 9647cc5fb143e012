#pragma once
// TOOLBARCLASS: the window's toolbar buttons (first, previous, next, last record, page up and
// down, insert, change, delete, select, history, help), routed to the toolbar's current target:
// a list registered with AddToolbarTarget, or the window itself (SetTarget(-1)), where an update
// form's TOOLBARUPDATECLASS takes them. TOOLBARUPDATECLASS turns Prior and Next (keys 117 and
// 118) into a VCR request: the form saves its record, leaves VCRREQUEST set and closes, and the
// calling list moves to the previous or next row and opens the form on it again.
// Thread-safety: none; owned by the window procedure and used on its thread.

#include <vector>

#include "runtime/ui/ui_export.h"

namespace rt::ui {

class BrowseClass;

namespace toolbar {
enum class Action {
  Top,
  PageUp,
  Up,
  Down,
  PageDown,
  Bottom,
  Insert,
  Change,
  Delete,
  Select,
  History,
  Help,
  Prior,
  Next
};
}

// What TOOLBARUPDATECLASS needs of its form.
class FormVcrTarget {
 public:
  virtual ~FormVcrTarget() = default;
  // Saves the record for a move to the prior or next record (vcr::Prior or vcr::Next);
  // false when the record could not be saved, so the form stays where it is.
  virtual bool SaveForVcr(int vcrRequest) = 0;
  virtual void PressHelp() = 0;
};

class RT_UI_API ToolbarUpdateClass {
 public:
  // vcrRequest: the window manager's VCRREQUEST (the per-thread global).
  void Init(FormVcrTarget& form, int* vcrRequest);
  int HELPBUTTON = 0;
  // Handles keys 117 (Prior) and 118 (Next); true when it took the key.
  bool TakeKey(int keyCode);
  bool TakeAction(toolbar::Action action);

 private:
  FormVcrTarget* form_ = nullptr;
  int* vcr_ = nullptr;
};

class RT_UI_API ToolbarClass {
 public:
  void Init();
  void AddTarget(BrowseClass* list);
  void RemoveTarget(BrowseClass* list);
  // The target that takes the buttons: a registered list, or -1 for the window's form toolbar.
  void SetTarget(BrowseClass* list);
  void SetTarget(int windowTarget);
  void SetFormToolbar(ToolbarUpdateClass* form) { form_ = form; }
  BrowseClass* target() const { return target_; }
  bool targetsWindow() const { return target_ == nullptr; }

  int HELPBUTTON = 0;  // the control a Help press is passed to
  // Routes a button; returns the control to accept instead (the help button for Help), or 0.
  int TakeAction(toolbar::Action action);

 private:
  std::vector<BrowseClass*> lists_;
  BrowseClass* target_ = nullptr;
  ToolbarUpdateClass* form_ = nullptr;
};

}  // namespace rt::ui
