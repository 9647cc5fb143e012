// The input half of Window: the event queue, key handling, what user actions do, and ACCEPT.
#include <algorithm>
#include <cctype>
#include <functional>
#include <utility>

#include "runtime/core/picture.h"
#include "runtime/core/utf8_text.h"
#include "runtime/ui/input_source.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/refusal.h"
#include "runtime/ui/window.h"

namespace rt::ui {
namespace {

// Queued when a gesture leaves a control that does something first (Control::setLeaving); the
// loop takes it itself and hands it to no one.
constexpr int kLeaveEvent = -1;

bool isTextEntry(ControlType t) {
  return t == ControlType::Entry || t == ControlType::Spin || t == ControlType::Text ||
         t == ControlType::Combo;
}

std::string upperText(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

void Window::queue(Event e) {
  std::lock_guard lock(queueMutex_);
  queue_.push_back(e);
}

void Window::post(int eventNumber, int feq, int keyCode) {
  queue({eventNumber, feq, keyCode});
}

void Window::pressKey(int key) {
  pressedKeys_.push_back(key);
}

int Window::accepted() const {
  return current_.number == event::Accepted ? current_.field : 0;
}

void Window::close() {
  closed_ = true;
  notify(0);
}

bool Window::accept() {
  for (;;) {
    if (closed_) return false;
    // The default action of the event just handled: a close request that the program did not
    // cycle closes the window.
    if (current_.number == event::CloseWindow && !cycled_) {
      close();
      return false;
    }
    cycled_ = false;
    current_ = {};
    takeJudgement();
    bool queued = false;
    {
      std::lock_guard lock(queueMutex_);
      if (!queue_.empty()) {
        current_ = queue_.front();
        queue_.pop_front();
        queued = true;
      }
    }
    if (queued) {
      if (current_.number == kLeaveEvent) {
        const int left = current_.field;
        current_ = {};
        takeLeave(left);
        continue;
      }
      if (current_.number == event::Rejected) {
        std::string why = std::exchange(refusal_, {});
        if (!property(current_.field, prop::OwnRefusal).isTrue()) tellRefusal(why);
      }
      if (judged_ && current_.number == event::Accepted && current_.field == judged_->feq)
        judged_->handed = true;
      return true;
    }
    if (!pressedKeys_.empty()) {
      int k = pressedKeys_.front();
      pressedKeys_.pop_front();
      handleKey(k);
      continue;
    }
    auto input = currentInput();
    if (timer() > 0 && (!input || !input->pending(*this))) {
      current_ = {event::Timer, 0, 0};
      return true;
    }
    if (!input)
      throw NoInputError("window \"" + title() + "\" waits for input and no input source is set");
    input->nextAction(*this);
  }
}

void Window::select(int feq) {
  if (!control(feq)) return;
  // The procedure, judging a value left, puts the focus where it wants it: the gesture that left
  // the value does not go on.
  if (judged_ && judged_->handed) judged_->refused = true;
  int to = canFocus(feq) ? feq : nextTabStop(feq);
  if (to == 0) return;
  if (leaveFirst(to, [this, feq] { select(feq); })) return;
  moveFocus(to);
}

void Window::refuseStopped() {
  if (!judged_ || !judged_->handed || current_.number != event::Accepted ||
      current_.field != judged_->feq)
    return;
  Control* c = control(judged_->feq);
  if (!c) return;
  // Not judged, so not accepted: held as text refused and told, it is taken and judged again
  // however the control is left, and given up by what gives up refused text.
  c->setDirty(true);
  refusedFeq_ = c->feq();
  refusedText_ = c->contents();
  select(c->feq());
}

bool Window::leaveFirst(int to, std::function<void()> gesture, bool givesUpRefused) {
  Control* c = control(focus_);
  // An entry with text typed into it completes (taken or refused) however the user leaves it; a
  // control with a leaving of its own (a list's row in edit) does that. Closing gives up text
  // already refused and told, as the cancel button does.
  const bool typed = c && c->dirty() && !(givesUpRefused && holdsToldRefusal(*c));
  if (!c || (!c->leaves() && !typed) || to == focus_) return false;
  // The control is left first, when the loop takes the event queued here (what leaving does may
  // tell the user something, which an action of the input source must not wait for); the
  // gesture goes on once it may.
  afterLeave_ = std::move(gesture);
  queue({kLeaveEvent, focus_, 0});
  return true;
}

void Window::takeLeave(int feq) {
  std::function<void()> gesture = std::exchange(afterLeave_, {});
  Control* c = control(feq);
  if (c && focus_ == feq) {
    if (!c->leave()) {  // kept: the gesture is given up
      ++leavingsRefused_;
      return;
    }
    const bool typed = c->dirty();
    if (!commitField(feq)) return;  // refused and told: the gesture is given up
    if (typed && judged_) {
      // Taken: the procedure judges it in its Accepted event (a lookup opens for a value not on
      // file), and the gesture goes on only when it let the value stand.
      judged_->gesture = std::move(gesture);
      return;
    }
  }
  if (gesture) gesture();
}

bool Window::takeJudgement() {
  if (!judged_ || !judged_->handed) return false;
  {
    std::lock_guard lock(queueMutex_);
    for (const Event& e : queue_)
      if (e.number == event::Accepted && e.field == judged_->feq) return false;
  }
  Judged j = std::move(*judged_);
  judged_.reset();
  if (j.refused)
    ++leavingsRefused_;
  else if (j.gesture)
    j.gesture();
  return true;
}

void Window::moveFocus(int to) {
  if (focus_ != 0 && focus_ != to && !commitField(focus_)) return;  // refused: stays
  focus_ = to;
  queue({event::Selected, to, 0});
  notify(0);
}

bool Window::commitField(int feq, bool byTab) {
  Control* c = control(feq);
  if (!c) return true;
  if (!c->dirty()) {
    // Nothing typed: the value stands as it is, unless Tab is to accept it anyway (an empty date
    // the procedure asks for with the date picker).
    if (byTab && property(feq, prop::AcceptedOnTab).isTrue()) {
      judged_ = Judged{feq, {}};
      queue({event::Accepted, feq, 0});
    }
    return true;
  }
  std::string why;
  std::optional<rt::Value> v = typedValue(*c, why);
  if (!v) {
    // Refused: the text stays as typed and the control is selected again; the user is told why
    // when the Rejected event is taken.
    refusal_ = why;
    ++leavingsRefused_;
    refusedFeq_ = feq;
    refusedText_ = c->contents();
    queue({event::Rejected, feq, 0});
    if (focus_ != feq) {
      focus_ = feq;
      queue({event::Selected, feq, 0});
    }
    notify(feq);
    return false;
  }
  if (c->binding().bound()) {
    c->binding().set(*v);
    display(feq);
  } else {
    c->setDirty(false);
  }
  judged_ = Judged{feq, {}};
  queue({event::Accepted, feq, 0});
  return true;
}

Control* Window::ownerOfOption(int radioFeq) {
  Control* r = control(radioFeq);
  if (!r) return nullptr;
  Control* o = control(r->def().parent);
  return o && o->type() == ControlType::Option ? o : nullptr;
}

void Window::handleKey(int key) {
  const int f = focus_;
  if (isAlerted(f, key)) {
    queue({event::AlertKey, f, key});
    return;
  }
  Control* c = control(f);
  switch (key) {
    case key::Tab:
      if (commitField(f, true)) {
        int next = nextTabStop(f);
        if (next && next != f) moveFocus(next);
      }
      return;
    case key::ShiftTab:
      if (commitField(f, true)) {
        int prev = previousTabStop(f);
        if (prev && prev != f) moveFocus(prev);
      }
      return;
    case key::Enter: {
      if (c && c->type() == ControlType::Button) {
        queue({event::Accepted, f, key});
        return;
      }
      if (c && c->type() == ControlType::Text) {
        c->setContents(c->contents() + "\n");
        c->setDirty(true);
        notify(f);
        return;
      }
      int def = 0;
      for (auto& b : controls_)
        if (b->type() == ControlType::Button && b->def().flags.defaultButton && canFocus(b->feq()))
          def = b->feq();
      if (def) {
        // The default button's Enter leaves the entry as a click on that button does.
        if (c && c->dirty() && leaveFirst(def, [this, def, key] {
              queue({event::Accepted, def, key});
            }))
          return;
        if (commitField(f)) queue({event::Accepted, def, key});
        return;
      }
      handleKey(key::Tab);
      return;
    }
    case key::Esc:
      queue({event::CloseWindow, 0, key});
      return;
    case key::Space:
      if (c && c->type() == ControlType::Button) queue({event::Accepted, f, key});
      if (c && c->type() == ControlType::Check) userCheck(f, !c->checked());
      return;
    case key::Up:
    case key::Down: {
      if (!c) return;
      int delta = key == key::Up ? -1 : 1;
      if (c->type() == ControlType::List || c->type() == ControlType::DropList) {
        int next = std::clamp(c->choice() + delta, 1, std::max(1, c->rowCount()));
        if (c->rowCount() > 0 && next != c->choice()) userChoose(f, next);
      } else if (c->type() == ControlType::Spin) {
        if (!commitField(f)) return;  // a number typed is taken first (refused: no step)
        auto v = value(f).toInt() - delta * std::max(1, c->def().step);  // Up counts up
        if (c->def().rangeLow != 0 || c->def().rangeHigh != 0)
          v = std::clamp<int64_t>(v, c->def().rangeLow, c->def().rangeHigh);
        change(f, rt::Value(static_cast<long long>(v)));
        queue({event::NewSelection, f, key});
      } else if (c->type() == ControlType::Radio) {
        if (Control* o = ownerOfOption(f)) {
          std::vector<int> radios;
          for (auto& r : controls_)
            if (r->type() == ControlType::Radio && r->def().parent == o->feq())
              radios.push_back(r->feq());
          auto it = std::find(radios.begin(), radios.end(), f);
          int i = static_cast<int>(it - radios.begin()) + delta;
          if (i >= 0 && i < static_cast<int>(radios.size()))
            userChoose(radios[static_cast<size_t>(i)], 0);
        }
      }
      return;
    }
    case key::MouseLeft2:
      if (c && c->type() == ControlType::List) queue({event::Accepted, f, key});
      return;
    default:
      return;
  }
}

void Window::userKey(int key) {
  handleKey(key);
}

void Window::userType(int feq, std::string_view text) {
  Control* c = control(feq);
  if (!c || !canFocus(feq)) return;
  if (leaveFirst(feq, [this, feq, t = std::string(text)] { userType(feq, t); })) return;
  if (focus_ != feq) {
    moveFocus(feq);
    if (focus_ != feq) return;  // the control left was refused
  }
  if (!isTextEntry(c->type()) || c->readOnly()) return;
  // Typing delivers UTF-8; bytes of another code page are taken as their Windows characters.
  std::string typed = rt::toValidUtf8(text);
  if (c->def().flags.upper || property(feq, prop::Upper).isTrue()) typed = upperText(typed);
  c->setContents(typed);
  c->setDirty(true);
  notify(feq);
  handleKey(key::Tab);
}

void Window::userChoose(int feq, int item) {
  Control* c = control(feq);
  if (!c) return;
  if (leaveFirst(feq, [this, feq, item] { userChoose(feq, item); })) return;
  switch (c->type()) {
    case ControlType::Option: {
      int n = 0;
      for (auto& r : controls_)
        if (r->type() == ControlType::Radio && r->def().parent == feq && ++n == item) {
          userChoose(r->feq(), 0);
          return;
        }
      return;
    }
    case ControlType::Radio: {
      Control* o = ownerOfOption(feq);
      if (!o) return;
      if (focus_ != feq && canFocus(feq)) moveFocus(feq);
      int n = 0;
      for (auto& r : controls_)
        if (r->type() == ControlType::Radio && r->def().parent == o->feq()) {
          ++n;
          if (r->feq() == feq) o->setChoice(n);
        }
      o->setContents(c->def().value);
      if (o->binding().bound()) o->binding().set(rt::Value(c->def().value));
      notify(o->feq());
      queue({event::NewSelection, o->feq(), 0});
      queue({event::Accepted, o->feq(), 0});
      return;
    }
    case ControlType::Sheet: {
      c->setChoice(item);
      if (c->binding().bound()) c->binding().set(rt::Value(item));
      notify(feq);
      queue({event::NewSelection, feq, 0});
      if (focus_ && !canFocus(focus_)) {
        int next = nextTabStop(focus_);
        if (next) moveFocus(next);
      }
      return;
    }
    case ControlType::List:
      if (focus_ != feq) moveFocus(feq);
      c->setChoice(item);
      if (c->binding().bound() && c->listSource() == nullptr && item >= 1 && item <= c->rowCount())
        c->binding().set(rt::Value(c->rowText(item)));
      notify(feq);
      queue({event::NewSelection, feq, 0});
      return;
    case ControlType::DropList:
    case ControlType::Combo: {
      if (focus_ != feq) moveFocus(feq);
      if (focus_ != feq) return;
      if (item < 1 || item > static_cast<int>(c->items().size())) return;
      c->setChoice(item);
      const std::string& text = c->items()[static_cast<size_t>(item - 1)];
      c->setContents(text);
      c->setDirty(false);
      if (c->binding().bound()) {
        std::optional<rt::Value> v = rt::Value(text);
        if (!c->def().picture.empty()) v = rt::Picture::parse(c->def().picture).deformat(text);
        if (v) c->binding().set(*v);
        display(feq);
        c->setChoice(item);
      }
      notify(feq);
      queue({event::NewSelection, feq, 0});
      queue({event::Accepted, feq, 0});
      return;
    }
    default:
      return;
  }
}

void Window::userCheck(int feq, bool on) {
  Control* c = control(feq);
  if (!c || c->type() != ControlType::Check || !canFocus(feq)) return;
  if (leaveFirst(feq, [this, feq, on] { userCheck(feq, on); })) return;
  if (focus_ != feq) {
    moveFocus(feq);
    if (focus_ != feq) return;
  }
  c->setContents(on ? c->onValue() : c->offValue());
  if (c->binding().bound()) c->binding().set(rt::Value(c->contents()));
  notify(feq);
  queue({event::Accepted, feq, 0});
}

void Window::userPress(int feq) {
  if (!canFocus(feq)) return;
  if (Control* typed = control(focus_);
      typed && typed->dirty() && focus_ != feq && property(feq, prop::Cancels).isTrue()) {
    // Cancelling keeps nothing typed: refused text is given up, not a reason to stay.
    typed->setDirty(false);
    display(focus_);
  }
  if (leaveFirst(feq, [this, feq] { userPress(feq); })) return;
  if (focus_ != feq) {
    moveFocus(feq);
    if (focus_ != feq) return;
  }
  queue({event::Accepted, feq, key::MouseLeft});
}

void Window::userDoubleClick(int feq, int row) {
  Control* c = control(feq);
  if (!c || !canFocus(feq)) return;
  if (leaveFirst(feq, [this, feq, row] { userDoubleClick(feq, row); })) return;
  if (c->choice() != row) userChoose(feq, row);
  if (focus_ != feq) return;
  // The click lands in the list's data area, in the column last pointed at (the first one when
  // none was), as a column sizer reads it.
  c->properties().set(prop::MouseDownZone, 1);
  if (!c->properties().has(prop::MouseDownField)) c->properties().set(prop::MouseDownField, 1);
  handleKey(key::MouseLeft2);
}

void Window::userClickCell(int feq, int row, int column) {
  Control* c = control(feq);
  if (!c || c->type() != ControlType::List || !canFocus(feq)) return;
  if (leaveFirst(feq, [this, feq, row, column] { userClickCell(feq, row, column); })) return;
  if (focus_ != feq) {
    moveFocus(feq);
    if (focus_ != feq) return;
  }
  c->properties().set(prop::MouseDownZone, 1);
  c->properties().set(prop::MouseDownField, column);
  if (c->choice() != row) userChoose(feq, row);
  queue({event::Accepted, feq, key::MouseLeft});
}

void Window::userClickAside() {
  leaveFirst(-1, {});
}

void Window::userAct(int feq, std::function<void()> act) {
  if (!canFocus(feq)) return;
  if (leaveFirst(feq, [this, feq, act] { userAct(feq, act); })) return;
  if (focus_ != feq) {
    moveFocus(feq);
    if (focus_ != feq) return;
  }
  if (act) act();
}

bool Window::holdsToldRefusal(const Control& c) const {
  return c.feq() == refusedFeq_ && c.dirty() && c.contents() == refusedText_;
}

void Window::userClose() {
  if (leaveFirst(
          -1, [this] { userClose(); }, true))
    return;
  queue({event::CloseWindow, 0, 0});
}

}  // namespace rt::ui
