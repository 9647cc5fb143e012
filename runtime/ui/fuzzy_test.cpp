#include "runtime/ui/fuzzy.h"

#include <gtest/gtest.h>

namespace rt::ui {
namespace {

TEST(Fuzzy, ScoresByOptions) {
  struct Case {
    long ignoreCase, wordOnly;
    std::string text, query;
    int low, high;  // expected score range, inclusive
  };
  const std::vector<Case> cases = {
      {1, 0, "First National Bank", "national", 100, 100},
      {0, 0, "First National Bank", "national", 0, 99},   // case matters
      {1, 0, "First National Bank", "nation", 100, 100},  // part of a word
      {1, 1, "First National Bank", "nation", 0, 99},     // whole words only
      {1, 1, "First National Bank", "bank first", 100, 100},
      {1, 0, "First National Bank", "bank zzzz", 50, 50},  // one of two words
      {1, 0, "First National Bank", "natinal", 70, 99},    // a typo scores high, not full
      {1, 0, "First National Bank", "", 0, 0},
      {1, 0, "", "bank", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " / " + c.query);
    FuzzyClass f;
    f.Init();
    f.SetOption(FuzzyClass::kIgnoreCase, c.ignoreCase);
    f.SetOption(FuzzyClass::kWordOnly, c.wordOnly);
    int score = f.Match(c.text, c.query);
    EXPECT_GE(score, c.low);
    EXPECT_LE(score, c.high);
  }
}

}  // namespace
}  // namespace rt::ui
