#pragma once
// An owning slot for a part of the App whose type belongs to a library above it (the chat's, the
// account's or the production's state): the App holds it without knowing the type, so that
// neither app.h nor the App's own code parses or links that library. The first unit that reaches
// the part, where its type is complete, makes it; the slot's end destroys it through the deleter
// stored then.
#include <utility>

namespace velk {

template <class T>
class Attached {
 public:
  Attached() = default;
  Attached(Attached&& other) noexcept
      : held_(std::exchange(other.held_, nullptr)), destroy_(std::exchange(other.destroy_, nullptr)) {}
  Attached& operator=(Attached&& other) noexcept {
    if (this != &other) {
      reset();
      held_ = std::exchange(other.held_, nullptr);
      destroy_ = std::exchange(other.destroy_, nullptr);
    }
    return *this;
  }
  Attached(const Attached&) = delete;
  Attached& operator=(const Attached&) = delete;
  ~Attached() { reset(); }

  T& operator*() { return *get(); }
  const T& operator*() const { return *get(); }
  T* operator->() { return get(); }
  const T* operator->() const { return get(); }

 private:
  // Made on first use: a part that is never reached costs nothing, and an App that only reads it
  // (a drawing step) still finds it.
  T* get() const {
    if (held_ == nullptr) {
      held_ = new T();
      destroy_ = [](void* held) { delete static_cast<T*>(held); };
    }
    return static_cast<T*>(held_);
  }
  void reset() {
    if (held_ != nullptr) destroy_(held_);
    held_ = nullptr;
    destroy_ = nullptr;
  }
  mutable void* held_ = nullptr;
  mutable void (*destroy_)(void*) = nullptr;
};

}  // namespace velk
