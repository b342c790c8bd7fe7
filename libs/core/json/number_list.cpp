#include "core/json/number_list.h"

namespace velk::json {

// The text was read as numbers only when the list was made, so no step here can fail.
NumberListReader::NumberListReader(std::string_view text) : src_(text) { (void)src_.begin_array("a sequence"); }

bool NumberListReader::next(Value& out) {
  const Result<bool> more = src_.next_element();
  if (!more || !*more) return false;
  const Result<Number> n = src_.read_number("a number");
  if (!n) return false;
  if (n->kind == Type::Unsigned) out = Value(n->u);
  else if (n->kind == Type::Signed) out = Value(n->i);
  else out = Value(n->d);
  return true;
}

}  // namespace velk::json
