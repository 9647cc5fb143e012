#pragma once
// What a procedure answers about its work, set where the procedure learns it (a commit's result,
// a run's result, a window that could not open):
//   done              the work was done (also after a failure that was told and got around);
//   closed, not run   a window whose job is a run was closed before it ran: nothing failed;
//   failed            the work failed or could not start: what failed, in the user's words, and
//                     whether the user was told already.
// Thread-safety: a plain value.

#include <string>
#include <utility>

namespace cmn {

class WorkOutcome {
 public:
  enum class State { Done, NotRun, Failed };

  static WorkOutcome done() { return WorkOutcome(State::Done, {}, false); }
  static WorkOutcome notRun() { return WorkOutcome(State::NotRun, {}, false); }
  static WorkOutcome failed(std::string why, bool told) {
    return WorkOutcome(State::Failed, std::move(why), told);
  }

  State state() const { return state_; }
  bool isDone() const { return state_ == State::Done; }
  bool isFailed() const { return state_ == State::Failed; }
  const std::string& why() const { return why_; }
  bool told() const { return told_; }

 private:
  WorkOutcome(State state, std::string why, bool told)
      : state_(state), why_(std::move(why)), told_(told) {}
  State state_;
  std::string why_;
  bool told_;
};

}  // namespace cmn
