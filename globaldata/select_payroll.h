#pragma once
// Select lists of the payroll lookups, standing in for the sibling libraries' lists: payrolls,
// departments and company bank accounts (HALVERN), employees by ID and by last name (FENWARD)
// and states (GORSITH). Each reads GLOBALREQUEST, leaves GLOBALRESPONSE, and on a pick leaves
// the row in the file's record buffer (see select_list.h).
// Thread-safety: each runs on the calling thread with that thread's record buffers.

namespace glo {

void BROWSEPA06PAYROLLLIST();
void BROWSEPA07DEPTINQUIRY();
void BROWSEPA01COMPANYBANKACCOUNT();
void BROWSEPA02EMPLOYEEINQUIRYEMPID();
void BROWSEPA02EMPLOYEEINQUIRY();
void SELECTPA19STATELIST();

}  // namespace glo
