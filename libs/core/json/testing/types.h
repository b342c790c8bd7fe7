#pragma once
// A type as the test helpers handle it: made, read, written and compared through plain functions,
// so that the helpers are compiled once for every type.
#include <string>
#include <string_view>
#include <utility>

#include "core/json/json.h"

namespace velk::json_test {

struct TypeOps {
  std::string_view name;  // the record's name, or "record"
  void* (*make)();        // a new default value
  void (*destroy)(void*);
  Status (*read)(json::Source&, void*);
  void (*write)(json::Out&, const void*);
  bool (*equal)(const void*, const void*);
  void (*move)(void* to, void* from);
};

template <class T>
const TypeOps& ops_of() {
  static const TypeOps ops{
      [] {
        if constexpr (json::IsRecord<T>) return json::record_table<T>().name;
        else return std::string_view("record");
      }(),
      []() -> void* { return new T{}; },
      [](void* p) { delete static_cast<T*>(p); },
      [](json::Source& src, void* p) { return json::Codec<T>::read(src, *static_cast<T*>(p)); },
      [](json::Out& out, const void* p) { json::Codec<T>::write(out, *static_cast<const T*>(p)); },
      [](const void* a, const void* b) { return *static_cast<const T*>(a) == *static_cast<const T*>(b); },
      [](void* to, void* from) { *static_cast<T*>(to) = std::move(*static_cast<T*>(from)); },
  };
  return ops;
}

// A value of a type known by its operations, owned.
class Held {
 public:
  explicit Held(const TypeOps& ops) : ops_(&ops), p_(ops.make()) {}
  ~Held() { ops_->destroy(p_); }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  void* get() const { return p_; }

 private:
  const TypeOps* ops_;
  void* p_;
};

// The compact text of a value, for messages.
std::string compact_of(const TypeOps& ops, const void* v);

}  // namespace velk::json_test
