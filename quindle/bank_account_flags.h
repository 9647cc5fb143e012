#pragma once
// The bank account's source flags ("1" or "0"), shown by its windows and read by the payroll
// restriction: a flag counts as on when it reads as the number 1 (blank is off).
// Thread-safety: a pure function.

#include "runtime/core/value.h"

namespace quindle {

bool flagIsOn(const rt::Value& flag);

}  // namespace quindle
