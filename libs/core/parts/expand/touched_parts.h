#pragma once
// The parts of a list marked for drilling again, kept both as marks and as a list, so that the
// passes after the marking visit only the marked parts.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace velk {

class TouchedParts {
 public:
  // No part marked, for a list of `parts`; only the parts marked last are cleared when the list
  // keeps its size.
  void start(std::size_t parts) {
    if (marks_.size() == parts) {
      for (std::size_t n : list_) marks_[n] = 0;
    } else {
      marks_.assign(parts, 0);
    }
    list_.clear();
    in_order_ = true;
  }
  void mark(std::size_t n) {
    if (marks_[n] != 0) return;
    marks_[n] = 1;
    in_order_ = in_order_ && (list_.empty() || list_.back() < n);
    list_.push_back(n);
  }
  void mark_all() {
    for (std::size_t n = 0; n < marks_.size(); ++n) mark(n);
  }
  bool operator[](std::size_t n) const { return marks_[n] != 0; }
  std::size_t size() const { return marks_.size(); }
  std::size_t count() const { return list_.size(); }
  // The marked parts in list order.
  const std::vector<std::size_t>& sorted() {
    if (!in_order_) std::ranges::sort(list_);
    in_order_ = true;
    return list_;
  }

 private:
  std::vector<char> marks_;
  std::vector<std::size_t> list_;  // every marked part, once
  bool in_order_ = true;           // `list_` ascending: sorting it again would change nothing
};

}  // namespace velk
