#pragma once
// The heading lines of the combined check register, from its criteria: the check types, the
// check statuses, the vendor and bank line, and the date line. The description lines print
// title3, title2, title1 from top to bottom; a text moves into an empty line nearer the bottom.
// Thread-safety: pure function, safe from any thread.

#include <string>

#include "quindle/register/register_entry.h"

namespace quindle {

struct RegisterHeadings {
  std::string title1, title2, title3;  // printed bottom (1) to top (3)
  std::string title4;                  // "Date: mm/dd/yy - mm/dd/yy" or blank
};

RegisterHeadings registerHeadings(const RegisterCriteria& criteria);

}  // namespace quindle
