#include "runtime/report/page_list.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace rt::report {
namespace {

TEST(PageList, NumberedPagesAreNamedOnDemandLikeAListOfNames) {
  const std::filesystem::path folder = "/tmp/run";
  PageList numbered = PageList::numbered(folder, 7, 2);
  numbered.push_back(PageList::pageFileName(folder, 9));  // the next number extends it
  const std::vector<std::string> names{"/tmp/run/page000007.qpg", "/tmp/run/page000008.qpg",
                                       "/tmp/run/page000009.qpg"};
  EXPECT_EQ(numbered, PageList(names));
  EXPECT_EQ(std::vector<std::string>(numbered.begin(), numbered.end()), names);
  EXPECT_EQ(numbered.front(), names.front());
  EXPECT_EQ(numbered.back(), names.back());
  EXPECT_THROW(numbered.at(3), std::out_of_range);

  // Any other file keeps every page and adds it at the end.
  PageList mixed = numbered;
  mixed.push_back("/elsewhere/p1");
  ASSERT_EQ(mixed.size(), 4u);
  EXPECT_EQ(mixed[2], names[2]);
  EXPECT_EQ(mixed[3], "/elsewhere/p1");
  EXPECT_EQ(numbered.size(), 3u);  // the copy it came from is untouched

  mixed.clear();
  EXPECT_TRUE(mixed.empty());
  EXPECT_EQ(mixed.begin(), mixed.end());
}

}  // namespace
}  // namespace rt::report
