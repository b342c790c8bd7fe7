#pragma once
// Where the assistant's API keys are kept: one entry per provider name in the desktop's secret
// store, beside the login's, or, where none runs, this run's memory only, with one line on
// standard error the first time a key is put in. A key is never written to a file in the clear.
#include <functional>
#include <memory>
#include <string_view>

#include "account/secret_store.h"

namespace velk {

// The store of one provider's key ("anthropic", "openai", "gemini"), chosen on first use.
std::shared_ptr<SecretStore> api_key_store(std::string_view provider);

// Where the stores come from instead of the desktop (tests); none puts the desktop's back.
// Forgets the stores handed out so far.
using KeyStoreMaker = std::function<std::shared_ptr<SecretStore>(std::string_view provider)>;
void set_api_key_stores(KeyStoreMaker make);

// The desktop's entry for one provider's key, or none when no secret service answers.
std::shared_ptr<SecretStore> make_desktop_key_store(std::string_view provider);

}  // namespace velk
