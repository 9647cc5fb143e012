#pragma once
// Select lists of customers (AR02CUSTOMER) and customer types (AR15CUSTOMERTYPE), standing in
// for the sibling libraries' lists that lookups open: by customer code, by name, by sort name,
// and the customer types by code. Each reads GLOBALREQUEST, leaves GLOBALRESPONSE, and on a pick
// leaves the row in the file's record buffer (see select_list.h).
// Thread-safety: each runs on the calling thread with that thread's record buffers.

namespace glo {

void BROWSEAR02CUSTOMERS();
void BROWSEAR02CUSTOMERSNAME();
void BROWSEAR02CUSTOMERSORTNAME();
void BROWSEAR15CUSTOMERTYPE();

}  // namespace glo
