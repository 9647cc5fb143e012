/*
 * Keeps the collection letter choices in one process-wide CollectModuleVariables, whose mutex
 * guards both the CollectModule values and a running flag. snapshot and assign copy the whole
 * CollectModule out and in under that lock. tryClaimRunning lets only one caller hold the flag
 * until it calls releaseRunning, so callers must pair the two. InitCollectModuleData resets the
 * choices while keeping the PDF ones, and letterErrorBlock builds the letter error texts once, all
 * under one title.
 */
#include "zorpel/collections/collection_letter_module.h"

#include "runtime/core/clock.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

CollectModule CollectModuleVariables::snapshot() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return values_;
}

void CollectModuleVariables::assign(const CollectModule& values) {
  std::lock_guard<std::mutex> lock(mutex_);
  values_ = values;
}

// Returns false and changes nothing while another caller holds the flag; a true result obliges
// this caller to call releaseRunning later.
bool CollectModuleVariables::tryClaimRunning() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (running_) return false;
  running_ = true;
  return true;
}

void CollectModuleVariables::releaseRunning() {
  std::lock_guard<std::mutex> lock(mutex_);
  running_ = false;
}

CollectModuleVariables& collectModule() {
  // A function-local static, built on first use and shared by every caller in the process.
  static CollectModuleVariables module;
  return module;
}

void InitCollectModuleData() {
  // Snapshot and assign are two separate locked steps, so the reset is a copy-modify-replace of
  // the whole record.
  CollectModule m = collectModule().snapshot();
  CollectModule fresh;
  fresh.LetterDate = rt::today();
  // Only the PDF flag and file name survive the reset; the letter date becomes today and every
  // other field takes CollectModule's default.
  fresh.PdfFlag = m.PdfFlag;
  fresh.PdfFileName = m.PdfFileName;
  collectModule().assign(fresh);
}

const rt::ErrorBlock& letterErrorBlock() {
  // The lambda runs only on the first call; later calls return the same block.
  static const rt::ErrorBlock block = [] {
    rt::ErrorBlock b;
    const std::pair<int, const char*> texts[] = {
        {letter_error::kInvalid, "%Field is invalid. Please Re-enter."},
        {letter_error::kRequired, "%Field is Required. Please Enter."},
        {letter_error::kInternal, "INTERNAL ERROR: %Message (%Field)"},
        {letter_error::kIncompleteRange, "Please Enter Complete Range for %Field."},
        {letter_error::kEndBeforeStart, "Ending %Field Is less Than Starting %Field. Please Re-enter."},
        {letter_error::kNoLetter,
         "Collection Letter Must Be Created Before Printing. Use 'Modify Collection Letter'."},
        {letter_error::kNoCompany, "Company Data Not Found. Please Enter It Before Printing Letters."},
        {letter_error::kAlreadyRunning, "Cannot Run More Than One Collection Letter At A Time."},
    };
    for (const auto& [id, text] : texts) {
      rt::ErrorEntry e;
      e.id = id;
      e.title = "QEV Accounts Receivable";
      e.text = text;
      b.entries.push_back(e);
    }
    return b;
  }();
  return block;
}

}  // namespace zorpel

QEV_EXPORT_PROCEDURE(zorpel::zorpelProcedures, INITCOLLECTMODULEDATA, "InitCollectModuleData",
                     zorpel::InitCollectModuleData, "Collection letters", QEV_PROCESS,
                     "Reset the collection letter choices");
