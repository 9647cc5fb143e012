#pragma once
// Typed objects of the inventory files: one process-wide object per file, named
// like the file, with a member per field. Thread-safety: as glo::FileObject (record buffers
// are per thread).

#include "globaldata/file_object.h"

namespace glo {

class IN03LOCATIONFile : public FileObject {
 public:
  IN03LOCATIONFile() : FileObject("IN03LOCATION") {}
  rt::StringField LOCATION{*this, "LOCATION"};
  rt::StringField NAME{*this, "NAME"};
  rt::StringField ADDRESS1{*this, "ADDRESS1"};
  rt::StringField ADDRESS2{*this, "ADDRESS2"};
  rt::StringField CITY{*this, "CITY"};
  rt::StringField STATE{*this, "STATE"};
  rt::StringField ZIP{*this, "ZIP"};
  rt::StringField INVENTORYMASTERACCT{*this, "INVENTORYMASTERACCT"};
  rt::StringField DEBITACCOUNT{*this, "DEBITACCOUNT"};
  rt::StringField RECEIPTSOFFSETACCOUNT{*this, "RECEIPTSOFFSETACCOUNT"};
  rt::StringField LABORACCOUNT{*this, "LABORACCOUNT"};
  rt::StringField PHONE{*this, "PHONE"};
  rt::StringField RESERVED{*this, "RESERVED"};
};
extern GLO_API IN03LOCATIONFile IN03LOCATION;

class IN05CLASSFile : public FileObject {
 public:
  IN05CLASSFile() : FileObject("IN05CLASS") {}
  rt::StringField ITEMCLASS{*this, "ITEMCLASS"};
  rt::StringField DESCRIPTION{*this, "DESCRIPTION"};
};
extern GLO_API IN05CLASSFile IN05CLASS;

}  // namespace glo
