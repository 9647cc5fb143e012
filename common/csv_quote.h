#pragma once

#include <string>
#include <string_view>

#include "common/common_export.h"

namespace cmn {

// Prepares one text field for a CSV line whose writer encloses it in double quotes: trailing blanks
// are dropped and every double quote is doubled; leading and inner blanks, commas and line breaks
// stay. A field of blanks gives an empty text. The result is not limited in length (a long field is
// never cut).
// Thread-safety: pure function, safe from any thread.
CMN_API std::string EscapeCSVQuotes(std::string_view field);

}  // namespace cmn
