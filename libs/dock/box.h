#pragma once
// A value held on the heap: copying copies the value, comparing compares the values. It is never
// empty: moving takes the value over and leaves a default one behind, so a tree of boxes copies,
// moves and compares as the value it is.
#include <memory>
#include <utility>

namespace velk {

template <class T>
class HeapBox {
 public:
  HeapBox() : value_(std::make_unique<T>()) {}
  HeapBox(T value) : value_(std::make_unique<T>(std::move(value))) {}  // NOLINT: a box stands for its value
  HeapBox(const HeapBox& other) : value_(std::make_unique<T>(*other.value_)) {}
  HeapBox(HeapBox&& other) : value_(std::exchange(other.value_, std::make_unique<T>())) {}
  // The new value is made before the old one goes, so a box may take a value held inside itself.
  HeapBox& operator=(const HeapBox& other) {
    value_ = std::make_unique<T>(*other.value_);
    return *this;
  }
  HeapBox& operator=(HeapBox&& other) {
    value_ = std::exchange(other.value_, std::make_unique<T>());
    return *this;
  }
  ~HeapBox() = default;

  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return value_.get(); }
  const T* operator->() const { return value_.get(); }

  friend bool operator==(const HeapBox& a, const HeapBox& b) { return *a.value_ == *b.value_; }

 private:
  std::unique_ptr<T> value_;
};

}  // namespace velk
