/*
 * Declares one typed object per payroll file. Each object carries one field member per schema
 * field, in schema order. Every member is bound to its object by *this and to its field by the
 * name string, which must match the schema spelling. The member types follow the schema types: lng
 * to LongField, ulng to ULongField, dec to DecimalField, date to DateField, str to StringField.
 * records_test regenerates this text from the schemas and fails on any difference. So a field
 * change starts in pa_files.cpp, and this file then takes the text the test writes out.
 */
#pragma once
// Typed objects of the payroll files: one process-wide object per file, named
// like the file, with a member per field. Thread-safety: as glo::FileObject (record buffers
// are per thread).

#include "globaldata/file_object.h"

namespace glo {

// The object is keyed by CompAID through PKCompAID.
class PA01COMPANYFile : public FileObject {
 public:
  PA01COMPANYFile() : FileObject("PA01COMPANY") {}
  rt::LongField CompAID{*this, "CompAID"};
  rt::StringField COMPANYNAME{*this, "COMPANYNAME"};
  rt::StringField CheckRecFlag{*this, "CheckRecFlag"};
};
extern GLO_API PA01COMPANYFile PA01COMPANY;

// The only key is a primary key over three fields: CompAID, CashGLAccount and BankAccount.
class PA01CODIRECTDEPOSITFile : public FileObject {
 public:
  PA01CODIRECTDEPOSITFile() : FileObject("PA01CODIRECTDEPOSIT") {}
  rt::LongField CompAID{*this, "CompAID"};
  rt::StringField CashGLAccount{*this, "CashGLAccount"};
  rt::StringField BankAccount{*this, "BankAccount"};
  rt::StringField RoutingNo{*this, "RoutingNo"};
};
extern GLO_API PA01CODIRECTDEPOSITFile PA01CODIRECTDEPOSIT;

// CashAccount is unique through UKCASHACCOUNT, so it names one bank row as well as the id does.
class PA01COMPANYBANKFile : public FileObject {
 public:
  PA01COMPANYBANKFile() : FileObject("PA01COMPANYBANK") {}
  rt::LongField CompanyBankAID{*this, "CompanyBankAID"};
  rt::StringField CashAccount{*this, "CashAccount"};
  rt::StringField BankName{*this, "BankName"};
};
extern GLO_API PA01COMPANYBANKFile PA01COMPANYBANK;

// EmpID is the key used for the link to check history. EmpAID has its own key, UKEMPAID.
class PA02EMPLOYEEFile : public FileObject {
 public:
  PA02EMPLOYEEFile() : FileObject("PA02EMPLOYEE") {}
  rt::LongField EmpAID{*this, "EmpAID"};
  rt::StringField EmpID{*this, "EmpID"};
  rt::StringField LastName{*this, "LastName"};
  rt::StringField FirstName{*this, "FirstName"};
  rt::StringField MiddleName{*this, "MiddleName"};
  rt::StringField MainDeptID{*this, "MainDeptID"};
  rt::StringField StateCode{*this, "StateCode"};
};
extern GLO_API PA02EMPLOYEEFile PA02EMPLOYEE;

class PA02EMPEARNINGFile : public FileObject {
 public:
  PA02EMPEARNINGFile() : FileObject("PA02EMPEARNING") {}
  rt::LongField EmpAID{*this, "EmpAID"};
  rt::LongField EarnAID{*this, "EarnAID"};
  rt::StringField TaxCode{*this, "TaxCode"};
  // Rate has four decimal places in the schema here, but five in PA05CHECKHISTEARNING. The handle
  // type is the same; the difference is held in the schema.
  rt::DecimalField Rate{*this, "Rate"};
};
extern GLO_API PA02EMPEARNINGFile PA02EMPEARNING;

class PA05CHECKHISTFile : public FileObject {
 public:
  PA05CHECKHISTFile() : FileObject("PA05CHECKHIST") {}
  // The uppercase spelling is the parent field that the child files' CheckHistAID joins to.
  rt::ULongField CHECKHISTAID{*this, "CHECKHISTAID"};
  rt::LongField CHECKHISTHDRAID{*this, "CHECKHISTHDRAID"};
  rt::LongField EMPAID{*this, "EMPAID"};
  // CheckNo is unsigned and appears in three of this file's keys.
  rt::ULongField CheckNo{*this, "CheckNo"};
  rt::StringField EmpID{*this, "EmpID"};
  rt::StringField PayrollID{*this, "PayrollID"};
  rt::StringField MainDeptID{*this, "MainDeptID"};
  rt::DateField CheckIssueDate{*this, "CheckIssueDate"};
  rt::DateField PeriodEndDate{*this, "PeriodEndDate"};
  rt::StringField StateCode{*this, "StateCode"};
  rt::StringField LocalCode{*this, "LocalCode"};
  rt::StringField CashAccount{*this, "CashAccount"};
  rt::StringField VoidCheckFlag{*this, "VoidCheckFlag"};
  rt::StringField CheckStatus{*this, "CheckStatus"};
  rt::StringField DirectDepositFlag{*this, "DirectDepositFlag"};
  rt::StringField ManualCheckFlag{*this, "ManualCheckFlag"};
  rt::DateField ClearedDate{*this, "ClearedDate"};
  // The nine amount fields share one DecimalField type; their digits come from dec("…", 11) in the
  // schema.
  rt::DecimalField GrossAmount{*this, "GrossAmount"};
  rt::DecimalField NetAmount{*this, "NetAmount"};
  rt::DecimalField FWTAmount{*this, "FWTAmount"};
  rt::DecimalField SSFICAAmount{*this, "SSFICAAmount"};
  rt::DecimalField MedFICAAmount{*this, "MedFICAAmount"};
  rt::DecimalField ExtraMedFICAAmount{*this, "ExtraMedFICAAmount"};
  rt::DecimalField SWTAmount{*this, "SWTAmount"};
  rt::DecimalField LWTAmount{*this, "LWTAmount"};
  rt::DecimalField EICAmount{*this, "EICAmount"};
};
extern GLO_API PA05CHECKHISTFile PA05CHECKHIST;

class PA05CHECKHISTDEPTFile : public FileObject {
 public:
  PA05CHECKHISTDEPTFile() : FileObject("PA05CHECKHISTDEPT") {}
  // This field, together with DeptID, forms the primary key. The relation from PA05CHECKHIST
  // reaches a check's department rows through it.
  rt::ULongField CheckHistAID{*this, "CheckHistAID"};
  rt::StringField DeptID{*this, "DeptID"};
  rt::DecimalField Percent{*this, "Percent"};
};
extern GLO_API PA05CHECKHISTDEPTFile PA05CHECKHISTDEPT;

class PA05CHECKHISTDEDUCTFile : public FileObject {
 public:
  PA05CHECKHISTDEDUCTFile() : FileObject("PA05CHECKHISTDEDUCT") {}
  // Leads the PKCHECKNODEDUCTAID key used by the deduction relation.
  rt::ULongField CheckHistAID{*this, "CheckHistAID"};
  rt::LongField DeductAID{*this, "DeductAID"};
  rt::StringField DeductTitle{*this, "DeductTitle"};
  rt::DecimalField Amount{*this, "Amount"};
};
extern GLO_API PA05CHECKHISTDEDUCTFile PA05CHECKHISTDEDUCT;

class PA05CHECKHISTEARNINGFile : public FileObject {
 public:
  PA05CHECKHISTEARNINGFile() : FileObject("PA05CHECKHISTEARNING") {}
  // Leads the PKCHECKHISTAIDEARNAID key used by the earning relation.
  rt::ULongField CheckHistAID{*this, "CheckHistAID"};
  rt::LongField EarnAID{*this, "EarnAID"};
  rt::StringField EarnTitle{*this, "EarnTitle"};
  rt::DecimalField Hours{*this, "Hours"};
  rt::DecimalField Rate{*this, "Rate"};
  rt::DecimalField Amount{*this, "Amount"};
};
extern GLO_API PA05CHECKHISTEARNINGFile PA05CHECKHISTEARNING;

class PA06PAYROLLHDRFile : public FileObject {
 public:
  PA06PAYROLLHDRFile() : FileObject("PA06PAYROLLHDR") {}
  // The three-character payroll id also written into each check history row's PayrollID.
  rt::StringField PayrollID{*this, "PayrollID"};
  rt::StringField Description{*this, "Description"};
};
extern GLO_API PA06PAYROLLHDRFile PA06PAYROLLHDR;

class PA06PAYROLLEARNINGFile : public FileObject {
 public:
  PA06PAYROLLEARNINGFile() : FileObject("PA06PAYROLLEARNING") {}
  // EarnAID is the primary key here and a field of PA02EMPEARNING and PA05CHECKHISTEARNING.
  rt::LongField EarnAID{*this, "EarnAID"};
  rt::StringField EarnTitle{*this, "EarnTitle"};
  rt::StringField DefaultTaxCode{*this, "DefaultTaxCode"};
  rt::StringField SSExemptFlag{*this, "SSExemptFlag"};
};
extern GLO_API PA06PAYROLLEARNINGFile PA06PAYROLLEARNING;

class PA06PAYROLLDEDUCTFile : public FileObject {
 public:
  PA06PAYROLLDEDUCTFile() : FileObject("PA06PAYROLLDEDUCT") {}
  rt::LongField DeductAID{*this, "DeductAID"};
  rt::StringField DeductTitle{*this, "DeductTitle"};
  rt::StringField SSWageReductionFlag{*this, "SSWageReductionFlag"};
};
extern GLO_API PA06PAYROLLDEDUCTFile PA06PAYROLLDEDUCT;

class PA06EARNINGLISTFile : public FileObject {
 public:
  PA06EARNINGLISTFile() : FileObject("PA06EARNINGLIST") {}
  rt::StringField EarnTitle{*this, "EarnTitle"};
  rt::StringField EarnType{*this, "EarnType"};
};
extern GLO_API PA06EARNINGLISTFile PA06EARNINGLIST;

class PA07DEPTLISTFile : public FileObject {
 public:
  PA07DEPTLISTFile() : FileObject("PA07DEPTLIST") {}
  rt::StringField DeptID{*this, "DeptID"};
  rt::StringField Description{*this, "Description"};
};
extern GLO_API PA07DEPTLISTFile PA07DEPTLIST;

class PA19STATELISTFile : public FileObject {
 public:
  PA19STATELISTFile() : FileObject("PA19STATELIST") {}
  // StateCode is two characters, like the StateCode fields in PA02EMPLOYEE and PA05CHECKHIST.
  rt::StringField StateCode{*this, "StateCode"};
  rt::StringField Description{*this, "Description"};
};
extern GLO_API PA19STATELISTFile PA19STATELIST;

}  // namespace glo
