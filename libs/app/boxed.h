#pragma once
// An owning box for a part of the App whose type app.h only declares, so that a unit including
// app.h does not parse the orders' or the script window's headers. The box is made,
// moved and destroyed where its type is complete: `template class Boxed<T>;` beside the type
// (with boxed_definitions.h); a unit that reads the part includes the part's own header.
#include <memory>

namespace velk {

template <class T>
class Boxed {
 public:
  Boxed();
  Boxed(Boxed&& other) noexcept;
  Boxed& operator=(Boxed&& other) noexcept;
  Boxed(const Boxed&) = delete;
  Boxed& operator=(const Boxed&) = delete;
  ~Boxed();

  T& operator*() { return *held_; }
  const T& operator*() const { return *held_; }
  T* operator->() { return held_.get(); }
  const T* operator->() const { return held_.get(); }

 private:
  std::unique_ptr<T> held_;
};

}  // namespace velk
