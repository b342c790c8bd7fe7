#pragma once
// The definitions of Boxed<T>, included only by the unit that instantiates the box of its type.
#include <memory>
#include <utility>

#include "app/boxed.h"

namespace velk {

template <class T>
Boxed<T>::Boxed() : held_(std::make_unique<T>()) {}
template <class T>
Boxed<T>::Boxed(Boxed&& other) noexcept : held_(std::move(other.held_)) {}
template <class T>
Boxed<T>& Boxed<T>::operator=(Boxed&& other) noexcept {
  held_ = std::move(other.held_);
  return *this;
}
template <class T>
Boxed<T>::~Boxed() = default;

}  // namespace velk
