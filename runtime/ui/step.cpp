/*
 * Maps a value to a percentage and back, for a position along a range. The string stepper ranks a
 * value by its first two characters as a two-digit number in base n, where n is the alphabet's
 * size. The long stepper places a value linearly between its bounds. Init must run first; GetValue
 * inverts GetPercentile only approximately.
 */
#include "runtime/ui/step.h"

#include <algorithm>
#include <cctype>

namespace rt::ui {

void StepStringClass::Init(long controls, long scrollBy) {
  (void)scrollBy;
  // A non-zero `controls` folds case onto a 37-character alphabet; otherwise the alphabet is the
  // 95 printable ASCII characters.
  fold_ = controls != 0;
  if (fold_) {
    alphabet_ = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  } else {
    alphabet_.clear();
    for (int c = 32; c < 127; ++c) alphabet_ += static_cast<char>(c);
  }
}

int StepStringClass::GetPercentile(const rt::Value& v) const {
  std::string s = v.toString();
  const long n = static_cast<long>(alphabet_.size());
  long rank = 0;
  for (int i = 0; i < 2; ++i) {
    // A value shorter than two characters is padded with spaces, which rank 0 in both alphabets.
    char c = i < static_cast<int>(s.size()) ? s[static_cast<std::size_t>(i)] : ' ';
    if (fold_) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::size_t at = alphabet_.find(c);
    // A character outside the alphabet ranks 0 when it is a control character and as the last
    // entry otherwise.
    long idx = at == std::string::npos ? (static_cast<unsigned char>(c) < ' ' ? 0 : n - 1)
                                       : static_cast<long>(at);
    rank = rank * n + idx;
  }
  // Example (folded, n=37): "B" gives rank 12*37+0=444, and 444*100/1368 is 32.
  return static_cast<int>(rank * 100 / (n * n - 1));
}

rt::Value StepStringClass::GetValue(int percent) const {
  percent = std::clamp(percent, 0, 100);
  const long n = static_cast<long>(alphabet_.size());
  // Example (folded): 32 gives rank 32*1368/100=437, so the characters are 437/37=11 ('A') and
  // 437%37=30 ('T'), giving "AT". The round trip from "B" does not come back exactly.
  long rank = percent * (n * n - 1) / 100;
  std::string s;
  s += alphabet_[static_cast<std::size_t>(rank / n)];
  s += alphabet_[static_cast<std::size_t>(rank % n)];
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return rt::Value(s);
}

void StepLongClass::Init(long low, long high) {
  // Swapped bounds are put in order, so the callers below can assume low_ <= high_.
  low_ = std::min(low, high);
  high_ = std::max(low, high);
}

int StepLongClass::GetPercentile(const rt::Value& v) const {
  // Equal bounds would divide by zero below.
  if (high_ == low_) return 0;
  long long x = std::clamp<long long>(v.toInt(), low_, high_);
  // Example: bounds 1..9 and value 5 give 4*100/8=50. Values outside the bounds clamp to 0 or 100.
  return static_cast<int>((x - low_) * 100 / (high_ - low_));
}

rt::Value StepLongClass::GetValue(int percent) const {
  percent = std::clamp(percent, 0, 100);
  // Example: bounds 1..9 and 50 give 1+8*50/100=5. The arithmetic runs in long long so the span
  // cannot overflow long.
  return rt::Value(static_cast<long long>(low_) +
                   (static_cast<long long>(high_) - low_) * percent / 100);
}

}  // namespace rt::ui
