// OK in the work window: the commit runs as one transaction on the tagged rows and adds up itself
// what it marks; a committed reconciliation offers its report and closes. The tag sums are kept
// current as the tags change, so OK does not walk the tagged rows: it hands the commit their ids.
#include "quindle/reconcile/recon_window.h"
#include "runtime/core/message_box.h"
#include "runtime/core/strings.h"

namespace quindle {

using namespace recon;

void ReconciliationWindow::takeOk() {
  Update();
  if (!okMayCommit()) return;
  recomputeBalances();
  const CommitResult result = commitReconciliation(commitRequest());
  switch (result.outcome) {
    case CommitOutcome::Committed:
      setOutcome(cmn::WorkOutcome::done());
      break;
    case CommitOutcome::CommittedDiskError:
      setOutcome(cmn::WorkOutcome::done());
      // In the file: told, and the window goes on as after any commit, never offering it again.
      rt::message(
          "The reconciliation was saved, but the disk reported an error while making it "
          "durable: " +
              result.diskError,
          "Reconciliation Saved", rt::Icon::Exclamation, rt::Button::Ok);
      break;
    case CommitOutcome::SaveUnknown:
      // Perhaps in the file: the window closes rather than offer a commit that may be made. Its
      // work is not discarded: a commit not made left it, and closing asks whether to keep it.
      rt::message(
          "The disk reported an error while the reconciliation was saved, and whether it "
          "was saved cannot be told: " +
              result.diskError +
              ". Look at the account's reconciliation before reconciling it again.",
          "Reconciliation Not Known", rt::Icon::Hand, rt::Button::Ok);
      setOutcome(cmn::WorkOutcome::failed(
          "whether the reconciliation was saved cannot be read back: " + result.diskError, true));
      PostClose();
      return;
    case CommitOutcome::Failed:  // told as it failed; the user may try again or cancel
      setOutcome(cmn::WorkOutcome::failed("the reconciliation was not saved", true));
      tellNotCommitted(result.outcome);
      return;
    default:
      tellNotCommitted(result.outcome);
      return;
  }
  done_ = true;
  offerReport(result.report);
  PostClose();
}

// OK never commits an account whose entry steps (bank account, payroll restriction, claim, load)
// have not run for it: they run now, and OK waits for the next press. Nor does it commit on a claim
// that is no longer this window's (its lock file was removed and another process may have claimed
// the account anew): the claim goes, and the next OK claims again.
bool ReconciliationWindow::okMayCommit() {
  if (!rt::clip(m_.AccountToRec).empty() && !accountAccepted()) {
    takeAccount();
    return false;
  }
  if (claim_ && !claim_->stillHeld()) {
    refuseClaim(*claim_, claimedAccount_);
    claim_.reset();
    claimedAccount_.clear();
    return false;
  }
  return true;
}

CommitRequest ReconciliationWindow::commitRequest() {
  CommitRequest req;
  req.module = m_;
  req.marking = tagging() ? CheckMarking::Tagged : CheckMarking::ClearedDate;
  auto tagged = [](ReconWorkList& list) {
    rt::ui::MultiTagClass* tag = list.tag();
    return tag ? tag->TaggedIds() : std::vector<uint32_t>{};
  };
  if (tagging()) req.taggedChecks = tagged(*checks_);
  req.taggedDeposits = tagged(*deposits_);
  return req;
}

void ReconciliationWindow::tellNotCommitted(CommitOutcome outcome) {
  switch (outcome) {
    case CommitOutcome::AccountMissing:
      refuseAccount("Bank Account is Not On File.");
      return;
    case CommitOutcome::Unbalanced:
      // The difference shown is worked out again, by the rules the commit added up by.
      if (tagging())
        sumTags(true);
      else
        sumClearedDates();
      sumTags(false);
      win().display();
      invalid("Reconciled and Ending Balances Do Not Match!", "Invalid");
      win().select(kEnding);
      return;
    case CommitOutcome::WorkChanged:
      invalid(
          "The items of this reconciliation were changed or removed by another window since this "
          "one loaded them. Nothing was committed: choose Cancel and start again.",
          "Invalid");
      return;
    case CommitOutcome::Failed:     // reported (a failed write, amounts too large): nothing
    case CommitOutcome::Committed:  // landed, the work files stay
    case CommitOutcome::CommittedDiskError:  // landed, told by takeOk
    case CommitOutcome::SaveUnknown:         // told by takeOk
      return;
  }
}

// The report is the committed reconciliation's only copy on paper: when its pages could not be
// shown, printed or written as PDF (said so already), the question comes again, so the same report
// can be previewed, printed or written once more before the window closes.
void ReconciliationWindow::offerReport(const CommittedItems& committed) {
  bool offer = true;
  while (offer &&
         rt::message("Would You Like To Preview the Reconciliation Report?|| Choose Yes to Preview "
                     "or Cancel to Exit",
                     "Preview Report", rt::Icon::Question, rt::Button::Yes | rt::Button::Cancel,
                     rt::Button::Yes) == rt::Button::Yes) {
    offer = false;
    // The PDF copy's name is reserved before the report runs, for "Create PDF on Exit".
    if (std::optional<cmn::OutputPlan> plan =
            cmn::OutputPlan::forChoice(cmn::OutputChoice::Preview, kReconReportPdfStem)) {
      ReconReportChoices choices = ReconReportChoices::fromModule(m_);
      choices.committed = committed.body();
      const cmn::ReportResult report = runReconciliationReport(choices, std::move(*plan));
      if (report.pdfFile()) m_.PDFFileName = report.pdfFile()->string();
      offer = report.outcome.outputFailed || report.outcome.previewUnreadable;
    }
  }
}

}  // namespace quindle
