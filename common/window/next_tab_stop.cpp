#include "common/window/next_tab_stop.h"

#include <algorithm>

#include "runtime/ui/events.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/window.h"

namespace cmn {

namespace {

namespace key = rt::ui::key;

// Platform control types the class knows beyond the window runtime's own enumeration.
constexpr int kListLike = 33;   // handled like a list
constexpr int kComboLike = 34;  // handled like a combo box
constexpr int kTextLike = 40;   // handled like a text control

constexpr int kEntry = 8, kButton = 9, kCheck = 12, kList = 14, kCombo = 15, kSpin = 16, kText = 17,
              kRadio = 21;

bool singleLine(const rt::ui::Window& w, int feq) {
  return w.property(feq, rt::ui::prop::SingleLine).isTrue();
}

}  // namespace

void NextTabStopClass::AddExcludedControl(int control) {
  if (!isExcluded(control)) excluded_.push_back(control);
}

void NextTabStopClass::AddNextTabStop(int control, int next) {
  if (!byCt(control)) nextTabStops_.push_back({control, next});
}

bool NextTabStopClass::isExcluded(int control) const {
  return std::find(excluded_.begin(), excluded_.end(), control) != excluded_.end();
}

const NextTabStopClass::Pair* NextTabStopClass::byCt(int control) const {
  for (const Pair& p : nextTabStops_)
    if (p.ct == control) return &p;
  return nullptr;
}

const NextTabStopClass::Pair* NextTabStopClass::byNextCt(int control) const {
  for (const Pair& p : nextTabStops_)
    if (p.nextCt == control) return &p;
  return nullptr;
}

void NextTabStopClass::SetAlerts(rt::ui::Window& window, int flag) {
  window_ = &window;
  for (int feq = window.firstField(); feq != 0 && feq <= window.lastField(); ++feq) {
    rt::ui::Control* c = window.control(feq);
    if (!c) continue;
    if (!isExcluded(feq)) {
      switch (static_cast<int>(c->type())) {
        case kText:
        case kTextLike:
          if (singleLine(window, feq)) c->alert(253, key::Down);
          c->alert(254, key::Enter);
          if (singleLine(window, feq)) c->alert(255, key::Up);
          break;
        case kSpin:
          c->alert(254, key::Enter);
          break;
        case kEntry:
          c->alert(253, key::Down);
          c->alert(254, key::Enter);
          c->alert(255, key::Up);
          break;
        case kCombo:
        case kComboLike:
          c->alert(255, key::Enter);
          break;
        case kList:
        case kListLike:
          c->alert(253, key::Enter);
          if (flag == 0) {
            c->alert(254, key::Right);
            c->alert(255, key::Left);
          }
          break;
        case kButton:
          c->alert(252, key::Up);
          c->alert(253, key::Down);
          c->alert(254, key::Right);
          c->alert(255, key::Left);
          break;
        case kRadio:
          c->alert(251, key::Enter);
          break;
        case kCheck:
          c->alert(251, key::Enter);
          c->alert(252, key::Up);
          c->alert(253, key::Down);
          c->alert(254, key::Right);
          c->alert(255, key::Left);
          break;
        default:
          break;
      }
    }
    if (const Pair* p = byCt(feq)) {
      c->alert(249, key::Tab);
      if (rt::ui::Control* next = window.control(p->nextCt)) next->alert(250, key::ShiftTab);
    }
  }
  inited_ = true;
}

void NextTabStopClass::PressKey(int code) {
  // Shift+Tab goes to the window as the keyboard would deliver it; every other code through
  // the key-press operation. Both end up as the same key on the focused control here.
  if (window_) window_->pressKey(code);
}

bool NextTabStopClass::TakeEvent() {
  if (!inited_ || !window_) return false;
  rt::ui::Window& w = *window_;
  const int focus = w.focus();
  if (focus == 0 || w.event() != rt::ui::event::AlertKey || isExcluded(focus)) return false;
  const rt::ui::Control* c = w.control(focus);
  if (!c) return false;
  // A list with a row in edit keeps its keys: Enter, Tab and the arrows act on the edit.
  if (c->type() == rt::ui::ControlType::List &&
      w.property(focus, rt::ui::prop::EditRow).toInt() > 0)
    return false;
  // Only the keys this class put into the control's alert slots: keys the control's owner
  // alerted for itself (a list's Up and Down) stay with it.
  const int k = w.keyCode();
  bool mine = false;
  for (int slot = rt::ui::kFirstAlertSlot; slot <= rt::ui::kLastAlertSlot; ++slot)
    mine = mine || c->alertInSlot(slot) == k;
  if (!mine) return false;
  const int type = static_cast<int>(c->type());
  switch (k) {
    case key::Enter:
      if (type == kText) {
        if (singleLine(w, focus)) PressKey(key::Tab);
        PressKey(key::ShiftEnter);
        PressKey(key::ShiftShift);
      } else if (type == kTextLike) {
        PressKey(key::ShiftEnter);
        PressKey(key::ShiftShift);
      } else {
        PressKey(key::Tab);
      }
      return true;
    case key::Up:
    case key::Left:
      PressKey(key::ShiftTab);
      return true;
    case key::Down:
    case key::Right:
      PressKey(key::Tab);
      return true;
    case key::ShiftTab:
      if (const Pair* p = byNextCt(focus))
        w.select(p->ct);
      else
        w.select(static_cast<int>(w.property(0, rt::ui::prop::PrevTabStop).toInt()));
      return true;
    case key::Tab:
      if (const Pair* p = byCt(focus))
        w.select(p->nextCt);
      else
        w.select(static_cast<int>(w.property(0, rt::ui::prop::NextTabStop).toInt()));
      return true;
    default:
      return false;
  }
}

}  // namespace cmn
