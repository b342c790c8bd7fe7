#include "velk/bazis_cli.h"

#include <charconv>
#include <filesystem>
#include <limits>
#include <optional>

#include <fmt/format.h>

#include "core/bazis/b3d_file.h"
#include "core/bazis/project_from_model.h"
#include "core/io/project_files/project_file.h"
#include "core/parts/expand/load_project.h"
#include "core/util/read_file.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/io/project_files/project_path.h"
#include "core/model/queries.h"
#include "core/production/job.h"
#include "velk/project_file_io.h"

namespace velk {

namespace {

namespace fs = std::filesystem;

// An unsigned decimal with an optional leading "+"; none for anything else.
std::optional<std::uint64_t> depth_limit(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
  std::uint64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

// Depth is bounded by the reader (256 below a root), so the recursion is too. Lines are written
// in batches, never the whole text of a big model at once.
void dump_node(const B3dNode& node, std::uint64_t depth, std::uint64_t limit, std::string& lines, std::ostream& out) {
  if (depth > limit) return;
  lines.append(2 * depth, ' ');
  lines += node.name.view();
  lines += ' ';
  lines += b3d_value_text(node.value());
  lines += '\n';
  if (lines.size() >= 1 << 16) {
    out << lines;
    lines.clear();
  }
  for (const B3dNode& c : node.children()) dump_node(c, depth + 1, limit, lines, out);
}

// The value after the option's first occurrence; none when it is absent or the last argument.
std::optional<std::string> bazis_option_value(std::span<const std::string> args, std::string_view name) {
  for (std::size_t i = 0; i < args.size(); ++i)
    if (args[i] == name) return i + 1 < args.size() ? std::optional(args[i + 1]) : std::nullopt;
  return std::nullopt;
}

bool same_file(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::equivalent(a, b, ec)) return true;
  return a.lexically_normal() == b.lexically_normal();
}

}  // namespace

Status run_dump_cli(std::span<const std::string> args, std::ostream& out) {
  const std::string& path = args[0];
  auto bytes = read_file(path);
  if (!bytes) return fail(fmt::format("{}: {}", path, bytes.error()));
  auto file = read_b3d(*bytes);
  if (!file) return fail(fmt::format("{}: {}", path, b3d_error_text(file.error())));
  const std::uint64_t limit =
      args.size() > 1 ? depth_limit(args[1]).value_or(std::numeric_limits<std::uint64_t>::max())
                      : std::numeric_limits<std::uint64_t>::max();
  std::string lines;
  for (const B3dNode& root : file->roots) dump_node(root, 0, limit, lines, out);
  out << lines;
  return {};
}

Status run_import_cli(std::span<const std::string> args, std::ostream& out) {
  const std::string& path = args[0];
  const std::optional<std::string> given = bazis_option_value(args.subspan(1), "-o");
  const std::string output = given ? *given : fs::path(path).replace_extension("velk").string();
  const Job job = VELK_TRY(open_job(path));
  // Importing a project makes a new one from its parts: by default it must not replace its input.
  if (!given && is_project_path(path) && same_file(path, output))
    return fail(fmt::format(msg("the output would overwrite “{}”: give -o"), path));
  const ModelProject made = model_to_project(job.name, job.parts.bodies(), job.groups, job.part_groups);
  const Project& project = made.project;
  // Checked as opening it will check it: an import never writes a file VELK then refuses.
  const std::string text = VELK_TRY(save_project(project));
  if (auto opened = load_project(text); !opened) return fail(fmt::format("{}: {}", output, opened.error()));
  VELK_TRY(write_project_file(output, project));
  if (made.unsound_parts > 0)
    out << translate(fmt::format(msg("parts left out, their position or contour cannot be made sound: {}"),
                                 made.unsound_parts))
        << '\n';
  out << translate(fmt::format(msg("parts {}, materials {} → {}"), flatten_objects(project).size(),
                               project.materials.size(), output))
      << '\n';
  return {};
}

}  // namespace velk
