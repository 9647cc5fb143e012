#pragma once
// Choosing the company a session works in, as the suite's main program does before it calls the
// libraries: the company code goes into GLO:CURRENTCODE and the company's name into GLO:CONAME,
// both from the suite's company list (MULCO), the row every report heading takes its name from.
// Thread-safety: sets process-wide globals; reads MULCO into the calling thread's buffer.

#include <string_view>

#include "globaldata/global_export.h"

namespace glo {

// A code without a MULCO row (or a blank code) leaves GLO:CONAME blank.
GLO_API void chooseCompany(std::string_view companyCode);

}  // namespace glo
