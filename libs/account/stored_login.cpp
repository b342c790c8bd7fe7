#include "account/stored_login.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "account/config_dir.h"
#include "account/secret_store.h"
#include "account/server_address.h"
#include "core/i18n/message.h"
#include "core/util/atomic_write.h"
#include "core/util/read_file.h"
#include "core/util/utf8.h"

VELK_JSON_RECORD(velk::Login, "Login",
    field<&Login::server>("server", Req::Both),
    field<&Login::email>("email", Req::Both),
    field<&Login::token>("token", Req::Both));

namespace velk {

namespace {

constexpr const char* login_file_name = "cloud.json";

// The login file is the user's alone: a new one is made 0600 before the atomic write, which keeps
// the target's permissions; an older, wider one is narrowed.
Status write_login_file(const std::filesystem::path& path, const Login& fields) {
  Login stored = fields;
  stored.token.clear();
  const std::string text = json::pretty_text(stored);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd >= 0) {
    ::fchmod(fd, 0600);
    ::close(fd);
  }
  if (auto written = write_atomically(path, text); !written) return fail(fmt::format("{}: {}", path.string(), written.error()));
  return {};
}

}  // namespace

Login load_login() {
  Login file;
  std::optional<std::filesystem::path> path;
  if (auto folder = config_dir()) {
    path = *folder / login_file_name;
    if (auto text = read_file(path->string())) {
      if (auto read = json::from_text<Login>(*text)) file = std::move(*read);
    }
  }
  auto store = secret_store();
  auto kept = store->read();  // a store that cannot be asked holds no entry
  const bool in_store = kept && *kept;
  const std::string server = account_server();
  // A token is sent only to the server that issued it: a login made against another server (the
  // file names it) is no login at this one.
  const bool same_server = base_address(file.server) == base_address(server);
  Login login{server, file.email, !same_server ? std::string() : in_store ? **kept : file.token};
  // The clear token of an older file moves into a store that outlives the run; the file keeps the
  // rest. Without such a store the file is left as it is.
  if (!file.token.empty() && path && store->persistent() && kept) {
    if (in_store || store->write(file.token)) (void)write_login_file(*path, file);
  }
  return login;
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
