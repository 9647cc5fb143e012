#pragma once
// Text metrics for report layout: how wide a run of text is in a given font, and how tall a line
// is.

#include <memory>
#include <string>
#include <string_view>

#include "runtime/core/core_export.h"

namespace rt {

// A font as reports and windows declare it: face name, size in points and style.
struct Font {
  std::string face = "Arial";
  double points = 10;
  bool bold = false;
  bool italic = false;
  bool underline = false;

  bool operator==(const Font&) const = default;
};

// Measures text in thousandths of an inch. Thread-safety: an implementation must allow
// concurrent calls from several threads (the default one is stateless).
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual double width(std::string_view text, const Font& font) = 0;
  virtual double ascent(const Font& font) = 0;   // baseline to the top of the tallest glyph
  virtual double descent(const Font& font) = 0;  // baseline to the bottom, positive
  virtual double height(const Font& font) = 0;   // distance between two lines of text
};

// Deterministic metrics that need no font files: every character is 0.6 em wide, the ascent
// 0.8 em, the descent 0.2 em, a line 1.15 em. Headless tests lay out against it.
class RT_CORE_API FixedTextMeasurer : public TextMeasurer {
 public:
  double width(std::string_view text, const Font& font) override;
  double ascent(const Font& font) override;
  double descent(const Font& font) override;
  double height(const Font& font) override;
};

// The process-wide measurer: the fixed one until someone installs real metrics. Hold the
// pointer for as long as the measuring goes on: a measurer replaced meanwhile lives until then.
RT_CORE_API std::shared_ptr<TextMeasurer> textMeasurer();
// Installs a measurer (nullptr restores the fixed default), from any thread.
RT_CORE_API void setTextMeasurer(std::shared_ptr<TextMeasurer> measurer);

}  // namespace rt
