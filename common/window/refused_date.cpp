/*
 * Marked date entries answer a refusal with a picker: on Rejected the entry's value goes to the
 * picker, whose answer is accepted into the entry, or on zero the entry is selected again.
 */
#include "common/window/refused_date.h"

#include "runtime/ui/events.h"
#include "runtime/ui/properties.h"
#include "runtime/ui/window.h"

namespace cmn {

void pickDateOnRefusal(rt::ui::Window& w, std::initializer_list<int> entries) {
  for (int feq : entries) w.setProperty(feq, rt::ui::prop::OwnRefusal, rt::Value(1));
}

bool takeRefusedDate(rt::ui::Window& w, rt::Date (*picker)(rt::Date)) {
  const int feq = w.field();
  if (w.event() != rt::ui::event::Rejected || feq == 0 ||
      !w.property(feq, rt::ui::prop::OwnRefusal).isTrue())
    return false;
  const rt::Date chosen = picker(static_cast<rt::Date>(w.value(feq).toInt()));
  if (chosen != 0)
    w.acceptChosen(feq, rt::Value(chosen));
  else
    w.select(feq);
  return true;
}

}  // namespace cmn
