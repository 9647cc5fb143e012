#include "zorpel/letters/collection_letter_module.h"

#include "common/criteria_messages.h"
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
  static CollectModuleVariables module;
  return module;
}

void InitCollectModuleData() {
  CollectModule m = collectModule().snapshot();
  CollectModule fresh;
  fresh.LetterDate = rt::today();
  fresh.PdfFlag = m.PdfFlag;
  fresh.PdfFileName = m.PdfFileName;
  collectModule().assign(fresh);
}

const rt::ErrorBlock& letterErrorBlock() {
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
