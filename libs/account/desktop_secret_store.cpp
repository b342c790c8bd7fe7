// The desktop's secret store (Secret Service over the session bus) through libsecret.
#include <libsecret/secret.h>
#include <stdlib.h>

#include <filesystem>
#include <system_error>


#include "account/api_key_store.h"
#include "account/secret_store.h"

namespace velk {

namespace {

// One entry under the product's own name.
const SecretSchema login_schema = {
    "org.velk.Login",
    SECRET_SCHEMA_NONE,
    {{"product", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
    0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
// Both stores pass this value as the product attribute on lookup, store and clear; changing it
// would leave entries already stored unfound.
constexpr const char* product = "velk";

// The error's own text, the error freed.
std::string take_error(GError* error) {
  // The text is copied before g_error_free releases it, and an error without a message still gives
  // a non-empty text.
  std::string text = error && error->message ? error->message : "unknown error";
  if (error) g_error_free(error);
  return text;
}

class DesktopSecretStore final : public SecretStore {
 public:
  bool persistent() const override { return true; }

  Result<std::optional<std::string>> read() override {
    GError* error = nullptr;
    // The attribute list is variadic and ends at the last nullptr. No match gives null with no
    // error set, so the error is tested first and an absent login is a success holding an empty
    // optional.
    gchar* token = secret_password_lookup_sync(&login_schema, nullptr, &error, "product", product, nullptr);
    if (error) return fail(take_error(error));
    if (!token) return std::optional<std::string>();
    std::optional<std::string> kept(token);
    // The token belongs to the caller and is released with libsecret's own function, which also
    // wipes it; `kept` is copied before that.
    secret_password_free(token);
    return kept;
  }

  Status write(std::string_view token) override {
    GError* error = nullptr;
    // A string_view need not end in NUL, while libsecret takes a C string.
    const std::string text(token);
    // Storing under attributes that already match an entry updates that entry, so a new login
    // takes the place of the old one.
    secret_password_store_sync(&login_schema, SECRET_COLLECTION_DEFAULT, "VELK account", text.c_str(), nullptr,
                               &error, "product", product, nullptr);
    if (error) return fail(take_error(error));
    return {};
  }

  Status remove() override {
    GError* error = nullptr;
    // When nothing matched, the call returns false without setting an error. Only the error is
    // looked at, so removing an absent login succeeds.
    secret_password_clear_sync(&login_schema, nullptr, &error, "product", product, nullptr);
    if (error) return fail(take_error(error));
    return {};
  }
};

// The assistant's API keys: one entry per provider under the product's name.
const SecretSchema key_schema = {
    "org.velk.ApiKey",
    SECRET_SCHEMA_NONE,
    {{"product", SECRET_SCHEMA_ATTRIBUTE_STRING},
     {"provider", SECRET_SCHEMA_ATTRIBUTE_STRING},
     {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
    0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// The provider attribute has to be the same in all three calls: it keeps one provider's key from
// being read, replaced or cleared as another's.
class DesktopKeyStore final : public SecretStore {
 public:
  explicit DesktopKeyStore(std::string_view provider) : provider_(provider), label_("VELK assistant key: " + provider_) {}
  bool persistent() const override { return true; }

  Result<std::optional<std::string>> read() override {
    GError* error = nullptr;
    gchar* key = secret_password_lookup_sync(&key_schema, nullptr, &error, "product", product, "provider",
                                             provider_.c_str(), nullptr);
    if (error) return fail(take_error(error));
    if (!key) return std::optional<std::string>();
    std::optional<std::string> kept(key);
    secret_password_free(key);
    return kept;
  }

  Status write(std::string_view key) override {
    GError* error = nullptr;
    const std::string text(key);
    secret_password_store_sync(&key_schema, SECRET_COLLECTION_DEFAULT, label_.c_str(), text.c_str(), nullptr, &error,
                               "product", product, "provider", provider_.c_str(), nullptr);
    if (error) return fail(take_error(error));
    return {};
  }

  Status remove() override {
    GError* error = nullptr;
    secret_password_clear_sync(&key_schema, nullptr, &error, "product", product, "provider", provider_.c_str(), nullptr);
    if (error) return fail(take_error(error));
    return {};
  }

 private:
  // Must stay declared before label_: members are initialised in declaration order, and label_ is
  // built from provider_.
  std::string provider_;
  std::string label_;
};

// Without a session bus libsecret would try to start one; there is then no store to ask.
bool session_bus_present() {
  const char* address = ::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  const char* runtime = ::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  // The socket may be there without the variable being set. The error_code overload gives false
  // for a path that cannot be examined instead of throwing.
  return runtime && *runtime && std::filesystem::is_socket(std::filesystem::path(runtime) / "bus", ec);
}

}  // namespace

std::shared_ptr<SecretStore> make_desktop_secret_store() {
  if (!session_bus_present()) return nullptr;
  auto store = std::make_shared<DesktopSecretStore>();
  // A bus without a running secret service answers the first question with an error.
  if (!store->read()) return nullptr;
  return store;
}

std::shared_ptr<SecretStore> make_desktop_key_store(std::string_view provider) {
  if (!session_bus_present()) return nullptr;
  auto store = std::make_shared<DesktopKeyStore>(provider);
  // Tests whether the read worked, not whether a key exists: a provider without a key gives a
  // successful empty optional and still gets its store.
  if (!store->read()) return nullptr;
  return store;
}

}  // namespace velk
