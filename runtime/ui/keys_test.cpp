#include "runtime/ui/keys.h"

#include <gtest/gtest.h>

namespace rt::ui::key {
namespace {

TEST(KeyNames, ReadAsTheScriptLanguageWritesThem) {
  struct Case {
    const char* name;
    std::optional<int> code;
  };
  const Case cases[] = {
      {"Tab", 9},          {"ShiftTab", 265},  {"Shift+Tab", 265},  {"a", 'A'},
      {"7", '7'},          // a lone digit is the digit key, not key code 7
      {"0", '0'},          {"117", 117},        {"734", 734},        {"F2", F1 + 1},
      {"History", 734},    {"Ctrl+", std::nullopt}, {"Bogus+A", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(fromName(c.name), c.code) << c.name;
}

}  // namespace
}  // namespace rt::ui::key
