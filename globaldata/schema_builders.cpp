/*
 * Builds the plain schema records that the data dictionary is declared with. Every typed field
 * builder goes through one private helper that fills in the name, type, size and places.
 * Fixed-size types get their storage size here: date, time, long and ulong take 4, ushort takes 2
 * and byte takes 1, while money is always 13 digits with 2 places. Keys are parsed from a
 * comma-separated part list, and primary reuses key with unique set and noCase cleared. The
 * relation builder only moves its arguments into a RelationDef.
 */
#include "globaldata/schema_builders.h"

#include <sstream>

namespace glo::dict {
namespace {

// Size and places default to 0, so every builder except dec leaves places at 0.
rt::FieldDef field(std::string name, rt::FieldType type, int size = 0, int places = 0) {
  rt::FieldDef f;
  f.name = std::move(name);
  f.type = type;
  f.size = size;
  f.places = places;
  return f;
}

}  // namespace

rt::FieldDef str(std::string name, int size) {
  return field(std::move(name), rt::FieldType::String, size);
}
rt::FieldDef memo(std::string name, int size) {
  return field(std::move(name), rt::FieldType::Memo, size);
}
rt::FieldDef dec(std::string name, int digits, int places) {
  return field(std::move(name), rt::FieldType::Decimal, digits, places);
}
rt::FieldDef money(std::string name) {
  return dec(std::move(name), 13, 2);
}
rt::FieldDef date(std::string name) {
  return field(std::move(name), rt::FieldType::Date, 4);
}
rt::FieldDef time(std::string name) {
  return field(std::move(name), rt::FieldType::Time, 4);
}
rt::FieldDef byte(std::string name) {
  return field(std::move(name), rt::FieldType::Byte, 1);
}
rt::FieldDef ushrt(std::string name) {
  return field(std::move(name), rt::FieldType::UShort, 2);
}
rt::FieldDef lng(std::string name) {
  return field(std::move(name), rt::FieldType::Long, 4);
}
rt::FieldDef ulng(std::string name) {
  return field(std::move(name), rt::FieldType::ULong, 4);
}

rt::KeyDef key(std::string name, const std::string& parts, bool unique, bool noCase) {
  rt::KeyDef k;
  k.name = std::move(name);
  k.unique = unique;
  k.noCase = noCase;
  std::stringstream in(parts);
  std::string part;
  // Each comma-separated piece becomes one part, in the order written; an empty parts string
  // yields a key with no parts.
  while (std::getline(in, part, ',')) {
    rt::KeyPart p;
    // Only a leading sign is removed: "-TransDate" becomes a descending part on TransDate, while
    // "+CustCode" and "CustCode" both leave descending as KeyPart sets it.
    if (!part.empty() && (part[0] == '+' || part[0] == '-')) {
      p.descending = part[0] == '-';
      part.erase(0, 1);
    }
    p.field = part;
    k.parts.push_back(std::move(p));
  }
  return k;
}

rt::KeyDef primary(std::string name, const std::string& parts, bool autoNumber) {
  // A primary key is always built unique and with noCase false, whatever the caller wants for
  // other keys.
  rt::KeyDef k = key(std::move(name), parts, true, false);
  k.primary = true;
  k.autoNumber = autoNumber;
  return k;
}

rt::RelationDef relation(std::string parentFile, std::string parentKey, std::string childFile,
                         std::string childKey,
                         std::vector<std::pair<std::string, std::string>> links,
                         rt::RelationRule onDelete) {
  rt::RelationDef r;
  r.parentFile = std::move(parentFile);
  r.parentKey = std::move(parentKey);
  r.childFile = std::move(childFile);
  r.childKey = std::move(childKey);
  r.links = std::move(links);
  r.onDelete = onDelete;
  return r;
}

}  // namespace glo::dict
