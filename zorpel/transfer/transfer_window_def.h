#pragma once
// The window structures of the closed-invoice transfer: the process window "A/R Transfer Closed
// Invoices to History" and the criteria window "Transfer A/R Closed Invoices to History".

#include "runtime/ui/window_def.h"

namespace zorpel {

namespace transfer_window {
enum : int {
  kCaption = 1,
  kList,
  kTotalsGroup,
  kInvoicesPrompt,
  kInvoices,
  kItemsPrompt,
  kItems,
  kErrorsPrompt,
  kErrors,
  kPrint,
  kTransfer,
  kClose,
  kHelp,
};
}  // namespace transfer_window

namespace transfer_criteria {
enum : int {
  kInfoGroup = 1,
  kInfo1,
  kInfo2,
  kTypePrompt,
  kType,
  kOptionalGroup,
  kCodePrompt,
  kStartCode,
  kStartCodeLookup,
  kCodeThrough,
  kEndCode,
  kEndCodeLookup,
  kCyclePrompt,
  kStartCycle,
  kCycleThrough,
  kEndCycle,
  kDateFlag,
  kDate,
  kDateCalendar,
  kDateQuestion,
  kDetailFlag,
  kTransfer,
  kCancel,
  kHelp,
};
}  // namespace transfer_criteria

const rt::ui::WindowDef& transferWindowDef();
const rt::ui::WindowDef& transferCriteriaWindowDef();

// The list format of the status list: customer code and status message.
const char* transferStatusListFormat();

}  // namespace zorpel
