#pragma once
// The one stored collection letter text. LinkAR19CollectLetter opens the form for the row
// (insert when there is none, change otherwise); UpdateAR19CollectLetter, "Modify Collection
// Letter", edits the text with its "%1%", "%2%", "%3%" placeholders and previews a sample letter
// from the unsaved text. Only OK writes the row.

namespace zorpel {

void LinkAR19CollectLetter();
void UpdateAR19CollectLetter();

}  // namespace zorpel
