#pragma once
// The window structure of "Print A/R Collection Letter" and its control numbers.

#include "runtime/ui/window_def.h"

namespace zorpel {

namespace letter_window {
enum : int {
  kDatePrompt = 1,
  kLetterDate,
  kDateCalendar,
  kOrderPrompt,
  kOrder,
  kClassPrompt,
  kClass,
  kOptionalGroup,
  kMin,
  kMinAmount,
  kMinQuestion,
  kNameAddress,
  kCyclePrompt,
  kStartCycle,
  kCycleThrough,
  kEndCycle,
  // Each lookup range: prompt, start, start lookup, "through", end, end lookup.
  kCodePrompt,
  kStartCode,
  kStartCodeLookup,
  kCodeThrough,
  kEndCode,
  kEndCodeLookup,
  kNamePrompt,
  kStartName,
  kStartNameLookup,
  kNameThrough,
  kEndName,
  kEndNameLookup,
  kSortPrompt,
  kStartSort,
  kStartSortLookup,
  kSortThrough,
  kEndSort,
  kEndSortLookup,
  kZipPrompt,
  kStartZip,
  kStartZipLookup,
  kZipThrough,
  kEndZip,
  kEndZipLookup,
  kPrint,
  kPreview,
  kPdf,
  kCancel,
  kHelp,
};
}  // namespace letter_window

const rt::ui::WindowDef& collectionLetterWindowDef();

}  // namespace zorpel
