#pragma once
// Loading text into a record buffer slot the way the field's type holds it.

#include <string>
#include <string_view>

#include "runtime/data/data_file.h"

namespace rt {

// STRING: truncated or blank padded to its size; CSTRING and MEMO: truncated, not padded.
// Sizes count characters (UTF-8); text that is not valid UTF-8 is read through rt::toValidUtf8.
// Reuses the slot's storage, so loading rows does not allocate.
void loadText(std::string& slot, std::string_view text, const Column& column);

}  // namespace rt
