/*
 * Declares one typed object per general-ledger file. Each is a FileObject built from the
 * dictionary schema of that name, with one member per field bound by its schema name. GL01 and
 * GL23 have identical members because both come from the same detail layout. GL02 is the chart of
 * accounts and GL13 holds balances by account and post month.
 */
#pragma once
// Typed objects of the general-ledger files: one process-wide object per file, named
// like the file, with a member per field. Thread-safety: as glo::FileObject (record buffers
// are per thread).

#include "globaldata/file_object.h"

namespace glo {

class GL01File : public FileObject {
 public:
  // Runs during static initialization; a name unknown to the dictionary throws
  // std::invalid_argument there.
  GL01File() : FileObject("GL01") {}
  // Each member's name string must match a field of the GL01 schema exactly as declared there.
  rt::ULongField SYSID{*this, "SYSID"};
  rt::StringField ACCOUNT{*this, "ACCOUNT"};
  rt::StringField BATCH{*this, "BATCH"};
  rt::StringField SOURCE{*this, "SOURCE"};
  rt::DateField DATE{*this, "DATE"};
  rt::DecimalField AMOUNT{*this, "AMOUNT"};
  rt::StringField DESCRIPTION{*this, "DESCRIPTION"};
  rt::UShortField POSTMONTH{*this, "POSTMONTH"};
  rt::ULongField CHECKNO{*this, "CHECKNO"};
  rt::StringField RECONCILED{*this, "RECONCILED"};
  rt::UShortField ENTRYNO{*this, "ENTRYNO"};
};
extern GLO_API GL01File GL01;

// Must list the same fields as GL01File, since both files share one layout.
class GL23File : public FileObject {
 public:
  GL23File() : FileObject("GL23") {}
  rt::ULongField SYSID{*this, "SYSID"};
  rt::StringField ACCOUNT{*this, "ACCOUNT"};
  rt::StringField BATCH{*this, "BATCH"};
  rt::StringField SOURCE{*this, "SOURCE"};
  rt::DateField DATE{*this, "DATE"};
  rt::DecimalField AMOUNT{*this, "AMOUNT"};
  rt::StringField DESCRIPTION{*this, "DESCRIPTION"};
  rt::UShortField POSTMONTH{*this, "POSTMONTH"};
  rt::ULongField CHECKNO{*this, "CHECKNO"};
  rt::StringField RECONCILED{*this, "RECONCILED"};
  rt::UShortField ENTRYNO{*this, "ENTRYNO"};
};
extern GLO_API GL23File GL23;

class GL02File : public FileObject {
 public:
  GL02File() : FileObject("GL02") {}
  rt::StringField ACCOUNTNUMBER{*this, "ACCOUNTNUMBER"};
  rt::StringField GLDESCRIPTION{*this, "GLDESCRIPTION"};
  rt::StringField TYPECODE{*this, "TYPECODE"};
  rt::StringField NORMALBALANCE{*this, "NORMALBALANCE"};
};
extern GLO_API GL02File GL02;

// Its fields are exactly the two parts of its balance key plus the amount.
class GL13File : public FileObject {
 public:
  GL13File() : FileObject("GL13") {}
  rt::StringField ACCOUNTNUMBER{*this, "ACCOUNTNUMBER"};
  rt::UShortField POSTMONTH{*this, "POSTMONTH"};
  rt::DecimalField AMOUNT{*this, "AMOUNT"};
};
extern GLO_API GL13File GL13;

}  // namespace glo
