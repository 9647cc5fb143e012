#pragma once
// The statement criteria windows the host starts: CriteriaForStatement ("A/R Print Statements")
// and CriteriaForPreliminaryStatement ("A/R Print Preliminary Statements"). Only one of them is
// open at a time across all threads and all processes on one data folder (the lock file
// "STATEMENTS.LCK" in the data folder, held while the window is open): a second one shows "Cannot
// Run More Than One Statement At A Time." and returns at once, before it touches any module
// variable, settings file or queue. A lock file that cannot be locked refuses the window the same
// way, with a message saying why. Each leaves its response in GLOBALRESPONSE. Thread-safety: run
// on the caller's thread; the running flag is claimed atomically.

#include "common/work_outcome.h"

namespace zorpel {

inline constexpr const char* kStatementLockFile = "STATEMENTS.LCK";

cmn::WorkOutcome CriteriaForStatement();
cmn::WorkOutcome CriteriaForPreliminaryStatement();

}  // namespace zorpel
