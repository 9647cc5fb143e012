#pragma once
// Select lists of the payroll lookups, standing in for the sibling libraries' lists: payrolls,
// departments and company bank accounts (HALVERN), employees by ID and by last name (FENWARD)
// and states (GORSITH). Each reads GLOBALREQUEST, leaves GLOBALRESPONSE, and on a pick leaves
// the row in the file's record buffer (see select_list.h).
// Thread-safety: each runs on the calling thread with that thread's record buffers.

#include "globaldata/select_lists/select_lists_export.h"

namespace glo {

GLO_SELECT_API void BROWSEPA06PAYROLLLIST();
GLO_SELECT_API void BROWSEPA07DEPTINQUIRY();
GLO_SELECT_API void BROWSEPA01COMPANYBANKACCOUNT();
GLO_SELECT_API void BROWSEPA02EMPLOYEEINQUIRYEMPID();
GLO_SELECT_API void BROWSEPA02EMPLOYEEINQUIRY();
GLO_SELECT_API void SELECTPA19STATELIST();

}  // namespace glo
