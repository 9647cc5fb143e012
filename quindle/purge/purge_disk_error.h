#pragma once
// What a purge window says of a purge whose commit the disk reported as failed, by what the data
// file, read back, holds (rt::CommitFailed).
// Thread-safety: the calling window's thread.

#include <string>

#include "common/work_outcome.h"
#include "runtime/data/transaction.h"

namespace quindle {

// Tells the purge's end in a box titled `title`. True when the window closes as after a purge: the
// purge is in the file, or the file cannot tell, so it is not offered again; false when nothing
// was deleted and the window stays.
bool tellPurgeCommitFailed(const rt::CommitFailed& failure, const std::string& title);

// What such a purge did of the window's work: done when it is in the file, failed (told) when it
// is not or the file cannot tell.
cmn::WorkOutcome purgeCommitOutcome(const rt::CommitFailed& failure);

}  // namespace quindle
