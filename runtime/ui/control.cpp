/*
 * Implements a control's initial state, check-box values, list rows and alert keys. The
 * constructor copies items and flags out of the definition, so the later setters change only the
 * live control. A key can be alerted in one of the fixed slots 249..255 or on a free list, and
 * unalert and isAlerted search both.
 */
#include "runtime/ui/control.h"

#include <algorithm>

namespace rt::ui {

Control::Control(ControlDef def, Binding binding)
    : def_(std::move(def)), binding_(std::move(binding)) {
  items_ = def_.items;
  hidden_ = def_.flags.hide;
  disabled_ = def_.flags.disable;
  required_ = def_.flags.required;
  readOnly_ = def_.flags.readOnly;
  // Unbound captioned controls show their definition text; bound ones start with empty contents.
  if (binding_.bound() == false &&
      (def_.type == ControlType::Prompt || def_.type == ControlType::Button ||
       def_.type == ControlType::String || def_.type == ControlType::Tab ||
       def_.type == ControlType::Group || def_.type == ControlType::Radio))
    contents_ = def_.text;
  // A check box starts in its off state, whatever text it has.
  if (def_.type == ControlType::Check) contents_ = offValue();
}

std::string Control::onValue() const {
  // An empty value in the definition means "1".
  return def_.value.empty() ? "1" : def_.value;
}
std::string Control::offValue() const {
  return def_.offValue.empty() ? "0" : def_.offValue;
}

int Control::rowCount() const {
  if (listSource_) return listSource_->rowCount();
  return static_cast<int>(items_.size());
}

std::string Control::rowText(int row) const {
  // Out-of-range rows, 0 included, give empty text instead of an index error.
  if (row < 1 || row > rowCount()) return {};
  if (!listSource_) return items_[static_cast<size_t>(row - 1)];
  std::string text;
  // Cells are joined with '|', e.g. cells "NV" and "Nevada" give "NV|Nevada".
  for (int c = 1; c <= listSource_->columnCount(); ++c) {
    if (c > 1) text += '|';
    text += listSource_->cellText(row, c);
  }
  return text;
}

void Control::alert(int slot, int key) {
  // A slot outside 249..255 falls back to the free list rather than being dropped.
  if (slot < kFirstAlertSlot || slot > kLastAlertSlot) {
    alert(key);
    return;
  }
  slots_[static_cast<size_t>(slot - kFirstAlertSlot)] = key;
}

void Control::alert(int key) {
  // The free list keeps no duplicates, so alerting a key twice adds it once.
  if (std::find(freeAlerts_.begin(), freeAlerts_.end(), key) == freeAlerts_.end())
    freeAlerts_.push_back(key);
}

void Control::unalert(int key) {
  for (auto& s : slots_)
    if (s == key) s = 0;
  std::erase(freeAlerts_, key);
}

bool Control::isAlerted(int key) const {
  // 0 marks an empty slot, so it never counts as alerted.
  if (key == 0) return false;
  return std::find(slots_.begin(), slots_.end(), key) != slots_.end() ||
         std::find(freeAlerts_.begin(), freeAlerts_.end(), key) != freeAlerts_.end();
}

int Control::alertInSlot(int slot) const {
  if (slot < kFirstAlertSlot || slot > kLastAlertSlot) return 0;
  return slots_[static_cast<size_t>(slot - kFirstAlertSlot)];
}

bool isFocusableType(ControlType t) {
  switch (t) {
    case ControlType::Entry:
    case ControlType::Button:
    case ControlType::Check:
    case ControlType::List:
    case ControlType::Combo:
    case ControlType::Spin:
    case ControlType::Text:
    case ControlType::Radio:
    case ControlType::DropList:
    case ControlType::Sheet:
      return true;
    default:
      return false;
  }
}

}  // namespace rt::ui
