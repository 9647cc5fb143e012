#pragma once
// The window structure of the statement criteria windows: "A/R Print Statements" and, without
// the form-dependent controls, "A/R Print Preliminary Statements".
// Thread-safety: builds a fresh value on each call.

#include <string>
#include <vector>

#include "runtime/ui/window_def.h"
#include "zorpel/statements/criteria/criteria_controls.h"

namespace zorpel {

rt::ui::WindowDef criteriaWindowDef(CriteriaKind kind);

// The statement order and detail order lists: descriptions and their codes, in list order.
struct OrderChoice {
  const char* description;
  char code;
};
const std::vector<OrderChoice>& statementOrders();  // C, N, S, Z
const std::vector<OrderChoice>& detailOrders();     // I, D

// The "Include Statements:" texts for a statement form: "All", then the four bucket texts.
std::vector<std::string> includeTexts(char form);

}  // namespace zorpel
