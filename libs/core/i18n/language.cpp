/*
 * Holds the language in one atomic that the setters write and the other functions read, so threads
 * may switch and query it without a lock.
 */
#include "core/i18n/language.h"

#include <atomic>
#include <cstdlib>

#include "core/util/utf8.h"

namespace velk {

namespace {
std::atomic<Language> current{Language::En};
}  // namespace

// Relaxed order is enough because no other data is published together with the value.
Language language() { return current.load(std::memory_order_relaxed); }

int current_language_index() { return static_cast<int>(language()); }

std::string current_language() {
  switch (language()) {
    case Language::Ru: return "ru";
    case Language::Uz: return "uz";
    case Language::En: break;
  }
  return "en";
}

bool language_is_russian() { return language() == Language::Ru; }

void set_language(std::string_view code) {
  Language next = Language::En;
  if (code == "ru") next = Language::Ru;
  if (code == "uz") next = Language::Uz;
  current.store(next, std::memory_order_relaxed);
}

void set_language_from_env() {
  const char* value = std::getenv("VELK_LANG");
  // Checked before set_language, which would turn invalid bytes into English.
  if (value == nullptr || !is_valid_utf8(value)) return;
  set_language(value);
}

}  // namespace velk
