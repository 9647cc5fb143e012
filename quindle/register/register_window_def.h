#pragma once
// The structure of the combined check register window ("Check Register Report") and its
// control numbers.

#include "runtime/ui/window_def.h"

namespace quindle::regwin {

enum Control : int {
  kSheet = 1,
  kTab,
  kOrderPrompt,
  kOrder,
  kBankPrompt,
  kBank,
  kBankLookup,
  kVendPrompt,
  kVendFrom,
  kVendThrough,
  kVendTo,
  kCheckPrompt,
  kCheckFrom,
  kCheckThrough,
  kCheckTo,
  kDatePrompt,
  kDateFrom,
  kDateFromCalendar,
  kDateThrough,
  kDateTo,
  kDateToCalendar,
  kOptionalHeading,
  kStatusGroup,
  kVoid,
  kCleared,
  kOutstanding,
  kTypeGroup,
  kComputer,
  kManual,
  kCsvFile,
  kCsvFolder,
  kCsvFolderButton,
  kCsvFolderNote,
  kCsvName,
  kCsvNameNote,
  kEmailGroup,
  kEmailPdf,
  kEmailPrompt,
  kEmailAddress,
  kPrinterBox,
  kPrinterName,
  kPrint,
  kPreview,
  kPdf,
  kCancel,
  kHelp,
};

rt::ui::WindowDef registerWindowDef();

}  // namespace quindle::regwin
