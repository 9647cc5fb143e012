#pragma once
// The message box service installed now (the built-in headless one when none is), for a service
// that passes boxes on to it: a test that acts before a given box, say, and then lets the script
// answer it.
// Thread-safety: as setMessageBoxService; the service is held for as long as the caller keeps it.

#include <memory>

#include "runtime/core/core_export.h"
#include "runtime/core/message_box.h"

namespace rt {

RT_CORE_API std::shared_ptr<MessageBoxService> messageBoxService();

}  // namespace rt
