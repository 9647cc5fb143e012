#include "runtime/ui/window_manager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "runtime/core/message_box.h"
#include "runtime/data/read_result.h"

namespace rt::ui {

Window& WindowManager::window() const {
  if (!window_) throw std::logic_error("window manager used before Open");
  return *window_;
}

Level WindowManager::Init() {
  RESPONSE = response::RequestCancelled;
  killed_ = false;
  closing_ = false;
  return Level::Benign;
}

namespace {

// A control that what the user types or picks goes into: not a button, whose typed keys are lost.
bool isField(Window& w, int feq) {
  const Control* c = w.control(feq);
  return c && c->type() != ControlType::Button && w.canFocus(feq);
}

// The window's first field: FIRSTFIELD when it is one; when it names a lookup button or a text
// that takes no focus, the first field after it in the window's structure (the order FIRSTFIELD
// is named in, whatever the screen's reading order), so that typing at once is not lost.
int firstFieldOf(Window& w, int firstField) {
  if (isField(w, firstField)) return firstField;
  const std::vector<Control*> controls = w.controls();
  const std::size_t n = controls.size();
  std::size_t at = 0;
  for (std::size_t i = 0; i < n; ++i)
    if (controls[i]->feq() == firstField) at = i;
  for (std::size_t k = 1; k <= n; ++k)
    if (const int feq = controls[(at + k) % n]->feq(); isField(w, feq)) return feq;
  return firstField;
}

}  // namespace

void WindowManager::Open(Window& w) {
  window_ = &w;
  OPENED = true;
  for (const auto& b : responseButtons_) markCancel(b);
  if (FIRSTFIELD != 0) w.select(firstFieldOf(w, FIRSTFIELD));
}

void WindowManager::SetAlerts() {
  if (!window_) return;
  for (const auto& h : historyFields_)
    if (auto* c = window_->control(h.control)) c->alert(HISTORYKEY);
  for (auto* c : components_) c->SetAlerts();
}

void WindowManager::Update() {
  if (window_) window_->update(0);
  for (auto* c : components_) c->Update();
}

void WindowManager::Reset(bool force) {
  if (window_) window_->display(0);
  for (auto* c : components_) c->Reset(force);
}

namespace {

// Arithmetic an event's handling could not do (an amount beyond a decimal, a division by zero)
// ends that handling, not the program: the user is told and the window goes on.
void arithmeticStopped(const char* what) {
  rt::message(
      std::string("This step was stopped: its amounts cannot be worked out (") + what + ").",
      "Amount Too Large", rt::Icon::Hand, rt::Button::Ok);
}

}  // namespace

void tellReadStopped(const rt::ReadFailed& e) {
  if (e.reported()) return;
  rt::message("This step was stopped: the data could not be read (" + e.text() + ").",
              "Record Retrieval Error", rt::Icon::Hand, rt::Button::Ok);
}

void WindowManager::Ask() {
  if (!window_) return;
  for (;;) {
    try {
      if (!window_->accept()) break;
    } catch (const rt::ReadFailed& e) {
      // A read done while the window took a gesture (a list's row in edit written as it is left)
      // ends that gesture, as it would end an event's handling.
      tellReadStopped(e);
      continue;
    }
    Level level = Level::Benign;
    try {
      level = TakeEvent();
    } catch (const std::overflow_error& e) {
      arithmeticStopped(e.what());
    } catch (const std::domain_error& e) {
      arithmeticStopped(e.what());
    } catch (const rt::ReadFailed& e) {
      tellReadStopped(e);
      if (window_) window_->refuseStopped();  // a value it was judging is not taken as judged
    }
    if (level == Level::Fatal) {
      window_->close();
      break;
    }
  }
}

int WindowManager::Run() {
  try {
    if (Init() == Level::Benign) Ask();
  } catch (const rt::ReadFailed& e) {  // the window could not read what it opens with
    openingFailure_ = e.what();
    tellReadStopped(e);
  }
  Kill();
  return RESPONSE;
}

int WindowManager::Run(int /*number*/, int /*request*/) {
  return response::RequestCancelled;
}

Level WindowManager::TakeEvent() {
  for (auto* c : components_) {
    Level l = c->TakeEvent(*this);
    if (l != Level::Benign) return l;
  }
  if (!window_) return Level::Benign;
  const Event& e = window_->current();
  if (!event::isFieldEvent(e.number) || e.field == 0) return TakeWindowEvent();
  Level l = TakeFieldEvent();
  if (l != Level::Benign) return l;
  switch (e.number) {
    case event::Accepted:
      return TakeAccepted();
    case event::NewSelection:
      return TakeNewSelection();
    case event::Selected:
      return TakeSelected();
    case event::AlertKey:
      if (e.keyCode == HISTORYKEY && history_) {
        for (const auto& h : historyFields_)
          if (h.control == e.field) {
            window_->change(h.control, history_->field(h.fieldNumber));
            return Level::Notify;
          }
      }
      return Level::Benign;
    default:
      return Level::Benign;
  }
}

Level WindowManager::TakeAccepted() {
  if (!window_) return Level::Benign;
  int f = window_->accepted();
  for (const auto& b : responseButtons_)
    if (b.control == f) {
      RESPONSE = b.response;
      PostClose();
      return Level::Benign;
    }
  if (f != 0 && f == OKCONTROL) window_->post(event::Completed);
  return Level::Benign;
}

Level WindowManager::TakeNewSelection() {
  return Level::Benign;
}
Level WindowManager::TakeSelected() {
  return Level::Benign;
}
Level WindowManager::TakeFieldEvent() {
  return Level::Benign;
}

Level WindowManager::TakeWindowEvent() {
  if (!window_) return Level::Benign;
  switch (window_->event()) {
    case event::CloseWindow:
      if (!closing_ && TakeCloseEvent() != Level::Benign) window_->cycle();
      return Level::Benign;
    case event::Completed:
      return TakeCompleted();
    default:
      return Level::Benign;
  }
}

Level WindowManager::TakeCloseEvent() {
  return Level::Benign;
}

Level WindowManager::TakeCompleted() {
  if (!window_) return Level::Benign;
  if (!window_->update(0)) return Level::Notify;  // a refused text keeps the window open
  if (int missing = window_->incomplete()) {
    window_->select(missing);
    return Level::Notify;
  }
  if (history_) history_->save();
  RESPONSE = response::RequestCompleted;
  PostClose();
  return Level::Benign;
}

Level WindowManager::Kill() {
  if (killed_) return Level::Notify;
  killed_ = true;
  for (auto* c : components_) c->Kill();
  return Level::Benign;
}

Level WindowManager::PrimeUpdate() {
  for (auto* f : updateFiles_) {
    Level l = f->prime(REQUEST);
    if (l != Level::Benign) return l;
  }
  return Level::Benign;
}

void WindowManager::AddItem(WindowComponent& component) {
  components_.push_back(&component);
}

void WindowManager::AddItem(int control, int response) {
  auto b = std::find_if(responseButtons_.begin(), responseButtons_.end(),
                        [control](const ResponseButton& r) { return r.control == control; });
  if (b != responseButtons_.end())
    b->response = response;
  else
    b = responseButtons_.insert(responseButtons_.end(), {control, response});
  markCancel(*b);
}

void WindowManager::markCancel(const ResponseButton& b) {
  if (window_ && window_->control(b.control))
    window_->setProperty(b.control, prop::Cancels, b.response == response::RequestCancelled);
}

void WindowManager::AddHistoryFile(HistoryRecord& history) {
  history_ = &history;
}

void WindowManager::AddHistoryField(int control, int fieldNumber) {
  historyFields_.push_back({control, fieldNumber});
}

void WindowManager::AddUpdateFile(UpdateFile& file) {
  updateFiles_.push_back(&file);
}

void WindowManager::PostClose() {
  closing_ = true;
  if (window_) window_->post(event::CloseWindow);
}

}  // namespace rt::ui
