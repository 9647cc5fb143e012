#pragma once
// Locators of a list: the text the user typed to find a row, turned into the value of the sort
// order's leading field at which the list positions itself (the first row at or after it).
// INCREMENTALLOCATORCLASS positions after every typed character; the entry locator positions
// when its entry is accepted. Typed text is read through the field's picture, so "12" finds
// check 12 and "3/1/2026" finds that date; text the picture cannot read finds nothing.
// Thread-safety: none; owned by the list's window procedure.

#include <optional>
#include <string>

#include "runtime/core/value.h"
#include "runtime/ui/ui_export.h"

namespace rt::ui {

class RT_UI_API LocatorClass {
 public:
  enum class Mode { Incremental, Entry };
  explicit LocatorClass(Mode mode) : mode_(mode) {}
  virtual ~LocatorClass() = default;

  // control: the locator's display control (0 for none); field: the order's leading field
  // ("INLO:NAME"); length: characters it holds; picture: how typed text reads ("s30", "n09B",
  // "d1"); an empty picture takes the text as it is.
  void Init(int control, std::string field, int length, std::string picture = "");
  Mode mode() const { return mode_; }
  int control() const { return control_; }
  const std::string& field() const { return field_; }
  int length() const { return length_; }

  // What the user typed so far (shown in the locator control).
  const std::string& text() const { return text_; }
  void Reset() { text_.clear(); }

  // Incremental: a printable character is added (up to the length), Backspace removes the last
  // one; returns true when the text changed and the list should position again.
  bool TakeKey(int keyCode, char typed);
  // Entry locator: the accepted entry text becomes the locator's text.
  void TakeAccepted(const std::string& entryText);
  // Value to position at, or nullopt when the text is empty or cannot be read.
  std::optional<rt::Value> target() const;

 private:
  Mode mode_;
  int control_ = 0;
  std::string field_;
  int length_ = 0;
  std::string picture_;
  std::string text_;
};

class IncrementalLocatorClass : public LocatorClass {
 public:
  IncrementalLocatorClass() : LocatorClass(Mode::Incremental) {}
};

class EntryLocatorClass : public LocatorClass {
 public:
  EntryLocatorClass() : LocatorClass(Mode::Entry) {}
};

}  // namespace rt::ui
