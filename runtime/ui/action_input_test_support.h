#pragma once
// Test support: an input source that plays a list of actions, one per request for input, and
// fails the window's wait when none is left.
// Thread-safety: none; test code.

#include <deque>
#include <functional>
#include <stdexcept>

#include "runtime/ui/input_source.h"
#include "runtime/ui/window.h"

namespace rt::ui::testing {

struct ActionInput : InputSource {
  std::deque<std::function<void(Window&)>> actions;
  bool pending(Window&) override { return !actions.empty(); }
  void nextAction(Window& w) override {
    if (actions.empty()) throw std::runtime_error("no more actions");
    auto a = std::move(actions.front());
    actions.pop_front();
    a(w);
  }
};

}  // namespace rt::ui::testing
