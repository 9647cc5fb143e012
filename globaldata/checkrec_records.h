/*
 * Gives code a typed handle on each bank reconciliation file. Each class hands its file name to
 * FileObject and binds one member per schema field, passing itself and the field name as spelled
 * in the schema, upper case included. Members follow the schema's field order, and their types
 * follow its builders: ulng to ULongField, byte to ByteField, money to DecimalField, ushrt to
 * UShortField, lng to LongField, date to DateField and str to StringField. Each extern line
 * declares the single shared object of its class under the file's name.
 */
#pragma once
// Typed objects of the bank reconciliation files: one process-wide object per file, named
// like the file, with a member per field. Thread-safety: as glo::FileObject (record buffers
// are per thread).

#include "globaldata/file_object.h"

namespace glo {

class CHECKRECBANKFile : public FileObject {
 public:
  CHECKRECBANKFile() : FileObject("CHECKRECBANK") {}
  // ACCOUNT, 15 characters wide, is the field of BYACCOUNTNUMBER. BANKACCOUNT is a separate
  // 17-character value.
  rt::StringField ACCOUNT{*this, "ACCOUNT"};
  rt::StringField DESCRIPTION{*this, "DESCRIPTION"};
  rt::DecimalField BEGINNINGBALANCE{*this, "BEGINNINGBALANCE"};
  rt::DecimalField PREVBALANCE{*this, "PREVBALANCE"};
  rt::DateField LASTRECONDATE{*this, "LASTRECONDATE"};
  rt::StringField USEAP{*this, "USEAP"};
  rt::StringField USEPAY{*this, "USEPAY"};
  rt::StringField USEGL{*this, "USEGL"};
  rt::StringField BANKACCOUNT{*this, "BANKACCOUNT"};
  rt::StringField BANKNAME{*this, "BANKNAME"};
  rt::StringField RESERVED{*this, "RESERVED"};
};
extern GLO_API CHECKRECBANKFile CHECKRECBANK;

class CHECKREC1File : public FileObject {
 public:
  CHECKREC1File() : FileObject("CHECKREC1") {}
  // TAGGINGFIELD is the work file's primary key field. After ACCOUNT, it also orders one account's
  // rows in BYACCOUNTTAGGING.
  rt::ULongField TAGGINGFIELD{*this, "TAGGINGFIELD"};
  rt::ULongField SYSID{*this, "SYSID"};
  // CLEAR is a single byte, built with byte in the schema, unlike the one-character string fields
  // such as APORPAY and PYFILE.
  rt::ByteField CLEAR{*this, "CLEAR"};
  rt::StringField ACCOUNT{*this, "ACCOUNT"};
  rt::StringField APORPAY{*this, "APORPAY"};
  rt::DateField CHKDATE{*this, "CHKDATE"};
  rt::ULongField CHKNUM{*this, "CHKNUM"};
  rt::StringField CHKPAYEECODE{*this, "CHKPAYEECODE"};
  rt::StringField CHKPAYEENAME{*this, "CHKPAYEENAME"};
  rt::DecimalField CHKAMOUNT{*this, "CHKAMOUNT"};
  rt::StringField CHKTYPE{*this, "CHKTYPE"};
  rt::DateField CLEAREDDATE{*this, "CLEAREDDATE"};
  rt::DateField OTHERDATE{*this, "OTHERDATE"};
  rt::ULongField OTHERCHECKNO{*this, "OTHERCHECKNO"};
  rt::StringField OTHERREFERENCE{*this, "OTHERREFERENCE"};
  rt::DecimalField OTHERAMOUNT{*this, "OTHERAMOUNT"};
  rt::StringField BATCHID{*this, "BATCHID"};
  rt::StringField PYFILE{*this, "PYFILE"};
};
extern GLO_API CHECKREC1File CHECKREC1;

// History rows have no TAGGINGFIELD or APORPAY member, matching their schema.
class CHECKREC2File : public FileObject {
 public:
  CHECKREC2File() : FileObject("CHECKREC2") {}
  rt::ULongField SYSID{*this, "SYSID"};
  rt::ByteField CLEAR{*this, "CLEAR"};
  rt::StringField ACCOUNT{*this, "ACCOUNT"};
  rt::DateField CHKDATE{*this, "CHKDATE"};
  rt::ULongField CHKNUM{*this, "CHKNUM"};
  rt::StringField CHKPAYEECODE{*this, "CHKPAYEECODE"};
  rt::StringField CHKPAYEENAME{*this, "CHKPAYEENAME"};
  rt::DecimalField CHKAMOUNT{*this, "CHKAMOUNT"};
  rt::StringField CHKTYPE{*this, "CHKTYPE"};
  rt::DateField CLEAREDDATE{*this, "CLEAREDDATE"};
  rt::DateField OTHERDATE{*this, "OTHERDATE"};
  rt::ULongField OTHERCHECKNO{*this, "OTHERCHECKNO"};
  rt::StringField OTHERREFERENCE{*this, "OTHERREFERENCE"};
  rt::DecimalField OTHERAMOUNT{*this, "OTHERAMOUNT"};
  rt::StringField BATCHID{*this, "BATCHID"};
  rt::StringField ADJUSTMENTFLAG{*this, "ADJUSTMENTFLAG"};
  rt::StringField OFFSETACCT{*this, "OFFSETACCT"};
  rt::DecimalField INCREASE{*this, "INCREASE"};
  rt::DecimalField DECREASE{*this, "DECREASE"};
  rt::UShortField POSTMONTH{*this, "POSTMONTH"};
  rt::ULongField ADJCHECKNO{*this, "ADJCHECKNO"};
  rt::StringField ADJDESCRIPTION{*this, "ADJDESCRIPTION"};
  // RECONDATE follows ACCOUNT in BYACCOUNTRECONCILIATIONDATE, ordering one account's rows by
  // reconciliation date.
  rt::DateField RECONDATE{*this, "RECONDATE"};
  rt::StringField PYFILE{*this, "PYFILE"};
};
extern GLO_API CHECKREC2File CHECKREC2;

class CHECKRECADJFile : public FileObject {
 public:
  CHECKRECADJFile() : FileObject("CHECKRECADJ") {}
  rt::ULongField SYSID{*this, "SYSID"};
  rt::StringField ACCOUNT{*this, "ACCOUNT"};
  rt::DateField DATE{*this, "DATE"};
  rt::StringField DESCRIPTION{*this, "DESCRIPTION"};
  rt::StringField OFFSETACCT{*this, "OFFSETACCT"};
  // Adjustments split the amount into DEBITAMT and CREDITAMT, where the history files use INCREASE
  // and DECREASE.
  rt::DecimalField DEBITAMT{*this, "DEBITAMT"};
  rt::DecimalField CREDITAMT{*this, "CREDITAMT"};
  rt::UShortField POSTMONTH{*this, "POSTMONTH"};
  // CHECKNO is unsigned here, signed in ZKCHECKRECINTRANSIT, and a string in CHECKRECCSV.
  rt::ULongField CHECKNO{*this, "CHECKNO"};
};
extern GLO_API CHECKRECADJFile CHECKRECADJ;

class CHECKRECBEGBALFile : public FileObject {
 public:
  CHECKRECBEGBALFile() : FileObject("CHECKRECBEGBAL") {}
  // These two fields form both keys of this file, in opposite orders, so each pair holds one
  // BALANCE.
  rt::StringField BANKACCOUNT{*this, "BANKACCOUNT"};
  rt::DateField RECONDATE{*this, "RECONDATE"};
  rt::DecimalField BALANCE{*this, "BALANCE"};
};
extern GLO_API CHECKRECBEGBALFile CHECKRECBEGBAL;

class ZKCHECKRECHISTFile : public FileObject {
 public:
  ZKCHECKRECHISTFile() : FileObject("ZKCHECKRECHIST") {}
  rt::StringField ACCOUNT{*this, "ACCOUNT"};
  rt::DateField CHKDATE{*this, "CHKDATE"};
  rt::ULongField CHKNUM{*this, "CHKNUM"};
  rt::StringField CHKPAYEECODE{*this, "CHKPAYEECODE"};
  rt::StringField CHKPAYEENAME{*this, "CHKPAYEENAME"};
  rt::DecimalField CHKAMOUNT{*this, "CHKAMOUNT"};
  rt::StringField CHKTYPE{*this, "CHKTYPE"};
  rt::DateField OTHERDATE{*this, "OTHERDATE"};
  rt::ULongField OTHERCHECKNO{*this, "OTHERCHECKNO"};
  rt::StringField OTHERREFERENCE{*this, "OTHERREFERENCE"};
  rt::DecimalField OTHERAMOUNT{*this, "OTHERAMOUNT"};
  rt::StringField ADJUSTMENTFLAG{*this, "ADJUSTMENTFLAG"};
  rt::StringField OFFSETACCT{*this, "OFFSETACCT"};
  rt::DecimalField INCREASE{*this, "INCREASE"};
  rt::DecimalField DECREASE{*this, "DECREASE"};
  rt::UShortField POSTMONTH{*this, "POSTMONTH"};
  rt::ULongField ADJCHECKNO{*this, "ADJCHECKNO"};
  rt::StringField ADJDESCRIPTION{*this, "ADJDESCRIPTION"};
  // CLEAREDPERIOD is a 6-character string, the same width as PERIOD in ZKCHECKRECINTRANSIT.
  rt::StringField CLEAREDPERIOD{*this, "CLEAREDPERIOD"};
};
extern GLO_API ZKCHECKRECHISTFile ZKCHECKRECHIST;

class ZKQUINDLEPERIODSFile : public FileObject {
 public:
  ZKQUINDLEPERIODSFile() : FileObject("ZKQUINDLEPERIODS") {}
  // Period is only 2 characters wide here.
  rt::StringField Period{*this, "Period"};
  rt::StringField PeriodDescription{*this, "PeriodDescription"};
};
extern GLO_API ZKQUINDLEPERIODSFile ZKQUINDLEPERIODS;

class ZKQUINDLEBANKFile : public FileObject {
 public:
  ZKQUINDLEBANKFile() : FileObject("ZKQUINDLEBANK") {}
  rt::StringField ACCOUNT{*this, "ACCOUNT"};
  rt::StringField DESCRIPTION{*this, "DESCRIPTION"};
  rt::DecimalField BEGINNINGBALANCE{*this, "BEGINNINGBALANCE"};
};
extern GLO_API ZKQUINDLEBANKFile ZKQUINDLEBANK;

class ZKCHECKRECINTRANSITFile : public FileObject {
 public:
  ZKCHECKRECINTRANSITFile() : FileObject("ZKCHECKRECINTRANSIT") {}
  rt::StringField ACCOUNT{*this, "ACCOUNT"};
  // PERIOD, TYPE and DATE, after ACCOUNT or on their own, make up both keys of this file.
  rt::StringField PERIOD{*this, "PERIOD"};
  rt::StringField TYPE{*this, "TYPE"};
  rt::DateField DATE{*this, "DATE"};
  rt::DecimalField AMOUNT{*this, "AMOUNT"};
  rt::StringField DESCRIPTION{*this, "DESCRIPTION"};
  rt::LongField CHECKNO{*this, "CHECKNO"};
  rt::StringField RESERVED{*this, "RESERVED"};
  rt::StringField PAYEE{*this, "PAYEE"};
};
extern GLO_API ZKCHECKRECINTRANSITFile ZKCHECKRECINTRANSIT;

class CHECKRECASCIIFile : public FileObject {
 public:
  CHECKRECASCIIFile() : FileObject("CHECKRECASCII") {}
  // Each record is one output line of at most 145 characters. The file has no keys.
  rt::StringField LINE{*this, "LINE"};
};
extern GLO_API CHECKRECASCIIFile CHECKRECASCII;

class CHECKRECCSVFile : public FileObject {
 public:
  CHECKRECCSVFile() : FileObject("CHECKRECCSV") {}
  // Every column here is a string except NETAMOUNT. So the check number and date arrive already as
  // text, each at most 10 characters.
  rt::StringField ROUTINGNO{*this, "ROUTINGNO"};
  rt::StringField BANKACCOUNT{*this, "BANKACCOUNT"};
  rt::StringField CHECKNO{*this, "CHECKNO"};
  rt::StringField CHECKDATE{*this, "CHECKDATE"};
  rt::DecimalField NETAMOUNT{*this, "NETAMOUNT"};
  rt::StringField TRANSTYPE{*this, "TRANSTYPE"};
  rt::StringField PAYEE{*this, "PAYEE"};
};
extern GLO_API CHECKRECCSVFile CHECKRECCSV;

}  // namespace glo
