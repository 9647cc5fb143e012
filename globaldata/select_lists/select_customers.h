#pragma once
// Select lists of customers (AR02CUSTOMER) and customer types (AR15CUSTOMERTYPE), standing in
// for the sibling libraries' lists that lookups open: by customer code, by name, by sort name,
// and the customer types by code. Each reads GLOBALREQUEST, leaves GLOBALRESPONSE, and on a pick
// leaves the row in the file's record buffer (see select_list.h).
// Thread-safety: each runs on the calling thread with that thread's record buffers.

#include "globaldata/select_lists/select_lists_export.h"

namespace glo {

GLO_SELECT_API void BROWSEAR02CUSTOMERS();
GLO_SELECT_API void BROWSEAR02CUSTOMERSNAME();
GLO_SELECT_API void BROWSEAR02CUSTOMERSORTNAME();
GLO_SELECT_API void BROWSEAR15CUSTOMERTYPE();

}  // namespace glo
