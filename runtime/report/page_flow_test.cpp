#include "runtime/report/page_flow.h"

#include <gtest/gtest.h>

#include <vector>

namespace rt::report {
namespace {

// Lays bands of the given heights into a body of height 1000 and returns the page (0-based)
// and the top of each band.
struct Placed {
  int page, top;
  bool operator==(const Placed&) const = default;
};
std::vector<Placed> paginate(const std::vector<int>& heights) {
  PageFlow flow(2000, 1000);
  std::vector<Placed> out;
  int page = 0;
  for (int h : heights) {
    if (!flow.fits(h)) {
      flow.newPage();
      ++page;
    }
    out.push_back({page, flow.take(h)});
  }
  return out;
}

TEST(PageFlow, BreaksOnlyWhenTheNextBandDoesNotFit) {
  struct Case {
    const char* name;
    std::vector<int> heights;
    std::vector<Placed> expected;
  } cases[] = {
      // Nothing printed: no page at all.
      {"empty", {}, {}},
      // Four bands of 250 end exactly at the body's bottom: still one page.
      {"exactly full", {250, 250, 250, 250}, {{0, 2000}, {0, 2250}, {0, 2500}, {0, 2750}}},
      // The fifth band would end past the bottom: it starts page 2 at the body's top.
      {"one row too many",
       {250, 250, 250, 250, 250},
       {{0, 2000}, {0, 2250}, {0, 2500}, {0, 2750}, {1, 2000}}},
      // A band taller than the body goes on a fresh page alone rather than looping forever.
      {"oversized band", {100, 1500, 100}, {{0, 2000}, {1, 2000}, {2, 2000}}},
      // A zero-height band (a spacer) never forces a break, even on a full page.
      {"zero height at bottom", {1000, 0}, {{0, 2000}, {0, 3000}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(paginate(c.heights), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace rt::report
