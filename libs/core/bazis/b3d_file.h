#pragma once
// The container of Bazis models (.b3d) and hardware models (.fr3d): the magic "BZ85", then
// sections stored plainly or as zlib streams, each a name dictionary and one tree of named, typed
// values. Read-only; nothing here knows what the nodes mean.
#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

// A node's value; the kind's number is the type byte of the file.
struct B3dValue {
  enum class Kind : std::uint8_t { Obj, True, False, U8, I32, F64, Str, Blob, Nil, DateTime };
  Kind kind = Kind::Obj;
  double number = 0;  // U8, I32, F64 and DateTime (both integers fit a double exactly)
  std::string data;   // Str: the text in UTF-8; Blob: the bytes
  bool operator==(const B3dValue&) const = default;

  // U8 or I32.
  std::optional<std::int64_t> integer() const;
  // F64, I32 or U8.
  std::optional<double> numeric() const;
  std::span<const std::uint8_t> bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(data.data()), data.size()};
  }
};

// A node's name, shared with the section's dictionary: a hostile file whose nodes all name one
// long entry costs one copy of it, not one per node.
class B3dName {
 public:
  B3dName() = default;
  explicit B3dName(std::shared_ptr<const std::string> text) : text_(std::move(text)) {}
  std::string_view view() const { return text_ ? std::string_view(*text_) : std::string_view(); }
  operator std::string_view() const { return view(); }
  bool operator==(const B3dName& o) const { return view() == o.view(); }
  bool operator==(std::string_view o) const { return view() == o; }

 private:
  std::shared_ptr<const std::string> text_;
};

struct B3dNode {
  B3dName name;  // empty when the file gives none
  B3dValue value;
  std::vector<B3dNode> children;  // in file order
  bool operator==(const B3dNode&) const = default;

  // The first child so named, or none.
  const B3dNode* child(std::string_view name) const;
};

// The roots of all sections, in file order.
struct B3dFile {
  std::vector<B3dNode> roots;
  bool operator==(const B3dFile&) const = default;

  // The first root so named, or none.
  const B3dNode* root(std::string_view name) const;
};

// The one error of the reader. For a problem inside a compressed section the offset counts in
// that section's inflated bytes.
struct B3dError {
  std::string message;
  std::uint64_t offset = 0;
  bool operator==(const B3dError&) const = default;
};

// "b3d: {message} (offset {offset})"
std::string b3d_error_text(const B3dError& e);

template <class T>
using B3dResult = std::expected<T, B3dError>;

// Bytes and a position; every read advances the position by what it consumed.
struct B3dCursor {
  std::span<const std::uint8_t> bytes;
  std::size_t pos = 0;
};

// All compressed sections of one file may inflate to this many bytes together.
inline constexpr std::uint64_t b3d_inflate_budget = 512ull << 20;

// The whole file, already in memory.
B3dResult<B3dFile> read_b3d(std::span<const std::uint8_t> bytes);
B3dResult<B3dFile> read_b3d(std::string_view bytes);
// The same with another inflate budget, so that the budget's edges can be tried on small data.
B3dResult<B3dFile> read_b3d(std::span<const std::uint8_t> bytes, std::uint64_t inflate_budget);

// One section body: its dictionary, then its root, leaving the cursor after the root's last descendant.
B3dResult<B3dNode> read_b3d_section(B3dCursor& cursor);

// One node and its descendants; `depth` 0 is a section's root, and nodes deeper than 256 fail.
B3dResult<B3dNode> read_b3d_node(B3dCursor& cursor, std::span<const std::shared_ptr<const std::string>> dictionary,
                                 unsigned depth);

// The one-line form of a value as the dump prints it: "", "\"Shelf\"", "<12 bytes>", "F64(16.0)", "I32(-3)".
std::string b3d_value_text(const B3dValue& value);

}  // namespace velk
