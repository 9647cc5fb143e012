/*
 * Gives code a typed handle on each payables file. Each class passes its file name to FileObject
 * and binds one member per schema field, passing itself and the field's name as spelled in the
 * schema. Members appear in the schema's field order. Each member's type follows the builder used
 * there: lng gives LongField, ulng gives ULongField, str gives StringField, date gives DateField
 * and money gives DecimalField. Each extern line declares the one shared object of its class under
 * the file's own name.
 */
#pragma once
// Typed objects of the payables files: one process-wide object per file, named
// like the file, with a member per field. Thread-safety: as glo::FileObject (record buffers
// are per thread).

#include "globaldata/file_object.h"

namespace glo {

class AP01COMPANYFile : public FileObject {
 public:
  AP01COMPANYFile() : FileObject("AP01COMPANY") {}
  rt::LongField CompAID{*this, "CompAID"};
  rt::StringField CompanyName{*this, "CompanyName"};
  rt::StringField CheckRecFlag{*this, "CheckRecFlag"};
  rt::StringField CashAccount{*this, "CashAccount"};
};
// Being extern, this is only a declaration, so every unit that includes the header refers to this
// same single object.
extern GLO_API AP01COMPANYFile AP01COMPANY;

class AP01CODIRECTPAYFile : public FileObject {
 public:
  AP01CODIRECTPAYFile() : FileObject("AP01CODIRECTPAY") {}
  rt::LongField CompAID{*this, "CompAID"};
  rt::StringField CashGLAccount{*this, "CashGLAccount"};
  rt::StringField BankAccount{*this, "BankAccount"};
  rt::StringField RoutingNo{*this, "RoutingNo"};
};
extern GLO_API AP01CODIRECTPAYFile AP01CODIRECTPAY;

class AP02VENDORFile : public FileObject {
 public:
  AP02VENDORFile() : FileObject("AP02VENDOR") {}
  rt::LongField VendAID{*this, "VendAID"};
  rt::StringField VendCode{*this, "VendCode"};
  rt::StringField VendName{*this, "VendName"};
  rt::StringField Address1{*this, "Address1"};
  rt::StringField Address2{*this, "Address2"};
  rt::StringField City{*this, "City"};
  rt::StringField State{*this, "State"};
  rt::StringField Zip{*this, "Zip"};
};
extern GLO_API AP02VENDORFile AP02VENDOR;

class AP06CHECKHISTORYFile : public FileObject {
 public:
  AP06CHECKHISTORYFile() : FileObject("AP06CHECKHISTORY") {}
  rt::LongField CheckAID{*this, "CheckAID"};
  rt::StringField VendCode{*this, "VendCode"};
  rt::StringField BankAccount{*this, "BankAccount"};
  // CheckNo is unsigned because the schema builds it with ulng, unlike the signed CheckAID.
  rt::ULongField CheckNo{*this, "CheckNo"};
  rt::StringField CheckType{*this, "CheckType"};
  rt::DateField CheckDate{*this, "CheckDate"};
  rt::DecimalField NetAmount{*this, "NetAmount"};
  rt::StringField Status{*this, "Status"};
  rt::DateField ClearedDate{*this, "ClearedDate"};
  rt::DateField VoidDate{*this, "VoidDate"};
};
extern GLO_API AP06CHECKHISTORYFile AP06CHECKHISTORY;

class AP06NONAPCHECKHEADERFile : public FileObject {
 public:
  AP06NONAPCHECKHEADERFile() : FileObject("AP06NONAPCHECKHEADER") {}
  rt::LongField NonAPCheckAID{*this, "NonAPCheckAID"};
  // The relation pairs this CheckAID with AP06CHECKHISTORY.CheckAID through the FKCHECKAID key,
  // which begins with this field.
  rt::LongField CheckAID{*this, "CheckAID"};
  rt::StringField PayeeName{*this, "PayeeName"};
  rt::StringField Address1{*this, "Address1"};
  rt::StringField Address2{*this, "Address2"};
  rt::StringField City{*this, "City"};
  rt::StringField State{*this, "State"};
  rt::StringField Zip{*this, "Zip"};
};
extern GLO_API AP06NONAPCHECKHEADERFile AP06NONAPCHECKHEADER;

}  // namespace glo
