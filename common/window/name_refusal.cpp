/*
 * Shows the problem with "Please Re-enter." in an exclamation message box and returns the focus to
 * `focus`; an empty problem shows nothing and returns false.
 */
#include "common/window/name_refusal.h"

#include "runtime/core/message_box.h"
#include "runtime/ui/refusal.h"
#include "runtime/ui/window.h"

namespace cmn {

bool refusedName(rt::ui::Window& w, const std::string& problem, int focus) {
  if (problem.empty()) return false;
  rt::message(problem + ". Please Re-enter.", rt::ui::kRefusalTitle, rt::Icon::Exclamation,
              rt::Button::Ok);
  w.select(focus);
  return true;
}

}  // namespace cmn
