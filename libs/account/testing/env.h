#pragma once
// Environment variables set or unset for one test and restored afterwards, and a secret store
// the test can look into.
#include <stdlib.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "account/secret_store.h"

namespace velk::test {

class ScopedEnv {
 public:
  ScopedEnv() = default;
  ~ScopedEnv() {
    for (const auto& [name, old] : saved_) {
      if (old)
        ::setenv(name.c_str(), old->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

  ScopedEnv& set(const std::string& name, const std::string& value) {
    save(name);
    ::setenv(name.c_str(), value.c_str(), 1);
    return *this;
  }
  ScopedEnv& unset(const std::string& name) {
    save(name);
    ::unsetenv(name.c_str());
    return *this;
  }

 private:
  void save(const std::string& name) {
    if (saved_.count(name)) return;
    const char* old = ::getenv(name.c_str());
    saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
  }
  std::map<std::string, std::optional<std::string>> saved_;
};

// An in-memory secret store that can be told to fail, and that counts what was done to it.
class FakeSecretStore final : public MemorySecretStore {
 public:
  explicit FakeSecretStore(bool persistent = true) : MemorySecretStore(persistent) {}
  Result<std::optional<std::string>> read() override {
    if (fail_reads) return fail("the store is locked");
    return MemorySecretStore::read();
  }
  Status write(std::string_view token) override {
    if (fail_writes) return fail("the store is locked");
    ++writes;
    return MemorySecretStore::write(token);
  }
  Status remove() override {
    ++removals;
    if (fail_removals) return fail("the store is locked");
    return MemorySecretStore::remove();
  }
  std::optional<std::string> token() {
    std::lock_guard lock(mutex_);
    return token_;
  }
  bool fail_reads = false, fail_writes = false, fail_removals = false;
  int writes = 0, removals = 0;
};

// Installs a fresh fake store for the test's life.
struct UseFakeStore {
  std::shared_ptr<FakeSecretStore> store;
  explicit UseFakeStore(bool persistent = true) : store(std::make_shared<FakeSecretStore>(persistent)) {
    set_secret_store(store);
  }
  ~UseFakeStore() { set_secret_store(nullptr); }
  FakeSecretStore* operator->() { return store.get(); }
};

}  // namespace velk::test
