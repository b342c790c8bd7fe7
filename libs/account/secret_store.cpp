/*
 * Keeps the token in memory under a mutex and gives the process one shared store. The first
 * request picks the desktop's store or, failing that, one for this run, and later requests get the
 * same object until another is set. Callers share ownership, so a store replaced meanwhile lives
 * on for those still using it.
 */
#include "account/secret_store.h"

#include <iostream>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"

namespace velk {

Result<std::optional<std::string>> MemorySecretStore::read() {
  std::lock_guard lock(mutex_);
  return token_;
}

Status MemorySecretStore::write(std::string_view token) {
  std::lock_guard lock(mutex_);
  token_ = std::string(token);
  return {};
}

Status MemorySecretStore::remove() {
  std::lock_guard lock(mutex_);
  token_.reset();
  return {};
}

namespace {

// Keeps the login for this run and says so the first time a token is put in.
class RunOnlySecretStore final : public MemorySecretStore {
 public:
  RunOnlySecretStore() : MemorySecretStore(false) {}
  Status write(std::string_view token) override {
    bool first = false;
    {
      // This lock must end before the base class's write below, which takes the same non-recursive
      // mutex and would deadlock.
      std::lock_guard lock(mutex_);
      first = !told_ && !token.empty();
      if (first) told_ = true;
    }
    if (first) std::cerr << "[login] " << translate(msg("the login is not remembered on this computer")) << '\n';
    return MemorySecretStore::write(token);
  }

 private:
  bool told_ = false;
};

std::mutex store_mutex;
std::shared_ptr<SecretStore> current_store;

}  // namespace

std::shared_ptr<SecretStore> secret_store() {
  std::lock_guard lock(store_mutex);
  if (!current_store) {
    current_store = make_desktop_secret_store();
    if (!current_store) current_store = std::make_shared<RunOnlySecretStore>();
  }
  return current_store;
}

void set_secret_store(std::shared_ptr<SecretStore> store) {
  std::lock_guard lock(store_mutex);
  // Null makes the next secret_store() choose afresh.
  current_store = std::move(store);
}

}  // namespace velk
