/*
 * Keeps a menu's items in the order they were added and finds them by name with a linear scan that
 * stops at the first match, so a later item sharing a name cannot be told apart. Ask takes the
 * menu's own chooser if one is set, else a copy of the process-wide one, and passes on its answer
 * only when that names an enabled item that is not a separator; anything else comes back as "".
 */
#include "runtime/ui/popup.h"

#include <algorithm>
#include <mutex>

namespace rt::ui {

void PopupClass::Init() {
  items_.clear();
}
void PopupClass::Kill() {
  items_.clear();
}

std::string PopupClass::AddItem(const std::string& text, const std::string& name) {
  PopupItem it;
  it.text = text;
  it.name = name;
  // A name made from the text drops '&' and spaces: "&Insert" gives "Insert", "Tag All" gives
  // "TagAll".
  if (it.name.empty()) {
    for (char c : text)
      if (c != '&' && c != ' ') it.name += c;
    // A separator's text "-" would make the name "-" for every separator, so it is named by its
    // position instead: added as the third item it becomes "Separator3".
    if (it.separator()) it.name = "Separator" + std::to_string(items_.size() + 1);
  }
  items_.push_back(it);
  return it.name;
}

PopupItem* PopupClass::find(const std::string& name) {
  for (PopupItem& it : items_)
    if (it.name == name) return &it;
  return nullptr;
}

const PopupItem* PopupClass::item(const std::string& name) const {
  return const_cast<PopupClass*>(this)->find(name);
}

bool PopupClass::DeleteItem(const std::string& name) {
  auto it = std::find_if(items_.begin(), items_.end(),
                         [&](const PopupItem& i) { return i.name == name; });
  if (it == items_.end()) return false;
  items_.erase(it);
  return true;
}

bool PopupClass::SetItemEnable(const std::string& name, bool enabled) {
  PopupItem* it = find(name);
  if (!it) return false;
  it->enabled = enabled;
  return true;
}

bool PopupClass::SetItemCheck(const std::string& name, bool checked) {
  PopupItem* it = find(name);
  if (!it) return false;
  it->checked = checked;
  return true;
}

namespace {
std::mutex chooserMutex;
PopupClass::Chooser& frontEndChooser() {
  // A function-local static is built on first use and lives to the end of the program; every
  // access goes through chooserMutex.
  static PopupClass::Chooser chooser;
  return chooser;
}
}  // namespace

void setPopupMenuChooser(PopupClass::Chooser chooser) {
  std::lock_guard lock(chooserMutex);
  frontEndChooser() = std::move(chooser);
}

PopupClass::Chooser popupMenuChooser() {
  std::lock_guard lock(chooserMutex);
  return frontEndChooser();
}

std::string PopupClass::Ask() {
  // Counted on each call, including calls that end with the menu dismissed.
  ++asked_;
  // The chooser is copied under the lock and then called outside it, so a chooser that calls
  // setPopupMenuChooser does not deadlock.
  const Chooser chooser = chooser_ ? chooser_ : popupMenuChooser();
  if (!chooser) return "";
  std::string chosen = chooser(items_);
  const PopupItem* it = item(chosen);
  if (!it || !it->enabled || it->separator()) return "";
  return chosen;
}

}  // namespace rt::ui
