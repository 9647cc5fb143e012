/*
 * Holds the one shared CollectModule set and builds its defaults, with the letter date set to
 * today. The exported InitCollectModuleData resets the shared choices but carries over the PDF
 * flag and file name. letterErrorBlock builds the module's error texts once and hands out the same
 * block on every call.
 */
#include "zorpel/letters/collection_letter_module.h"

#include "common/window/criteria_messages.h"
#include "runtime/core/clock.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

cmn::ModuleVariables<CollectModule>& collectModule() {
  // A function-local static is built on first call, so the set exists whenever any procedure first
  // asks for it.
  static cmn::ModuleVariables<CollectModule> module;
  return module;
}

CollectModule defaultCollectChoices() {
  CollectModule fresh;
  fresh.LetterDate = rt::today();
  return fresh;
}

cmn::WorkOutcome InitCollectModuleData() {
  collectModule().update([](CollectModule& m) {
    CollectModule fresh = defaultCollectChoices();
    // Only these two fields outlive the reset. Every other field, including SampleFlag and all the
    // ranges, goes back to its default.
    fresh.PdfFlag = m.PdfFlag;
    fresh.PdfFileName = m.PdfFileName;
    m = fresh;
  });
  return cmn::WorkOutcome::done();
}

const rt::ErrorBlock& letterErrorBlock() {
  // Static, so the block is built on the first call and every caller gets the same reference.
  static const rt::ErrorBlock block = cmn::criteriaMessages(
      "QEV Accounts Receivable", letter_error::kInvalid,
      {"Collection Letter Must Be Created Before Printing. Use 'Modify Collection Letter'.",
       "Company Data Not Found. Please Enter It Before Printing Letters.",
       "Cannot Run More Than One Collection Letter At A Time."});
  return block;
}

}  // namespace zorpel

QEV_EXPORT_PROCEDURE(zorpel::zorpelProcedures, INITCOLLECTMODULEDATA, "InitCollectModuleData",
                     zorpel::InitCollectModuleData, "Collection letters", QEV_PROCESS,
                     "Reset the collection letter choices");
