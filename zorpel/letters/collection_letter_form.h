#pragma once
// The one stored collection letter text. LinkAR19CollectLetter opens the form for the row
// (insert when there is none, change otherwise); UpdateAR19CollectLetter, "Modify Collection
// Letter", edits the text with its "%1%", "%2%", "%3%" placeholders and previews a sample letter
// from the unsaved text. Only OK writes the row.

#include "common/work_outcome.h"

namespace zorpel {

cmn::WorkOutcome LinkAR19CollectLetter();
cmn::WorkOutcome UpdateAR19CollectLetter();

}  // namespace zorpel
