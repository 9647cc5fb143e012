/*
 * Names each page of a numbered list on demand from its folder, first number and index, and turns
 * a numbered list into a plain list of names once a file that does not continue the numbering is
 * added.
 */
#include "runtime/report/page_list.h"

#include <cstdio>
#include <stdexcept>

namespace rt::report {

PageList PageList::numbered(std::filesystem::path folder, int first, std::size_t count) {
  PageList list;
  list.folder_ = std::move(folder);
  list.first_ = first;
  list.count_ = count;
  return list;
}

std::string PageList::pageFileName(const std::filesystem::path& folder, int number) {
  char name[32];
  std::snprintf(name, sizeof name, "page%06d.qpg", number);
  return (folder / name).string();
}

std::string PageList::operator[](std::size_t i) const {
  if (folder_.empty()) return files_[i];
  return pageFileName(folder_, first_ + static_cast<int>(i));
}

std::string PageList::at(std::size_t i) const {
  if (i >= size()) throw std::out_of_range("no page " + std::to_string(i + 1));
  return (*this)[i];
}

void PageList::push_back(std::string file) {
  if (!folder_.empty()) {
    // Only page first_ + count_ extends the count: with first 7 and count 2, only page000009.qpg
    // does.
    if (file == pageFileName(folder_, first_ + static_cast<int>(count_))) {
      ++count_;
      return;
    }
    // The pages are spelled out before folder_ is cleared, because begin() and end() name them
    // from folder_.
    std::vector<std::string> named(begin(), end());
    folder_.clear();
    count_ = 0;
    files_ = std::move(named);
  }
  files_.push_back(std::move(file));
}

void PageList::clear() {
  files_.clear();
  folder_.clear();
  first_ = 1;
  count_ = 0;
}

bool PageList::operator==(const PageList& other) const {
  if (size() != other.size()) return false;
  for (std::size_t i = 0; i < size(); ++i) {
    if ((*this)[i] != other[i]) return false;
  }
  return true;
}

}  // namespace rt::report
