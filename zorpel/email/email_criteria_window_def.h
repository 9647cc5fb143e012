#pragma once
// The stored structure of the statement e-mail window ("A/R Email Statements").
// Thread-safety: built once; immutable afterwards.

#include "runtime/ui/window_def.h"

namespace zorpel {

const rt::ui::WindowDef& emailCriteriaWindowDef();

}  // namespace zorpel
