/*
 * Declares six payroll select lists over five files, each a SelectListDef handed to RunSelectList.
 * They cover payroll headers, departments, company bank accounts and states, plus employees twice:
 * by ID and by last name. The two employee lists share one file and three columns but run in
 * different keys, and each puts its own leading field first. The shared Description column serves
 * the payroll, department and state lists.
 */
#include "globaldata/select_lists/select_payroll.h"

#include "globaldata/pa_records.h"
#include "globaldata/select_lists/select_list.h"

namespace glo {

namespace {

// The three employee columns are reused by both employee lists in different orders.
const SelectListColumn kEmpId{"EmpID", "Employee ID", 50, "@s9"};
const SelectListColumn kLastName{"LastName", "Last Name", 100, "@s26"};
const SelectListColumn kFirstName{"FirstName", "First Name", 90, "@s26"};
const SelectListColumn kDescription{"Description", "Description", 120, "@s30"};

}  // namespace

void BROWSEPA06PAYROLLLIST() {
  RunSelectList({"BROWSEPA06PAYROLLLIST",
                 "Select a Payroll",
                 &PA06PAYROLLHDR,
                 "PKPAYROLLID",
                 "PayrollID",
                 {{"PayrollID", "Payroll", 30, "@s3"}, kDescription}});
}

void BROWSEPA07DEPTINQUIRY() {
  RunSelectList({"BROWSEPA07DEPTINQUIRY",
                 "Select a Department",
                 &PA07DEPTLIST,
                 "PKDEPTID",
                 "DeptID",
                 {{"DeptID", "Department", 40, "@s4"}, kDescription}});
}

void BROWSEPA01COMPANYBANKACCOUNT() {
  RunSelectList({"BROWSEPA01COMPANYBANKACCOUNT",
                 "Select a Bank Account",
                 &PA01COMPANYBANK,
                 "UKCASHACCOUNT",
                 "CashAccount",
                 {{"CashAccount", "Cash Account", 70, "@s15"}, {"BankName", "Bank", 120, "@s30"}}});
}

// This list runs in the employee ID key, so it opens at the EmpID the caller left in
// PA02EMPLOYEE's buffer.
void BROWSEPA02EMPLOYEEINQUIRYEMPID() {
  RunSelectList({"BROWSEPA02EMPLOYEEINQUIRYEMPID",
                 "Select an Employee",
                 &PA02EMPLOYEE,
                 "PKEMPLOYEEID",
                 "EmpID",
                 {kEmpId, kLastName, kFirstName}});
}

// It uses the same file and columns as the list above but runs in the last-name key, so it opens
// at the LastName the caller left in the buffer.
void BROWSEPA02EMPLOYEEINQUIRY() {
  RunSelectList({"BROWSEPA02EMPLOYEEINQUIRY",
                 "Select an Employee by Last Name",
                 &PA02EMPLOYEE,
                 "IDXLASTNAME",
                 "LastName",
                 {kLastName, kFirstName, kEmpId}});
}

void SELECTPA19STATELIST() {
  RunSelectList({"SELECTPA19STATELIST",
                 "Select a State",
                 &PA19STATELIST,
                 "PKSTATECODE",
                 "StateCode",
                 {{"StateCode", "State", 30, "@s2"}, kDescription}});
}

}  // namespace glo
