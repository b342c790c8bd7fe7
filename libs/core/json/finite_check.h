#pragma once
// Where a record holds a number that is not finite, found by writing it through its codec into an
// output that keeps only the path: one walk for every record the schemas describe.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/json/codec.h"
#include "core/json/writer.h"

namespace velk::json {

// The path of the first non-finite number: keys joined by ".", list positions as "[i]"
// ("cabinets[0].position[1]"); none when every number is finite. With a limit, a number beyond
// it either way counts too.
class NonFiniteFinder final : public Out {
 public:
  explicit NonFiniteFinder(double limit = HUGE_VAL) : limit_(limit) {}
  void begin_object() override { enter(false); }
  void key(std::string_view k) override { levels_.back().key.assign(k); }
  void end_object() override { levels_.pop_back(); }
  void begin_array(std::size_t) override { enter(true); }
  void end_array() override { levels_.pop_back(); }
  void null() override { element(); }
  void boolean(bool) override { element(); }
  void unsigned_number(std::uint64_t) override { element(); }
  void signed_number(std::int64_t) override { element(); }
  void number(double d) override;
  void string(std::string_view) override { element(); }

  // Counts one element of the array being written without writing it: a caller that knows an
  // element holds no such number passes over it and the paths after it stay right.
  void skip_element() { element(); }
  void skip_elements(std::size_t n) {
    if (!levels_.empty() && levels_.back().array) levels_.back().next += n;
  }

  const std::optional<std::string>& found() const { return found_; }

 private:
  struct Level {
    bool array = false;
    std::size_t next = 0;  // in an array: the position of the next element
    std::string key;       // in an object: the key of the value being written
  };
  void element() {
    if (!levels_.empty() && levels_.back().array) ++levels_.back().next;
  }
  void enter(bool array) {
    element();
    levels_.push_back({array, 0, {}});
  }
  std::string path() const;

  std::vector<Level> levels_;
  std::optional<std::string> found_;
  double limit_;
};

template <class T>
std::optional<std::string> first_non_finite(const T& v, double limit = HUGE_VAL) {
  NonFiniteFinder f(limit);
  Codec<T>::write(f, v);
  return f.found();
}

}  // namespace velk::json
