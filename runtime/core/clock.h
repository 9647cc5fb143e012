#pragma once
// TODAY() and CLOCK() through an injectable clock so tests can fix "now".
// Thread-safety: every function may be called from any thread.

#include "runtime/core/core_export.h"
#include "runtime/core/date_time.h"

namespace rt {

// Today's date on the local clock, or the fixed date when one is set.
RT_CORE_API Date today();
// Time of day now (hundredths since midnight plus 1), or the fixed time when one is set.
RT_CORE_API Time clockNow();
// Fixes both; a fixed time of 0 means the real time of day is still used.
RT_CORE_API void setFixedNow(Date d, Time t = 0);
RT_CORE_API void clearFixedNow();

}  // namespace rt
