#pragma once
// One visitor from several lambdas, for std::visit over the window's variants.

namespace velk {

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};

}  // namespace velk
