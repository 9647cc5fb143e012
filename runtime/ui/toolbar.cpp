/*
 * Routes toolbar presses and the Prior and Next keys. ToolbarClass sends each button to its
 * current target list, or, when it has no target, to the form toolbar set with SetFormToolbar.
 * ToolbarUpdateClass turns Prior, Next, Up and Down into a move request written through the
 * pointer given to Init, then asks its form to save for that move. Init must run before
 * TakeAction, which does nothing without a form. The first list added becomes the target until it
 * is removed or replaced.
 */
#include "runtime/ui/toolbar.h"

#include <algorithm>

#include "runtime/ui/browse.h"
#include "runtime/ui/keys.h"

namespace rt::ui {

void ToolbarUpdateClass::Init(FormVcrTarget& form, int* vcrRequest) {
  form_ = &form;
  vcr_ = vcrRequest;
}

bool ToolbarUpdateClass::TakeKey(int keyCode) {
  if (keyCode == key::PriorRecord) return TakeAction(toolbar::Action::Prior);
  if (keyCode == key::NextRecord) return TakeAction(toolbar::Action::Next);
  return false;
}

bool ToolbarUpdateClass::TakeAction(toolbar::Action action) {
  if (!form_) return false;
  int move = vcr::None;
  // Up and Down move the record just as Prior and Next do; any action other than these and Help is
  // not taken.
  if (action == toolbar::Action::Prior || action == toolbar::Action::Up)
    move = vcr::Prior;
  else if (action == toolbar::Action::Next || action == toolbar::Action::Down)
    move = vcr::Next;
  else if (action == toolbar::Action::Help) {
    form_->PressHelp();
    return true;
  } else {
    return false;
  }
  // The request is written before the save and cleared when the save fails; the key counts as
  // taken either way.
  if (vcr_) *vcr_ = move;
  if (!form_->SaveForVcr(move)) {
    if (vcr_) *vcr_ = vcr::None;  // the form stays; the list must not move
  }
  return true;
}

void ToolbarClass::Init() {
  lists_.clear();
  target_ = nullptr;
}

void ToolbarClass::AddTarget(BrowseClass* list) {
  // A list added twice is kept once.
  if (std::find(lists_.begin(), lists_.end(), list) == lists_.end()) lists_.push_back(list);
  if (!target_) target_ = list;
}

void ToolbarClass::RemoveTarget(BrowseClass* list) {
  lists_.erase(std::remove(lists_.begin(), lists_.end(), list), lists_.end());
  // Removing the target falls back to the first remaining list, or to the window when none remain.
  if (target_ == list) target_ = lists_.empty() ? nullptr : lists_.front();
}

void ToolbarClass::SetTarget(BrowseClass* list) {
  if (std::find(lists_.begin(), lists_.end(), list) != lists_.end()) target_ = list;
}

void ToolbarClass::SetTarget(int windowTarget) {
  // Only -1 is acted on; any other number leaves the target as it is.
  if (windowTarget == -1) target_ = nullptr;
}

int ToolbarClass::TakeAction(toolbar::Action action) {
  using toolbar::Action;
  // Help is answered before the target check, so it never reaches a list.
  if (action == Action::Help) return HELPBUTTON;
  if (!target_) {
    // The form toolbar's answer is not used; the caller always gets 0 here.
    if (form_) form_->TakeAction(action);
    return 0;
  }
  BrowseClass& b = *target_;
  switch (action) {
    case Action::Top:
      b.ScrollTop();
      break;
    case Action::PageUp:
      b.PageUp();
      break;
    case Action::Up:
    case Action::Prior:
      b.ScrollUp();
      break;
    case Action::Down:
    case Action::Next:
      b.ScrollDown();
      break;
    case Action::PageDown:
      b.PageDown();
      break;
    case Action::Bottom:
      b.ScrollBottom();
      break;
    case Action::Insert:
      b.AskInsert();
      break;
    case Action::Change:
      b.AskChange();
      break;
    case Action::Delete:
      b.AskDelete();
      break;
    case Action::Select:
      // Select does nothing while the list's select button is hidden.
      if (b.selectButtonVisible()) b.Select();
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace rt::ui
