#include "core/bazis/b3d_file.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <type_traits>

#include <fmt/format.h>

#include "core/bazis/inflate.h"
#include "core/bazis/large_pages.h"
#include "core/i18n/message.h"
#include "core/util/number_text.h"
#include "core/util/utf8.h"

namespace velk {

std::optional<std::int64_t> B3dValue::integer() const {
  if (kind == Kind::U8 || kind == Kind::I32) return static_cast<std::int64_t>(number);
  return std::nullopt;
}

std::optional<double> B3dValue::numeric() const {
  if (kind == Kind::F64 || kind == Kind::U8 || kind == Kind::I32) return number;
  return std::nullopt;
}

B3dNode::B3dNode(B3dName name, const B3dValue& value, std::span<const B3dNode> children, B3dStore& store)
    : name(name) {
  using K = B3dValue::Kind;
  const bool has_text = value.kind == K::Str || value.kind == K::Blob;
  const char* text = value.data.empty() ? nullptr : value.data.data();
  const B3dNode* first = children.empty() ? nullptr : children.data();
  std::uintptr_t tag = std::uintptr_t(value.kind);
  if (value.kind == K::Obj) {
    first_child_ = first;
  } else if (first == nullptr) {
    if (has_text) text_ = text;
    else number_ = value.number;
  } else {
    auto* b = static_cast<Both*>(store.take(sizeof(Both), alignof(Both)));
    b->kind = value.kind;
    if (has_text) b->text = text;
    else b->number = value.number;
    b->first_child = first;
    both_ = b;
    tag = both;
  }
  this->name.bits_ = (this->name.bits_ & ~B3dName::tag_mask) | tag;
}

bool B3dNode::operator==(const B3dNode& o) const {
  return name == o.name && value() == o.value() && std::ranges::equal(children(), o.children());
}

const B3dNode* B3dNode::child(std::string_view wanted) const {
  for (const B3dNode& c : children())
    if (c.name == wanted) return &c;
  return nullptr;
}

const B3dNode* B3dFile::root(std::string_view wanted) const {
  for (const B3dNode& r : roots)
    if (r.name == wanted) return &r;
  return nullptr;
}

namespace {

constexpr std::size_t first_block = 64 << 10, largest_block = 16 << 20;

// Blocks of the largest size that a freed file gave back, kept for the next one (128 MB at most):
// a big model read again in the same process then writes into pages that the system has already
// handed over, instead of having it zero new ones.
class KeptBlocks {
 public:
  std::byte* take() {
    std::lock_guard lock(mutex_);
    if (blocks_.empty()) return nullptr;
    std::byte* p = blocks_.back();
    blocks_.pop_back();
    return p;
  }
  void give(std::byte* p) {
    {
      std::lock_guard lock(mutex_);
      if (blocks_.size() < most) {
        blocks_.push_back(p);
        return;
      }
    }
    std::free(p);
  }

 private:
  static constexpr std::size_t most = 8;
  std::mutex mutex_;
  std::vector<std::byte*> blocks_;
};

// Never destroyed: files freed while the process ends still give their blocks back.
KeptBlocks& kept_blocks() {
  static KeptBlocks* kept = new KeptBlocks;
  return *kept;
}

}  // namespace

void B3dStore::Free::operator()(std::byte* p) const {
  if (size == largest_block) kept_blocks().give(p);
  else std::free(p);
}

void* B3dStore::take(std::size_t size, std::size_t align) {
  std::size_t at = (used_ + align - 1) & ~(align - 1);
  if (blocks_.empty() || at + size > capacity_) {
    const std::size_t next = blocks_.empty() ? first_block : std::min(2 * capacity_, largest_block);
    capacity_ = std::max(next, size + align);
    std::byte* kept = capacity_ == largest_block ? kept_blocks().take() : nullptr;
    blocks_.emplace_back(kept ? kept : static_cast<std::byte*>(allocate_in_large_pages(capacity_)), Free{capacity_});
    if (!blocks_.back()) throw std::bad_alloc();
    held_ += capacity_;
    at = 0;  // the block is aligned for every scalar type
  }
  used_ = at + size;
  return blocks_.back().get() + at;
}

B3dNode* B3dStore::take_children(std::uint32_t count) {
  auto* head = static_cast<std::byte*>(take(sizeof(std::uint64_t) + std::size_t(count) * sizeof(B3dNode), alignof(B3dNode)));
  const std::uint64_t n = count;
  std::memcpy(head, &n, sizeof n);
  return reinterpret_cast<B3dNode*>(head + sizeof n);
}

std::string b3d_error_text(const B3dError& e) { return fmt::format(msg("b3d: {} (offset {})"), e.message, e.offset); }

namespace {

constexpr std::uint32_t section_marker = 0xFF000001u;
constexpr unsigned max_depth = 256;
// What a compressed section's cursor asks its stream for at a time.
constexpr std::size_t stream_window = 256 * 1024;

std::unexpected<B3dError> error_at(std::uint64_t offset, std::string message) {
  return std::unexpected(B3dError{std::move(message), offset});
}

}  // namespace

// A compressed section inflated as its cursor reads it. A count of elements that no content
// follows at once (dictionary names, child nodes) is checked against the rest of the section when
// the section's length is known, at its end: a hostile count then never makes the reader hold
// the rest of a stream that inflates to hundreds of megabytes.
class B3dStream {
 public:
  B3dStream(std::span<const std::uint8_t> input, std::uint64_t budget) : reader_(input), budget_(budget) {}

  // At least `n` bytes at the cursor's position when the section holds them; false at its end or
  // at a fault of the stream, which `finish` reports.
  bool fill(B3dCursor& c, std::size_t n) {
    const std::size_t kept = c.bytes.size() - c.pos;
    if (kept > 0 && c.bytes.data() + c.pos != window_.data()) std::memmove(window_.data(), c.bytes.data() + c.pos, kept);
    c.base += c.pos;
    c.pos = 0;
    std::size_t size = kept;
    while (size < n && ok_ && !reader_.ended()) {
      // The window grows with what the stream gives, never to a count it was only told.
      if (size == window_.size()) {
        std::vector<std::uint8_t> grown(std::max(stream_window, std::min(n, 2 * window_.size())));
        if (size > 0) std::memcpy(grown.data(), window_.data(), size);  // an empty window has no data
        window_ = std::move(grown);
      }
      // One byte past the budget tells that it is exceeded.
      const std::uint64_t allowed = budget_ + 1 - produced_;
      const std::size_t room = static_cast<std::size_t>(std::min<std::uint64_t>(window_.size() - size, allowed));
      auto got = reader_.read({window_.data() + size, room});
      if (!got) {
        ok_ = false;
        break;
      }
      size += *got;
      produced_ += *got;
      if (produced_ > budget_) ok_ = false;
    }
    c.bytes = {window_.data(), size};
    return size >= n;
  }

  // A count past `offset` whose elements need bytes up to `end` of the section.
  void claim(std::uint64_t offset, std::uint32_t count, std::uint64_t end) {
    // A claim that reaches no further than an earlier one fails only with it, and later.
    if (claims_.empty() || end > claims_.back().end) claims_.push_back({offset, count, end});
  }

  // Reads the rest of the stream: its fault, the first count that claimed more than the section
  // holds, or none. `at` is where the stream starts in the file.
  std::optional<B3dError> finish(std::uint64_t at) {
    std::vector<std::uint8_t> rest(ok_ && !reader_.ended() ? stream_window : 0);
    while (ok_ && !reader_.ended()) {
      const std::size_t room = static_cast<std::size_t>(std::min<std::uint64_t>(rest.size(), budget_ + 1 - produced_));
      auto got = reader_.read({rest.data(), room});
      if (!got) break;
      produced_ += *got;
      if (produced_ > budget_) break;
    }
    if (produced_ > budget_) return B3dError{fmt::format(msg("the sections unpack to more than {} MB"), 512), at};
    if (!reader_.ended()) {
      auto fault = reader_.read({});
      const std::string why = fault ? std::string(msg("incomplete deflate stream")) : fault.error();
      return B3dError{fmt::format(msg("zlib: {}"), why), at};
    }
    for (const Claim& c : claims_)
      if (c.end > produced_) return B3dError{fmt::format(msg("length {} exceeds the rest of the file"), c.count), c.offset};
    return std::nullopt;
  }

  std::size_t consumed() const { return reader_.consumed(); }
  std::uint64_t length() const { return produced_; }

 private:
  struct Claim {
    std::uint64_t offset;
    std::uint32_t count;
    std::uint64_t end;
  };
  ZlibReader reader_;
  std::uint64_t budget_;
  std::uint64_t produced_ = 0;
  bool ok_ = true;
  std::vector<std::uint8_t> window_;
  std::vector<Claim> claims_;  // each reaching further than every earlier one
};

namespace {

std::size_t left(const B3dCursor& c) { return c.bytes.size() - c.pos; }
std::uint64_t offset(const B3dCursor& c) { return c.base + c.pos; }

// At least `n` bytes at the position, from the stream when they are not at hand.
bool have(B3dCursor& c, std::size_t n) { return left(c) >= n || (c.stream != nullptr && c.stream->fill(c, n)); }

B3dResult<std::span<const std::uint8_t>> take(B3dCursor& c, std::size_t n) {
  if (!have(c, n)) return error_at(offset(c), fmt::format(msg("data ends early, {} bytes needed"), n));
  auto out = c.bytes.subspan(c.pos, n);
  c.pos += n;
  return out;
}

std::uint64_t little_endian(std::span<const std::uint8_t> b) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < b.size(); ++i) v |= std::uint64_t(b[i]) << (8 * i);
  return v;
}

B3dResult<std::uint8_t> read_u8(B3dCursor& c) {
  auto b = take(c, 1);
  if (!b) return std::unexpected(b.error());
  return (*b)[0];
}

B3dResult<std::uint32_t> read_u32(B3dCursor& c) {
  auto b = take(c, 4);
  if (!b) return std::unexpected(b.error());
  return static_cast<std::uint32_t>(little_endian(*b));
}

B3dResult<double> read_f64(B3dCursor& c) {
  auto b = take(c, 8);
  if (!b) return std::unexpected(b.error());
  return std::bit_cast<double>(little_endian(*b));
}

// Whether `count` elements of at least `element_size` bytes each fit in the rest of the data; in
// a compressed section that is decided at its end, unless the bytes are at hand already.
bool count_fits(B3dCursor& c, std::uint64_t count, std::uint64_t element_size) {
  const std::uint64_t need = count * element_size;  // cannot overflow: both factors fit 32 bits
  if (need <= left(c)) return true;
  if (c.stream == nullptr) return false;
  c.stream->claim(offset(c), static_cast<std::uint32_t>(count), offset(c) + need);
  return true;
}

// A count whose elements need at least `element_size` bytes each: a corrupt count is refused
// before anything is allocated for it. The bytes of a text or a blob (`content`) are read from the
// stream at once, since they are read next anyway.
B3dResult<std::uint32_t> read_count(B3dCursor& c, std::uint64_t element_size, bool content) {
  auto k = read_u32(c);
  if (!k) return k;
  const std::uint64_t need = std::uint64_t(*k) * element_size;
  if (content ? !have(c, static_cast<std::size_t>(need)) : !count_fits(c, *k, element_size))
    return error_at(offset(c), fmt::format(msg("length {} exceeds the rest of the file"), *k));
  return k;
}

char* put_utf8(char* out, char32_t cp) {
  if (cp < 0x80) {
    *out++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *out++ = static_cast<char>(0xC0 | cp >> 6);
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *out++ = static_cast<char>(0xE0 | cp >> 12);
    *out++ = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | cp >> 18);
    *out++ = static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    *out++ = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

// Text decoded into the store: `decode` writes at most `most` bytes and returns where it stopped.
// A node's text keeps its length before it (`B3dStore::text_at`); a dictionary name needs none.
template <bool NodeText, class Decode>
std::string_view stored_text(B3dStore& store, std::size_t most, Decode decode) {
  if (most == 0) return {};
  if constexpr (NodeText) {
    char* begin = store.begin_text(most);
    std::string_view text = store.end_text(begin, most, decode(begin));
    return text.empty() ? std::string_view() : text;
  } else {
    char* begin = static_cast<char*>(store.take(most, 1));
    char* end = decode(begin);
    store.give_back(most - static_cast<std::size_t>(end - begin));
    return {begin, static_cast<std::size_t>(end - begin)};
  }
}

// UTF-16LE code units to UTF-8; a surrogate outside a valid pair becomes U+FFFD.
std::string_view utf16_text(std::span<const std::uint8_t> b, B3dStore& store) {
  const std::size_t units = b.size() / 2;
  return stored_text<true>(store, 3 * units, [&](char* out) {
    auto unit = [&](std::size_t i) { return char32_t(b[2 * i]) | char32_t(b[2 * i + 1]) << 8; };
    for (std::size_t i = 0; i < units; ++i) {
      const char32_t u = unit(i);
      if (u < 0x80) {
        *out++ = static_cast<char>(u);
      } else if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) {
        out = put_utf8(out, 0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
        ++i;
      } else {
        out = put_utf8(out, u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : u);
      }
    }
    return out;
  });
}

// ISO 8859-1: every byte is the code point of the same value.
std::string_view latin1_text(std::span<const std::uint8_t> b, B3dStore& store) {
  return stored_text<false>(store, 2 * b.size(), [&](char* out) {
    for (std::uint8_t ch : b) out = put_utf8(out, ch);
    return out;
  });
}

// Names on the bounds that leave a node's tag free (`B3dName`): the dictionary as given, or a
// copy in the store where it does not lie so.
constexpr std::size_t name_alignment = 16;
static_assert(sizeof(std::string_view) % name_alignment == 0);
std::span<const std::string_view> aligned_names(std::span<const std::string_view> names, B3dStore& store) {
  if (reinterpret_cast<std::uintptr_t>(names.data()) % name_alignment == 0) return names;
  auto* copy = static_cast<std::string_view*>(store.take(names.size() * sizeof(std::string_view), name_alignment));
  std::uninitialized_copy(names.begin(), names.end(), copy);
  return {copy, names.size()};
}

std::string_view stored_bytes(std::span<const std::uint8_t> b, B3dStore& store) {
  return stored_text<true>(store, b.size(), [&](char* out) {
    std::memcpy(out, b.data(), b.size());
    return out + b.size();
  });
}

B3dResult<void> read_payload(B3dCursor& c, B3dValue& v, B3dStore& store) {
  using K = B3dValue::Kind;
  switch (v.kind) {
    case K::Obj:
    case K::True:
    case K::False:
    case K::Nil:
      return {};
    case K::U8: {
      auto b = read_u8(c);
      if (!b) return std::unexpected(b.error());
      v.number = *b;
      return {};
    }
    case K::I32: {
      auto n = read_u32(c);
      if (!n) return std::unexpected(n.error());
      v.number = static_cast<std::int32_t>(*n);
      return {};
    }
    case K::F64:
    case K::DateTime: {
      auto d = read_f64(c);
      if (!d) return std::unexpected(d.error());
      v.number = *d;
      return {};
    }
    case K::Str:
    case K::Blob: {
      const std::uint64_t unit = v.kind == K::Str ? 2 : 1;
      auto k = read_count(c, unit, true);
      if (!k) return std::unexpected(k.error());
      auto b = take(c, static_cast<std::size_t>(*k * unit));
      if (!b) return std::unexpected(b.error());
      v.data = v.kind == K::Str ? utf16_text(*b, store) : stored_bytes(*b, store);
      return {};
    }
  }
  return {};
}

// Reads a tree node by node. A long list of children is gathered in one scratch list per depth and
// then copied into the store as one block of exactly their number: no long list is ever sized from
// a count in the file (nested counts could each claim the whole rest of it), and no finished
// subtree moves again.
class NodeReader {
  static constexpr std::uint32_t placed_in_store = 64;
 public:
  NodeReader(B3dCursor& c, std::span<const std::string_view> dictionary, B3dStore& store, std::uint64_t& budget)
      : c_(c), dictionary_(aligned_names(dictionary, store)), store_(store), budget_(budget) {}

  B3dResult<B3dNode> read_root(unsigned depth) {
    B3dNode node;
    if (!read(depth, node)) return std::unexpected(std::move(error_));
    return node;
  }

 private:
  bool fail_at(std::uint64_t at, std::string message) {
    error_ = B3dError{std::move(message), at};
    return false;
  }
  template <class T>
  bool failed(const B3dResult<T>& r) {
    if (r) return false;
    error_ = r.error();
    return true;
  }

  // The name index, the child count and the type byte, with the messages of the reads that run
  // out; a node with all nine bytes present is read in one step.
  bool read_header(std::uint64_t start, B3dName& name, B3dValue& value, std::uint32_t& count) {
    std::uint32_t index_bits = 0, type = 0;
    const bool whole = have(c_, 9);
    if (whole) {
      index_bits = static_cast<std::uint32_t>(little_endian(c_.bytes.subspan(c_.pos, 4)));
      c_.pos += 4;
    } else {
      auto r = read_u32(c_);
      if (failed(r)) return false;
      index_bits = *r;
    }
    const auto index = static_cast<std::int32_t>(index_bits);
    if (index != -1) {
      if (index < 0 || static_cast<std::size_t>(index) >= dictionary_.size())
        return fail_at(start, fmt::format(msg("name index {} outside the dictionary"), index));
      name = B3dName(&dictionary_[static_cast<std::size_t>(index)]);
    }
    if (whole) {
      count = static_cast<std::uint32_t>(little_endian(c_.bytes.subspan(c_.pos, 4)));
      c_.pos += 4;
      if (!count_fits(c_, count, 9))
        return fail_at(offset(c_), fmt::format(msg("length {} exceeds the rest of the file"), count));
      type = c_.bytes[c_.pos++];
    } else {
      auto k = read_count(c_, 9, false);
      if (failed(k)) return false;
      count = *k;
      auto t = read_u8(c_);
      if (failed(t)) return false;
      type = *t;
    }
    if (type > 9) return fail_at(start, fmt::format(msg("unknown type {} of “{}”"), type, name.view()));
    value.kind = static_cast<B3dValue::Kind>(type);
    return true;
  }

  bool read(unsigned depth, B3dNode& node) {
    const std::uint64_t start = offset(c_);
    if (depth > max_depth) return fail_at(start, std::string(msg("tree too deep")));
    if (budget_ == 0) return fail_at(start, std::string(msg("too many nodes for a file of this size")));
    --budget_;
    B3dName name;
    B3dValue value;
    std::uint32_t count = 0;
    if (!read_header(start, name, value, count)) return false;
    if (auto payload = read_payload(c_, value, store_); failed(payload)) return false;
    if (count == 0) {
      node = B3dNode(name, value, {}, store_);
      return true;
    }
    if (count <= placed_in_store) {
      // A short list goes straight into its block: the count is at most the rest of the data
      // over nine, and so little that a wrong one wastes nothing that matters.
      B3dNode* block = store_.take_children(count);
      for (std::uint32_t i = 0; i < count; ++i) {
        B3dNode* child = new (block + i) B3dNode;
        if (!read(depth + 1, *child)) return false;
      }
      node = B3dNode(name, value, {block, count}, store_);
      return true;
    }
    if (scratch_.size() <= depth) scratch_.resize(depth + 1);
    for (std::uint32_t i = 0; i < count; ++i) {
      B3dNode child;
      if (!read(depth + 1, child)) return false;
      scratch_[depth].push_back(child);
    }
    std::vector<B3dNode>& kids = scratch_[depth];
    B3dNode* block = store_.take_children(static_cast<std::uint32_t>(kids.size()));
    std::uninitialized_copy(kids.begin(), kids.end(), block);
    node = B3dNode(name, value, {block, kids.size()}, store_);
    kids.clear();
    return true;
  }

  B3dCursor& c_;
  std::span<const std::string_view> dictionary_;
  B3dStore& store_;
  std::uint64_t& budget_;
  std::vector<std::vector<B3dNode>> scratch_;
  B3dError error_;
};

static_assert(std::is_trivially_copyable_v<B3dNode> && std::is_trivially_destructible_v<B3dNode>,
              "the store frees nodes without running their destructors");
static_assert(sizeof(B3dNode) == 16, "a big model holds millions of nodes");

}  // namespace

B3dResult<B3dNode> read_b3d_node(B3dCursor& c, std::span<const std::string_view> dictionary, unsigned depth,
                                 B3dStore& store, std::uint64_t& node_budget) {
  NodeReader reader(c, dictionary, store, node_budget);
  return reader.read_root(depth);
}

B3dResult<B3dNode> read_b3d_section(B3dCursor& c, B3dStore& store, std::uint64_t& node_budget) {
  auto n = read_count(c, 4, false);
  if (!n) return std::unexpected(n.error());
  // Gathered first, since in a compressed section the count is checked only at its end.
  std::vector<std::string_view> names;
  for (std::uint32_t i = 0; i < *n; ++i) {
    auto m = read_count(c, 1, true);
    if (!m) return std::unexpected(m.error());
    auto b = take(c, *m);
    if (!b) return std::unexpected(b.error());
    names.push_back(latin1_text(*b, store));
  }
  auto* dictionary =
      static_cast<std::string_view*>(store.take(names.size() * sizeof(std::string_view), name_alignment));
  std::uninitialized_copy(names.begin(), names.end(), dictionary);
  return read_b3d_node(c, std::span<const std::string_view>(dictionary, names.size()), 0, store, node_budget);
}

B3dResult<B3dFile> read_b3d(std::span<const std::uint8_t> bytes, std::uint64_t inflate_budget) {
  if (bytes.size() < 4 || std::memcmp(bytes.data(), "BZ85", 4) != 0)
    return error_at(0, std::string(msg("no BZ85 signature")));
  B3dCursor c{bytes, 4};
  std::uint64_t budget = inflate_budget;
  std::uint64_t node_budget = b3d_node_budget(bytes.size());
  auto store = std::make_shared<B3dStore>();
  B3dFile file;
  while (left(c) >= 4 && little_endian(c.bytes.subspan(c.pos, 4)) == section_marker) {
    c.pos += 4;
    auto flag = read_u8(c);
    if (!flag) return std::unexpected(flag.error());
    if (*flag == 0) {
      auto root = read_b3d_section(c, *store, node_budget);
      if (!root) return std::unexpected(root.error());
      file.roots.push_back(*root);
      continue;
    }
    const std::size_t p = c.pos;
    B3dStream stream(bytes.subspan(p), budget);
    B3dCursor body{{}, 0, 0, &stream};
    auto root = read_b3d_section(body, *store, node_budget);
    // The stream's faults and its budget come first, then the counts that claimed more than the
    // section holds: the order in which a reader of the whole inflated section meets them.
    if (auto ended = stream.finish(p)) return std::unexpected(std::move(*ended));
    if (!root) return std::unexpected(root.error());
    c.pos = p + stream.consumed();
    file.roots.push_back(*root);
    budget -= stream.length();
  }
  if (file.roots.empty()) return error_at(c.pos, std::string(msg("no sections")));
  file.store = std::move(store);
  return file;
}

B3dResult<B3dFile> read_b3d(std::span<const std::uint8_t> bytes) { return read_b3d(bytes, b3d_inflate_budget); }

B3dResult<B3dFile> read_b3d(std::string_view bytes) {
  return read_b3d(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

namespace {

bool is_hidden_character(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0xAD || (cp >= 0x200B && cp <= 0x200F) ||
         cp == 0x2028 || cp == 0x2029 || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x2064) ||
         cp == 0xFEFF || (cp >= 0xFFF9 && cp <= 0xFFFB) || (cp >= 0xD800 && cp <= 0xDFFF) ||
         (cp & 0xFFFE) == 0xFFFE;
}

std::string quoted_text(std::string_view s) {
  std::string out = "\"";
  for (std::size_t i = 0; i < s.size();) {
    const Utf8Char ch = decode_utf8(s, i);
    i += ch.length;
    switch (ch.cp) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case 0: out += "\\0"; break;
      default:
        if (is_hidden_character(ch.cp)) out += fmt::format("\\u{{{:x}}}", static_cast<std::uint32_t>(ch.cp));
        else append_utf8(out, ch.cp);
    }
  }
  return out + "\"";
}

}  // namespace

std::string b3d_value_text(const B3dValue& v) {
  using K = B3dValue::Kind;
  switch (v.kind) {
    case K::Obj: return "";
    case K::True: return "True";
    case K::False: return "False";
    case K::Nil: return "Nil";
    case K::U8: return fmt::format("U8({})", static_cast<int>(v.number));
    case K::I32: return fmt::format("I32({})", static_cast<std::int64_t>(v.number));
    case K::F64: return "F64(" + point_dump_text(v.number) + ")";
    case K::DateTime: return "DateTime(" + point_dump_text(v.number) + ")";
    case K::Str: return quoted_text(v.data);
    case K::Blob: return fmt::format("<{} bytes>", v.data.size());
  }
  return "";
}

}  // namespace velk
