#pragma once
// A value held on the heap: copying copies the value, comparing compares the values. It is never
// empty: moving takes the value over and leaves a default one behind, so a tree of boxes copies,
// moves and compares as the value it is.
#include <memory>
#include <utility>

namespace velk {

template <class T>
class Box {
 public:
  Box() : value_(std::make_unique<T>()) {}
  Box(T value) : value_(std::make_unique<T>(std::move(value))) {}  // NOLINT: a box stands for its value
  Box(const Box& other) : value_(std::make_unique<T>(*other.value_)) {}
  Box(Box&& other) : value_(std::exchange(other.value_, std::make_unique<T>())) {}
  // The new value is made before the old one goes, so a box may take a value held inside itself.
  Box& operator=(const Box& other) {
    value_ = std::make_unique<T>(*other.value_);
    return *this;
  }
  Box& operator=(Box&& other) {
    value_ = std::exchange(other.value_, std::make_unique<T>());
    return *this;
  }
  ~Box() = default;

  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return value_.get(); }
  const T* operator->() const { return value_.get(); }

  friend bool operator==(const Box& a, const Box& b) { return *a.value_ == *b.value_; }

 private:
  std::unique_ptr<T> value_;
};

}  // namespace velk
