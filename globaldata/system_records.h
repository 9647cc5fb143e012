/*
 * Gives each suite-wide file a FileObject subclass whose constructor names the file. Its members
 * bind typed field accessors to that object by the dictionary's field names. Code reads or writes
 * a row by setting these members and calling the object's Access methods, as signInUser does with
 * USERCODE and LIMITCRPAYACCT. One exported instance of each class is defined in
 * system_records.cpp.
 */
#pragma once
// Typed objects of the suite-wide files: one process-wide object per file, named
// like the file, with a member per field. Thread-safety: as glo::FileObject (record buffers
// are per thread).

#include "globaldata/file_object.h"

namespace glo {

class MULCOFile : public FileObject {
 public:
  MULCOFile() : FileObject("MULCO") {}
  // Each field member takes *this and a field name, and that name string is what ties the member
  // to the dictionary field of the same name.
  rt::StringField COCODE{*this, "COCODE"};
  rt::StringField DESCRIP{*this, "DESCRIP"};
  rt::StringField DATAFOLDER{*this, "DATAFOLDER"};
};
extern GLO_API MULCOFile MULCO;

class STATESFile : public FileObject {
 public:
  STATESFile() : FileObject("STATES") {}
  rt::StringField STATECODE{*this, "STATECODE"};
  rt::StringField STATENAME{*this, "STATENAME"};
};
extern GLO_API STATESFile STATES;

class QEVUSERSFile : public FileObject {
 public:
  QEVUSERSFile() : FileObject("QEVUSERS") {}
  rt::StringField USERCODE{*this, "USERCODE"};
  rt::StringField USERNAME{*this, "USERNAME"};
  rt::StringField EMAILADDRESS{*this, "EMAILADDRESS"};
  rt::StringField ACTIVEFLAG{*this, "ACTIVEFLAG"};
  rt::StringField LIMITCRPAYACCT{*this, "LIMITCRPAYACCT"};
};
extern GLO_API QEVUSERSFile QEVUSERS;

class QEVUSERACTIONSFile : public FileObject {
 public:
  QEVUSERACTIONSFile() : FileObject("QEVUSERACTIONS") {}
  // ACTIONAID is the part of the auto-numbered primary key that is filled on insert.
  rt::LongField ACTIONAID{*this, "ACTIONAID"};
  rt::StringField COMPANYCODE{*this, "COMPANYCODE"};
  rt::StringField USERCODE{*this, "USERCODE"};
  rt::StringField MODULE{*this, "MODULE"};
  rt::StringField ACTION{*this, "ACTION"};
  rt::StringField REFERENCE{*this, "REFERENCE"};
  rt::StringField DETAIL{*this, "DETAIL"};
  rt::TimeField ACTIONTIME{*this, "ACTIONTIME"};
  rt::DateField ACTIONDATE{*this, "ACTIONDATE"};
};
extern GLO_API QEVUSERACTIONSFile QEVUSERACTIONS;

class SMTPSETTINGSFile : public FileObject {
 public:
  SMTPSETTINGSFile() : FileObject("SMTPSETTINGS") {}
  rt::StringField SMTPNAME{*this, "SMTPNAME"};
  rt::StringField SERVER{*this, "SERVER"};
  // PORT uses the unsigned short accessor, matching ushrt in the schema, while the other SMTP
  // fields are strings.
  rt::UShortField PORT{*this, "PORT"};
  rt::StringField SSLFLAG{*this, "SSLFLAG"};
  rt::StringField USERNAME{*this, "USERNAME"};
  rt::StringField FROMADDRESS{*this, "FROMADDRESS"};
  rt::StringField PASSWORDREQUIRED{*this, "PASSWORDREQUIRED"};
};
extern GLO_API SMTPSETTINGSFile SMTPSETTINGS;

}  // namespace glo
