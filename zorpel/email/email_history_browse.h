#pragma once
// BrowseAR45StatementEmailHistory ("Browse A/R Statement Email History"): the statement e-mail
// history, one line per attempted send, read-only, by customer code (first tab, an incremental
// locator) or by date (second tab, a date entry that positions the list when accepted). The
// e-mail window starts it on a thread of its own; several may be open at once, each reading
// through its own thread's record buffer while a run writes rows.
// Thread-safety: runs on the calling thread with that thread's record buffers.

#include "common/work_outcome.h"

namespace zorpel {

cmn::WorkOutcome BrowseAR45StatementEmailHistory();

// Starts the browse on a new thread (stack 25000 bytes), as the "&Email Log" button does.
void startEmailHistoryBrowse();

namespace email_history {
enum Feq : int {
  kSheet = 1,
  kCodeTab,
  kCodeLocator,
  kDateTab,
  kDateLocator,
  kDateHint,
  kList,
  kSelect,
  kClose
};
}  // namespace email_history

}  // namespace zorpel
