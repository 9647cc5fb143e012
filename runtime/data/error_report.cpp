#include <string>

#include "runtime/core/error_manager.h"
#include "runtime/data/data_errors.h"
#include "runtime/data/row_io.h"

namespace rt {

void reportToErrorClass(ErrorClass* errors, int code, const std::string& text,
                        const std::string& fileName) {
  if (code == data_error::kDriver) {
    // The driver's own code is the number in "(SQLite code N)" at the end of the text.
    std::string driverCode;
    if (auto at = text.rfind("(SQLite code "); at != std::string::npos)
      driverCode = text.substr(at + 13, text.size() - at - 14);
    ErrorStatusClass::current().SetError(code, "File System Error", driverCode, text);
  } else {
    ErrorStatusClass::current().SetError(code, text);
  }
  if (!errors) return;
  errors->SetField(fileName);
  errors->ThrowMessage(code, text);
}

}  // namespace rt
