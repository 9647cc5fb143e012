/*
 * Reads typed text into a column value and turns a value back into the text an editor opens with.
 * Init normalises the picture. CreateControl resets the control's properties, which Accept then
 * consults to fold case before it checks for blanks and reads the text through the picture into
 * the bound variable. A refusal goes through Refuse, which stores the reason for Read's caller to
 * fetch with refusal(). The combo editor first matches its choices ignoring case, and uses the
 * base reading only when free typing or a formatting picture lets it.
 */
#include "runtime/ui/edit_column.h"

#include <cctype>

#include "runtime/core/picture.h"
#include "runtime/core/quoted_value.h"
#include "runtime/ui/typed_value.h"

namespace rt::ui {

namespace {
// Only trailing spaces go; leading spaces stay, so "  AL " becomes "  AL".
std::string clipped(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}
std::string folded(std::string s) {
  // The cast to unsigned char keeps toupper defined for bytes above 127.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

void EditColumnClass::Init(std::string picture, bool required) {
  picture_ = std::move(picture);
  // A picture without its leading '@' gets one, so "s2" becomes "@s2"; an empty picture stays
  // empty and means the text is taken as it is.
  if (!picture_.empty() && picture_[0] != '@') picture_ = "@" + picture_;
  required_ = required;
}

void EditColumnClass::CreateControl() {
  ++created_;
  // The properties are emptied on every creation, so an override must call this first and set its
  // properties afterwards.
  properties_.clear();
}

std::optional<rt::Value> EditColumnClass::property(int property) const {
  auto it = properties_.find(property);
  if (it == properties_.end()) return std::nullopt;
  return it->second;
}

std::optional<rt::Value> EditColumnClass::Accept(const std::string& typedText) const {
  std::string typed = typedText;
  auto on = [this](int p) {
    auto v = property(p);
    return v && v->isTrue();
  };
  // Upper case wins when both properties are true; Cap is looked at only without it.
  if (on(eip::UpperProperty)) {
    typed = folded(typed);
  } else if (on(eip::CapProperty)) {
    // Each letter at the start or after a space is raised and the rest are left alone, so "new
    // york" gives "New York" and "nEW" gives "NEW".
    bool start = true;
    for (char& c : typed) {
      if (start) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      start = c == ' ';
    }
  }
  // The blank test runs on the folded text with trailing spaces clipped, so "   " counts as blank
  // and is refused.
  if (required_ && clipped(typed).empty()) return Refuse("A value is required here.");
  // A blank value under a formatting picture reads as 0 without going through readTypedValue.
  if (TypedOver() && clipped(typed).empty()) return rt::Value(0);
  std::string why;
  std::optional<rt::Value> v = readTypedValue(typed, picture_, variable_, std::nullopt, why);
  if (!v) return Refuse(why);
  return v;
}

std::optional<rt::Value> EditColumnClass::Read(const std::string& typed) {
  // Cleared first, so refusal() is empty after a Read that succeeds.
  refusal_.clear();
  return Accept(typed);
}

std::optional<rt::Value> EditColumnClass::Refuse(std::string why) const {
  refusal_ = std::move(why);
  return std::nullopt;
}

std::string EditColumnClass::Show(const rt::Value& v) const {
  // Without a picture, or with a string picture, the value's own text is shown with trailing
  // spaces clipped; otherwise the formatted text loses its padding on both sides, and an all-blank
  // result shows as empty.
  if (picture_.empty() || !TypedOver()) return clipped(v.toString());
  const std::string shown = rt::format(v, picture_);
  const auto first = shown.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : clipped(shown.substr(first));
}

bool EditColumnClass::TypedOver() const {
  return !picture_.empty() && rt::Picture::parse(picture_).kind() != rt::Picture::Kind::String;
}

std::optional<rt::Value> EditColumnClass::Lookup(const rt::Value&) {
  return std::nullopt;
}

void EditComboClass::SetChoices(std::vector<std::string> choices, bool allowTyped) {
  choices_ = std::move(choices);
  allowTyped_ = allowTyped;
}

std::optional<rt::Value> EditComboClass::Accept(const std::string& typed) const {
  // The typed text and each choice are compared clipped and upper-cased, and a match returns the
  // choice's stored spelling: "savings" gives "Savings".
  std::string want = folded(clipped(typed));
  for (const std::string& c : choices_)
    if (folded(clipped(c)) == want) return rt::Value(c);
  if (allowTyped_) return EditColumnClass::Accept(typed);
  // A choice typed another way: "07" for the post month 7.
  if (TypedOver())
    if (std::optional<rt::Value> v = EditColumnClass::Accept(typed))
      for (const std::string& c : choices_)
        if (std::optional<rt::Value> choice = EditColumnClass::Accept(c);
            choice && rt::compare(*v, *choice) == 0)
          return rt::Value(c);
  // The refusal lists every choice clipped and joined by ", ".
  std::string offered;
  for (const std::string& c : choices_) offered += (offered.empty() ? "" : ", ") + clipped(c);
  return Refuse(rt::quotedValue(clipped(typed)) + " is not one of the choices: " + offered + ".");
}

}  // namespace rt::ui
