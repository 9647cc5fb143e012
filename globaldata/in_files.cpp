// Inventory lookup tables: locations and item classes.
#include "globaldata/dictionary.h"
#include "globaldata/schema_builders.h"

namespace glo::dict {

// The field and key names must match the IN03LOCATIONFile and IN05CLASSFile members one for one,
// which records_test compares. Each file has its own prefix, INLO and INCL.
std::vector<rt::FileSchema> inFiles() {
  return {
      {"IN03LOCATION",
       "INLO",
       {str("LOCATION", 4), str("NAME", 30), str("ADDRESS1", 30), str("ADDRESS2", 30),
        str("CITY", 20), str("STATE", 2), str("ZIP", 10), str("INVENTORYMASTERACCT", 15),
        str("DEBITACCOUNT", 15), str("RECEIPTSOFFSETACCOUNT", 15), str("LABORACCOUNT", 15),
        str("PHONE", 10), str("RESERVED", 28)},
       {key("PKLOCATION", "+LOCATION", true, true), key("AKNAME", "+NAME", false, true)}},
      {"IN05CLASS",
       "INCL",
       {str("ITEMCLASS", 2), str("DESCRIPTION", 25)},
       {key("PKCLASS", "+ITEMCLASS", true, true), key("AKDESC", "+DESCRIPTION", false, true)}},
  };
}

}  // namespace glo::dict
