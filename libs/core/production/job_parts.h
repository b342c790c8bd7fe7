#pragma once
// A job's parts as bodies: a Bazis model's own, or a project's built parts shared with whoever
// built them (the window's parts of the document), so that the job of an edit copies none.
// Reading never copies; writing (assigning a part, resizing) first makes the bodies the job's own.
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

#include "core/parts/built_part.h"

namespace velk {

class JobParts {
 public:
  // Random access to the bodies, whichever way they are held.
  class const_iterator {
   public:
    using iterator_concept = std::random_access_iterator_tag;
    using iterator_category = std::random_access_iterator_tag;
    using value_type = PartBody;
    using difference_type = std::ptrdiff_t;
    using reference = const PartBody&;
    using pointer = const PartBody*;

    const_iterator() = default;
    const_iterator(const JobParts* parts, std::size_t at) : parts_(parts), at_(at) {}
    reference operator*() const { return (*parts_)[at_]; }
    pointer operator->() const { return &**this; }
    reference operator[](difference_type n) const { return *(*this + n); }
    const_iterator& operator++() { return ++at_, *this; }
    const_iterator& operator--() { return --at_, *this; }
    const_iterator operator++(int) { return {parts_, at_++}; }
    const_iterator operator--(int) { return {parts_, at_--}; }
    const_iterator& operator+=(difference_type n) {
      return at_ = static_cast<std::size_t>(static_cast<difference_type>(at_) + n), *this;
    }
    const_iterator& operator-=(difference_type n) { return *this += -n; }
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
      return static_cast<difference_type>(a.at_) - static_cast<difference_type>(b.at_);
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.at_ == b.at_; }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.at_ <=> b.at_; }

   private:
    const JobParts* parts_ = nullptr;
    std::size_t at_ = 0;
  };
  using iterator = const_iterator;
  using value_type = PartBody;
  using size_type = std::size_t;

  JobParts() = default;
  JobParts(std::vector<PartBody> own) : own_(std::move(own)) {}  // NOLINT: a list of bodies is a job's parts
  JobParts(std::initializer_list<PartBody> own) : own_(own) {}
  // Shares the built parts; null holds none.
  explicit JobParts(std::shared_ptr<const std::vector<BuiltPart>> built) : built_(std::move(built)) {}

  std::size_t size() const { return built_ ? built_->size() : own_.size(); }
  bool empty() const { return size() == 0; }
  const PartBody& operator[](std::size_t n) const { return built_ ? (*built_)[n] : own_[n]; }
  PartBody& operator[](std::size_t n) { return own()[n]; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  void clear() {
    built_.reset();
    own_.clear();
  }
  void resize(std::size_t n) { own().resize(n); }
  void resize(std::size_t n, const PartBody& value) { own().resize(n, value); }

  // The built parts with their world boxes, where the job shares them; else null.
  const std::vector<BuiltPart>* built() const { return built_.get(); }
  const std::shared_ptr<const std::vector<BuiltPart>>& shared_built() const { return built_; }
  // The bodies as one list: the job's own, or a copy of the shared ones.
  std::vector<PartBody> bodies() const {
    if (!built_) return own_;
    return std::vector<PartBody>(begin(), end());
  }

  friend bool operator==(const JobParts& a, const JobParts& b) {
    if (a.size() != b.size()) return false;
    if (a.built_ && a.built_ == b.built_) return true;
    for (std::size_t n = 0; n < a.size(); ++n)
      if (!(a[n] == b[n])) return false;
    return true;
  }

 private:
  std::vector<PartBody>& own() {
    if (built_) {
      own_.assign(begin(), end());
      built_.reset();
    }
    return own_;
  }

  std::vector<PartBody> own_;
  std::shared_ptr<const std::vector<BuiltPart>> built_;
};

}  // namespace velk
