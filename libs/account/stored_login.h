#pragma once
// The account login kept between runs: server, e-mail and token. `cloud.json` in the
// configuration folder holds the server and the e-mail; the token lives in the secret store.
#include <filesystem>
#include <string>
#include <tuple>

#include "core/json/json.h"
#include "core/util/result.h"

namespace velk {

struct Login {
  std::string server;
  std::string email;
  std::string token;  // empty when nobody is logged in
  bool operator==(const Login&) const = default;
};

// The stored login with the configured server (account_server), never the one in the file. A
// missing or unreadable file, or one that is not exactly a login, gives no e-mail and no token.
// The token comes from the secret store, else from an older file that holds it in the clear; such
// a token is moved into a store that outlives the run and the file rewritten without it. Where no
// such store takes it, the file keeps it and is narrowed to 0600. A token loaded turns core dumps
// off for the rest of the run.
Login load_login();

// Whether `cloud.json` in the folder holds a token in the clear (no lasting secret store took it).
bool login_file_holds_token(const std::filesystem::path& config_folder);

// Keeps the token in the secret store (an empty token removes the entry, before anything else
// and whatever happens to the file) and writes `cloud.json` (mode 0600) with the token empty.
// Errors: "no settings folder", the system's text, "{path}: {text}", or the secret store's.
Status save_login(const Login& login);

// A token (spaces count) and a server that is more than white space.
bool is_logged_in(const Login& login);

}  // namespace velk

VELK_JSON_EXTERN_RECORD(velk::Login);
