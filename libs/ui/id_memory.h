#pragma once
// Values of any type kept under an ImGui id between frames (ImGui's own storage holds numbers and
// pointers only).
#include <imgui.h>

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace velk::ui {

class IdMemory {
 public:
  template <class T>
  void put(ImGuiID id, T value) {
    values_[id] = std::move(value);
  }
  // The value kept under the id when it has that type; it stays.
  template <class T>
  T* get(ImGuiID id) {
    auto it = values_.find(id);
    return it == values_.end() ? nullptr : std::any_cast<T>(&it->second);
  }
  // The value kept under the id when it has that type; it is removed.
  template <class T>
  std::optional<T> take(ImGuiID id) {
    auto it = values_.find(id);
    if (it == values_.end()) return std::nullopt;
    T* value = std::any_cast<T>(&it->second);
    if (!value) return std::nullopt;
    std::optional<T> out(std::move(*value));
    values_.erase(it);
    return out;
  }

 private:
  std::unordered_map<ImGuiID, std::any> values_;
};

// The name of an ImGui window whose shown title may change: ImGui keys the window by what follows
// "###".
inline std::string window_id(std::string_view shown, std::string_view stable) {
  std::string s(shown);
  s += "###";
  s += stable;
  return s;
}

}  // namespace velk::ui
