#include "runtime/ui/standins.h"

#include <gtest/gtest.h>

#include <thread>

namespace rt::ui {
namespace {

TEST(StandIns, HelpViewerAndStylingRecordTheirCalls) {
  // The log is process-wide, so it is cleared before the exact sequence is compared.
  StandInLog::instance().clear();
  {
    HtmlHelp help;
    help.Init("qev.chm", 123);
    help.SetTopic("EntModLocations.htm");
    help.ShowTopic();
    help.Kill();
    EXPECT_EQ(help.shown(), 1);
  }
  thisMakeover().WindowOpen(1);
  EXPECT_EQ(thisMakeover().Style(1, 7, 1), 7);
  thisMakeover().Refresh(1);
  EXPECT_EQ(
      StandInLog::instance().calls(),
      (std::vector<std::string>{
          "tagHTMLHelp.Init(qev.chm,123)", "tagHTMLHelp.SetTopic(EntModLocations.htm)",
          "tagHTMLHelp.ShowTopic(EntModLocations.htm)", "tagHTMLHelp.Kill()",
          "ThisMakeover.WindowOpen(1)", "ThisMakeover.Style(1,7,1)", "ThisMakeover.Refresh(1)"}));
  EXPECT_EQ(StandInLog::instance().callsStartingWith("ThisMakeover.").size(), 3u);
}

// Windows on several threads open and close at once; the count must come back to zero and
// never go below it.
TEST(StandIns, OpenWindowQueueCountsAcrossThreads) {
  WindowOpenQueue& q = WindowOpenQueue::instance();
  q.Clear();
  std::vector<std::thread> threads;
  // Each thread removes only after its own 1000 adds, so every DeleteFirst finds an entry and each
  // should return true.
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&q] {
      for (int i = 0; i < 1000; ++i) q.Add();
      for (int i = 0; i < 1000; ++i) EXPECT_TRUE(q.DeleteFirst());
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(q.Records(), 0u);
  EXPECT_FALSE(q.DeleteFirst());
}

}  // namespace
}  // namespace rt::ui
