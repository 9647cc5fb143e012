#pragma once
// The window runtime's popup menus as Qt context menus at the mouse pointer: the chooser the
// front end installs for every menu without one of its own (rt::ui::setPopupMenuChooser).
// Thread-safety: may be called from any thread; the menu itself is shown on the GUI thread while
// the caller waits.

#include <string>
#include <vector>

#include "runtime/gui/gui_export.h"
#include "runtime/ui/popup.h"

namespace rt::gui {

// Shows the items (separators, disabled and checked items as such, '&' as access keys) and
// returns the name of the item chosen, or "" when the menu was dismissed.
RT_GUI_API std::string askQtPopupMenu(const std::vector<rt::ui::PopupItem>& items);

}  // namespace rt::gui
