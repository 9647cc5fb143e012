/*
 * Checks that only one of eight concurrent threads can claim the running flag, and that releasing
 * it lets a new claim succeed.
 */
#include "zorpel/statements/engine/statement_module.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace zorpel {
namespace {

TEST(StatementModule, OneStatementWindowAtATimeAcrossThreads) {
  cmn::ModuleVariables<StatementModule> module;
  std::atomic<int> claimed{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&] { claimed += module.tryClaimRunning() ? 1 : 0; });
  for (auto& t : threads) t.join();
  EXPECT_EQ(claimed.load(), 1);
  EXPECT_TRUE(module.running());
  module.releaseRunning();
  EXPECT_TRUE(module.tryClaimRunning());
}

}  // namespace
}  // namespace zorpel
