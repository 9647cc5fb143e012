#pragma once
// The company a data folder holds, as the main window names it: the current company code's
// entry of the suite's company list (MULCO), or with no code chosen the folder's first company.
// Thread-safety: reads through the calling thread's connection to the data folder.
#include <string>

namespace host {

// "0001 Harbor Point Supply Co."; the code alone when the list does not hold it; "" when the
// folder names no company and none was chosen.
std::string companyOfDataFolder(const std::string& currentCode);

}  // namespace host
