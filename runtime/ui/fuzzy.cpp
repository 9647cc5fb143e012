/*
 * Scores a query against a text from 0 to 100. Both strings are lower-cased unless the case option
 * is off and split into alphanumeric words. Each query word scores 100 when found: as a whole text
 * word in word-only mode, or otherwise anywhere in the text. Outside word-only mode, a word not
 * found scores by its longest common subsequence with the best text word. Match averages the word
 * scores, and the options keep their values until SetOption changes them or Init resets them.
 */
#include "runtime/ui/fuzzy.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

namespace rt::ui {

namespace {

// Every non-alphanumeric character separates words, so "sub-dir 2" gives sub, dir, 2; an empty or
// all-punctuation string gives none.
std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      cur += c;
    } else if (!cur.empty()) {
      out.push_back(cur);
      cur.clear();
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

std::string folded(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Length of the longest common subsequence of a and b.
std::size_t commonRun(const std::string& a, const std::string& b) {
  // Only two rows of the table are kept; after each swap prev holds the row for the characters of
  // a seen so far, and cur[0] stays 0.
  std::vector<std::size_t> prev(b.size() + 1, 0), cur(b.size() + 1, 0);
  for (char ca : a) {
    for (std::size_t j = 0; j < b.size(); ++j)
      cur[j + 1] = ca == b[j] ? prev[j] + 1 : std::max(prev[j + 1], cur[j]);
    std::swap(prev, cur);
  }
  // For example, "natinal" against "national" gives 7.
  return prev[b.size()];
}

}  // namespace

void FuzzyClass::Init() {
  ignoreCase_ = true;
  wordOnly_ = false;
}

void FuzzyClass::Kill() {}

void FuzzyClass::SetOption(int option, long value) {
  if (option == kIgnoreCase)
    ignoreCase_ = value != 0;
  else if (option == kWordOnly)
    wordOnly_ = value != 0;
}

long FuzzyClass::GetOption(int option) const {
  if (option == kIgnoreCase) return ignoreCase_ ? 1 : 0;
  if (option == kWordOnly) return wordOnly_ ? 1 : 0;
  return 0;
}

int FuzzyClass::Match(const std::string& text, const std::string& query) const {
  std::string t = ignoreCase_ ? folded(text) : text;
  std::string q = ignoreCase_ ? folded(query) : query;
  std::vector<std::string> queryWords = words(q);
  // Returning here also keeps the final division from dividing by zero.
  if (queryWords.empty()) return 0;
  std::vector<std::string> textWords = words(t);
  long total = 0;
  for (const std::string& w : queryWords) {
    long best = 0;
    if (wordOnly_) {
      for (const std::string& tw : textWords) {
        if (tw == w) {
          best = 100;
          break;
        }
      }
    } else if (t.find(w) != std::string::npos) {
      best = 100;
    } else {
      for (const std::string& tw : textWords) {
        // Characters of the query word found in order, against the longer of the two words.
        std::size_t run = commonRun(w, tw);
        // 7 * 100 / 8 = 87 for the typo above; a word with nothing in common scores 0, so "bank
        // zzzz" averages (100 + 0) / 2 = 50.
        best = std::max<long>(best, static_cast<long>(run * 100 / std::max(w.size(), tw.size())));
      }
    }
    total += best;
  }
  // Integer division truncates the average.
  return static_cast<int>(total / static_cast<long>(queryWords.size()));
}

}  // namespace rt::ui
