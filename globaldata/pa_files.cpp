// Payroll files: company and its banks, employees and their earnings, check history with its
// department, deduction and earning rows, and the payroll's lists.
#include "globaldata/dictionary.h"
#include "globaldata/schema_builders.h"

namespace glo::dict {

namespace {

// Builds the PA05CHECKHIST schema: file name, prefix, fields, then keys. The parent id is spelled
// CHECKHISTAID here and CheckHistAID in the three child files, and paRelations pairs the two
// spellings. Keys with several fields list them comma separated in order. An example is
// AKBANKACCTCHECKNUM on CashAccount then CheckNo. It has five keys: one primary and four more.
rt::FileSchema checkHistory() {
  return {"PA05CHECKHIST",
          "PACH",
          {ulng("CHECKHISTAID"),
           lng("CHECKHISTHDRAID"),
           lng("EMPAID"),
           ulng("CheckNo"),
           str("EmpID", 9),
           str("PayrollID", 3),
           str("MainDeptID", 4),
           date("CheckIssueDate"),
           date("PeriodEndDate"),
           str("StateCode", 2),
           str("LocalCode", 2),
           str("CashAccount", 15),
           str("VoidCheckFlag", 1),
           str("CheckStatus", 1),
           str("DirectDepositFlag", 1),
           str("ManualCheckFlag", 1),
           date("ClearedDate"),
           dec("GrossAmount", 11),
           dec("NetAmount", 11),
           dec("FWTAmount", 11),
           dec("SSFICAAmount", 11),
           dec("MedFICAAmount", 11),
           dec("ExtraMedFICAAmount", 11),
           dec("SWTAmount", 11),
           dec("LWTAmount", 11),
           dec("EICAmount", 11)},
          {primary("PKCHECKHISTAID", "+CHECKHISTAID", true),
           key("AKBANKACCTCHECKNUM", "+CashAccount,+CheckNo", false, true),
           key("AKCHECKNO", "+CheckNo"), key("AKEMPIDCHECKNO", "+EmpID,+CheckNo", false, true),
           key("AKISSUEDATEEMPID", "+CheckIssueDate,+EmpID", false, true)}};
}

}  // namespace

// Returns every payroll schema, with check history taken from checkHistory() in its place in the
// list. Each file has a distinct prefix. The typed objects in pa_records.h must follow these field
// names and types field for field; records_test writes them from this list and fails on any
// difference. The numbers passed to dec() are kept in the schema only; the typed DecimalField
// carries none of them.
std::vector<rt::FileSchema> paFiles() {
  return {
      {"PA01COMPANY",
       "PACO",
       {lng("CompAID"), str("COMPANYNAME", 40), str("CheckRecFlag", 1)},
       {primary("PKCompAID", "+CompAID", true)}},
      {"PA01CODIRECTDEPOSIT",
       "PACODD",
       {lng("CompAID"), str("CashGLAccount", 15), str("BankAccount", 17), str("RoutingNo", 9)},
       {primary("PKCOAIDCASHGLBANKACCOUNT", "+CompAID,+CashGLAccount,+BankAccount")}},
      {"PA01COMPANYBANK",
       "PACBANK",
       {lng("CompanyBankAID"), str("CashAccount", 15), str("BankName", 30)},
       {primary("PKCOMPANYBANKAID", "+CompanyBankAID", true),
        key("UKCASHACCOUNT", "+CashAccount", true, true)}},
      {"PA02EMPLOYEE",
       "PAEMP",
       {lng("EmpAID"), str("EmpID", 9), str("LastName", 26), str("FirstName", 26),
        str("MiddleName", 15), str("MainDeptID", 4), str("StateCode", 2)},
       {key("PKEMPLOYEEID", "+EmpID", true, true), key("IDXLASTNAME", "+LastName", false, true),
        key("UKEMPAID", "+EmpAID", true)}},
      {"PA02EMPEARNING",
       "PAEMPEARN",
       {lng("EmpAID"), lng("EarnAID"), str("TaxCode", 1), dec("Rate", 11, 4)},
       {primary("PKEMPAIDEARNAID", "+EmpAID,+EarnAID")}},
      checkHistory(),
      {"PA05CHECKHISTDEPT",
       "PACHDEPT",
       {ulng("CheckHistAID"), str("DeptID", 4), dec("Percent", 7, 3)},
       {primary("PKCHECKHISTAIDDEPTID", "+CheckHistAID,+DeptID")}},
      {"PA05CHECKHISTDEDUCT",
       "PACHDED",
       {ulng("CheckHistAID"), lng("DeductAID"), str("DeductTitle", 12), dec("Amount", 9)},
       {primary("PKCHECKNODEDUCTAID", "+CheckHistAID,+DeductAID")}},
      {"PA05CHECKHISTEARNING",
       "PACHEARN",
       {ulng("CheckHistAID"), lng("EarnAID"), str("EarnTitle", 12), dec("Hours", 7),
        dec("Rate", 11, 5), dec("Amount", 11)},
       {primary("PKCHECKHISTAIDEARNAID", "+CheckHistAID,+EarnAID")}},
      {"PA06PAYROLLHDR",
       "PAPAYHDR",
       {str("PayrollID", 3), str("Description", 30)},
       {primary("PKPAYROLLID", "+PayrollID")}},
      {"PA06PAYROLLEARNING",
       "PAPAYEARN",
       {lng("EarnAID"), str("EarnTitle", 12), str("DefaultTaxCode", 1), str("SSExemptFlag", 1)},
       {primary("PKEARNAID", "+EarnAID", true)}},
      {"PA06PAYROLLDEDUCT",
       "PAPAYDED",
       {lng("DeductAID"), str("DeductTitle", 12), str("SSWageReductionFlag", 1)},
       {primary("PKDEDUCTAID", "+DeductAID", true)}},
      {"PA06EARNINGLIST",
       "PAEARNLIST",
       {str("EarnTitle", 12), str("EarnType", 1)},
       {primary("PKEARNTITLE", "+EarnTitle")}},
      {"PA07DEPTLIST",
       "PADEPT",
       {str("DeptID", 4), str("Description", 30)},
       {primary("PKDEPTID", "+DeptID")}},
      {"PA19STATELIST",
       "PASTATE",
       {str("StateCode", 2), str("Description", 30)},
       {primary("PKSTATECODE", "+StateCode")}},
  };
}

// Each relation names the parent file and key, the child file and key, and then the pairs of
// parent field to child field. For example, PA02EMPLOYEE's EmpID links to PA05CHECKHIST through
// AKEMPIDCHECKNO, whose first field is EmpID. In the check history links, each child key named
// starts with CheckHistAID, the field that the CHECKHISTAID pair fills.
std::vector<rt::RelationDef> paRelations() {
  return {
      relation("PA02EMPLOYEE", "PKEMPLOYEEID", "PA05CHECKHIST", "AKEMPIDCHECKNO",
               {{"EmpID", "EmpID"}}),
      relation("PA05CHECKHIST", "PKCHECKHISTAID", "PA05CHECKHISTDEPT", "PKCHECKHISTAIDDEPTID",
               {{"CHECKHISTAID", "CheckHistAID"}}),
      relation("PA05CHECKHIST", "PKCHECKHISTAID", "PA05CHECKHISTDEDUCT", "PKCHECKNODEDUCTAID",
               {{"CHECKHISTAID", "CheckHistAID"}}),
      relation("PA05CHECKHIST", "PKCHECKHISTAID", "PA05CHECKHISTEARNING", "PKCHECKHISTAIDEARNAID",
               {{"CHECKHISTAID", "CheckHistAID"}}),
  };
}

}  // namespace glo::dict
