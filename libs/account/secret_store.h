#pragma once
// Where the account's token is kept: the desktop's secret store (Secret Service), or, where none
// runs (a server, CI), this run's memory only. The token is never written to a file in the clear.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "core/util/result.h"

namespace velk {

class SecretStore {
 public:
  virtual ~SecretStore() = default;
  // True when what is kept survives the end of the program.
  virtual bool persistent() const = 0;
  // The kept token, none when there is no entry.
  virtual Result<std::optional<std::string>> read() = 0;
  virtual Status write(std::string_view token) = 0;
  // Removing a missing entry succeeds.
  virtual Status remove() = 0;
};

// A store in memory: this run's fallback, and the stand-in of the tests.
class MemorySecretStore : public SecretStore {
 public:
  explicit MemorySecretStore(bool persistent) : persistent_(persistent) {}
  bool persistent() const override { return persistent_; }
  Result<std::optional<std::string>> read() override;
  Status write(std::string_view token) override;
  Status remove() override;

 protected:
  std::mutex mutex_;
  std::optional<std::string> token_;

 private:
  bool persistent_;
};

// The desktop's secret store through libsecret, or none when no session bus is there to reach it.
std::shared_ptr<SecretStore> make_desktop_secret_store();

// The store that the stored login uses: the desktop's when it answers, else one for this run only
// that says once on standard error that the login is not remembered. Chosen on first use.
std::shared_ptr<SecretStore> secret_store();
// Puts another store in its place (tests, or a program that chose its own).
void set_secret_store(std::shared_ptr<SecretStore> store);

}  // namespace velk
