#include "core/util/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <system_error>
#include <vector>

namespace velk {

namespace fs = std::filesystem;

namespace {

// As many links as the kernel follows before it gives up with ELOOP.
constexpr int max_link_hops = 40;

std::optional<fs::path> read_link(const fs::path& link) {
  std::error_code ec;
  fs::path target = fs::read_symlink(link, ec);
  if (ec) return std::nullopt;
  return target;
}

// The physical place a path names: every existing link resolved (dangling ones included, by their
// target), the components that do not exist yet kept as written. Nothing when a link loops, a folder
// cannot be examined, or a ".." would have to climb out of a component that does not exist.
std::optional<fs::path> resolve_path(const fs::path& path) {
  std::error_code ec;
  fs::path absolute = path.is_absolute() ? path : fs::current_path(ec) / path;
  if (ec) return std::nullopt;

  std::vector<fs::path> pending;  // components still to walk, the next one last
  for (const fs::path& c : absolute.relative_path()) pending.push_back(c);
  std::reverse(pending.begin(), pending.end());

  fs::path resolved = absolute.root_path();  // always a physical path with no links in it
  bool missing = false;                      // once a component is missing, nothing below it exists
  int hops = 0;
  while (!pending.empty()) {
    fs::path c = std::move(pending.back());
    pending.pop_back();
    if (c.empty() || c == ".") continue;
    if (c == "..") {
      if (missing) return std::nullopt;
      resolved = resolved.parent_path();
      continue;
    }
    fs::path next = resolved / c;
    if (missing) {
      resolved = std::move(next);
      continue;
    }
    struct stat st {};
    if (::lstat(next.c_str(), &st) != 0) {
      if (errno != ENOENT && errno != ENOTDIR) return std::nullopt;
      missing = true;
      resolved = std::move(next);
      continue;
    }
    if (!S_ISLNK(st.st_mode)) {
      resolved = std::move(next);
      continue;
    }
    if (++hops > max_link_hops) return std::nullopt;
    std::optional<fs::path> target = read_link(next);
    if (!target) return std::nullopt;
    fs::path rest = target->relative_path();
    std::vector<fs::path> parts(rest.begin(), rest.end());
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) pending.push_back(*it);
    if (target->is_absolute()) resolved = target->root_path();
  }
  return resolved;
}

}  // namespace

std::string_view name_without_article(std::string_view text) { return text.substr(0, text.find('\r')); }

bool is_path_inside(const fs::path& path, const fs::path& folder) {
  if (path.empty()) return false;
  for (const fs::path& c : path)
    if (c == "..") return false;
  std::error_code ec;
  fs::path base = fs::canonical(folder, ec);
  if (ec) return false;
  std::optional<fs::path> where = resolve_path(path);
  if (!where) return false;
  // Component by component, so that a folder "work" does not contain its sibling "workshop".
  auto [b, w] = std::mismatch(base.begin(), base.end(), where->begin(), where->end());
  return b == base.end();
}

bool is_same_file(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  if (std::filesystem::equivalent(a, b, ec) && !ec) return true;
  const auto where_a = std::filesystem::weakly_canonical(std::filesystem::absolute(a, ec), ec);
  if (ec) return false;
  const auto where_b = std::filesystem::weakly_canonical(std::filesystem::absolute(b, ec), ec);
  return !ec && where_a == where_b;
}

}  // namespace velk
