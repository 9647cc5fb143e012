// BrowseClass in a window: the host over the window manager, the list's events and alerted
// keys, and keeping the list control in step with the queue.
#include "runtime/ui/browse.h"
#include "runtime/ui/eip.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/properties.h"

namespace rt::ui {

int WindowBrowseHost::selectedTab() const {
  if (!wm_.hasWindow()) return 0;
  Window& w = wm_.window();
  Control* sheet = w.control(1);
  if (!sheet || sheet->type() != ControlType::Sheet) return 0;
  return sheet->choice();
}

void WindowBrowseHost::closeWindow(int response) {
  wm_.RESPONSE = response;
  wm_.PostClose();
}

int WindowBrowseHost::takeVcrRequest() {
  if (!vcr_) return vcr::None;
  int v = *vcr_;
  *vcr_ = vcr::None;
  return v;
}

void BrowseClass::Init(int listControl, WindowManager& wm, ListQueue& queue, BrowseSource& source,
                       int* vcrRequest) {
  ownHost_ = std::make_unique<WindowBrowseHost>(wm, vcrRequest);
  wm_ = &wm;
  Init(listControl, *ownHost_, queue, source);
  wm.AddItem(*this);
  if (wm.hasWindow())
    if (Control* c = wm.window().control(listControl))
      c->setListSource(std::make_shared<QueueListSource>(queue));
}

void BrowseClass::show() {
  if (!wm_ || !wm_->hasWindow()) return;
  Window& w = wm_->window();
  Control* c = w.control(listControl_);
  if (!c) return;
  if (!c->listSource()) c->setListSource(std::make_shared<QueueListSource>(*queue_));
  c->setChoice(selected_);
  if (place_) {
    c->properties().set(prop::PageFirstRow, rt::Value(static_cast<long long>(place_->before)));
    c->properties().set(prop::FileRows, rt::Value(static_cast<long long>(place_->total)));
  } else {
    c->properties().erase(prop::PageFirstRow);
    c->properties().erase(prop::FileRows);
  }
  if (SELECTCONTROL) {
    if (selectButtonVisible())
      w.unhide(SELECTCONTROL);
    else
      w.hide(SELECTCONTROL);
  }
  for (int b : {INSERTCONTROL, CHANGECONTROL, DELETECONTROL})
    if (b && !canEdit()) w.disable(b);
  w.display(listControl_);
  // The active order's locator control shows what was typed into the locator so far. An entry
  // locator's control is the user's own entry and keeps what it holds.
  if (LocatorClass* l = activeLocator();
      l && l->control() && l->mode() != LocatorClass::Mode::Entry)
    w.display(l->control());
}

namespace {
// The character a key types on the list. An open in-place editor takes every printable
// character (letters upper case with Shift, lower case without, as typed). An incremental
// locator takes digits, letters, blank and a few signs; keys that ignore case find either.
char typedChar(int keyCode, bool editing) {
  if (editing) return key::charOf(keyCode);
  int k = keyCode & 0xFF;
  if ((keyCode & (key::Ctrl | key::Alt)) != 0) return 0;
  bool shift = (keyCode & key::Shift) != 0;
  if (k >= 'A' && k <= 'Z') return static_cast<char>(shift ? k : k - 'A' + 'a');
  if (shift) return 0;
  if ((k >= '0' && k <= '9') || k == ' ') return static_cast<char>(k);
  if (k == key::Minus) return '-';
  if (k == key::Period) return '.';
  if (k == key::Slash) return '/';
  return 0;
}
}  // namespace

void BrowseClass::SetAlerts() {
  if (!wm_ || !wm_->hasWindow()) return;
  Control* c = wm_->window().control(listControl_);
  if (!c) return;
  for (int k :
       {key::Up, key::Down, key::PgUp, key::PgDn, key::Ctrl + key::Home, key::Ctrl + key::End,
        key::Insert, key::Delete, key::Enter, key::Backspace, key::Esc, key::Tab, key::ShiftTab})
    c->alert(k);
  // Every key that types a printable character: an in-place editor takes them all, and the key
  // that opens its lookup.
  for (char ch = ' '; ch <= '~'; ++ch) c->alert(key::ofChar(ch));
  if (EIP) c->alert(key::Alt + key::Down);
}

void BrowseClass::Reset(bool force) {
  ResetSort(force);
  show();
}

Level BrowseClass::TakeEvent(WindowManager& wm) {
  if (!wm.hasWindow()) return Level::Benign;
  Window& w = wm.window();
  const Event& e = w.current();
  // A tab of the sheet (control 1) may ask for another order. In a window without a sheet,
  // control 1 can be the list itself, whose new selections are rows.
  if (e.field == 1 && e.field != listControl_ && e.number == event::NewSelection) {
    ResetSort(false);
    show();
    return Level::Benign;
  }
  // The front end measured the list after the first page was read (a window of its own thread
  // is shown only when it first waits): a list with room for more rows than it holds reads its
  // page again from the same first row.
  if (e.number == event::Sized && e.field == 0) {
    if (queue_ && queue_->size() > 0 && static_cast<int>(queue_->size()) < items()) {
      loadPage(BrowseStart::atRow(queue_->row(0).viewPosition), true, selectedPosition(),
               selected_);
      show();
    }
    return Level::Benign;
  }
  if (e.field == listControl_) {
    if (e.number == event::NewSelection) {
      const int row = w.choice(listControl_);
      if (EIP && EIP->editing() && row != EIP->editRow()) {
        // Another row chosen, or none (a click below the rows), leaves the row in edit: once it
        // is complete the row chosen is selected; while it stays in edit it stays selected.
        const bool onRow = row >= 1 && row <= static_cast<int>(queue_->size());
        const std::string to =
            onRow ? queue_->row(static_cast<std::size_t>(row - 1)).viewPosition : std::string();
        EIP->TakeFocusLoss();
        if (!EIP->editing() && onRow) {
          int at = 0;
          for (std::size_t i = 0; i < queue_->size() && at == 0; ++i)
            if (queue_->row(i).viewPosition == to) at = static_cast<int>(i) + 1;
          if (at)
            SelectRow(at);
          else
            ResetFromPosition(to);
        }
        show();
        return Level::Benign;
      }
      SelectRow(row);
      return Level::Benign;
    }
    if (e.number == event::Accepted && e.keyCode == key::MouseLeft && EIP && EIP->editing() &&
        w.choice(listControl_) == EIP->editRow()) {
      EIP->TakeColumnClick(
          static_cast<int>(w.property(listControl_, prop::MouseDownField).toInt()));
      show();
      return Level::Benign;
    }
    if (e.number == event::Accepted && e.keyCode == key::MouseLeft2) {
      TakeDoubleClick();
      show();
      return Level::Benign;
    }
    if (e.number == event::AlertKey) {
      bool editing = EIP && EIP->editing();
      if (!editing && e.keyCode == key::Tab) {
        w.select(w.nextTabStop(listControl_));
      } else if (!editing && e.keyCode == key::ShiftTab) {
        w.select(w.previousTabStop(listControl_));
      } else if (!editing && e.keyCode == key::Esc) {
        w.post(event::CloseWindow);
      } else {
        TakeKey(e.keyCode, typedChar(e.keyCode, editing));
      }
      show();
      return Level::Benign;
    }
    return Level::Benign;
  }
  if (e.number == event::Accepted) {
    LocatorClass* l = activeLocator();
    if (l && l->mode() == LocatorClass::Mode::Entry && l->control() == e.field) {
      TakeLocatorAccepted(w.contents(e.field));
      show();
      return Level::Benign;
    }
    if (TakeAccepted(e.field)) show();
  }
  return Level::Benign;
}

}  // namespace rt::ui
