#pragma once
// The payee of a payables check as the bank's issued-check files and the combined check register
// name it.
// Thread-safety: reads the calling thread's AP06NONAPCHECKHEADER and AP02VENDOR record buffers.

#include <cstdint>
#include <string>
#include <string_view>

namespace quindle {

// The payee name of a payables check: a check not drawn for a vendor (type "N" or "D") names its
// payee in its AP06NONAPCHECKHEADER row, any other check the vendor; blank when neither is found.
std::string payablesPayee(char checkType, int32_t checkAid, std::string_view vendCode);

}  // namespace quindle
