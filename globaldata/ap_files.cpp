// Payables files: company, vendors, check history, checks to non-payables payees and the
// company's direct-payment bank records.
#include "globaldata/dictionary.h"
#include "globaldata/schema_builders.h"

namespace glo::dict {

// Builds the payables schemas anew on each call. Each entry gives the file's name, a short name,
// its fields in record order and its keys. A key's text lists fields of the same entry, each led
// by '+' or '-'. The payables typed objects list the same field names in the same order.
// AP01CODIRECTPAY's BankAccount is 17 wide, while AP06CHECKHISTORY's is 15.
std::vector<rt::FileSchema> apFiles() {
  return {
      {"AP01COMPANY",
       "APCMP",
       {lng("CompAID"), str("CompanyName", 40), str("CheckRecFlag", 1), str("CashAccount", 15)},
       {primary("PKCompAID", "+CompAID", true)}},
      {"AP01CODIRECTPAY",
       "APCODP",
       {lng("CompAID"), str("CashGLAccount", 15), str("BankAccount", 17), str("RoutingNo", 9)},
       {primary("PKCOAIDCASHGLBANKACCOUNT", "+CompAID,+CashGLAccount,+BankAccount")}},
      {"AP02VENDOR",
       "APVEN",
       {lng("VendAID"), str("VendCode", 9), str("VendName", 40), str("Address1", 30),
        str("Address2", 30), str("City", 20), str("State", 2), str("Zip", 10)},
       {key("UKVENDCODE", "+VendCode", true, true), key("AKVENDNAME", "+VendName", false, true),
        primary("PKVENDAID", "+VendAID", true)}},
      {"AP06CHECKHISTORY",
       "APCHK",
       {lng("CheckAID"), str("VendCode", 9), str("BankAccount", 15), ulng("CheckNo"),
        str("CheckType", 1), date("CheckDate"), money("NetAmount"), str("Status", 1),
        date("ClearedDate"), date("VoidDate")},
       {primary("PKCHECKAID", "+CheckAID", true),
        key("AKBANKACCOUNTCHECKNO", "+BankAccount,-CheckNo", false, true),
        key("AKCHECKDATECHECKNO", "-CheckDate,+CheckNo"), key("AKCHECKNO", "-CheckNo"),
        key("FKVENDCODEBANKACCOUNTCHECKNO", "+VendCode,+BankAccount,+CheckNo", false, true)}},
      {"AP06NONAPCHECKHEADER",
       "APNCH",
       {lng("NonAPCheckAID"), lng("CheckAID"), str("PayeeName", 40), str("Address1", 30),
        str("Address2", 30), str("City", 20), str("State", 2), str("Zip", 10)},
       {primary("PKNONAPCHECKAID", "+NonAPCheckAID", true), key("FKCHECKAID", "+CheckAID")}},
  };
}

// Each relation names a first file and key, a second file and key, and the field pairs that match.
// In both entries, both keys begin with the paired field. For example, UKVENDCODE is +VendCode and
// FKVENDCODEBANKACCOUNTCHECKNO starts with +VendCode.
std::vector<rt::RelationDef> apRelations() {
  return {
      relation("AP02VENDOR", "UKVENDCODE", "AP06CHECKHISTORY", "FKVENDCODEBANKACCOUNTCHECKNO",
               {{"VendCode", "VendCode"}}),
      relation("AP06CHECKHISTORY", "PKCHECKAID", "AP06NONAPCHECKHEADER", "FKCHECKAID",
               {{"CheckAID", "CheckAID"}}),
  };
}

}  // namespace glo::dict
