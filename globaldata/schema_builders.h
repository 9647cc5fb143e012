#pragma once
// Short builders for the data dictionary's field, key and relation declarations, so that each
// file's schema reads like its record layout. Pure functions: safe from any thread.

#include <string>
#include <utility>
#include <vector>

#include "runtime/data/schema.h"

namespace glo::dict {

rt::FieldDef str(std::string name, int size);
rt::FieldDef memo(std::string name, int size);
rt::FieldDef dec(std::string name, int digits, int places = 2);
// A signed amount of 7 packed bytes: 13 digits, 2 places.
rt::FieldDef money(std::string name);
rt::FieldDef date(std::string name);
rt::FieldDef time(std::string name);
rt::FieldDef byte(std::string name);
rt::FieldDef ushrt(std::string name);
rt::FieldDef lng(std::string name);
rt::FieldDef ulng(std::string name);

// A key from a part list such as "+CustCode,-TransDate" (no sign means ascending).
rt::KeyDef key(std::string name, const std::string& parts, bool unique = false,
               bool noCase = false);
// The primary key: unique; with autoNumber its last part is filled with max+1 on insert.
rt::KeyDef primary(std::string name, const std::string& parts, bool autoNumber = false);

// A one-to-many link; `links` pairs parent and child field names.
rt::RelationDef relation(std::string parentFile, std::string parentKey, std::string childFile,
                         std::string childKey,
                         std::vector<std::pair<std::string, std::string>> links,
                         rt::RelationRule onDelete = rt::RelationRule::Restrict);

}  // namespace glo::dict
