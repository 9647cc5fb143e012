#pragma once
// Step objects of a sort order: they map the value of the order's leading field to a thumb
// position of the list's scroll bar (0..100) and back, so dragging the thumb positions the list
// at a proportional value.
// STEPSTRINGCLASS spreads strings over their first two characters: Init(1, ...) folds case and
// counts letters and digits only (the alphabetic scroll the lists use), Init(0, ...) takes
// every printable character. The numeric step spreads numbers over the range given to Init.
// Thread-safety: none; owned by the list's window procedure.

#include <string>

#include "runtime/core/value.h"
#include "runtime/ui/ui_export.h"

namespace rt::ui {

class StepClass {
 public:
  virtual ~StepClass() = default;
  // Thumb position 0..100 of a value.
  virtual int GetPercentile(const rt::Value& v) const = 0;
  // The value where a thumb at `percent` positions the list.
  virtual rt::Value GetValue(int percent) const = 0;
};

class RT_UI_API StepStringClass : public StepClass {
 public:
  // controls: 1 = letters and digits, case folded; 0 = every printable character.
  // scrollBy: accepted for the callers (3 in every list); the spread is fixed here.
  void Init(long controls, long scrollBy = 0);
  int GetPercentile(const rt::Value& v) const override;
  rt::Value GetValue(int percent) const override;

 private:
  std::string alphabet_ = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  bool fold_ = true;
};

class RT_UI_API StepLongClass : public StepClass {
 public:
  void Init(long low, long high);
  int GetPercentile(const rt::Value& v) const override;
  rt::Value GetValue(int percent) const override;

 private:
  long low_ = 0;
  long high_ = 100;
};

}  // namespace rt::ui
