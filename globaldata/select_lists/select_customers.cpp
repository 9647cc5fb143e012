/*
 * Declares four select lists, each by filling a SelectListDef and handing it to RunSelectList.
 * Three run over AR02CUSTOMER in different keys and one runs over AR15CUSTOMERTYPE. In every def
 * the first column shows the def's leading field, so the column the list is ordered by comes
 * first.
 */
#include "globaldata/select_lists/select_customers.h"

#include "globaldata/ar_records.h"
#include "globaldata/select_lists/select_list.h"

namespace glo {

namespace {

// These are shared column specs: width is in dialog units, and each picture keeps its leading "@"
// because listFormat drops the first character.
const SelectListColumn kCode{"CustCode", "Customer Code", 50, "@s9"};
const SelectListColumn kName{"CustName", "Customer Name", 120, "@s30"};
const SelectListColumn kSortName{"SortName", "Sort Name", 120, "@s30"};
const SelectListColumn kZip{"BillZip", "ZIP Code", 50, "@s10"};

}  // namespace

void BROWSEAR02CUSTOMERS() {
  RunSelectList({"BROWSEAR02CUSTOMERS",
                 "Select a Customer",
                 &AR02CUSTOMER,
                 "UKCustCode",
                 "CustCode",
                 {kCode, kName, kZip}});
}

void BROWSEAR02CUSTOMERSNAME() {
  RunSelectList({"BROWSEAR02CUSTOMERSNAME",
                 "Select a Customer by Name",
                 &AR02CUSTOMER,
                 "AKCustName",
                 "CustName",
                 {kName, kCode, kZip}});
}

void BROWSEAR02CUSTOMERSORTNAME() {
  RunSelectList({"BROWSEAR02CUSTOMERSORTNAME",
                 "Select a Customer by Sort Name",
                 &AR02CUSTOMER,
                 "AKSortName",
                 "SortName",
                 {kSortName, kCode, kName}});
}

// The customer-type columns are written inline because no other list uses them.
void BROWSEAR15CUSTOMERTYPE() {
  RunSelectList(
      {"BROWSEAR15CUSTOMERTYPE",
       "Select a Customer Type",
       &AR15CUSTOMERTYPE,
       "PKCUSTOMERTYPE",
       "CustomerType",
       {{"CustomerType", "Type", 30, "@s4"}, {"Description", "Description", 120, "@s30"}}});
}

}  // namespace glo
