#pragma once
// PrintCollectionLetter: one letter per selected customer with an overdue balance, from the one
// stored letter text with "%1%", "%2%" and "%3%" merged, the letter date, an optional company
// name-and-address block, the customer's address block and a salutation. Each letter is a page
// of its own. With SampleFlag 'Y' it prints the letter form's single sample letter instead.
//
// runCollectionLetters prints, previews or writes the PDF its plan asks for; its result counts the
// letters made. The exported PrintCollectionLetter is the same run on the letter module's
// choices: the PDF flag, the preview indicator and the PDF name reserved there make its plan.
// Thread-safety: runs on the caller's thread with that thread's record buffers.

#include <array>

#include "common/report/output_plan.h"
#include "common/work_outcome.h"
#include "runtime/report/report_layout.h"
#include "zorpel/letters/collection_letter_module.h"

namespace zorpel {

// Where the letters' PDF copies go: REPORTS\AR\COLLECTLTTR<date><number><company>.PDF.
inline constexpr const char* kCollectionLetterPdfStem = "REPORTS\\AR\\COLLECTLTTR";

rt::report::ReportLayout collectionLetterLayout();

// The controls a letter fills, resolved in its layout.
struct CollectionLetterControls {
  rt::report::ControlHandle letterDate;
  std::array<rt::report::ControlHandle, 6> company;   // the company's name-and-address block
  std::array<rt::report::ControlHandle, 5> customer;  // the customer's address block
  rt::report::ControlHandle salutation, body;
};
CollectionLetterControls collectionLetterControls(const rt::report::ReportLayout& layout);

cmn::ReportResult runCollectionLetters(const CollectModule& choices, cmn::OutputPlan plan);
cmn::WorkOutcome PrintCollectionLetter();

}  // namespace zorpel
