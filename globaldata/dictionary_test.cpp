/*
 * Checks the assembled dictionary against itself and against the names the libraries use. Every
 * schema must be well formed, and every relation must point at real keys and fields. Every
 * PREFIX:name reference used by procedures must resolve, and every library file list must be
 * declared. Selected fields must keep their fixed types and widths. All name comparisons go
 * through upper(), so they ignore ASCII case like findFileSchema does. byPrefix finds a schema by
 * its prefix, not its file name. These tests read only the static lists.
 */
#include "globaldata/dictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "globaldata/file_lists.h"

namespace {

// Works on a copy and upper-cases it byte by byte; the unsigned char cast keeps std::toupper
// defined for bytes above 127.
std::string upper(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Returns the first schema whose prefix matches without regard to case. EverySchemaIsWellFormed
// requires prefixes to be unique, so the first match is the only one.
const rt::FileSchema* byPrefix(const std::string& prefix) {
  for (const auto& s : glo::allFileSchemas()) {
    if (upper(s.prefix) == upper(prefix)) return &s;
  }
  return nullptr;
}

// Case-insensitive membership test over the schema's fields; it gives false when the schema has no
// fields.
bool hasField(const rt::FileSchema& s, const std::string& name) {
  return std::any_of(s.fields.begin(), s.fields.end(),
                     [&](const rt::FieldDef& f) { return upper(f.name) == upper(name); });
}

// Same test over key names, used where a reference may name either a key or a field.
bool hasKey(const rt::FileSchema& s, const std::string& name) {
  return std::any_of(s.keys.begin(), s.keys.end(),
                     [&](const rt::KeyDef& k) { return upper(k.name) == upper(name); });
}

// Names and prefixes are checked across every schema, names-only ones included; those are then
// skipped for all layout checks.
TEST(Dictionary, EverySchemaIsWellFormed) {
  std::set<std::string> names, prefixes;
  for (const auto& s : glo::allFileSchemas()) {
    SCOPED_TRACE(s.name);
    // set::insert reports false in .second for a name already seen, so "gl01" after "GL01" fails
    // as a duplicate.
    EXPECT_TRUE(names.insert(upper(s.name)).second) << "duplicate file name";
    EXPECT_TRUE(prefixes.insert(upper(s.prefix)).second) << "duplicate prefix " << s.prefix;
    EXPECT_FALSE(s.prefix.empty());
    if (s.namesOnly) continue;
    EXPECT_FALSE(s.fields.empty());
    std::set<std::string> fields, keys;
    int primaries = 0;
    for (const auto& f : s.fields) {
      EXPECT_TRUE(fields.insert(upper(f.name)).second) << "duplicate field " << f.name;
      switch (f.type) {
        case rt::FieldType::String:
        case rt::FieldType::CString:
        case rt::FieldType::Memo:
          // Text, C-string and memo fields need a positive length; every other type falls to
          // default and its size is not checked.
          EXPECT_GT(f.size, 0) << f.name;
          break;
        case rt::FieldType::Decimal:
          // Size must exceed places and stay at most 18: AROI:Amount's 13 with 2 places passes,
          // while 2 with 2 places would fail.
          EXPECT_GT(f.size, f.places) << f.name;
          EXPECT_LE(f.size, 18) << f.name;
          break;
        default:
          break;
      }
    }
    for (const auto& k : s.keys) {
      EXPECT_TRUE(keys.insert(upper(k.name)).second) << "duplicate key " << k.name;
      EXPECT_FALSE(k.parts.empty()) << k.name;
      for (const auto& p : k.parts)
        EXPECT_TRUE(fields.count(upper(p.field))) << k.name << ": " << p.field;
      // A primary key must also be unique; the check after the loop allows at most one primary key
      // per schema, or none at all.
      if (k.primary) {
        ++primaries;
        EXPECT_TRUE(k.unique) << k.name;
      }
      // The test treats the key's last part as the numbered field, which must be Long or ULong.
      // ASSERT_NE returns from the whole test, so schemas after a missing field go unchecked.
      if (k.autoNumber) {
        const auto& last = k.parts.back().field;
        auto f = std::find_if(s.fields.begin(), s.fields.end(),
                              [&](const rt::FieldDef& d) { return upper(d.name) == upper(last); });
        ASSERT_NE(f, s.fields.end());
        EXPECT_TRUE(f->type == rt::FieldType::Long || f->type == rt::FieldType::ULong) << k.name;
      }
    }
    EXPECT_LE(primaries, 1);
  }
}

// For each relation, both files must resolve by name, and the named keys must exist on parent and
// child. Every link pair (parent field, child field) must name real fields.
TEST(Dictionary, RelationsLinkExistingKeysAndFields) {
  for (const auto& r : glo::allRelations()) {
    SCOPED_TRACE(r.parentFile + " -> " + r.childFile);
    const auto* parent = glo::findFileSchema(r.parentFile);
    const auto* child = glo::findFileSchema(r.childFile);
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(hasKey(*parent, r.parentKey));
    EXPECT_TRUE(hasKey(*child, r.childKey));
    // ASSERT rather than EXPECT: an empty link list would let the key-prefix check below pass
    // without checking anything.
    ASSERT_FALSE(r.links.empty());
    for (const auto& [pf, cf] : r.links) {
      EXPECT_TRUE(hasField(*parent, pf)) << pf;
      EXPECT_TRUE(hasField(*child, cf)) << cf;
    }
    // The child key must lead with the linked fields, so that the children of one parent are
    // one range of that key.
    auto key = std::find_if(child->keys.begin(), child->keys.end(), [&](const rt::KeyDef& k) {
      return upper(k.name) == upper(r.childKey);
    });
    ASSERT_NE(key, child->keys.end());
    // Links are matched to child key parts by position, so link i's child field must equal part i.
    // For example, GL13's BYACCOUNTNUMBERPOSTMONTH starts with ACCOUNTNUMBER, its only linked
    // field.
    ASSERT_GE(key->parts.size(), r.links.size());
    for (size_t i = 0; i < r.links.size(); ++i)
      EXPECT_EQ(upper(key->parts[i].field), upper(r.links[i].second));
  }
}

// Every file reference used by the libraries' procedures, as PREFIX:Field or PREFIX:Key.
const char* const kReferences[] = {
    "APCHK:AKBANKACCOUNTCHECKNO",
    "APCHK:AKCHECKDATECHECKNO",
    "APCHK:AKCHECKNO",
    "APCHK:BankAccount",
    "APCHK:CheckNo",
    "APCHK:ClearedDate",
    "APCHK:FKVENDCODEBANKACCOUNTCHECKNO",
    "APNCH:FKCHECKAID",
    "APVEN:UKVENDCODE",
    "ARCIH:AKOpenItemAID",
    "ARCMP:COMPANYNAME",
    "ARCMP:PKCOMPAID",
    "ARCMP:StatementForm",
    "ARCUS:AKBILLZIP",
    "ARCUS:AKCUSTNAME",
    "ARCUS:AKSORTNAME",
    "ARCUS:BillAddress1",
    "ARCUS:BillMethod",
    "ARCUS:BillZip",
    "ARCUS:BillingCycle",
    "ARCUS:CustCode",
    "ARCUS:CustName",
    "ARCUS:CustomerType",
    "ARCUS:SortName",
    "ARCUS:TotalDue",
    "ARCUS:UKCUSTCODE",
    "ARLTR:PKCollectionAID",
    "ARLTR:Text",
    "AROI:AKCustCodeAscendingDate",
    "AROI:CustCode",
    "AROI:FKCustCodeInvoiceTypeTransDateOpenItemAID",
    "AROI:Invoice",
    "AROI:TransDate",
    "AROIA:AKClosedInvoiceAIDAccountNoOpenItemAccountAID",
    "AROIA:FKOpenItemAIDAccountNoOpenItemAccountAID",
    "ARSTEM:AKCUSTDATE",
    "ARSTEM:AKDATECUSTCODE",
    "ARSTEM:CUSTCODE",
    "ARSTEM:DATESENT",
    "ARSTEM:EMAILADDRTO",
    "ARSTEM:LASTSTDATE",
    "ARSTEM:NOTES",
    "ARSTEM:STATEDATE",
    "ARSTEM:TIMESENT",
    "ARSTEM:USERCODE",
    "ARTYP:PKCUSTOMERTYPE",
    "BAL:BYACCOUNTNUMBERPOSTMONTH",
    "CHKADJ:ACCOUNT",
    "CHKADJ:BYACCOUNT",
    "CHKADJ:BYSYSID",
    "CHKADJ:CHECKNO",
    "CHKADJ:CREDITAMT",
    "CHKADJ:DATE",
    "CHKADJ:DEBITAMT",
    "CHKADJ:DESCRIPTION",
    "CHKADJ:OFFSETACCT",
    "CHKADJ:POSTMONTH",
    "CHKADJ:SYSID",
    "COA:ACCOUNTNUMBER",
    "COA:BYACCOUNTNUMBER",
    "COA:BYGLDESCRIPTION",
    "COA:BYTYPECODE",
    "COA:GLDESCRIPTION",
    "COA:TYPECODE",
    "CRB:ACCOUNT",
    "CRB:BANKACCOUNT",
    "CRB:BANKNAME",
    "CRB:BEGINNINGBALANCE",
    "CRB:BYACCOUNTNUMBER",
    "CRB:BYDESCRIPTION",
    "CRB:DESCRIPTION",
    "CRB:LASTRECONDATE",
    "CRB:PREVBALANCE",
    "CRB:USEAP",
    "CRB:USEGL",
    "CRB:USEPAY",
    "CRBB:AKRECONDATEBANKACCT",
    "CRBB:BALANCE",
    "CRBB:BANKACCOUNT",
    "CRBB:PKBANKACCTRECONDATE",
    "CRBB:RECONDATE",
    "DTL:AMOUNT",
    "DTL:BYACCOUNT",
    "DTL:BYACCTPOSTDATE",
    "DTL:BYSYSID",
    "DTL:CHECKNO",
    "DTLPR:BYACCOUNT",
    "DTLPR:BYACCTPOSTDATE",
    "INCL:AKDESC",
    "INCL:DESCRIPTION",
    "INCL:ITEMCLASS",
    "INCL:PKCLASS",
    "INLO:ADDRESS1",
    "INLO:ADDRESS2",
    "INLO:AKNAME",
    "INLO:CITY",
    "INLO:DEBITACCOUNT",
    "INLO:INVENTORYMASTERACCT",
    "INLO:LABORACCOUNT",
    "INLO:LOCATION",
    "INLO:NAME",
    "INLO:PKLOCATION",
    "INLO:RECEIPTSOFFSETACCOUNT",
    "INLO:STATE",
    "INLO:ZIP",
    "MUL:DESCRIP",
    "MUL:KEYCOCODE",
    "PACBANK:UKCASHACCOUNT",
    "PACH:AKBANKACCTCHECKNUM",
    "PACH:AKCHECKNO",
    "PACH:AKEMPIDCHECKNO",
    "PACH:AKISSUEDATEEMPID",
    "PACH:CASHACCOUNT",
    "PACH:CHECKHISTAID",
    "PACH:CHECKHISTHDRAID",
    "PACH:CHECKISSUEDATE",
    "PACH:CHECKNO",
    "PACH:CheckStatus",
    "PACH:ClearedDate",
    "PACH:DirectDepositFlag",
    "PACH:EICAmount",
    "PACH:EMPAID",
    "PACH:EMPID",
    "PACH:ExtraMedFICAAmount",
    "PACH:FWTAmount",
    "PACH:GrossAmount",
    "PACH:LWTAmount",
    "PACH:LocalCode",
    "PACH:MainDeptID",
    "PACH:ManualCheckFlag",
    "PACH:MedFICAAmount",
    "PACH:NETAMOUNT",
    "PACH:PAYROLLID",
    "PACH:PERIODENDDATE",
    "PACH:SSFICAAmount",
    "PACH:SWTAmount",
    "PACH:StateCode",
    "PACH:VoidCheckFlag",
    "PACHDED:PKCHECKNODEDUCTAID",
    "PACHDEPT:PKCHECKHISTAIDDEPTID",
    "PACHEARN:PKCHECKHISTAIDEARNAID",
    "PACO:COMPANYNAME",
    "PADEPT:PKDEPTID",
    "PAEARNLIST:PKEARNTITLE",
    "PAEMP:EmpID",
    "PAEMP:FirstName",
    "PAEMP:IDXLASTNAME",
    "PAEMP:LastName",
    "PAEMP:MiddleName",
    "PAEMP:PKEMPLOYEEID",
    "PAEMPEARN:PKEMPAIDEARNAID",
    "PAEMPEARN:TaxCode",
    "PAPAYDED:PKDEDUCTAID",
    "PAPAYDED:SSWageReductionFlag",
    "PAPAYEARN:DefaultTaxCode",
    "PAPAYEARN:PKEARNAID",
    "PAPAYEARN:SSExemptFlag",
    "PAPAYHDR:PKPAYROLLID",
    "PASTATE:PKSTATECODE",
    "QUINDLE1:ACCOUNT",
    "QUINDLE1:APORPAY",
    "QUINDLE1:BATCHID",
    "QUINDLE1:BYACCOUNT",
    "QUINDLE1:BYACCOUNTTAGGING",
    "QUINDLE1:BYCHECKNUMBERDATE",
    "QUINDLE1:BYOTHERDATE",
    "QUINDLE1:BYTAGGINGKEY",
    "QUINDLE1:CHKAMOUNT",
    "QUINDLE1:CHKDATE",
    "QUINDLE1:CHKNUM",
    "QUINDLE1:CHKPAYEECODE",
    "QUINDLE1:CHKPAYEENAME",
    "QUINDLE1:CHKTYPE",
    "QUINDLE1:CLEAR",
    "QUINDLE1:CLEAREDDATE",
    "QUINDLE1:OTHERAMOUNT",
    "QUINDLE1:OTHERCHECKNO",
    "QUINDLE1:OTHERDATE",
    "QUINDLE1:OTHERREFERENCE",
    "QUINDLE1:PYFILE",
    "QUINDLE1:SYSID",
    "QUINDLE1:TAGGINGFIELD",
    "QUINDLE2:ACCOUNT",
    "QUINDLE2:BYACCOUNT",
    "QUINDLE2:BYACCOUNTRECONCILIATIONDATE",
    "QUINDLE2:CLEAREDDATE",
    "QUINDLE2:PYFILE",
    "QUINDLE2:RECONDATE",
    "ST:PKSTATECODE",
    "ST:STATECODE",
    "ST:STATENAME",
    "ST:UKSTATENAME",
    "WTD:PKApp",
    "ZKCRB:ACCOUNT",
    "ZKCRB:BEGINNINGBALANCE",
    "ZKCRB:BYACCOUNTNUMBER",
    "ZKCRB:BYDESCRIPTION",
    "ZKCRB:DESCRIPTION",
    "ZKCRHST:BYACCOUNT",
    "ZKCRHST:BYACCOUNTCHECKNODATE",
    "ZKCRHST:BYACCOUNTCLEAREDPERIOD",
    "ZKCRHST:BYACCOUNTOTHERDATE",
    "ZKCRHST:BYCLEAREDPERIOD",
    "ZKCRP:PERIOD",
    "ZKCRP:PERIODDESCRIPTION",
    "ZKCRP:PKPERIOD",
    "ZKCRTR:AKACCOUNTPERIODTYPEDATE",
    "ZKCRTR:AKPERIODTYPEDATE",
    "SMTP:PKSMTPNAME",
    "QUSERS:USERCODE",
    "QACTS:DETAIL",
};

// Each entry splits at its first colon. The part before is a prefix, not a file name, and the part
// after may be a field or a key.
TEST(Dictionary, EveryReferencedFieldAndKeyResolves) {
  // ref is a std::string copy of each literal so that find and substr can be used on it.
  for (std::string ref : kReferences) {
    SCOPED_TRACE(ref);
    auto colon = ref.find(':');
    ASSERT_NE(colon, std::string::npos);
    const auto* s = byPrefix(ref.substr(0, colon));
    ASSERT_NE(s, nullptr) << "no file with this prefix";
    auto name = ref.substr(colon + 1);
    // Either kind of name satisfies the check: COA:ACCOUNTNUMBER is a field of GL02, while
    // COA:BYACCOUNTNUMBER is one of its keys.
    EXPECT_TRUE(hasField(*s, name) || hasKey(*s, name)) << "not a field or key of " << s->name;
  }
}

// The counts pin each library's list length, so adding a file to a list or dropping one means
// updating them. Every listed name must resolve, names-only entries included.
TEST(Dictionary, EveryFileOnALibraryListIsDeclared) {
  const std::pair<const char*, size_t> lists[] = {
      {"MOSKARD", 94}, {"ZORPEL", 104}, {"QUINDLE", 157}, {"TRAVUNE", 54}};
  for (auto [library, count] : lists) {
    SCOPED_TRACE(library);
    const auto& files = glo::libraryFileList(library);
    EXPECT_EQ(files.size(), count);
    for (auto name : files) EXPECT_NE(glo::findFileSchema(name), nullptr) << name;
  }
  // The files the procedures open carry a full layout.
  for (auto name : {"AR02CUSTOMER", "AR07OPENITEM", "CHECKRECBANK", "PA05CHECKHIST", "GL02",
                    "STATES", "IN03LOCATION", "MULCO", "QEVUSERACTIONS"}) {
    // Procedures open these files, so a names-only entry is not enough for them; each needs a full
    // layout.
    const auto* s = glo::findFileSchema(name);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_FALSE(s->namesOnly) << name;
  }
  // A name outside the four libraries yields an empty list rather than an error.
  EXPECT_TRUE(glo::libraryFileList("OTHER").empty());
}

// The widths that the screens, reports, bank files and history rows rely on: a narrower field
// cuts what users typed, a wider one shifts fixed-width output.
TEST(Dictionary, FieldTypesAndSizesMatchTheirLayouts) {
  using T = rt::FieldType;
  struct Case {
    const char* field;
    T type;
    int size;
    int places;
  } cases[] = {
      {"ARCUS:CustCode", T::String, 9, 0},
      {"ARCUS:CustName", T::String, 30, 0},
      {"ARCUS:SortName", T::String, 30, 0},
      {"ARCUS:BillAddress2", T::String, 30, 0},
      {"ARCUS:BillCity", T::String, 20, 0},
      {"ARCUS:BillState", T::String, 2, 0},
      {"ARCUS:BillZip", T::String, 10, 0},
      {"ARCUS:Contact", T::String, 30, 0},
      {"ARCUS:BillingCycle", T::String, 2, 0},
      {"ARCUS:CustomerType", T::String, 4, 0},
      {"ARCUS:StatementNote1", T::String, 60, 0},
      {"ARCUS:EmailAddress", T::String, 50, 0},
      {"AROI:Invoice", T::String, 8, 0},
      {"AROI:Type", T::String, 1, 0},
      {"AROI:Reference", T::String, 20, 0},
      {"AROI:TransDate", T::Date, 0, 0},
      {"AROI:Amount", T::Decimal, 13, 2},
      {"ARLTR:Text", T::Memo, 512, 0},
      {"ARSTEM:EMAILADDRTO", T::String, 40, 0},
      {"ARSTEM:NOTES", T::String, 30, 0},
      {"INLO:LOCATION", T::String, 4, 0},
      {"INLO:NAME", T::String, 30, 0},
      {"INLO:CITY", T::String, 20, 0},
      {"INLO:ZIP", T::String, 10, 0},
      {"INLO:LABORACCOUNT", T::String, 15, 0},
      {"ST:STATECODE", T::String, 2, 0},
      {"ST:STATENAME", T::String, 16, 0},
      {"INCL:ITEMCLASS", T::String, 2, 0},
      {"INCL:DESCRIPTION", T::String, 25, 0},
      {"COA:ACCOUNTNUMBER", T::String, 15, 0},
      {"COA:GLDESCRIPTION", T::String, 30, 0},
      {"COA:TYPECODE", T::String, 6, 0},
      {"QUINDLE1:TAGGINGFIELD", T::ULong, 0, 0},
      {"QUINDLE1:CLEAR", T::Byte, 0, 0},
      {"QUINDLE1:CHKPAYEECODE", T::String, 9, 0},
      {"QUINDLE1:CHKPAYEENAME", T::String, 40, 0},
      {"QUINDLE1:CHKTYPE", T::String, 8, 0},
      {"QUINDLE1:OTHERREFERENCE", T::String, 40, 0},
      {"QUINDLE1:BATCHID", T::String, 8, 0},
      {"PACH:CheckNo", T::ULong, 0, 0},
      {"PACH:EmpID", T::String, 9, 0},
      {"PACH:PayrollID", T::String, 3, 0},
      {"PACH:CashAccount", T::String, 15, 0},
      {"PACH:GrossAmount", T::Decimal, 11, 2},
      {"PACHDEPT:Percent", T::Decimal, 7, 3},
      {"PACHEARN:Rate", T::Decimal, 11, 5},
      {"PAEMP:LastName", T::String, 26, 0},
      {"PAEMP:MiddleName", T::String, 15, 0},
      {"QACTS:COMPANYCODE", T::String, 4, 0},
      {"QACTS:USERCODE", T::String, 20, 0},
      {"QACTS:MODULE", T::String, 2, 0},
      {"QACTS:ACTION", T::String, 30, 0},
      {"QACTS:REFERENCE", T::String, 8, 0},
      {"QACTS:DETAIL", T::String, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const std::string ref = c.field;
    const auto* s = byPrefix(ref.substr(0, ref.find(':')));
    ASSERT_NE(s, nullptr);
    const std::string name = upper(ref.substr(ref.find(':') + 1));
    auto f = std::find_if(s->fields.begin(), s->fields.end(),
                          [&](const rt::FieldDef& d) { return upper(d.name) == name; });
    ASSERT_NE(f, s->fields.end());
    EXPECT_EQ(f->type, c.type);
    // A case size of 0 skips the width check, as for the Date, ULong and Byte cases. Places are
    // compared in every case, so text fields must have 0 places.
    if (c.size > 0) {
      EXPECT_EQ(f->size, c.size);
    }
    EXPECT_EQ(f->places, c.places);
  }
  // The location record keeps its documented length of 224 bytes (all of its fields are text).
  int bytes = 0;
  // A change to any INLO width, such as NAME's 30 or ZIP's 10 listed above, moves this sum away
  // from 224.
  for (const auto& f : glo::findFileSchema("IN03LOCATION")->fields) bytes += f.size;
  EXPECT_EQ(bytes, 224);
}

}  // namespace
