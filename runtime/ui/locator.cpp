/*
 * Turns a list locator's typed or accepted text into a value to position at. Keys change the text
 * one character at a time, and an accepted entry replaces it. target() reads the text through the
 * field's picture.
 */
#include "runtime/ui/locator.h"

#include "runtime/core/picture.h"
#include "runtime/ui/keys.h"

namespace rt::ui {

void LocatorClass::Init(int control, std::string field, int length, std::string picture) {
  control_ = control;
  field_ = std::move(field);
  length_ = length;
  picture_ = std::move(picture);
  // A picture given without '@' gets one, so "s30" is stored as "@s30".
  if (!picture_.empty() && picture_[0] != '@') picture_ = "@" + picture_;
  text_.clear();
}

bool LocatorClass::TakeKey(int keyCode, char typed) {
  if (keyCode == key::Backspace) {
    if (text_.empty()) return false;
    text_.pop_back();
    return true;
  }
  // Control characters and DEL are refused; only printable text is added.
  if (static_cast<unsigned char>(typed) < 32 || typed == 127) return false;
  if (length_ > 0 && static_cast<int>(text_.size()) >= length_) return false;
  text_ += typed;
  return true;
}

// The text is clipped to length and its trailing spaces are dropped: with length 5, "AB   CD"
// becomes "AB   " and then "AB".
void LocatorClass::TakeAccepted(const std::string& entryText) {
  text_ = length_ > 0 && static_cast<int>(entryText.size()) > length_
              ? entryText.substr(0, static_cast<std::size_t>(length_))
              : entryText;
  while (!text_.empty() && text_.back() == ' ') text_.pop_back();
}

std::optional<rt::Value> LocatorClass::target() const {
  if (text_.empty()) return std::nullopt;
  if (picture_.empty()) return rt::Value(text_);
  rt::Picture pic = rt::Picture::parse(picture_);
  // A string picture takes the text as typed; any other picture deformats it.
  if (pic.kind() == rt::Picture::Kind::String) return rt::Value(text_);
  return rt::deformat(text_, picture_);
}

}  // namespace rt::ui
