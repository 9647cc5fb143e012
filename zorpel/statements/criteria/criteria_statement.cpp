#include "zorpel/statements/criteria/criteria_statement.h"

#include <optional>
#include <string>

#include "common/data_claim.h"
#include "globaldata/globals.h"
#include "runtime/core/file_lock.h"
#include "runtime/core/paths.h"
#include "runtime/ui/window_manager.h"
#include "zorpel/statements/criteria/criteria_validation.h"
#include "zorpel/statements/criteria/criteria_window.h"
#include "zorpel/statements/engine/statement_module.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

namespace {

// Holds the running flag for one window; a claim refused as busy shows message 106. The flag holds
// within this process; the lock file in the data folder holds it for every process on that data
// folder, so two runs can never write the company's last statement date in turn. A lock that cannot
// be taken or checked there refuses the window too, saying why.
class RunningClaim {
 public:
  RunningClaim() : held_(statementModule().tryClaimRunning()) {
    if (!held_) return;
    lock_.emplace(rt::Paths::underData(kStatementLockFile));
    if (lock_->state() != rt::FileLock::State::Held) {
      if (lock_->state() == rt::FileLock::State::Unavailable) problem_ = lock_->problem();
      lock_.reset();
      statementModule().releaseRunning();
      held_ = false;
    }
  }
  ~RunningClaim() {
    lock_.reset();
    if (held_) statementModule().releaseRunning();
  }
  RunningClaim(const RunningClaim&) = delete;
  RunningClaim& operator=(const RunningClaim&) = delete;
  bool held() const { return held_; }
  // Not held because the lock could not be checked: why; empty when another window has it.
  const std::string& problem() const { return problem_; }

 private:
  bool held_;
  std::optional<rt::FileLock> lock_;
  std::string problem_;
};

void refuse(const RunningClaim& claim) {
  if (!claim.problem().empty()) {
    cmn::refuseUncheckedClaim("Printing statements", claim.problem());
  } else if (rt::ErrorClass* e = zorpelErrors()) {
    e->AddErrors(criteriaErrorBlock());
    e->Throw(criteria_error::kAlreadyRunning);
    e->RemoveErrors(criteriaErrorBlock());
  }
  glo::GLOBALREQUEST = 0;
  glo::GLOBALRESPONSE = rt::ui::response::RequestCancelled;
}

cmn::WorkOutcome runCriteriaWindow(CriteriaKind kind) {
  RunningClaim claim;
  if (!claim.held()) {
    refuse(claim);
    return cmn::WorkOutcome::failed("another statement run is open", true);
  }
  StatementCriteriaWindow window(kind);
  glo::GLOBALRESPONSE = window.Run();
  return window.outcome();
}

}  // namespace

cmn::WorkOutcome CriteriaForStatement() {
  return runCriteriaWindow(CriteriaKind::Statement);
}
cmn::WorkOutcome CriteriaForPreliminaryStatement() {
  return runCriteriaWindow(CriteriaKind::Preliminary);
}

}  // namespace zorpel

QEV_EXPORT_PROCEDURE(zorpel::zorpelProcedures, CRITERIAFORSTATEMENT, "CriteriaForStatement",
                     zorpel::CriteriaForStatement, "Statements", QEV_WINDOW,
                     "A/R Print Statements");
QEV_EXPORT_PROCEDURE(zorpel::zorpelProcedures, CRITERIAFORPRELIMINARYSTATEMENT,
                     "CriteriaForPreliminaryStatement", zorpel::CriteriaForPreliminaryStatement,
                     "Statements", QEV_WINDOW, "A/R Print Preliminary Statements");
