#pragma once
// Declarative description of a data file: its fields, keys and the relations between files.
// The data dictionary (globaldata/) declares every file of the suite with these types once;
// the file manager builds the SQLite table, its indexes and its record buffers from them.
// Plain values, no behaviour: safe to share between threads once built.

#include <string>
#include <vector>

#include "runtime/data/data_export.h"

namespace rt {

// The field types keep the data dictionary's own type names. g++ reports a scoped enumerator
// named like a namespace-level type (rt::Date, rt::Time, rt::Decimal) as shadowing it, though it
// is only ever reached as FieldType::Date and hides nothing; the warning is off for this list only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
enum class FieldType {
  String,   // STRING(n): fixed length, blank padded, stored clipped
  CString,  // CSTRING(n): n includes the terminator, so it holds n-1 characters
  Byte,     // 0..255
  Short,    // int16
  UShort,   // uint16
  Long,     // int32
  ULong,    // uint32
  Decimal,  // DECIMAL(size, places), stored as an integer scaled by 10^places
  Date,     // LONG day number, 0 = no date
  Time,     // LONG hundredths of a second since midnight plus 1, 0 = no time
  Memo,     // free text of up to size characters
  Real,     // REAL (double); never used for money
};
#pragma GCC diagnostic pop

struct FieldDef {
  std::string name;  // without the prefix: "CustCode"
  FieldType type = FieldType::String;
  int size = 0;    // characters for strings and memos; total digits for decimals
  int places = 0;  // decimal places
  int dim = 0;     // >0: an array field of that many elements (stored as name_1..name_dim)
};

struct KeyPart {
  std::string field;  // field name without the prefix
  bool descending = false;
};

struct KeyDef {
  std::string name;  // without the prefix: "KeyCustCode"
  std::vector<KeyPart> parts;
  bool unique = false;  // false: duplicates allowed
  bool primary = false;
  bool noCase = false;      // case-insensitive comparison of string components
  bool autoNumber = false;  // the last component is filled with max+1 on insert
  bool optional = false;    // records whose key fields are all blank are left out of the key
};

enum class RelationRule { Restrict, Cascade, Clear, None };

// One-to-many link from a parent file's key to a child file's fields.
struct RelationDef {
  std::string parentFile;  // "AR02CUSTOMER"
  std::string parentKey;   // key name on the parent
  std::string childFile;   // "AR07OPENITEM"
  std::string childKey;    // key name on the child whose leading parts match
  std::vector<std::pair<std::string, std::string>> links;  // parent field -> child field
  RelationRule onDelete = RelationRule::Restrict;
  RelationRule onUpdate = RelationRule::Cascade;
};

struct FileSchema {
  std::string name;    // "AR02CUSTOMER": also the SQLite table name
  std::string prefix;  // "ARCUS"
  std::vector<FieldDef> fields;
  std::vector<KeyDef> keys;
  bool namesOnly = false;  // declared so that its file manager exists; never opened
};

// Builds a key from a compact part list such as "+CustCode,-TransDate" (a part without a sign
// is ascending).
RT_DATA_API KeyDef makeKey(std::string name, const std::string& parts, bool unique = false,
                           bool noCase = false, bool primary = false, bool autoNumber = false);

}  // namespace rt
