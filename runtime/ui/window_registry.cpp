/*
 * Keeps a process-wide list of (window, title) pairs under one mutex. opened appends a pair,
 * retitled updates every entry for the window, closed erases them, and titles returns the titles
 * in the order the windows were opened.
 */
#include "runtime/ui/window_registry.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "runtime/ui/window.h"

namespace rt::ui {
namespace registry {
namespace {
std::mutex gMutex;
std::vector<std::pair<const Window*, std::string>> gWindows;
}  // namespace

void opened(const Window* w, std::string title) {
  std::lock_guard lock(gMutex);
  gWindows.emplace_back(w, std::move(title));
}

void retitled(const Window* w, std::string title) {
  std::lock_guard lock(gMutex);
  for (auto& e : gWindows)
    if (e.first == w) e.second = std::move(title);
}

void closed(const Window* w) {
  std::lock_guard lock(gMutex);
  std::erase_if(gWindows, [w](const auto& e) { return e.first == w; });
}

std::vector<std::string> titles() {
  std::lock_guard lock(gMutex);
  std::vector<std::string> out;
  // Returns a copy, so callers read the titles without holding the lock.
  for (auto& e : gWindows) out.push_back(e.second);
  return out;
}
}  // namespace registry

std::vector<std::string> openWindowTitles() {
  return registry::titles();
}

}  // namespace rt::ui
