#include "core/bazis/b3d_file.h"

#include <bit>
#include <cstring>
#include <iterator>
#include <limits>

#include <fmt/format.h>

#include "core/bazis/inflate.h"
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

const B3dNode* B3dNode::child(std::string_view wanted) const {
  for (const B3dNode& c : children)
    if (c.name == wanted) return &c;
  return nullptr;
}

const B3dNode* B3dFile::root(std::string_view wanted) const {
  for (const B3dNode& r : roots)
    if (r.name == wanted) return &r;
  return nullptr;
}

std::string b3d_error_text(const B3dError& e) { return fmt::format(msg("b3d: {} (offset {})"), e.message, e.offset); }

namespace {

constexpr std::uint32_t section_marker = 0xFF000001u;
constexpr unsigned max_depth = 256;

std::unexpected<B3dError> error_at(std::size_t offset, std::string message) {
  return std::unexpected(B3dError{std::move(message), offset});
}

std::size_t left(const B3dCursor& c) { return c.bytes.size() - c.pos; }

B3dResult<std::span<const std::uint8_t>> take(B3dCursor& c, std::size_t n) {
  if (left(c) < n) return error_at(c.pos, fmt::format(msg("data ends early, {} bytes needed"), n));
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

// A count whose elements need at least `element_size` bytes each: a corrupt count is refused
// before anything is allocated for it.
B3dResult<std::uint32_t> read_count(B3dCursor& c, std::uint64_t element_size) {
  auto k = read_u32(c);
  if (!k) return k;
  if (std::uint64_t(*k) * element_size > left(c))  // cannot overflow: both factors fit 32 bits
    return error_at(c.pos, fmt::format(msg("length {} exceeds the rest of the file"), *k));
  return k;
}

// UTF-16LE code units to UTF-8; a surrogate outside a valid pair becomes U+FFFD.
std::string utf16_text(std::span<const std::uint8_t> b) {
  std::string out;
  out.reserve(b.size());
  const std::size_t units = b.size() / 2;
  auto unit = [&](std::size_t i) { return char32_t(b[2 * i]) | char32_t(b[2 * i + 1]) << 8; };
  for (std::size_t i = 0; i < units; ++i) {
    const char32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) {
      append_utf8(out, 0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      append_utf8(out, 0xFFFD);
    } else {
      append_utf8(out, u);
    }
  }
  return out;
}

// ISO 8859-1: every byte is the code point of the same value.
std::string latin1_text(std::span<const std::uint8_t> b) {
  std::string out;
  out.reserve(b.size());
  for (std::uint8_t ch : b) append_utf8(out, ch);
  return out;
}

B3dResult<void> read_payload(B3dCursor& c, B3dValue& v) {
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
      auto k = read_count(c, unit);
      if (!k) return std::unexpected(k.error());
      auto b = take(c, static_cast<std::size_t>(*k * unit));
      if (!b) return std::unexpected(b.error());
      v.data = v.kind == K::Str ? utf16_text(*b) : std::string(reinterpret_cast<const char*>(b->data()), b->size());
      return {};
    }
  }
  return {};
}

}  // namespace

namespace {

// Reads a tree node by node. Children are gathered in one scratch list per depth and then moved
// into a list of exactly their number: no list is ever sized from a count in the file (nested
// counts could each claim the whole rest of it), and no list is regrown child by child.
class NodeReader {
 public:
  NodeReader(B3dCursor& c, std::span<const std::shared_ptr<const std::string>> dictionary)
      : c_(c), dictionary_(dictionary) {}

  B3dResult<B3dNode> read(unsigned depth) {
    const std::size_t start = c_.pos;
    if (depth > max_depth) return error_at(start, std::string(msg("tree too deep")));
    B3dNode node;
    auto index_bits = read_u32(c_);
    if (!index_bits) return std::unexpected(index_bits.error());
    const auto index = static_cast<std::int32_t>(*index_bits);
    if (index != -1) {
      if (index < 0 || static_cast<std::size_t>(index) >= dictionary_.size())
        return error_at(start, fmt::format(msg("name index {} outside the dictionary"), index));
      node.name = B3dName(dictionary_[static_cast<std::size_t>(index)]);
    }
    auto count = read_count(c_, 9);
    if (!count) return std::unexpected(count.error());
    auto type = read_u8(c_);
    if (!type) return std::unexpected(type.error());
    if (*type > 9) return error_at(start, fmt::format(msg("unknown type {} of “{}”"), *type, node.name.view()));
    node.value.kind = static_cast<B3dValue::Kind>(*type);
    if (auto payload = read_payload(c_, node.value); !payload) return std::unexpected(payload.error());
    if (*count == 0) return node;
    if (scratch_.size() <= depth) scratch_.resize(depth + 1);
    for (std::uint32_t i = 0; i < *count; ++i) {
      auto child = read(depth + 1);
      if (!child) {
        scratch_[depth].clear();
        return child;
      }
      scratch_[depth].push_back(std::move(*child));
    }
    std::vector<B3dNode>& kids = scratch_[depth];
    node.children.reserve(kids.size());
    std::move(kids.begin(), kids.end(), std::back_inserter(node.children));
    kids.clear();
    return node;
  }

 private:
  B3dCursor& c_;
  std::span<const std::shared_ptr<const std::string>> dictionary_;
  std::vector<std::vector<B3dNode>> scratch_;
};

}  // namespace

B3dResult<B3dNode> read_b3d_node(B3dCursor& c, std::span<const std::shared_ptr<const std::string>> dictionary,
                                 unsigned depth) {
  NodeReader reader(c, dictionary);
  return reader.read(depth);
}

B3dResult<B3dNode> read_b3d_section(B3dCursor& c) {
  auto n = read_count(c, 4);
  if (!n) return std::unexpected(n.error());
  std::vector<std::shared_ptr<const std::string>> dictionary;
  dictionary.reserve(*n);
  for (std::uint32_t i = 0; i < *n; ++i) {
    auto m = read_count(c, 1);
    if (!m) return std::unexpected(m.error());
    auto b = take(c, *m);
    if (!b) return std::unexpected(b.error());
    dictionary.push_back(std::make_shared<const std::string>(latin1_text(*b)));
  }
  return read_b3d_node(c, dictionary, 0);
}

B3dResult<B3dFile> read_b3d(std::span<const std::uint8_t> bytes, std::uint64_t inflate_budget) {
  if (bytes.size() < 4 || std::memcmp(bytes.data(), "BZ85", 4) != 0)
    return error_at(0, std::string(msg("no BZ85 signature")));
  B3dCursor c{bytes, 4};
  std::uint64_t budget = inflate_budget;
  B3dFile file;
  while (left(c) >= 4 && little_endian(c.bytes.subspan(c.pos, 4)) == section_marker) {
    c.pos += 4;
    auto flag = read_u8(c);
    if (!flag) return std::unexpected(flag.error());
    if (*flag == 0) {
      auto root = read_b3d_section(c);
      if (!root) return std::unexpected(root.error());
      file.roots.push_back(std::move(*root));
      continue;
    }
    const std::size_t p = c.pos;
    auto inflated = inflate_zlib(bytes.subspan(p), budget + 1);
    if (!inflated) return error_at(p, fmt::format(msg("zlib: {}"), inflated.error()));
    if (inflated->bytes.size() > budget)
      return error_at(p, fmt::format(msg("the sections unpack to more than {} MB"), 512));
    if (!inflated->complete) return error_at(p, fmt::format(msg("zlib: {}"), msg("incomplete deflate stream")));
    c.pos = p + inflated->consumed;
    B3dCursor body{{reinterpret_cast<const std::uint8_t*>(inflated->bytes.data()), inflated->bytes.size()}, 0};
    auto root = read_b3d_section(body);
    if (!root) return std::unexpected(root.error());
    file.roots.push_back(std::move(*root));
    budget -= inflated->bytes.size();
  }
  if (file.roots.empty()) return error_at(c.pos, std::string(msg("no sections")));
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
