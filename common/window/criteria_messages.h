#pragma once
// The numbered messages of a criteria window: five that every such window checks its entries
// with ("%Field is invalid. Please Re-enter.", "%Field is Required. Please Enter.", the internal
// error, the incomplete range and the range whose end is before its start), from the block's
// first id on, then the window's own messages with the ids that follow.
// Thread-safety: a pure function.

#include <initializer_list>
#include <string>

#include "common/common_export.h"
#include "runtime/core/error_manager.h"

namespace cmn {

CMN_API rt::ErrorBlock criteriaMessages(const std::string& title, int firstId,
                                        std::initializer_list<const char*> own);

}  // namespace cmn
