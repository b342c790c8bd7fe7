#pragma once
// A list of records whose copies share them until one is changed: the long lists of a project
// (its units, countertops, tree objects, moldings), so that a copy of a project for an edit or an
// undo step costs a handle per chunk of records, and comparing two copies skips whole chunks that
// are still the same.
//
// The records sit in chunks of `chunk_size`, every chunk full but the last; each chunk and each
// record is held by a reference-counted handle. Reading never copies: the iterators only read,
// also of a non-const list. Writing goes through `edit(i)` (or the non-const `[]`, `at`, `front`,
// `back`), or the range `edited()` for a change to every record; each first makes the one chunk
// and the one record it reaches this list's own. A reference from `edit` stays valid until
// that record is erased or the list is copied: after a copy, write through a fresh `edit`.
// Inserting and erasing rebuild the chunks from the place they change on.
#include <algorithm>
#include <atomic>
#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace velk {

template <class T>
class SharedList {
  using Handle = std::shared_ptr<T>;
  struct Chunk {
    std::vector<Handle> records;
  };
  using ChunkHandle = std::shared_ptr<Chunk>;

  // Random access by place; `Ref` decides whether a dereference reads or makes the record own.
  template <bool Mutable>
  class Iter {
    using List = std::conditional_t<Mutable, SharedList, const SharedList>;

   public:
    using iterator_concept = std::random_access_iterator_tag;
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using reference = std::conditional_t<Mutable, T&, const T&>;
    using pointer = std::conditional_t<Mutable, T*, const T*>;

    Iter() = default;
    Iter(List* list, std::size_t at) : list_(list), at_(at) {}
    operator Iter<false>() const
      requires Mutable
    {
      return {list_, at_};
    }

    reference operator*() const {
      if constexpr (Mutable) return list_->edit(at_);
      else return list_->read(at_);
    }
    pointer operator->() const { return &**this; }
    reference operator[](difference_type n) const { return *(*this + n); }
    Iter& operator++() { return ++at_, *this; }
    Iter& operator--() { return --at_, *this; }
    Iter operator++(int) { return {list_, at_++}; }
    Iter operator--(int) { return {list_, at_--}; }
    Iter& operator+=(difference_type n) { return at_ = static_cast<std::size_t>(static_cast<difference_type>(at_) + n), *this; }
    Iter& operator-=(difference_type n) { return *this += -n; }
    friend Iter operator+(Iter it, difference_type n) { return it += n; }
    friend Iter operator+(difference_type n, Iter it) { return it += n; }
    friend Iter operator-(Iter it, difference_type n) { return it -= n; }
    friend difference_type operator-(const Iter& a, const Iter& b) {
      return static_cast<difference_type>(a.at_) - static_cast<difference_type>(b.at_);
    }
    friend bool operator==(const Iter& a, const Iter& b) { return a.at_ == b.at_; }
    friend std::strong_ordering operator<=>(const Iter& a, const Iter& b) { return a.at_ <=> b.at_; }
    std::size_t place() const { return at_; }

   private:
    List* list_ = nullptr;
    std::size_t at_ = 0;
  };

 public:
  static constexpr std::size_t chunk_size = 32;

  using value_type = T;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = T&;
  using const_reference = const T&;
  using iterator = Iter<true>;
  using const_iterator = Iter<false>;
  using reverse_iterator = std::reverse_iterator<iterator>;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;

  SharedList() = default;
  SharedList(std::initializer_list<T> items) { append(items.begin(), items.end()); }
  // Explicit, so that no expression quietly makes a temporary list of a vector (a push_back on
  // `cond ? vector : list` would go into that temporary).
  explicit SharedList(const std::vector<T>& items) { append(items.begin(), items.end()); }
  explicit SharedList(std::vector<T>&& items) { take(std::move(items)); }
  SharedList& operator=(const std::vector<T>& items) {
    clear();
    append(items.begin(), items.end());
    return *this;
  }
  SharedList& operator=(std::vector<T>&& items) {
    clear();
    take(std::move(items));
    return *this;
  }
  template <std::input_iterator It>
  SharedList(It first, It last) {
    append(first, last);
  }
  SharedList& operator=(std::initializer_list<T> items) {
    clear();
    append(items.begin(), items.end());
    return *this;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void reserve(std::size_t n) { chunks_.reserve((n + chunk_size - 1) / chunk_size); }

  const T& operator[](std::size_t i) const { return read(i); }
  const T& at(std::size_t i) const { return read(checked(i)); }
  const T& front() const { return read(0); }
  const T& back() const { return read(size_ - 1); }
  // One record for writing, as `edit` gives it (so a read through a non-const list copies a
  // shared record: read through a const list where it matters).
  T& operator[](std::size_t i) { return edit(i); }
  T& at(std::size_t i) { return edit(checked(i)); }
  T& front() { return edit(0); }
  T& back() { return edit(size_ - 1); }

  // The record at place i, made this list's own: its chunk and the record itself are copied
  // when another list still holds them.
  T& edit(std::size_t i) {
    ChunkHandle& chunk = chunks_[i / chunk_size];
    if (!owned(chunk)) chunk = std::make_shared<Chunk>(*chunk);
    Handle& record = chunk->records[i % chunk_size];
    if (!owned(record)) record = std::make_shared<T>(std::as_const(*record));
    return *record;
  }

  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size_}; }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

  // Every record for writing, each made this list's own as it is reached (a sort, a change to
  // all): `for (T& r : list.edited())`.
  struct Edited {
    SharedList* list;
    iterator begin() const { return {list, 0}; }
    iterator end() const { return {list, list->size()}; }
  };
  Edited edited() { return {this}; }

  void push_back(const T& v) { add(std::make_shared<T>(v)); }
  void push_back(T&& v) { add(std::make_shared<T>(std::move(v))); }
  template <class... Args>
  T& emplace_back(Args&&... args) {
    add(std::make_shared<T>(std::forward<Args>(args)...));
    return *chunks_.back()->records.back();
  }
  void pop_back() { erase(end() - 1); }

  iterator insert(const_iterator pos, const T& v) { return insert_handles(pos.place(), {std::make_shared<T>(v)}); }
  iterator insert(const_iterator pos, T&& v) {
    return insert_handles(pos.place(), {std::make_shared<T>(std::move(v))});
  }
  template <std::input_iterator It>
  iterator insert(const_iterator pos, It first, It last) {
    std::vector<Handle> added;
    for (; first != last; ++first) added.push_back(std::make_shared<T>(*first));
    return insert_handles(pos.place(), std::move(added));
  }
  template <class... Args>
  iterator emplace(const_iterator pos, Args&&... args) {
    return insert_handles(pos.place(), {std::make_shared<T>(std::forward<Args>(args)...)});
  }

  iterator erase(const_iterator pos) { return erase(pos, pos + 1); }
  iterator erase(const_iterator first, const_iterator last) {
    const std::size_t from = first.place(), to = last.place();
    if (from == to) return {this, from};
    std::vector<Handle> tail = take_from(from);
    append_handles(tail.begin() + static_cast<std::ptrdiff_t>(to - from), tail.end());
    return {this, from};
  }

  // Removes the records `pred` holds for and gives their count; the records before the first
  // of them and their chunks stay shared.
  template <class Pred>
  std::size_t erase_if(Pred pred) {
    std::size_t first = 0;
    while (first < size_ && !pred(read(first))) ++first;
    if (first == size_) return 0;
    std::vector<Handle> tail = take_from(first);
    const std::size_t before = tail.size();
    std::erase_if(tail, [&pred](const Handle& h) { return pred(std::as_const(*h)); });
    const std::size_t removed = before - tail.size();
    append_handles(tail.begin(), tail.end());
    return removed;
  }
  template <class Pred>
  friend std::size_t erase_if(SharedList& list, Pred pred) {
    return list.erase_if(std::move(pred));
  }

  void clear() {
    chunks_.clear();
    size_ = 0;
  }
  void resize(std::size_t n) {
    if (n < size_) erase(begin() + static_cast<std::ptrdiff_t>(n), end());
    while (size_ < n) emplace_back();
  }
  void swap(SharedList& other) noexcept {
    chunks_.swap(other.chunks_);
    std::swap(size_, other.size_);
  }

  // Appends the records of `block`, which become one allocation whose count their handles share.
  void append_block(std::vector<T>&& block) {
    auto held = std::make_shared<std::vector<T>>(std::move(block));
    for (T& record : *held) add(Handle(held, &record));
  }

  std::vector<T> to_vector() const { return std::vector<T>(begin(), end()); }

  // True when place i of both lists holds one and the same record (so equal records).
  bool same_record(const SharedList& other, std::size_t i) const {
    return i < size_ && i < other.size_ && handle(i) == other.handle(i);
  }

  // Calls visit(i) for every place of this list whose record is not the very record `before`
  // holds there, in order, while visit returns true; a chunk both still share is passed over whole.
  template <class Visit>
  void for_each_changed(const SharedList& before, Visit&& visit) const {
    for (std::size_t k = 0; k < chunks_.size(); ++k) {
      if (k < before.chunks_.size() && chunks_[k] == before.chunks_[k]) continue;
      const std::size_t first = k * chunk_size, last = std::min(size_, first + chunk_size);
      for (std::size_t i = first; i < last; ++i)
        if (!same_record(before, i) && !visit(i)) return;
    }
  }

  // Equal records place by place, as a vector compares: a record holding NaN equals nothing, not
  // even itself, so every record is looked at.
  friend bool operator==(const SharedList& a, const SharedList& b) { return std::ranges::equal(a, b); }

  // Equal records place by place, where a record or a chunk both share counts as equal without a
  // look: what an edit compares, whose projects hold no NaN.
  bool same_records(const SharedList& other) const {
    if (size_ != other.size_) return false;
    bool equal = true;
    for_each_changed(other, [&](std::size_t i) { return equal = read(i) == other.read(i); });
    return equal;
  }
  friend bool operator==(const SharedList& a, const std::vector<T>& b) { return std::ranges::equal(a, b); }

 private:
  // One holder only: no other list can gain a handle meanwhile, since that would go through this
  // list. The fence orders this thread's writes after another thread's last reads of the record.
  template <class P>
  static bool owned(const std::shared_ptr<P>& p) {
    if (p.use_count() != 1) return false;
    std::atomic_thread_fence(std::memory_order_acquire);
    return true;
  }

  const Handle& handle(std::size_t i) const { return chunks_[i / chunk_size]->records[i % chunk_size]; }
  const T& read(std::size_t i) const { return *handle(i); }
  std::size_t checked(std::size_t i) const {
    if (i >= size_) throw std::out_of_range("SharedList::at");
    return i;
  }

  void add(Handle record) {
    if (size_ % chunk_size == 0) {
      chunks_.push_back(std::make_shared<Chunk>());
      chunks_.back()->records.reserve(chunk_size);
    } else if (!owned(chunks_.back())) {
      chunks_.back() = std::make_shared<Chunk>(*chunks_.back());
    }
    chunks_.back()->records.push_back(std::move(record));
    ++size_;
  }

  template <class It>
  void append(It first, It last) {
    for (; first != last; ++first) add(std::make_shared<T>(*first));
  }
  // Appends the records of `items` moved into blocks of a chunk's size, each record's handle
  // sharing its block's count: a list read or built whole costs an allocation per chunk, not per
  // record. A record of a block is its list's own only while no other handle holds the block, so
  // the first edit of a record that shares its block copies it out.
  void take(std::vector<T>&& items) {
    for (std::size_t first = 0; first < items.size(); first += chunk_size) {
      const auto at = [&](std::size_t i) { return std::make_move_iterator(items.begin() + static_cast<std::ptrdiff_t>(i)); };
      append_block(std::vector<T>(at(first), at(std::min(items.size(), first + chunk_size))));
    }
    items.clear();
  }
  template <class It>
  void append_handles(It first, It last) {
    for (; first != last; ++first) add(std::move(*first));
  }

  // Takes the record handles from place `from` on out of the list, which then ends at `from`; the
  // chunk `from` falls in is cut back to the records before it.
  std::vector<Handle> take_from(std::size_t from) {
    std::vector<Handle> tail;
    tail.reserve(size_ - from);
    const std::size_t k0 = from / chunk_size;
    for (std::size_t k = k0; k < chunks_.size(); ++k) {
      const std::vector<Handle>& records = chunks_[k]->records;
      const std::size_t skip = k == k0 ? from % chunk_size : 0;
      tail.insert(tail.end(), records.begin() + static_cast<std::ptrdiff_t>(skip), records.end());
    }
    const std::size_t kept = from % chunk_size;
    if (kept == 0) {
      chunks_.resize(k0);
    } else {
      chunks_.resize(k0 + 1);
      ChunkHandle& last = chunks_.back();
      if (!owned(last)) last = std::make_shared<Chunk>(*last);
      last->records.resize(kept);
    }
    size_ = from;
    return tail;
  }

  iterator insert_handles(std::size_t at, std::vector<Handle> added) {
    std::vector<Handle> tail = take_from(at);
    append_handles(added.begin(), added.end());
    append_handles(tail.begin(), tail.end());
    return {this, at};
  }

  std::vector<ChunkHandle> chunks_;
  std::size_t size_ = 0;
};

// Every record for writing, in a shared list or a plain vector alike.
template <class T>
typename SharedList<T>::Edited edit_all(SharedList<T>& list) {
  return list.edited();
}
template <class T>
std::vector<T>& edit_all(std::vector<T>& list) {
  return list;
}

// The record at place i for writing, in a shared list or a plain vector alike.
template <class T>
T& edit_at(SharedList<T>& list, std::size_t i) {
  return list.edit(i);
}
template <class T>
T& edit_at(std::vector<T>& list, std::size_t i) {
  return list[i];
}

}  // namespace velk
