// Services replaced by one thread while others use them: no caller ever works on a freed object
// (AddressSanitizer), no unguarded access (ThreadSanitizer), and every replaced one is released.
#include "runtime/core/service_registry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "runtime/core/text_measure.h"

namespace rt {
namespace {

// A service whose calls read its own memory for a while, so a use after free is caught.
class Probe {
 public:
  explicit Probe(std::atomic<int>& alive) : alive_(alive), cells_(64, 7) { ++alive_; }
  ~Probe() {
    --alive_;
    cells_.assign(cells_.size(), 0);
  }
  int use() const {
    int sum = 0;
    for (int round = 0; round < 20; ++round) {
      for (int c : cells_) sum += c;
      std::this_thread::yield();
    }
    return sum;
  }

 private:
  std::atomic<int>& alive_;
  std::vector<int> cells_;
};

// Runs `users` threads calling `use` while `replacers` threads call `replace`, a fixed number of
// rounds each; returns how many calls saw a wrong answer.
int raceUseAndReplace(const std::function<bool()>& use, const std::function<void(int)>& replace) {
  constexpr int kUsers = 4, kReplacers = 2, kRounds = 300;
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int u = 0; u < kUsers; ++u)
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i)
        if (!use()) ++wrong;
    });
  for (int r = 0; r < kReplacers; ++r)
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) replace(i);
    });
  for (std::thread& t : threads) t.join();
  return wrong.load();
}

TEST(ServiceRegistry, AServiceReplacedWhileInUseLivesUntilItsLastCallerReturns) {
  std::atomic<int> alive{0};
  auto fallback = std::make_shared<Probe>(alive);
  ServiceRegistry<Probe> registry([fallback] { return fallback; });
  const int expected = fallback->use();
  const int wrong =
      raceUseAndReplace([&] { return registry.get()->use() == expected; },
                        [&](int i) {
                          // Every third round restores the fallback.
                          registry.set(i % 3 == 2 ? nullptr : std::make_shared<Probe>(alive));
                        });
  EXPECT_EQ(wrong, 0);
  registry.set(nullptr);
  EXPECT_EQ(registry.get(), fallback);
  EXPECT_EQ(alive.load(), 1);  // every replaced service was released; only the fallback is left
}

TEST(ServiceRegistry, WithoutAFallbackNothingIsHandedOutUntilInstalled) {
  std::atomic<int> alive{0};
  ServiceRegistry<Probe> registry;
  EXPECT_EQ(registry.get(), nullptr);
  registry.set(std::make_shared<Probe>(alive));
  EXPECT_NE(registry.get(), nullptr);
  registry.set(nullptr);
  EXPECT_EQ(registry.get(), nullptr);
  EXPECT_EQ(alive.load(), 0);
}

// The text measurer through its own functions: reports measure on some threads while the host
// installs metrics on another.
class ScaledMeasurer : public FixedTextMeasurer {
 public:
  double width(std::string_view text, const Font& font) override {
    return FixedTextMeasurer::width(text, font) * scale_;
  }

 private:
  double scale_ = 1;  // the same answer as the fixed one, from an object that may be freed
};

TEST(ServiceRegistry, TheTextMeasurerMayBeReplacedWhileTextIsMeasured) {
  const Font font;
  const double expected = FixedTextMeasurer().width("Statement", font);
  const int wrong = raceUseAndReplace(
      [&] {
        const std::shared_ptr<TextMeasurer> m = textMeasurer();
        std::this_thread::yield();
        return m->width("Statement", font) == expected;
      },
      [](int i) { setTextMeasurer(i % 2 ? nullptr : std::make_shared<ScaledMeasurer>()); });
  setTextMeasurer(nullptr);
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace rt
