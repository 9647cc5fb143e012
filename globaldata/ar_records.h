/*
 * Gives code a typed handle on each receivables file. Each class hands its file name to FileObject
 * and binds one member per schema field, passing itself and the field name as spelled in the
 * schema. Members follow the schema's field order. So the open-item and closed-invoice classes
 * repeat the shared item block, differing only in the fields before and after it. Member types
 * follow the builders: lng to LongField, str and memo to StringField, date to DateField, time to
 * TimeField, money to DecimalField and ushrt to UShortField. Each extern line declares the single
 * shared object of its class under the file's name.
 */
#pragma once
// Typed objects of the receivables files: one process-wide object per file, named
// like the file, with a member per field. Thread-safety: as glo::FileObject (record buffers
// are per thread).

#include "globaldata/file_object.h"

namespace glo {

// The company row has three AgingPeriod members, which are unsigned shorts because the schema
// builds them with ushrt.
class AR01COMPANYFile : public FileObject {
 public:
  AR01COMPANYFile() : FileObject("AR01COMPANY") {}
  rt::LongField CompAID{*this, "CompAID"};
  rt::StringField CompanyName{*this, "CompanyName"};
  rt::StringField Address1{*this, "Address1"};
  rt::StringField Address2{*this, "Address2"};
  rt::StringField City{*this, "City"};
  rt::StringField State{*this, "State"};
  rt::StringField Zip{*this, "Zip"};
  rt::StringField PhoneNumber{*this, "PhoneNumber"};
  rt::StringField FaxNumber{*this, "FaxNumber"};
  rt::StringField Website{*this, "Website"};
  rt::StringField PrintCompanyFlag{*this, "PrintCompanyFlag"};
  rt::StringField PrintContactFlag{*this, "PrintContactFlag"};
  rt::StringField StatementForm{*this, "StatementForm"};
  rt::DateField LastStatementDate{*this, "LastStatementDate"};
  rt::UShortField AgingPeriod1{*this, "AgingPeriod1"};
  rt::UShortField AgingPeriod2{*this, "AgingPeriod2"};
  rt::UShortField AgingPeriod3{*this, "AgingPeriod3"};
  rt::StringField ARAccount{*this, "ARAccount"};
  rt::StringField PDFSetting{*this, "PDFSetting"};
  rt::StringField StatementMessage{*this, "StatementMessage"};
};
extern GLO_API AR01COMPANYFile AR01COMPANY;

// In the relations, CustomerType joins this file to AR15CUSTOMERTYPE and CustCode joins it to
// AR07OPENITEM.
class AR02CUSTOMERFile : public FileObject {
 public:
  AR02CUSTOMERFile() : FileObject("AR02CUSTOMER") {}
  rt::LongField CustAID{*this, "CustAID"};
  rt::StringField CustCode{*this, "CustCode"};
  rt::StringField CustName{*this, "CustName"};
  rt::StringField SortName{*this, "SortName"};
  rt::StringField BillAddress1{*this, "BillAddress1"};
  rt::StringField BillAddress2{*this, "BillAddress2"};
  rt::StringField BillCity{*this, "BillCity"};
  rt::StringField BillState{*this, "BillState"};
  rt::StringField BillZip{*this, "BillZip"};
  rt::StringField Contact{*this, "Contact"};
  rt::StringField PhoneNumber{*this, "PhoneNumber"};
  rt::StringField BillingCycle{*this, "BillingCycle"};
  rt::StringField BillMethod{*this, "BillMethod"};
  rt::StringField CustomerType{*this, "CustomerType"};
  // TotalDue and the three OverPeriod amounts are decimals, because the schema declares them with
  // money.
  rt::DecimalField TotalDue{*this, "TotalDue"};
  rt::DecimalField OverPeriod1Amount{*this, "OverPeriod1Amount"};
  rt::DecimalField OverPeriod2Amount{*this, "OverPeriod2Amount"};
  rt::DecimalField OverPeriod3Amount{*this, "OverPeriod3Amount"};
  rt::StringField StatementNote1{*this, "StatementNote1"};
  rt::StringField StatementNote2{*this, "StatementNote2"};
  rt::StringField EmailAddress{*this, "EmailAddress"};
  rt::UShortField AvgDaysToRemit{*this, "AvgDaysToRemit"};
  rt::UShortField RemitCount{*this, "RemitCount"};
  rt::DateField LastPaymentDate{*this, "LastPaymentDate"};
};
extern GLO_API AR02CUSTOMERFile AR02CUSTOMER;

// The open item lists OpenItemAID, then the shared block from CustCode to PostMonth, then
// SalesRepAID, DueDate and ApplyToInvoice.
class AR07OPENITEMFile : public FileObject {
 public:
  AR07OPENITEMFile() : FileObject("AR07OPENITEM") {}
  rt::LongField OpenItemAID{*this, "OpenItemAID"};
  rt::StringField CustCode{*this, "CustCode"};
  rt::StringField Invoice{*this, "Invoice"};
  rt::StringField Type{*this, "Type"};
  rt::DateField TransDate{*this, "TransDate"};
  rt::StringField SourceCode{*this, "SourceCode"};
  rt::StringField Reference{*this, "Reference"};
  rt::DecimalField Amount{*this, "Amount"};
  rt::StringField TermsCode{*this, "TermsCode"};
  rt::StringField ARAccount{*this, "ARAccount"};
  rt::StringField BatchID{*this, "BatchID"};
  rt::DecimalField DiscountAmount{*this, "DiscountAmount"};
  rt::DecimalField CommissionAmount{*this, "CommissionAmount"};
  rt::DecimalField TaxAmount{*this, "TaxAmount"};
  rt::UShortField PostMonth{*this, "PostMonth"};
  rt::LongField SalesRepAID{*this, "SalesRepAID"};
  rt::DateField DueDate{*this, "DueDate"};
  rt::StringField ApplyToInvoice{*this, "ApplyToInvoice"};
};
extern GLO_API AR07OPENITEMFile AR07OPENITEM;

// Each distribution row has both OpenItemAID and ClosedInvoiceAID. The relations join it to the
// open item and to the closed invoice through keys led by each of these fields.
class AR07OPENITEMACCOUNTFile : public FileObject {
 public:
  AR07OPENITEMACCOUNTFile() : FileObject("AR07OPENITEMACCOUNT") {}
  rt::LongField OpenItemAccountAID{*this, "OpenItemAccountAID"};
  rt::LongField OpenItemAID{*this, "OpenItemAID"};
  rt::LongField ClosedInvoiceAID{*this, "ClosedInvoiceAID"};
  rt::StringField AccountNo{*this, "AccountNo"};
  rt::DecimalField Amount{*this, "Amount"};
};
extern GLO_API AR07OPENITEMACCOUNTFile AR07OPENITEMACCOUNT;

// The closed invoice lists its own ClosedInvoiceAID, then OpenItemAID, then the shared block, then
// TransferDate, SalesRepAID and ApplyToInvoice.
class AR08CLOSEDINVOICEHISTFile : public FileObject {
 public:
  AR08CLOSEDINVOICEHISTFile() : FileObject("AR08CLOSEDINVOICEHIST") {}
  rt::LongField ClosedInvoiceAID{*this, "ClosedInvoiceAID"};
  rt::LongField OpenItemAID{*this, "OpenItemAID"};
  rt::StringField CustCode{*this, "CustCode"};
  rt::StringField Invoice{*this, "Invoice"};
  rt::StringField Type{*this, "Type"};
  rt::DateField TransDate{*this, "TransDate"};
  rt::StringField SourceCode{*this, "SourceCode"};
  rt::StringField Reference{*this, "Reference"};
  rt::DecimalField Amount{*this, "Amount"};
  rt::StringField TermsCode{*this, "TermsCode"};
  rt::StringField ARAccount{*this, "ARAccount"};
  rt::StringField BatchID{*this, "BatchID"};
  rt::DecimalField DiscountAmount{*this, "DiscountAmount"};
  rt::DecimalField CommissionAmount{*this, "CommissionAmount"};
  rt::DecimalField TaxAmount{*this, "TaxAmount"};
  rt::UShortField PostMonth{*this, "PostMonth"};
  rt::DateField TransferDate{*this, "TransferDate"};
  rt::LongField SalesRepAID{*this, "SalesRepAID"};
  rt::StringField ApplyToInvoice{*this, "ApplyToInvoice"};
};
extern GLO_API AR08CLOSEDINVOICEHISTFile AR08CLOSEDINVOICEHIST;

class AR15CUSTOMERTYPEFile : public FileObject {
 public:
  AR15CUSTOMERTYPEFile() : FileObject("AR15CUSTOMERTYPE") {}
  rt::StringField CustomerType{*this, "CustomerType"};
  rt::StringField Description{*this, "Description"};
};
extern GLO_API AR15CUSTOMERTYPEFile AR15CUSTOMERTYPE;

class AR19COLLECTLETTERFile : public FileObject {
 public:
  AR19COLLECTLETTERFile() : FileObject("AR19COLLECTLETTER") {}
  rt::LongField CollectionAID{*this, "CollectionAID"};
  // Text is a StringField even though the schema declares it with memo at length 512.
  rt::StringField Text{*this, "Text"};
};
extern GLO_API AR19COLLECTLETTERFile AR19COLLECTLETTER;

// Member names are upper case because the schema's field names are.
class AR45STATEEMAILHSTFile : public FileObject {
 public:
  AR45STATEEMAILHSTFile() : FileObject("AR45STATEEMAILHST") {}
  rt::LongField STATEEMAILAID{*this, "STATEEMAILAID"};
  rt::StringField CUSTCODE{*this, "CUSTCODE"};
  rt::DateField DATESENT{*this, "DATESENT"};
  // TIMESENT is the only TimeField among the receivables objects, matching the single time() field
  // in the schemas.
  rt::TimeField TIMESENT{*this, "TIMESENT"};
  rt::StringField USERCODE{*this, "USERCODE"};
  rt::StringField EMAILADDRTO{*this, "EMAILADDRTO"};
  rt::DateField STATEDATE{*this, "STATEDATE"};
  rt::DateField LASTSTDATE{*this, "LASTSTDATE"};
  rt::StringField NOTES{*this, "NOTES"};
};
extern GLO_API AR45STATEEMAILHSTFile AR45STATEEMAILHST;

// WTD holds one LastTransferDate per App. App is the primary key field and is 2 characters wide.
class WTDFile : public FileObject {
 public:
  WTDFile() : FileObject("WTD") {}
  rt::StringField App{*this, "App"};
  rt::DateField LastTransferDate{*this, "LastTransferDate"};
};
extern GLO_API WTDFile WTD;

}  // namespace glo
