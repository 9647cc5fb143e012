#pragma once
// The bank account, lookup, period and purge procedures of QUINDLE. Each is exported under its
// own name (QEV_<NAME>) and listed in the library's procedure table; requests come in
// GLOBALREQUEST and responses go out in GLOBALRESPONSE.
// Thread-safety: each call runs on the caller's thread.

namespace quindle {

void BrowseBankAccountsinQuindle();
void UpdateBankAccountsinQuindle();
void SelectBankAccountinQuindle();
void SelectGL02inCheckRec();
void BrowseBankReconciliations();
void BrowsePeriodsinQuindleForZKMod();
void CriteriaForBankReconciliatonPurge();
void GetReconciliationDate();
void ExplainPeriodReconciliation();

}  // namespace quindle
