#pragma once
// A live control of an open window: its structure, its screen contents (the text shown), the
// chosen item or row, its alert keys and its properties. Values move between the control and
// its use variable only through Window::display and Window::update.
// Thread-safety: owned by its Window; used only on the window's thread.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/ui/binding.h"
#include "runtime/ui/properties.h"
#include "runtime/ui/ui_export.h"
#include "runtime/ui/window_def.h"

namespace rt::ui {

// The rows a list control shows, supplied by the list's owner (a browse or a queue). Rows and
// columns are 1-based.
class ListSource {
 public:
  virtual ~ListSource() = default;
  virtual int rowCount() const = 0;
  virtual int columnCount() const = 0;
  // The cell as the list shows it (formatted with the column's picture).
  virtual std::string cellText(int row, int column) const = 0;
};

// Alert slots of a control: a key alerted in slot 249..255 replaces whatever key that slot held.
inline constexpr int kFirstAlertSlot = 249;
inline constexpr int kLastAlertSlot = 255;

class RT_UI_API Control {
 public:
  Control(ControlDef def, Binding binding);

  const ControlDef& def() const { return def_; }
  int feq() const { return def_.feq; }
  ControlType type() const { return def_.type; }
  const Binding& binding() const { return binding_; }
  void bind(Binding b) { binding_ = std::move(b); }

  // What the control shows: entry text, prompt/button caption, the chosen item of a drop list,
  // the check state ("1"/"0" or the def's values) of a check box, the option's chosen value.
  const std::string& contents() const { return contents_; }
  void setContents(std::string text) { contents_ = std::move(text); }
  // Set while the control holds text typed and not yet taken into the variable: the user's, or
  // a value the window could not judge (a read failed, Window::refuseStopped), held as text
  // refused so that however the control is left it is taken and judged again.
  bool dirty() const { return dirty_; }
  void setDirty(bool d) { dirty_ = d; }

  // A check box's values when on and off ("1" and "0" unless the structure names others).
  std::string onValue() const;
  std::string offValue() const;
  bool checked() const { return contents_ == onValue(); }

  // Chosen item (drop list, combo, list row, option radio, sheet tab), 1-based, 0 none.
  int choice() const { return choice_; }
  void setChoice(int c) { choice_ = c; }

  const std::vector<std::string>& items() const { return items_; }
  void setItems(std::vector<std::string> items) { items_ = std::move(items); }
  ListSource* listSource() const { return listSource_.get(); }
  void setListSource(std::shared_ptr<ListSource> s) { listSource_ = std::move(s); }
  // Rows of a list: the list source's, else the items.
  int rowCount() const;
  std::string rowText(int row) const;  // columns joined by '|' for a list source

  bool hidden() const { return hidden_; }
  void setHidden(bool h) { hidden_ = h; }
  bool disabled() const { return disabled_; }
  void setDisabled(bool d) { disabled_ = d; }
  bool required() const { return required_; }
  void setRequired(bool r) { required_ = r; }
  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool r) { readOnly_ = r; }

  // Alert keys: slot 249..255 (a later alert replaces the slot's key); alertKey(key) without a
  // slot adds the key to the control's free list of alerts.
  void alert(int slot, int key);
  void alert(int key);
  void unalert(int key);  // every slot and the free list
  bool isAlerted(int key) const;
  int alertInSlot(int slot) const;

  PropertySet& properties() { return props_; }
  const PropertySet& properties() const { return props_; }

  // What leaving the control does first, set by its owner (a list's row in edit completes): it
  // runs when the focus moves away, a click lands beside every control or the window is closed,
  // and false keeps the focus on the control (its owner told the user why).
  void setLeaving(std::function<bool()> leaving) { leaving_ = std::move(leaving); }
  bool leaves() const { return static_cast<bool>(leaving_); }
  bool leave() {
    if (!leaving_) return true;
    const std::function<bool()> leaving = leaving_;  // it may replace itself while it runs
    return leaving();
  }

 private:
  ControlDef def_;
  Binding binding_;
  std::string contents_;
  bool dirty_ = false;
  int choice_ = 0;
  std::vector<std::string> items_;
  std::shared_ptr<ListSource> listSource_;
  bool hidden_ = false, disabled_ = false, required_ = false, readOnly_ = false;
  std::array<int, kLastAlertSlot - kFirstAlertSlot + 1> slots_{};
  std::vector<int> freeAlerts_;
  PropertySet props_;
  std::function<bool()> leaving_;
};

// Whether a control of this type can ever take the focus (prompts, strings, boxes, lines,
// images, groups, panels, progress bars and regions cannot).
RT_UI_API bool isFocusableType(ControlType t);

}  // namespace rt::ui
