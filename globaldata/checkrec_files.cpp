// Bank reconciliation files: bank accounts, the work rows of the reconciliation in progress,
// its adjustments, the reconciled history, beginning balances, the period add-on's files and
// the bank's issued-check output files.
#include "globaldata/dictionary.h"
#include "globaldata/schema_builders.h"

namespace glo::dict {

namespace {

// Bank accounts are keyed by ACCOUNT, which is 15 wide, and by DESCRIPTION. BANKACCOUNT is a
// separate 17-wide field next to BANKNAME.
rt::FileSchema bank() {
  return {"CHECKRECBANK",
          "CRB",
          {str("ACCOUNT", 15), str("DESCRIPTION", 30), money("BEGINNINGBALANCE"),
           money("PREVBALANCE"), date("LASTRECONDATE"), str("USEAP", 1), str("USEPAY", 1),
           str("USEGL", 1), str("BANKACCOUNT", 17), str("BANKNAME", 23), str("RESERVED", 10)},
          {key("BYACCOUNTNUMBER", "+ACCOUNT", true, true),
           key("BYDESCRIPTION", "+DESCRIPTION", false, true)}};
}

// TAGGINGFIELD is the primary key field, and BYACCOUNTTAGGING orders each account's rows by it.
// Each row keeps a check's date, number, payee, amount and type, with the CLEAR byte and
// CLEAREDDATE. The OTHER fields carry a second date, number, reference and amount.
rt::FileSchema workRows() {
  return {
      "CHECKREC1",
      "QUINDLE1",
      {ulng("TAGGINGFIELD"), ulng("SYSID"), byte("CLEAR"), str("ACCOUNT", 15), str("APORPAY", 1),
       date("CHKDATE"), ulng("CHKNUM"), str("CHKPAYEECODE", 9), str("CHKPAYEENAME", 40),
       money("CHKAMOUNT"), str("CHKTYPE", 8), date("CLEAREDDATE"), date("OTHERDATE"),
       ulng("OTHERCHECKNO"), str("OTHERREFERENCE", 40), money("OTHERAMOUNT"), str("BATCHID", 8),
       str("PYFILE", 1)},
      {primary("BYTAGGINGKEY", "+TAGGINGFIELD", true), key("BYACCOUNT", "+ACCOUNT", false, true),
       key("BYCHECKNUMBERDATE", "+CHKNUM,+CHKDATE"), key("BYOTHERDATE", "+OTHERDATE"),
       // The rows of one account in row order: several accounts may be reconciled at once.
       key("BYACCOUNTTAGGING", "+ACCOUNT,+TAGGINGFIELD", false, true)}};
}

// The reconciled history keeps the work-row fields except TAGGINGFIELD and APORPAY. It adds the
// adjustment fields and RECONDATE. It declares no primary() key, only two keys led by ACCOUNT.
rt::FileSchema history() {
  return {"CHECKREC2",
          "QUINDLE2",
          {ulng("SYSID"),
           byte("CLEAR"),
           str("ACCOUNT", 15),
           date("CHKDATE"),
           ulng("CHKNUM"),
           str("CHKPAYEECODE", 9),
           str("CHKPAYEENAME", 40),
           money("CHKAMOUNT"),
           str("CHKTYPE", 8),
           date("CLEAREDDATE"),
           date("OTHERDATE"),
           ulng("OTHERCHECKNO"),
           str("OTHERREFERENCE", 40),
           money("OTHERAMOUNT"),
           str("BATCHID", 8),
           str("ADJUSTMENTFLAG", 1),
           str("OFFSETACCT", 15),
           money("INCREASE"),
           money("DECREASE"),
           ushrt("POSTMONTH"),
           ulng("ADJCHECKNO"),
           str("ADJDESCRIPTION", 40),
           date("RECONDATE"),
           str("PYFILE", 1)},
          {key("BYACCOUNT", "+ACCOUNT", false, true),
           key("BYACCOUNTRECONCILIATIONDATE", "+ACCOUNT,+RECONDATE", false, true)}};
}

// The period history repeats the check, other and adjustment fields of the history. It has no
// SYSID, CLEAR, CLEAREDDATE, BATCHID, RECONDATE or PYFILE. Its 6-character CLEAREDPERIOD is
// indexed both alone and after ACCOUNT.
rt::FileSchema periodHistory() {
  return {
      "ZKCHECKRECHIST",
      "ZKCRHST",
      {str("ACCOUNT", 15), date("CHKDATE"), ulng("CHKNUM"), str("CHKPAYEECODE", 9),
       str("CHKPAYEENAME", 40), money("CHKAMOUNT"), str("CHKTYPE", 8), date("OTHERDATE"),
       ulng("OTHERCHECKNO"), str("OTHERREFERENCE", 40), money("OTHERAMOUNT"),
       str("ADJUSTMENTFLAG", 1), str("OFFSETACCT", 15), money("INCREASE"), money("DECREASE"),
       ushrt("POSTMONTH"), ulng("ADJCHECKNO"), str("ADJDESCRIPTION", 40), str("CLEAREDPERIOD", 6)},
      {key("BYACCOUNT", "+ACCOUNT", false, true),
       key("BYACCOUNTCHECKNODATE", "+ACCOUNT,+CHKNUM,+CHKDATE", false, true),
       key("BYACCOUNTOTHERDATE", "+ACCOUNT,+OTHERDATE", false, true),
       key("BYACCOUNTCLEAREDPERIOD", "+ACCOUNT,+CLEAREDPERIOD", false, true),
       key("BYCLEAREDPERIOD", "+CLEAREDPERIOD", false, true)}};
}

}  // namespace

// Returns the reconciliation schemas. CHECKRECADJ is keyed by SYSID and by ACCOUNT. CHECKRECBEGBAL
// holds one BALANCE per BANKACCOUNT and RECONDATE, with keys in both orders. The ZK files add a
// 2-character Period table, a bank list and in-transit rows keyed by ACCOUNT, PERIOD, TYPE and
// DATE. The two output files declare no keys.
std::vector<rt::FileSchema> checkRecFiles() {
  return {
      bank(),
      workRows(),
      history(),
      {"CHECKRECADJ",
       "CHKADJ",
       {ulng("SYSID"), str("ACCOUNT", 15), date("DATE"), str("DESCRIPTION", 40),
        str("OFFSETACCT", 15), money("DEBITAMT"), money("CREDITAMT"), ushrt("POSTMONTH"),
        ulng("CHECKNO")},
       {primary("BYSYSID", "+SYSID", true), key("BYACCOUNT", "+ACCOUNT", false, true)}},
      {"CHECKRECBEGBAL",
       "CRBB",
       {str("BANKACCOUNT", 15), date("RECONDATE"), money("BALANCE")},
       {primary("PKBANKACCTRECONDATE", "+BANKACCOUNT,+RECONDATE"),
        key("AKRECONDATEBANKACCT", "+RECONDATE,+BANKACCOUNT", true, true)}},
      periodHistory(),
      {"ZKQUINDLEPERIODS",
       "ZKCRP",
       {str("Period", 2), str("PeriodDescription", 30)},
       {primary("PKPERIOD", "+Period")}},
      {"ZKQUINDLEBANK",
       "ZKCRB",
       {str("ACCOUNT", 15), str("DESCRIPTION", 30), money("BEGINNINGBALANCE")},
       {key("BYACCOUNTNUMBER", "+ACCOUNT", true, true),
        key("BYDESCRIPTION", "+DESCRIPTION", false, true)}},
      {"ZKCHECKRECINTRANSIT",
       "ZKCRTR",
       {str("ACCOUNT", 15), str("PERIOD", 6), str("TYPE", 1), date("DATE"), money("AMOUNT"),
        str("DESCRIPTION", 40), lng("CHECKNO"), str("RESERVED", 9), str("PAYEE", 40)},
       {key("AKACCOUNTPERIODTYPEDATE", "+ACCOUNT,+PERIOD,+TYPE,+DATE", false, true),
        key("AKPERIODTYPEDATE", "+PERIOD,+TYPE,+DATE", false, true)}},
      // Text output files: one fixed-width line, and one comma-separated row, per check.
      {"CHECKRECASCII", "CRA", {str("LINE", 145)}, {}},
      {"CHECKRECCSV",
       "CRCSV",
       {str("ROUTINGNO", 11), str("BANKACCOUNT", 34), str("CHECKNO", 10), str("CHECKDATE", 10),
        money("NETAMOUNT"), str("TRANSTYPE", 3), str("PAYEE", 120)},
       {}},
  };
}

}  // namespace glo::dict
