#pragma once
// The structures of the two bank file windows ("Criteria For Bank ASCII File" and "Criteria For
// Bank CSV File") and their control numbers. Both share the account, date, e-mail and button
// controls; each adds its own.

#include "runtime/ui/window_def.h"

namespace quindle::bankwin {

enum Control : int {
  kSheet = 1,
  kTab,
  kAccountPrompt,
  kAccount,
  kAccountLookup,
  kDatePrompt,
  kDateFrom,
  kDateFromCalendar,
  kDateThrough,
  kDateTo,
  kDateToCalendar,
  kFileNamePrompt,
  kFileName,
  kNote1,
  kNote2,
  kNote3,
  kNote4,
  kExcludePrompt,
  kExclude,
  kWhatPrompt,
  kWhat,
  kTotalPrompt,
  kTotal,
  kVoidsPrompt,
  kVoids,
  kEmailFile,
  kEmailAddress,
  kEmailNote,
  kRoutingPrompt,
  kRouting,
  kCheckPrompt,
  kCheckFrom,
  kCheckThrough,
  kCheckTo,
  kCheckNote,
  kTransTypePrompt,
  kTransType,
  kPreview,
  kOk,
  kCancel,
  kHelp,
};

rt::ui::WindowDef bankTextFileWindowDef();
rt::ui::WindowDef bankCsvFileWindowDef();

}  // namespace quindle::bankwin
