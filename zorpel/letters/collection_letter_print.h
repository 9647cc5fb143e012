#pragma once
// PrintCollectionLetter: one letter per selected customer with an overdue balance, from the one
// stored letter text with "%1%", "%2%" and "%3%" merged, the letter date, an optional company
// name-and-address block, the customer's address block and a salutation. It prints, previews or
// writes a PDF copy as the letter module asks, and prints the letter form's single sample letter.
// Each letter is a page of its own.

#include "common/report_run.h"
#include "runtime/report/report_layout.h"

namespace zorpel {

rt::report::ReportLayout collectionLetterLayout();

cmn::ReportRunOutcome runCollectionLetters();
void PrintCollectionLetter();

}  // namespace zorpel
