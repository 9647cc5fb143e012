#pragma once
// The one reader of text a user typed: into an entry, a spin box or the editor of a list edited
// in place. The picture reads the text, the variable must hold what it gives, and a spin box's
// number must lie in its range. What does not fit is refused with the reason the user is told
// (refusal.h), never cut or rounded away: a text longer than its picture or its variable, a
// number with more decimal places than its picture keeps, more digits than its variable holds.
// Thread-safety: pure function.

#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/value.h"
#include "runtime/ui/binding.h"
#include "runtime/ui/ui_export.h"

namespace rt::ui {

// The whole numbers a spin box takes.
struct TypedRange {
  long long low = 0;
  long long high = 0;
};

// The value `typed` gives a variable shown with `picture` (empty: the text as it is), or nullopt
// with `why` it is refused.
RT_UI_API std::optional<rt::Value> readTypedValue(std::string_view typed, std::string_view picture,
                                                  const Binding& variable,
                                                  std::optional<TypedRange> range,
                                                  std::string& why);

}  // namespace rt::ui
