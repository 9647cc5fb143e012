#pragma once
// The structures of the two reconciliation work windows (the tagging window and its cleared-date
// twin share one layout; the twin has a sixth check column and a "Cleared Date" button in place
// of the checks' tagging buttons) and of their small progress windows, with the field numbers
// the procedures use.
// Thread-safety: the structures are built once and immutable afterwards.

#include <string>

#include "runtime/ui/window_def.h"

namespace quindle {

enum class ReconKind { Tagging, ClearedDate };

namespace recon {
enum Feq : int {
  kSheet = 1,
  kChecksTab,
  kChecksList,
  kCheckTag,
  kCheckUntag,
  kCheckFilter,
  kCheckUnfilter,
  kCheckInvert,
  kCheckTagAll,
  kCheckUntagAll,
  kClearedChecksPrompt,
  kClearedChecks,
  kCheckStyle,
  kEnterClearedDate,
  kDepositsTab,
  kDepositsList,
  kDepositTag,
  kDepositUntag,
  kDepositFilter,
  kDepositUnfilter,
  kDepositInvert,
  kDepositTagAll,
  kDepositUntagAll,
  kClearedTransPrompt,
  kClearedTrans,
  kDepositStyle,
  kPeriodPrompt,
  kPeriod,
  kAccountPrompt,
  kAccount,
  kAccountLookup,
  kAccountDescription,
  kBalanceGroup,
  kBeginningPrompt,
  kBeginning,
  kNetClearedPrompt,
  kNetCleared,
  kClearedBalPrompt,
  kClearedBal,
  kEndingPrompt,
  kEnding,
  kDifferencePrompt,
  kDifference,
  kNote1,
  kNote2,
  kNote3,
  kInTransitPrompt,
  kInTransit,
  kInTransitNote,
  kAdjBalancePrompt,
  kAdjBalance,
  kAdjBalanceNote1,
  kAdjBalanceNote2,
  kAdjustments,
  kTotalAdjustPrompt,
  kTotalAdjust,
  kOk,
  kCancel,
  kHelp,
};
}  // namespace recon

// The list formats: checks (tagging window: mark column first; cleared-date window: a sixth
// column "Cleared Date"), deposits and other transactions (mark column first).
std::string checksListFormat(ReconKind kind);
std::string depositsListFormat();

const rt::ui::WindowDef& reconWindowDef(ReconKind kind);

}  // namespace quindle
