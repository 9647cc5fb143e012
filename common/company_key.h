#pragma once
// The key of a setting kept per company: the key followed by the current company code
// (GLO:CURRENTCODE, trailing blanks removed), or the key alone when no company is set
// ("COMBOCHKFOLDER" + "01"). The CSV and report settings of the bank windows and the payroll
// register are kept so.
// Thread-safety: any thread (reads a process-wide global).

#include <string>
#include <string_view>

#include "common/common_export.h"

namespace cmn {

CMN_API std::string companyKey(std::string_view key);

}  // namespace cmn
