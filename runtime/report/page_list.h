#pragma once
// The page files of a run, in order. A report's own pages are numbered files in its run folder
// (page000001.qpg, page000002.qpg, ...), so the list keeps the folder, the first number and the
// count, and names each page when asked: it stays the same size however many pages a run prints.
// A list of other files (pages read back, a test's files) keeps their names.
// Thread-safety: a value; copies are independent.

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/report/report_export.h"

namespace rt::report {

class RT_REPORT_API PageList {
 public:
  PageList() = default;
  PageList(std::vector<std::string> files) : files_(std::move(files)) {}  // NOLINT: a list of names
  PageList(std::initializer_list<std::string> files) : files_(files) {}
  // `count` pages numbered from `first` in `folder`.
  static PageList numbered(std::filesystem::path folder, int first, std::size_t count);
  // The name of page `number` of a run folder: "<folder>/page000042.qpg".
  static std::string pageFileName(const std::filesystem::path& folder, int number);

  std::size_t size() const { return folder_.empty() ? files_.size() : count_; }
  bool empty() const { return size() == 0; }
  std::string operator[](std::size_t i) const;
  std::string at(std::size_t i) const;  // throws std::out_of_range past the end
  std::string front() const { return at(0); }
  std::string back() const { return at(size() - 1); }
  // Adds a page; a numbered list takes the next number when `file` is that name, else it turns
  // into a list of names.
  void push_back(std::string file);
  void clear();

  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = std::string;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string;
    const_iterator() = default;
    const_iterator(const PageList* list, std::size_t i) : list_(list), i_(i) {}
    std::string operator*() const { return (*list_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++i_;
      return before;
    }
    bool operator==(const const_iterator& other) const { return i_ == other.i_; }

   private:
    const PageList* list_ = nullptr;
    std::size_t i_ = 0;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  // Same pages in the same order, however each list holds them.
  bool operator==(const PageList& other) const;

 private:
  std::vector<std::string> files_;  // when folder_ is empty
  std::filesystem::path folder_;
  int first_ = 1;
  std::size_t count_ = 0;
};

}  // namespace rt::report
