#include "account/stored_login.h"

#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "account/config_dir.h"
#include "account/secret_memory.h"
#include "account/secret_store.h"
#include "account/server_address.h"
#include "core/i18n/message.h"
#include "core/util/atomic_write.h"
#include "core/util/private_files.h"
#include "core/util/read_file.h"
#include "core/util/utf8.h"

VELK_JSON_RECORD(velk::Login, "Login",
    field<&Login::server>("server", Req::Both),
    field<&Login::email>("email", Req::Both),
    field<&Login::token>("token", Req::Both));

namespace velk {

namespace {

constexpr const char* login_file_name = "cloud.json";

// The login file is the user's alone, an older, wider one narrowed.
Status write_login_file(const std::filesystem::path& path, const Login& fields) {
  Login stored = fields;
  stored.token.clear();
  if (auto written = write_atomically(path, json::pretty_text(stored), FileAccess::owner_only); !written)
    return fail(fmt::format("{}: {}", path.string(), written.error()));
  return {};
}

// What the login file holds; nothing for a missing or unreadable file, or one that is not exactly a login.
Login read_login_file(const std::filesystem::path& path) {
  if (auto text = read_file(path.string())) {
    if (auto read = json::from_text<Login>(*text)) return std::move(*read);
  }
  return {};
}

}  // namespace

Login load_login() {
  Login file;
  std::optional<std::filesystem::path> path;
  if (auto folder = config_dir()) {
    path = *folder / login_file_name;
    file = read_login_file(*path);
  }
  auto store = secret_store();
  auto kept = store->read();  // a store that cannot be asked holds no entry
  const bool in_store = kept && *kept;
  const std::string server = account_server();
  // A token is sent only to the server that issued it: a login made against another server (the
  // file names it) is no login at this one.
  const bool same_server = base_address(file.server) == base_address(server);
  Login login{server, file.email, !same_server ? std::string() : in_store ? **kept : file.token};
  if (!login.token.empty() || !file.token.empty()) keep_secrets_out_of_core_dumps();
  // The clear token of an older file moves into a store that outlives the run; the file keeps the
  // rest. Without such a store the file keeps the token (the user stays logged in), readable by
  // the user alone; the window says so (login_file_holds_token).
  if (!file.token.empty() && path) {
    const bool moved = store->persistent() && kept && (in_store || store->write(file.token)) && write_login_file(*path, file);
    if (!moved) (void)make_owner_only(*path);
  }
  return login;
}

bool login_file_holds_token(const std::filesystem::path& config_folder) {
  return !read_login_file(config_folder / login_file_name).token.empty();
}

Status save_login(const Login& login) {
  auto store = secret_store();
  // Logging out drops the kept token first, whatever becomes of the file.
  std::optional<std::string> removal;
  if (login.token.empty()) {
    if (auto removed = store->remove(); !removed)
      removal = fmt::format(msg("the login could not be removed from the secret store: {}"), removed.error());
  }
  auto folder = config_dir();
  if (!folder) return fail(removal ? *removal : std::string(msg("no settings folder")));
  std::error_code ec;
  std::filesystem::create_directories(*folder, ec);
  if (ec) return fail(removal ? *removal : ec.message());
  std::optional<std::string> keeping;
  if (!login.token.empty()) {
    keep_secrets_out_of_core_dumps();
    if (auto written = store->write(login.token); !written)
      keeping = fmt::format(msg("the login could not be kept in the secret store: {}"), written.error());
  }
  auto written = write_login_file(*folder / login_file_name, login);
  if (removal) return fail(*removal);
  if (keeping) return fail(*keeping);
  return written;
}

bool is_logged_in(const Login& login) {
  return !login.token.empty() && !trim_white_space(login.server).empty();
}

}  // namespace velk
