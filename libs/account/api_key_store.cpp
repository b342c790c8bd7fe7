/*
 * Gives each provider name one shared secret store, made on first request and kept in a map so
 * that later calls get the same object. The maker set by set_api_key_stores takes the place of the
 * desktop's store; if the one asked gives null, a store in memory steps in. One mutex guards both
 * maker and map.
 */
#include "account/api_key_store.h"

#include <atomic>
#include <iostream>
#include <map>
#include <mutex>
#include <string>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"

namespace velk {

namespace {

std::atomic<bool> told_not_remembered{false};

// Keeps a key for this run and says so once per run, the first time any key is put in.
class RunOnlyKeyStore final : public MemorySecretStore {
 public:
  RunOnlyKeyStore() : MemorySecretStore(false) {}
  Status write(std::string_view key) override {
    // The exchange lets a single thread print, whichever provider's store is written first; an
    // empty key leaves the notice for later.
    if (!key.empty() && !told_not_remembered.exchange(true))
      std::cerr << "[assistant] " << translate(msg("the API key is not remembered on this computer")) << '\n';
    return MemorySecretStore::write(key);
  }
};

std::mutex stores_mutex;
KeyStoreMaker maker;
std::map<std::string, std::shared_ptr<SecretStore>, std::less<>> stores;

}  // namespace

std::shared_ptr<SecretStore> api_key_store(std::string_view provider) {
  std::lock_guard lock(stores_mutex);
  if (auto it = stores.find(provider); it != stores.end()) return it->second;
  // Runs under the lock, so a maker must not call back into api_key_store.
  std::shared_ptr<SecretStore> store = maker ? maker(provider) : make_desktop_key_store(provider);
  if (!store) store = std::make_shared<RunOnlyKeyStore>();
  stores.emplace(std::string(provider), store);
  return store;
}

void set_api_key_stores(KeyStoreMaker make) {
  std::lock_guard lock(stores_mutex);
  maker = std::move(make);
  stores.clear();
}

}  // namespace velk
