#pragma once
// FUZZYCLASS: scores how well a typed query matches a text, 0 (nothing) to 100 (every query
// word found as it is). Option 1 (on by default) ignores case; option 2 (off by default) counts
// only whole words of the text as matches. A query word not found whole scores by the longest
// run of its characters that the text holds in order, relative to its length.
// Thread-safety: none; one matcher per library, used on the caller's thread.

#include <string>

#include "runtime/ui/ui_export.h"

namespace rt::ui {

class RT_UI_API FuzzyClass {
 public:
  enum Option { kIgnoreCase = 1, kWordOnly = 2 };

  void Init();
  void Kill();
  // Unknown options are ignored.
  void SetOption(int option, long value);
  long GetOption(int option) const;
  // Match score of `query` in `text`, 0..100; an empty query scores 0.
  int Match(const std::string& text, const std::string& query) const;

 private:
  bool ignoreCase_ = true;
  bool wordOnly_ = false;
};

}  // namespace rt::ui
