#pragma once
// The container of Bazis models (.b3d) and hardware models (.fr3d): the magic "BZ85", then
// sections stored plainly or as zlib streams, each a name dictionary and one tree of named, typed
// values. Read-only; nothing here knows what the nodes mean.
//
// The tree lives in flat blocks owned by the file (nodes, names and texts by position, never
// moved once written), so reading does not move subtrees and freeing a big model is a few frees.
#include <cstddef>
#include <cstdint>
#include <cstring>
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
  double number = 0;     // U8, I32, F64 and DateTime (both integers fit a double exactly)
  std::string_view data;  // Str: the text in UTF-8; Blob: the bytes; kept by the file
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
// long entry costs one copy of it, not one per node. The dictionary's entries lie on 16-byte
// bounds, so the low four bits of the reference are free: the node keeps its kind there.
class B3dName {
 public:
  B3dName() = default;
  explicit B3dName(const std::string_view* text) : bits_(reinterpret_cast<std::uintptr_t>(text)) {}
  std::string_view view() const {
    const auto* text = reinterpret_cast<const std::string_view*>(bits_ & ~tag_mask);
    return text ? *text : std::string_view();
  }
  operator std::string_view() const { return view(); }
  bool operator==(const B3dName& o) const { return view() == o.view(); }
  bool operator==(std::string_view o) const { return view() == o; }

 private:
  friend class B3dNode;
  static constexpr std::uintptr_t tag_mask = 15;
  std::uintptr_t bits_ = 0;
};

class B3dNode;

// The blocks that hold a file's nodes, names and texts; what is written never moves.
class B3dStore {
 public:
  B3dStore() = default;
  B3dStore(const B3dStore&) = delete;
  B3dStore& operator=(const B3dStore&) = delete;

  // Room for the `count` nodes of one list of children, their number kept just before the first.
  B3dNode* take_children(std::uint32_t count);
  // Room for `size` bytes aligned to `align`; `give_back` returns the unused end of the last one.
  void* take(std::size_t size, std::size_t align);
  void give_back(std::size_t size) { used_ -= size; }
  // Room for a text of at most `most` bytes, its length kept before it; `end_text` says where the
  // text written there ended.
  char* begin_text(std::size_t most) { return static_cast<char*>(take(most + sizeof(std::size_t), 1)) + sizeof(std::size_t); }
  std::string_view end_text(char* begin, std::size_t most, char* end) {
    const auto size = static_cast<std::size_t>(end - begin);
    std::memcpy(begin - sizeof(std::size_t), &size, sizeof size);
    give_back(most - size);
    return {begin, size};
  }
  // The text that `end_text` gave, from its first byte (none: empty).
  static std::string_view text_at(const char* begin) {
    if (begin == nullptr) return {};
    std::size_t size = 0;
    std::memcpy(&size, begin - sizeof(std::size_t), sizeof size);
    return {begin, size};
  }
  std::size_t bytes() const { return held_; }

 private:
  struct Free {
    std::size_t size = 0;
    void operator()(std::byte* p) const;
  };
  std::vector<std::unique_ptr<std::byte, Free>> blocks_;
  std::size_t used_ = 0, capacity_ = 0, held_ = 0;
};

// A node packed into 16 bytes, since a big model holds millions of them: its name with its kind
// in the name's free bits, and one field that is the value's number, its text (its length kept in
// the store just before its bytes) or the first child (the count kept just before it). The rare
// node with both a value and children keeps the two in the store.
class B3dNode {
 public:
  B3dNode() = default;
  // A Str or Blob value's data must be a stored text (`B3dStore::end_text`), and the children a
  // block of `B3dStore::take_children`.
  B3dNode(B3dName name, const B3dValue& value, std::span<const B3dNode> children, B3dStore& store);

  B3dName name;  // empty when the file gives none
  B3dValue value() const;
  std::span<const B3dNode> children() const {  // in file order, kept by the file
    const B3dNode* first = first_child();
    if (first == nullptr) return {};
    std::uint32_t count = 0;
    std::memcpy(&count, reinterpret_cast<const std::byte*>(first) - sizeof(std::uint64_t), sizeof count);
    return {first, count};
  }
  bool operator==(const B3dNode& o) const;

  // The first child so named, or none.
  const B3dNode* child(std::string_view name) const;

 private:
  // The tag in the name's free bits: a value kind, or `both` for a node whose kind, value and
  // children are kept in a `Both` record.
  static constexpr std::uintptr_t both = 15;
  struct Both {
    B3dValue::Kind kind;
    union {
      double number;
      const char* text;
    };
    const B3dNode* first_child;
  };
  std::uintptr_t tag() const { return name.bits_ & B3dName::tag_mask; }
  const B3dNode* first_child() const {
    const std::uintptr_t t = tag();
    if (t == std::uintptr_t(B3dValue::Kind::Obj)) return first_child_;
    return t == both ? both_->first_child : nullptr;
  }

  union {
    double number_ = 0;             // U8, I32, F64 and DateTime; 0 for the kinds without one
    const char* text_;              // Str and Blob: a stored text, none when empty
    const B3dNode* first_child_;    // Obj: its children, none without any
    const Both* both_;
  };
};

inline B3dValue B3dNode::value() const {
  using K = B3dValue::Kind;
  const std::uintptr_t t = tag();
  const K kind = t == both ? both_->kind : static_cast<K>(t);
  B3dValue v{kind};
  if (kind == K::Str || kind == K::Blob) v.data = B3dStore::text_at(t == both ? both_->text : text_);
  else if (kind != K::Obj) v.number = t == both ? both_->number : number_;
  return v;
}

// The roots of all sections, in file order.
struct B3dFile {
  std::vector<B3dNode> roots;
  std::shared_ptr<const B3dStore> store;  // what the roots' names, values and children point into
  bool operator==(const B3dFile& o) const { return roots == o.roots; }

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

class B3dStream;

// Bytes and a position; every read advances the position by what it consumed. A compressed
// section's cursor holds only the part of the inflated bytes that it has not read yet, from
// `base` on, and asks its stream for more: a section that inflates to far more than its tree
// needs is never held whole.
struct B3dCursor {
  std::span<const std::uint8_t> bytes;
  std::size_t pos = 0;
  std::uint64_t base = 0;        // the offset of bytes[0] in the section
  B3dStream* stream = nullptr;   // none: the bytes are all there are
};

// All compressed sections of one file may inflate to this many bytes together.
inline constexpr std::uint64_t b3d_inflate_budget = 512ull << 20;

// The nodes a file of `file_size` bytes may hold: a stored section cannot reach it (each node
// takes 9 bytes), a compressed one of a real model stays far below it, and a small file that
// inflates to millions of empty nodes is refused before they take gigabytes.
constexpr std::uint64_t b3d_node_budget(std::uint64_t file_size) { return 4 * file_size + 65536; }

// The whole file, already in memory.
B3dResult<B3dFile> read_b3d(std::span<const std::uint8_t> bytes);
B3dResult<B3dFile> read_b3d(std::string_view bytes);
// The same with another inflate budget, so that the budget's edges can be tried on small data.
B3dResult<B3dFile> read_b3d(std::span<const std::uint8_t> bytes, std::uint64_t inflate_budget);

// One section body: its dictionary, then its root, leaving the cursor after the root's last
// descendant. The nodes, names and texts go into `store`; at most `node_budget` nodes are read,
// and the nodes read are taken from it.
B3dResult<B3dNode> read_b3d_section(B3dCursor& cursor, B3dStore& store, std::uint64_t& node_budget);

// One node and its descendants, its names from `dictionary` (kept in `store`); `depth` 0 is a
// section's root, and nodes deeper than 256 fail.
B3dResult<B3dNode> read_b3d_node(B3dCursor& cursor, std::span<const std::string_view> dictionary, unsigned depth,
                                 B3dStore& store, std::uint64_t& node_budget);

// The one-line form of a value as the dump prints it: "", "\"Shelf\"", "<12 bytes>", "F64(16.0)", "I32(-3)".
std::string b3d_value_text(const B3dValue& value);

}  // namespace velk
