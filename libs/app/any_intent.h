#pragma once
// One intent of any kind, and the outbox of a drawing step. Each kind is a plain record of
// intent.h with its own `apply_intent`; the record is held on the heap behind a small interface,
// so that a unit that pushes one intent builds only that kind's holder and not the machinery of
// every kind, and a unit that only passes outboxes along needs none of the records.
#include <concepts>
#include <iosfwd>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace velk {

struct App;

// A record that `apply` can decide on: it has its `apply_intent` and compares by value.
template <class T>
concept IntentKind = requires(App& app, const T& intent) { apply_intent(app, intent); } &&
                     std::equality_comparable<T> && std::copy_constructible<T>;

class Intent {
 public:
  template <IntentKind T>
  Intent(T intent) : held_(std::make_unique<Held<T>>(std::move(intent))) {}
  Intent(const Intent& other) : held_(other.held_ ? other.held_->copy() : nullptr) {}
  Intent(Intent&&) noexcept = default;
  Intent& operator=(const Intent& other) {
    if (this != &other) held_ = other.held_ ? other.held_->copy() : nullptr;
    return *this;
  }
  Intent& operator=(Intent&&) noexcept = default;
  ~Intent() = default;

  // The record when this intent is of kind T, else null.
  template <class T>
  const T* get_if() const {
    const auto* held = dynamic_cast<const Held<T>*>(held_.get());
    return held ? &held->intent : nullptr;
  }
  template <class T>
  bool holds() const {
    return get_if<T>() != nullptr;
  }

  // Intents are equal when they are of one kind with equal records.
  friend bool operator==(const Intent& a, const Intent& b) {
    if (!a.held_ || !b.held_) return a.held_ == b.held_;
    return a.held_->equals(*b.held_);
  }

  void apply(App& app) const {
    if (held_) held_->apply(app);
  }
  // The kind's name, for test messages.
  const std::type_info& kind() const { return held_ ? held_->kind() : typeid(void); }

 private:
  struct Base {
    virtual ~Base() = default;
    virtual std::unique_ptr<Base> copy() const = 0;
    virtual bool equals(const Base& other) const = 0;
    virtual void apply(App& app) const = 0;
    virtual const std::type_info& kind() const = 0;
  };
  template <class T>
  struct Held final : Base {
    explicit Held(T value) : intent(std::move(value)) {}
    std::unique_ptr<Base> copy() const override { return std::make_unique<Held>(intent); }
    bool equals(const Base& other) const override {
      const auto* same = dynamic_cast<const Held*>(&other);
      return same && same->intent == intent;
    }
    void apply(App& app) const override { apply_intent(app, intent); }
    const std::type_info& kind() const override { return typeid(T); }
    T intent;
  };
  std::unique_ptr<Base> held_;
};

// Test messages name an intent by its kind.
void PrintTo(const Intent& intent, std::ostream* out);

// The intents of one drawing step, in the order they were asked for.
using Outbox = std::vector<Intent>;

void apply(App& app, const Intent& intent);
// Applies every intent in order and empties the outbox.
void apply_all(App& app, Outbox& outbox);

}  // namespace velk
