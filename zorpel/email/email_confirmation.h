#pragma once
// EmailZorpelConfirmationsWindow ("Email Statement Confirmation"): shows how the statements will
// be sent (SMTP or the system mail client) and the run's customer code and type ranges, and sets
// the run's confirmation answer: 'Y' on "&OK", 'N' on "&Cancel". Its close box leaves the answer
// as the caller set it.
// Thread-safety: runs on the caller's thread.

#include <string>

#include "common/work_outcome.h"

namespace zorpel {

cmn::WorkOutcome EmailZorpelConfirmationsWindow();

// The three lines it shows, from GLO:USESMTP and the e-mail module's ranges.
struct ConfirmationLines {
  std::string how, codes, types;
};
ConfirmationLines confirmationLines();

namespace confirmation {
enum Feq : int {
  kSheet = 1,
  kTab,
  kHowPrompt,
  kHow,
  kCodesPrompt,
  kCodes,
  kTypesPrompt,
  kTypes,
  kNote,
  kOk,
  kCancel
};
}  // namespace confirmation

}  // namespace zorpel
