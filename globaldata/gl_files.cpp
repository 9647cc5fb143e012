// General-ledger files: detail of the current and previous year, chart of accounts, balances.
#include "globaldata/dictionary.h"
#include "globaldata/schema_builders.h"

namespace glo::dict {

namespace {

// GL01 and GL23 share one layout; only the file name and prefix differ. A system id names one
// posting: every line of it carries the same id with rising entry numbers, so BYSYSID admits
// duplicates.
rt::FileSchema detail(const char* name, const char* prefix) {
  return {name,
          prefix,
          {ulng("SYSID"), str("ACCOUNT", 15), str("BATCH", 8), str("SOURCE", 3), date("DATE"),
           money("AMOUNT"), str("DESCRIPTION", 40), ushrt("POSTMONTH"), ulng("CHECKNO"),
           str("RECONCILED", 1), ushrt("ENTRYNO")},
          {key("BYSYSID", "+SYSID"), key("BYACCOUNT", "+ACCOUNT", false, true),
           key("BYACCTPOSTDATE", "+ACCOUNT,+POSTMONTH,+DATE", false, true)}};
}

}  // namespace

std::vector<rt::FileSchema> glFiles() {
  return {
      detail("GL01", "DTL"),
      detail("GL23", "DTLPR"),
      {"GL02",
       "COA",
       {str("ACCOUNTNUMBER", 15), str("GLDESCRIPTION", 30), str("TYPECODE", 6),
        str("NORMALBALANCE", 1)},
       {key("BYACCOUNTNUMBER", "+ACCOUNTNUMBER", true, true),
        key("BYGLDESCRIPTION", "+GLDESCRIPTION", false, true),
        key("BYTYPECODE", "+TYPECODE,+ACCOUNTNUMBER", false, true)}},
      {"GL13",
       "BAL",
       {str("ACCOUNTNUMBER", 15), ushrt("POSTMONTH"), money("AMOUNT")},
       {key("BYACCOUNTNUMBERPOSTMONTH", "+ACCOUNTNUMBER,+POSTMONTH", true, true)}},
  };
}

std::vector<rt::RelationDef> glRelations() {
  return {
      relation("GL02", "BYACCOUNTNUMBER", "GL01", "BYACCOUNT", {{"ACCOUNTNUMBER", "ACCOUNT"}}),
      relation("GL02", "BYACCOUNTNUMBER", "GL23", "BYACCOUNT", {{"ACCOUNTNUMBER", "ACCOUNT"}}),
      relation("GL02", "BYACCOUNTNUMBER", "GL13", "BYACCOUNTNUMBERPOSTMONTH",
               {{"ACCOUNTNUMBER", "ACCOUNTNUMBER"}}),
  };
}

}  // namespace glo::dict
