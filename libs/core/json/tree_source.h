#pragma once
// Sources over values held in memory: a parsed Value and buffered Content.
#include <optional>
#include <vector>

#include "core/json/number_list.h"
#include "core/json/source.h"

namespace velk::json {

template <class Node>
class TreeSource : public Source {
 public:
  explicit TreeSource(const Node& root) : pending_(&root) {}
  // Takes the tree over: texts and raw values move out of it into the record instead of being
  // copied. The tree must outlive the reading; what is left of it afterwards is unspecified.
  explicit TreeSource(Node&& root) : pending_(&root), owned_(true) {}

  SourceKind kind() const override;
  Result<bool> read_bool() override;
  Result<Number> read_number(std::string_view expected) override;
  Result<std::string> read_string(std::string_view expected) override;
  Result<bool> read_null() override;
  Status skip() override;
  Result<Value> read_value() override;
  Result<Content> read_content() override;
  std::string invalid_type_error(std::string_view expected) override;

  Result<Shape> begin_record(std::string_view expected) override;
  Result<std::size_t> begin_array(std::string_view expected) override;
  Result<bool> next_element() override;
  Status end_array() override;
  Status begin_map(std::string_view expected) override;
  Result<std::optional<std::string_view>> next_key() override;
  Status end_map() override;

  Result<Variant> begin_variant(std::span<const std::string_view> names) override;
  Status unit_body() override;
  Status end_variant() override { return {}; }

  std::string error(std::string message) override { return message; }
  std::string container_error(std::string message) override { return message; }

 private:
  const Node& take() {
    const Node* n = pending_;
    pending_ = nullptr;
    return *n;
  }
  struct Frame {
    const Node* node;
    std::size_t index = 0;
    bool list = false;  // a number list, read from its text
  };
  // Opens the array `n`; its length.
  std::size_t open_array(const Node& n);
  std::size_t length(const Frame& f) const;
  // The pending node, for moving out of it when the tree was handed over.
  Node&& take_over() { return std::move(const_cast<Node&>(take())); }

  const Node* pending_;
  bool owned_ = false;
  std::vector<Frame> frames_;
  // A number list holds numbers only, so at most one is open at a time: its reader, and the
  // element read last, which stays until the next is read.
  std::optional<NumberListReader> list_reader_;
  Value list_item_;
};

class ValueSource final : public TreeSource<Value> {
 public:
  using TreeSource<Value>::TreeSource;
};

class ContentSource final : public TreeSource<Content> {
 public:
  using TreeSource<Content>::TreeSource;
};

extern template class TreeSource<Value>;
extern template class TreeSource<Content>;

}  // namespace velk::json
