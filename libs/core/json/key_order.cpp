/*
 * Recovers the order of an object's keys from its JSON text and writes a value in that order.
 * key_order walks the text once, descending only along the path and skipping everything else;
 * write_in_order then looks those keys up in the value and adds the remaining ones.
 * compact_in_order drives it into a plain compact writer or, when a limit is given, into one that
 * stops accepting output.
 */
#include "core/json/key_order.h"

#include <span>
#include <unordered_set>

#include "core/json/text_source.h"
#include "core/json/writer.h"

namespace velk::json {

namespace {

// The keys at `path` within the value the source stands before; `found` is set anew at each
// member of the path met, so that the later of two equal keys stands.
Status collect(TextSource& src, std::span<const std::string_view> path, KeyOrder& found) {
  // Anything but an object yields no keys; found is already empty here, because the caller cleared
  // it before descending.
  if (src.peek_value() != '{') return src.skip();
  VELK_TRY(src.begin_map("a map"));
  std::unordered_set<std::string> seen;
  if (path.empty()) found.clear();
  while (const auto key = VELK_TRY(src.next_key())) {
    if (path.empty()) {
      // A repeated key keeps its first place: {"b":1,"a":2,"b":3} gives b, a.
      if (seen.emplace(*key).second) found.emplace_back(*key);
      VELK_TRY(src.skip());
    } else if (*key == path.front()) {
      // Cleared before descending, so with path a, {"a":{"x":1},"a":5} gives no keys rather than x
      // from the replaced member.
      found.clear();
      VELK_TRY(collect(src, path.subspan(1), found));
    } else {
      VELK_TRY(src.skip());
    }
  }
  return src.end_map();
}

}  // namespace

KeyOrder key_order(std::string_view text, std::initializer_list<std::string_view> path) {
  TextSource src(text);
  KeyOrder found;
  // An error partway drops the keys gathered so far, so a caller gets no partial order.
  if (!collect(src, std::span(path.begin(), path.size()), found)) return {};
  return found;
}

void write_in_order(Out& out, const Value& value, const KeyOrder& order) {
  if (!value.is_object()) return write_value(out, value);
  const Object& object = value.as_object();
  out.begin_object();
  // Guards against a key listed twice in order and tells the second loop what is done. The views
  // point into order's strings, which outlive it.
  std::unordered_set<std::string_view> written;
  for (const std::string& key : order)
    if (const Value* v = object.find(key); v != nullptr && written.insert(key).second) {
      out.key(key);
      write_value(out, *v);
    }
  for (const auto& [key, v] : object)
    if (!written.contains(key)) {
      out.key(key);
      write_value(out, v);
    }
  out.end_object();
}

namespace {

// Compact text that takes nothing more once it holds `limit` bytes.
class ClippedCompactWriter final : public Out {
 public:
  explicit ClippedCompactWriter(std::size_t limit) : limit_(limit) {}
  void begin_object() override { if (room()) w_.begin_object(); }
  void key(std::string_view k) override { if (room()) w_.key(k); }
  void end_object() override { if (room()) w_.end_object(); }
  void begin_array(std::size_t n) override { if (room()) w_.begin_array(n); }
  void end_array() override { if (room()) w_.end_array(); }
  void null() override { if (room()) w_.null(); }
  void boolean(bool b) override { if (room()) w_.boolean(b); }
  void unsigned_number(std::uint64_t u) override { if (room()) w_.unsigned_number(u); }
  void signed_number(std::int64_t i) override { if (room()) w_.signed_number(i); }
  void number(double d) override { if (room()) w_.number(d); }
  void string(std::string_view s) override {
    if (!room()) return;
    // Can't wrap below zero, since room() has just found the text shorter than the limit. Quotes
    // and escapes aren't counted, so the result may pass the limit a little.
    const std::size_t left = limit_ - w_.text().size();
    if (s.size() <= left) return w_.string(s);
    // Cut before a continuation byte, so that the last character stays whole.
    std::size_t cut = left;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    // With two bytes left and a string of a two-byte character repeated, the cut stays at 2; with
    // three left it steps back to 2.
    w_.string(s.substr(0, cut));
    clipped_ = true;
  }
  std::string take() {
    std::string text = w_.take();
    if (clipped_) text += "…";
    return text;
  }

 private:
  // Clipping is final: later calls are dropped, closing brackets included, so clipped text is for
  // display and isn't complete JSON.
  bool room() {
    if (!clipped_ && w_.text().size() >= limit_) clipped_ = true;
    return !clipped_;
  }
  CompactWriter w_;
  std::size_t limit_;
  bool clipped_ = false;
};

}  // namespace

std::string compact_in_order(const Value& value, const KeyOrder& order, std::size_t limit) {
  if (limit == std::string::npos) {
    CompactWriter w;
    write_in_order(w, value, order);
    return w.take();
  }
  ClippedCompactWriter w(limit);
  write_in_order(w, value, order);
  return w.take();
}

}  // namespace velk::json
