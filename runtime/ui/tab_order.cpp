#include "runtime/ui/tab_order.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace rt::ui {

namespace {

// How far below the top of a row's first control another control's top may lie and still be read
// in that row: the height of a line of entries (a lookup button stands a unit or two higher or
// lower than its entry).
constexpr int kLine = 12;

}  // namespace

std::vector<int> readingOrder(const std::vector<PlacedControl>& controls) {
  std::map<int, std::size_t> index;
  for (std::size_t i = 0; i < controls.size(); ++i) index[controls[i].feq] = i;
  // Where each control is read: its own place, else (none given) its holder's.
  std::vector<PlacedControl> placed = controls;
  std::function<const PlacedControl&(std::size_t, int)> place =
      [&](std::size_t i, int depth) -> const PlacedControl& {
    PlacedControl& c = placed[i];
    const bool none = c.x == 0 && c.y == 0 && c.w == 0 && c.h == 0;
    auto holder = index.find(c.parent);
    if (none && holder != index.end() && holder->second != i && depth < 64) {
      const PlacedControl& p = place(holder->second, depth + 1);
      c.x = p.x;
      c.y = p.y;
      c.w = p.w;
      c.h = p.h;
    }
    return c;
  };
  std::map<int, std::vector<std::size_t>> held;  // holder -> its controls, in structure order
  for (std::size_t i = 0; i < controls.size(); ++i) {
    place(i, 0);
    const int parent = index.count(controls[i].parent) && controls[i].parent != controls[i].feq
                           ? controls[i].parent
                           : 0;
    held[parent].push_back(i);
  }
  std::vector<int> order;
  std::set<int> visited;
  std::function<void(int)> read = [&](int holder) {
    if (!visited.insert(holder).second) return;  // a structure that holds itself is read once
    std::vector<std::size_t> items = held[holder];
    std::stable_sort(items.begin(), items.end(),
                     [&](std::size_t a, std::size_t b) { return placed[a].y < placed[b].y; });
    for (std::size_t begin = 0; begin < items.size();) {
      const PlacedControl& first = placed[items[begin]];
      const int bottom = first.y + std::max(1, std::min(first.h, kLine));
      std::size_t end = begin + 1;
      while (end < items.size() && placed[items[end]].y < bottom) ++end;
      std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(begin),
                       items.begin() + static_cast<std::ptrdiff_t>(end),
                       [&](std::size_t a, std::size_t b) { return placed[a].x < placed[b].x; });
      for (std::size_t k = begin; k < end; ++k) {
        order.push_back(controls[items[k]].feq);
        read(controls[items[k]].feq);
      }
      begin = end;
    }
  };
  read(0);
  return order;
}

}  // namespace rt::ui
