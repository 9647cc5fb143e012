#pragma once
// The letter module's shared values: the choices the collection-letter window last used, the PDF
// flag and file name the exported PrintCollectionLetter reads, the window's running flag, and the
// module's error block. One set per loaded library, never stored.

#include <string>

#include "common/module_variables.h"
#include "common/work_outcome.h"
#include "runtime/core/date_time.h"
#include "runtime/core/decimal.h"
#include "runtime/core/error_manager.h"

namespace zorpel {

// Plain copy of the module variables. Thread-safety: a value type.
struct CollectModule {
  char SampleFlag = 'N';    // 'Y': one sample letter with made-up data
  int PrintPreviewInd = 0;  // 1 preview, 0 print or PDF
  rt::Date LetterDate = 0;
  char StatementOrderCode = 'C';  // 'C' code, 'N' name, 'S' sort name, 'Z' zip code
  int OverdueCode = 30;           // the overdue class: days of one of the company's aging periods
  std::string StartBillingCycle, EndBillingCycle;
  char MinBalanceFlag = 'N';
  rt::Decimal MinBalanceAmount;
  char PrintNameAddressFlag = 'N';
  std::string StartCustCode, EndCustCode;
  std::string StartCustomerName, EndCustomerName;
  std::string StartSortName, EndSortName;
  std::string StartZipCode, EndZipCode;
  // Beside the group: the PDF button was used, and the reserved PDF file.
  char PdfFlag = 'N';
  std::string PdfFileName;
};

// The library's one set; its running flag is the letter window's one-at-a-time flag.
// Thread-safety: safe from any thread.
cmn::ModuleVariables<CollectModule>& collectModule();

// The group's defaults: letter date today, order by code, class 30, nothing else chosen.
CollectModule defaultCollectChoices();

// InitCollectModuleData: clears the group and sets its defaults. The PDF flag and file name are
// kept.
cmn::WorkOutcome InitCollectModuleData();

namespace letter_error {
constexpr int kInvalid = 149;
constexpr int kRequired = 150;
constexpr int kInternal = 151;
constexpr int kIncompleteRange = 152;
constexpr int kEndBeforeStart = 153;
constexpr int kNoLetter = 154;
constexpr int kNoCompany = 155;
constexpr int kAlreadyRunning = 156;
}  // namespace letter_error

const rt::ErrorBlock& letterErrorBlock();

}  // namespace zorpel
