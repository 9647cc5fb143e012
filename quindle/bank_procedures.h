#pragma once
// The bank account, lookup, period and purge procedures of QUINDLE. Each is exported under its
// own name (QEV_<NAME>) and listed in the library's procedure table; requests come in
// GLOBALREQUEST and responses go out in GLOBALRESPONSE.
// Thread-safety: each call runs on the caller's thread.

#include "common/work_outcome.h"

namespace quindle {

cmn::WorkOutcome BrowseBankAccountsinQuindle();
cmn::WorkOutcome UpdateBankAccountsinQuindle();
cmn::WorkOutcome SelectBankAccountinQuindle();
cmn::WorkOutcome SelectGL02inCheckRec();
cmn::WorkOutcome BrowseBankReconciliations();
cmn::WorkOutcome BrowsePeriodsinQuindleForZKMod();
cmn::WorkOutcome CriteriaForBankReconciliatonPurge();
cmn::WorkOutcome GetReconciliationDate();
cmn::WorkOutcome ExplainPeriodReconciliation();

}  // namespace quindle
