#pragma once
// The period add-on's two lookups, shared by its report and purge windows: its bank accounts
// (ZKQUINDLEBANK) and its statement periods (ZKQUINDLEPERIODS).
// Thread-safety: used on the calling window's thread.

#include <string>

#include "common/work_outcome.h"
#include "runtime/ui/window_manager.h"

namespace rt::ui {
class Window;
}

namespace quindle {

cmn::WorkOutcome BrowseBankAccountsinQuindleForZKMod();

namespace bankui {

// Is `value` an add-on bank account (account) or statement period on file?
bool addOnValueExists(const std::string& value, bool account);
// The file's select list starting from `value`; true with the chosen value in it.
bool chooseAddOnValue(std::string& value, bool account);
// An entry of either kind accepted: a value not on file opens the select list, and a list left
// without a choice puts the typing back on entry `feq`.
rt::ui::Level acceptAddOnEntry(rt::ui::Window& w, std::string& value, int feq, bool account);

}  // namespace bankui
}  // namespace quindle
