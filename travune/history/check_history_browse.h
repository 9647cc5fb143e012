#pragma once
// BrowsePA05CheckHistory2: the check-number lookup of the check register window. A list of the
// payroll checks in check-number order ("Browse Check History") with an incremental locator on
// the check number; Select answers completed with the picked check in the PA05CHECKHIST record
// buffer, Close answers cancelled when it was opened to select.

#include "common/work_outcome.h"

namespace travune {

cmn::WorkOutcome BrowsePA05CheckHistory2();

}  // namespace travune
