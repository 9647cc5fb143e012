#pragma once
// The check register window's structure ("Check Register Report", 465 x 352 dialog units) and
// its field numbers.

#include "runtime/ui/window_def.h"

namespace travune {

namespace regwin {
enum Feq : int {
  kTypePrompt = 1,
  kType,
  kOrderPrompt,
  kOrder,
  kStatusGroup,
  kOutstanding,
  kCleared,
  kVoid,
  kTypeGroup,
  kComputer,
  kManual,
  kDirectDeposit,
  kSelectionGroup,
  // Ranges: prompt, from, from lookup, "through", to, to lookup.
  kPayPrompt,
  kPayFrom,
  kPayFromLookup,
  kPayThrough,
  kPayTo,
  kPayToLookup,
  kDeptPrompt,
  kDeptFrom,
  kDeptFromLookup,
  kDeptThrough,
  kDeptTo,
  kDeptToLookup,
  kEmpPrompt,
  kEmpFrom,
  kEmpFromLookup,
  kEmpThrough,
  kEmpTo,
  kEmpToLookup,
  kNamePrompt,
  kNameFrom,
  kNameFromLookup,
  kNameThrough,
  kNameTo,
  kNameToLookup,
  kCheckPrompt,
  kCheckFrom,
  kCheckFromLookup,
  kCheckThrough,
  kCheckTo,
  kCheckToLookup,
  kBankPrompt,
  kBank,
  kBankLookup,
  kPayEndPrompt,
  kPayEndFrom,
  kPayEndFromCalendar,
  kPayEndThrough,
  kPayEndTo,
  kPayEndToCalendar,
  kIssuePrompt,
  kIssueFrom,
  kIssueFromCalendar,
  kIssueThrough,
  kIssueTo,
  kIssueToCalendar,
  kStatePrompt,
  kState,
  kStateLookup,
  kNoSubtotals,
  kPageBreak,
  kSsPc,
  kInclRates,
  kCsvFile,
  kCsvFolder,
  kCsvFolderButton,
  kCsvFolderHint,
  kCsvFileName,
  kCsvFileHint,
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
}  // namespace regwin

// The report types and orders in list order.
const std::vector<std::string>& registerReportTypes();
const std::vector<std::string>& registerReportOrders();

rt::ui::WindowDef registerWindowDef();

}  // namespace travune
