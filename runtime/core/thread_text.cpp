/*
 * Each thread's latest text lives in one thread_local string that the returned pointer reads.
 */
#include "runtime/core/thread_text.h"

#include <utility>

namespace rt {

const char* keepThreadText(std::string text) {
  thread_local std::string kept;
  kept = std::move(text);
  return kept.c_str();
}

}  // namespace rt
