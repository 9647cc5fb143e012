#pragma once
// Process-wide list of the open windows and their titles, so that an input source shared by
// several threads can tell which windows exist anywhere. Internal to the window runtime.
// Thread-safety: every function is guarded by one mutex.

#include <string>
#include <vector>

namespace rt::ui {
class Window;
namespace registry {
void opened(const Window* w, std::string title);
void retitled(const Window* w, std::string title);
void closed(const Window* w);
std::vector<std::string> titles();
}  // namespace registry
}  // namespace rt::ui
