#pragma once
// Which of the window's own windows are open: one set keyed by the window. The menus, the status
// bar and the start options open them; their close buttons close them through their intents.
#include <cstdint>

namespace velk {

enum class Window : std::uint8_t { Settings, Help, About, Account, KitchenLayout, Room, OrderCard, Orders, Collections };

class OpenWindows {
 public:
  bool contains(Window window) const { return (bits_ >> static_cast<unsigned>(window)) & 1u; }
  void set(Window window, bool open) {
    const std::uint32_t bit = 1u << static_cast<unsigned>(window);
    bits_ = open ? bits_ | bit : bits_ & ~bit;
  }
  bool operator==(const OpenWindows&) const = default;

 private:
  std::uint32_t bits_ = 0;
};

}  // namespace velk
