/*
 * Builds a KeyDef from a comma-separated part list. Each part is trimmed of spaces. An optional
 * leading '+' or '-' sets its direction, and everything up to its first colon is dropped. A part
 * left empty throws. A primary key is always marked unique.
 */
#include "runtime/data/schema.h"

#include <stdexcept>

namespace rt {

KeyDef makeKey(std::string name, const std::string& parts, bool unique, bool noCase, bool primary,
               bool autoNumber) {
  KeyDef key;
  key.name = std::move(name);
  key.unique = unique || primary;
  key.noCase = noCase;
  key.primary = primary;
  key.autoNumber = autoNumber;
  size_t start = 0;
  // The test is `<=` so a trailing comma, or an empty list, still yields a final empty part and
  // throws. For "a,b" (size 3) the parts are "a" and "b", and start ends at 4.
  while (start <= parts.size()) {
    size_t comma = parts.find(',', start);
    if (comma == std::string::npos) comma = parts.size();
    std::string part = parts.substr(start, comma - start);
    while (!part.empty() && part.front() == ' ') part.erase(part.begin());
    while (!part.empty() && part.back() == ' ') part.pop_back();
    KeyPart kp;
    if (!part.empty() && (part[0] == '+' || part[0] == '-')) {
      kp.descending = part[0] == '-';
      part.erase(part.begin());
    }
    if (auto colon = part.find(':'); colon != std::string::npos) part = part.substr(colon + 1);
    if (part.empty()) throw std::invalid_argument("empty component in key " + key.name);
    kp.field = part;
    key.parts.push_back(std::move(kp));
    start = comma + 1;
  }
  return key;
}

}  // namespace rt
