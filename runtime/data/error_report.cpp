#include <string>

#include "runtime/core/error_manager.h"
#include "runtime/data/data_errors.h"
#include "runtime/data/row_io.h"

namespace rt {

void setErrorStatus(int code, const std::string& text) {
  if (code == data_error::kDriver) {
    // The driver's own code is the number in "(SQLite code N)" at the end of the text.
    // The message keeps SQLite's text; the warnings show the code beside it.
    std::string driverCode, message = text;
    if (auto at = text.rfind("(SQLite code "); at != std::string::npos) {
      driverCode = text.substr(at + 13, text.size() - at - 14);
      message = text.substr(0, at);
      while (!message.empty() && message.back() == ' ') message.pop_back();
    }
    ErrorStatusClass::current().SetError(code, "File System Error", driverCode, message);
  } else {
    ErrorStatusClass::current().SetError(code, text);
  }
}

void reportToErrorClass(ErrorClass* errors, int code, const std::string& text,
                        const std::string& fileName) {
  setErrorStatus(code, text);
  if (!errors) return;
  errors->SetField(fileName);
  errors->ThrowMessage(code, text);
}

}  // namespace rt
