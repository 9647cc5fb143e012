#pragma once
// POPUPCLASS: a context menu of named items. Ask() shows it and returns the name of the chosen
// item, or "" when the menu was dismissed. The choice comes from the menu's own chooser (a
// test's) or else the front end's (setPopupMenuChooser); a disabled item or a separator is never
// returned.
// Thread-safety: none; owned by the window procedure's thread.

#include <functional>
#include <string>
#include <vector>

#include "runtime/ui/ui_export.h"

namespace rt::ui {

struct PopupItem {
  std::string name;
  std::string text;  // "-" marks a separator
  bool enabled = true;
  bool checked = false;
  bool separator() const { return text == "-"; }
};

class RT_UI_API PopupClass {
 public:
  using Chooser = std::function<std::string(const std::vector<PopupItem>&)>;

  void Init();
  void Kill();
  // Adds an item and returns its name; an empty name is made from the text without '&'.
  std::string AddItem(const std::string& text, const std::string& name = "");
  bool DeleteItem(const std::string& name);
  int Items() const { return static_cast<int>(items_.size()); }
  const std::vector<PopupItem>& items() const { return items_; }
  bool SetItemEnable(const std::string& name, bool enabled);
  bool SetItemCheck(const std::string& name, bool checked);
  const PopupItem* item(const std::string& name) const;

  void SetChooser(Chooser chooser) { chooser_ = std::move(chooser); }
  std::string Ask();
  int timesAsked() const { return asked_; }

 private:
  PopupItem* find(const std::string& name);
  std::vector<PopupItem> items_;
  Chooser chooser_;
  int asked_ = 0;
};

// The chooser of every menu that has none of its own: the front end's menu on the screen. Null
// (the default, as under a script): such a menu is dismissed. Safe to set and ask from any thread.
RT_UI_API void setPopupMenuChooser(PopupClass::Chooser chooser);
PopupClass::Chooser popupMenuChooser();

}  // namespace rt::ui
