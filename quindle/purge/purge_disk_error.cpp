/*
 * Turns an rt::CommitFailed into what the purge window shows and what it records as its work
 * outcome, both chosen by failure.saved(): Yes, No or Unknown. tellPurgeCommitFailed shows the box
 * and says whether the window closes, and purgeCommitOutcome gives the matching cmn::WorkOutcome,
 * so the window calls both for one failure.
 */
#include "quindle/purge/purge_disk_error.h"

#include "runtime/core/message_box.h"

namespace quindle {

bool tellPurgeCommitFailed(const rt::CommitFailed& failure, const std::string& title) {
  switch (failure.saved()) {
    case rt::CommitFailed::Saved::Yes:
      rt::message("The purge was saved, but the disk reported an error while making it durable: " +
                      failure.reason(),
                  title, rt::Icon::Exclamation);
      return true;
    case rt::CommitFailed::Saved::No:
      rt::message("The purge was not saved: " + failure.reason() + ". No records were deleted.",
                  title, rt::Icon::Exclamation);
      return false;
    case rt::CommitFailed::Saved::Unknown:
      break;
  }
  // Unknown leaves the switch and lands here: a hand icon, a request to check the records, and
  // true so the window closes instead of offering a purge that may already be in the file.
  rt::message(
      "The disk reported an error while the purge was saved, and whether it was saved "
      "cannot be told: " +
          failure.reason() + ". Look at the records before purging again.",
      title, rt::Icon::Hand);
  return true;
}

cmn::WorkOutcome purgeCommitOutcome(const rt::CommitFailed& failure) {
  switch (failure.saved()) {
    case rt::CommitFailed::Saved::Yes:
      return cmn::WorkOutcome::done();
    case rt::CommitFailed::Saved::No:
      return cmn::WorkOutcome::failed("the purge was not saved: " + failure.reason(), true);
    case rt::CommitFailed::Saved::Unknown:
      break;
  }
  return cmn::WorkOutcome::failed(
      "whether the purge was saved cannot be read back: " + failure.reason(), true);
}

}  // namespace quindle
