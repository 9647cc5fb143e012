#include "runtime/core/threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <vector>

namespace {

TEST(Threads, StartedThreadsRunWithTinyStacksAndAreAllJoined) {
  std::atomic<int> ran{0};
  std::set<int> ids;
  for (int i = 0; i < 5; ++i) {
    // 1 byte is below any system minimum; a nested start is joined too.
    ids.insert(rt::startThread(
        [&] {
          ++ran;
          rt::startThread([&] { ++ran; });
        },
        i == 0 ? 1 : 0));
  }
  rt::startThread([] { throw std::runtime_error("ends only this thread"); });
  rt::joinStartedThreads();
  EXPECT_EQ(ran.load(), 10);
  EXPECT_EQ(ids.size(), 5u);
  EXPECT_EQ(ids.count(0), 0u);
}

// A window started with the platform's 25000-byte stack runs C++ and SQLite frames: a call chain
// that needs far more than 25000 bytes must still run.
TEST(Threads, ASmallStackRequestStillRunsADeepCallChain) {
  std::atomic<bool> done{false};
  rt::startThread(
      [&] {
        volatile char frame[256 * 1024];
        frame[0] = 1;
        frame[sizeof frame - 1] = frame[0];
        done = frame[sizeof frame - 1] == 1;
      },
      25000);
  rt::joinStartedThreads();
  EXPECT_TRUE(done);
}

}  // namespace
