#include "core/link/link_path.h"

#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/util/utf8.h"

namespace velk {

namespace {

std::string login_name() {
  for (const char* variable : {"USERNAME", "USER"}) {
    const char* user = std::getenv(variable);
    if (user != nullptr && user[0] != '\0' && is_valid_utf8(user)) return user;
  }
  // Services and containers often start programs without either variable.
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(16384);
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_name[0] != '\0' && is_valid_utf8(found->pw_name))
    return found->pw_name;
  return fmt::format("{}", ::geteuid());
}

}  // namespace

std::string link_name() { return fmt::format("velk-{}.sock", login_name()); }

std::string channel_name(std::string_view link_name) {
  const std::size_t slash = link_name.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? link_name : link_name.substr(slash + 1));
}

// A folder of this user's that nobody else may enter.
bool is_private_folder(const std::filesystem::path& folder) {
  struct stat st {};
  return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

Result<std::filesystem::path> link_runtime_folder() {
  // The runtime folder only when it is truly this user's: elsewhere another user could put a
  // socket in the window's place.
  if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg != nullptr && xdg[0] == '/' && is_private_folder(xdg))
    return std::filesystem::path(xdg);
  std::error_code ec;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) return fail(ec.message());
  const std::filesystem::path folder = temp / fmt::format("velk-{}", ::geteuid());
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return fail(fmt::format("{}: {}", folder.string(), std::strerror(errno)));
  // Someone else may have made the name first: only a private folder of ours will do.
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0) return fail(fmt::format("{}: {}", folder.string(), std::strerror(errno)));
  if (!S_ISDIR(st.st_mode) || !is_private_folder(folder))
    return fail(fmt::format(msg("the folder {} is not private to this user"), folder.string()));
  return folder;
}

Result<std::filesystem::path> link_socket_path(std::string_view link_name) {
  const std::filesystem::path folder = VELK_TRY(link_runtime_folder());
  std::filesystem::path path = folder / channel_name(link_name);
  if (path.native().size() >= sizeof(sockaddr_un{}.sun_path))
    return fail(fmt::format(msg("the link path {} is too long"), path.string()));
  return path;
}

}  // namespace velk
