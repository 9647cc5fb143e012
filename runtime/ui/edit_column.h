#pragma once
// The column editors of a list edited in place (EipManager, eip.h): what a column's editor shows
// when it opens, how it reads typed text (typed_value.h: the picture, then what the list's field
// holds; what does not fit is refused, never cut or rounded, with the reason the user is told),
// and the lookup beside it (a date picker, a list of accounts) that Alt+Down or its "..." button
// opens. A combo editor takes one of its choices.
// Thread-safety: none; owned by the list's window procedure.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/value.h"
#include "runtime/ui/binding.h"
#include "runtime/ui/ui_export.h"

namespace rt::ui {

namespace eip {
// Editor control properties.
inline constexpr int SelectAllProperty = 31752;
inline constexpr int UpperProperty = 31881;
inline constexpr int CapProperty = 31834;
inline constexpr int DropButtonProperty = 31756;   // the editor shows its drop button
inline constexpr int DropOnFocusProperty = 31757;  // its drop list opens with the focus
}  // namespace eip

// The entry column editor. Procedures derive from it to set properties on its control when it
// is created (CreateControl): 31752 selects the whole text when the editor opens (the first key
// typed replaces it), 31881 makes typed letters upper case, 31834 capitalises each word.
class RT_UI_API EditColumnClass {
 public:
  virtual ~EditColumnClass() = default;
  // picture: how typed text reads ("s2", "n9.2", "d1"); empty takes the text as it is.
  void Init(std::string picture = "", bool required = false);
  // Creates the edit control; overrides call this first, then SetProperty.
  virtual void CreateControl();
  void SetProperty(int property, const rt::Value& value) { properties_[property] = value; }
  std::optional<rt::Value> property(int property) const;
  int FEQ() const { return feq_; }
  void setFeq(int feq) { feq_ = feq; }
  int created() const { return created_; }
  // The variable the column edits (the list's field): typed text is read as an entry bound to
  // it reads it (typed_value.h), refused when the variable cannot hold it. The edit-in-place
  // manager sets it from the list's source when the editor opens.
  void setVariable(Binding variable) { variable_ = std::move(variable); }
  // The value typed text gives, or nullopt when the editor refuses it; a refusal gives its reason
  // through Refuse.
  virtual std::optional<rt::Value> Accept(const std::string& typed) const;
  // Accept, with the reason of a refusal kept for refusal().
  std::optional<rt::Value> Read(const std::string& typed);
  // Why the last Read refused: what the user is told (empty: nothing to tell, as when a lookup
  // was left without a choice).
  const std::string& refusal() const { return refusal_; }
  // The text the editor opens with for a value: the value through the picture.
  std::string Show(const rt::Value& v) const;
  // Whether the picture formats the value (a number, a date, a time, a pattern): such a value is
  // typed over, not into.
  bool TypedOver() const;
  // A lookup beside the editor: given the value in edit, the value chosen, or nullopt when the
  // user chose none. The base has none.
  virtual bool HasLookup() const { return false; }
  virtual std::optional<rt::Value> Lookup(const rt::Value& current);

 protected:
  // Refuses typed text, telling the user `why`; returns what Accept returns for it.
  std::optional<rt::Value> Refuse(std::string why) const;

 private:
  std::string picture_;
  Binding variable_;
  bool required_ = false;
  int feq_ = 0;
  int created_ = 0;
  std::map<int, rt::Value> properties_;
  mutable std::string refusal_;  // written by Refuse from the const Accept
};

// A combo bound as editor (a drop-down list of its choices): the typed value must be one of its
// choices (case folded to the stored spelling; with a picture, a value that reads as a choice
// does, "07" for "7") unless free typing is allowed.
class RT_UI_API EditComboClass : public EditColumnClass {
 public:
  void SetChoices(std::vector<std::string> choices, bool allowTyped = false);
  std::optional<rt::Value> Accept(const std::string& typed) const override;
  const std::vector<std::string>& choices() const { return choices_; }

 private:
  std::vector<std::string> choices_;
  bool allowTyped_ = false;
};

}  // namespace rt::ui
