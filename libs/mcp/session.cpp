#include "mcp/session.h"

#include <algorithm>
#include <cctype>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "account/document_kinds.h"
#include "account/render.h"
#include "account/render_model.h"
#include "core/i18n/message.h"
#include "core/i18n/number_format.h"
#include "core/i18n/translate.h"
#include "core/io/project_files/known_file_write.h"
#include "core/io/project_files/project_file.h"
#include "core/io/project_files/project_path.h"
#include "core/link/link_path.h"
#include "core/link/pipe_link.h"
#include "core/model/queries.h"
#include "core/parts/expand/expand_parts.h"
#include "core/production/quote.h"
#include "core/util/number_text.h"
#include "core/util/utf8.h"
#include "core/design/file_rules.h"
#include "mcp/pictures.h"
#include "mcp/run_folder.h"
#include "script/file_access.h"
#include "script/script_run.h"
#include "script/script_text.h"
#include "mcp/tool_lines.h"

namespace velk {

namespace {

using json::Value;

const SheetSpec default_cut_sheet{2800, 2070, 4, 10};

std::optional<std::string> text_arg(const Value& arguments, std::string_view key) {
  const Value* v = arguments.find(key);
  if (v == nullptr || !v->is_string()) return std::nullopt;
  return v->as_string();
}

Result<std::string> required_text(const Value& arguments, std::string_view key) {
  std::optional<std::string> v = text_arg(arguments, key);
  if (!v) return fail(translate(fmt::format(msg("the “{}” parameter is required"), key)));
  return std::move(*v);
}

// The job of the session's project as it is now, made when a tool first reads it after a change
// and kept for the tools after it; a Bazis model's job is the model.
const Job& session_job(McpSession& s) {
  if (s.bazis_model || (s.job.project && same_project(*s.job.project, s.history.project))) return s.job;
  Result<std::vector<BuiltPart>> built = expand_parts(s.history.project);
  s.job = share_project_job(s.history.project,
                            built ? std::make_shared<const std::vector<BuiltPart>>(std::move(*built)) : nullptr);
  return s.job;
}

// A change of the project leaves its job to be made when read.
void drop_job(McpSession& s) { s.job = Job{}; }

void replace_project(McpSession& s, Project project, std::optional<std::string> file) {
  set_session_project(s, std::move(project), std::move(file));
}

ToolResult window_connect(McpSession& s) {
  std::unique_ptr<WindowLink> link = VELK_TRY(link_connect(link_name()));
  // A window that does not answer leaves the session with the link it had.
  const Value info = VELK_TRY(link->call("window.info", Value(json::Object{})));
  s.link = std::move(link);
  const Value* name = info.find("name");
  const Value* path = info.find("path");
  const Value* editable = info.find("editable");
  s.window_file = path != nullptr && path->is_string() ? std::optional(path->as_string()) : std::nullopt;
  return text_content(fmt::format("Connected to the window: tab “{}”{}{}. Commands go to it.",
                                  name != nullptr && name->is_string() ? name->as_string() : "",
                                  s.window_file ? fmt::format(", file {}", *s.window_file) : "",
                                  editable != nullptr && *editable == Value(false)
                                      ? " (a read-only Bazis model — it cannot be changed)"
                                      : ""));
}

ToolResult project_open(McpSession& s, const Value& args) {
  const std::string path = VELK_TRY(required_text(args, "path"));
  // Taken before the file is read: a change between the two makes the save refuse, never lose it.
  const std::optional<FileStamp> stamp = file_stamp(path).value_or(std::nullopt);
  Job job = VELK_TRY(open_job(path));
  const std::size_t parts = job.parts.size();
  const bool model = !job.project;
  if (model) {
    set_session_model(s, std::move(job), path);
  } else {
    Project project = *job.project;
    replace_project(s, std::move(project), path);
    s.job = std::move(job);
    s.file_stamp = stamp;
  }
  return text_content(fmt::format("Opened {}: parts {}{}", path, parts, model ? " (a Bazis model, read-only)" : ""));
}

ToolResult project_import(McpSession& s, const Value& args) {
  const std::string path = VELK_TRY(required_text(args, "path"));
  const Job job = VELK_TRY(open_job(path));
  Project project = job_to_project(job);
  const std::size_t leaves = flatten_objects(project).size();
  const std::size_t materials = project.materials.size();
  replace_project(s, std::move(project), std::nullopt);
  return text_content(translate(
      fmt::format(msg("Imported parts: {}, materials: {}. Save it with project_save and a .velk path."), leaves, materials)));
}

ToolResult project_save(McpSession& s, const Value& args) {
  if (s.bazis_model) return fail(translate(msg("a Bazis model is open — nothing to save")));
  std::optional<std::string> target = text_arg(args, "path");
  if (!target) target = project_file_path(s.file);
  if (!target) return fail(translate(msg("give a path")));
  // Only project files: a save must never overwrite some other file the agent named by mistake,
  // nor through a link whose target is one, nor a device.
  VELK_TRY(check_saved_project(*target));
  const std::string text = VELK_TRY(save_project(s.history.project));
  const std::optional<KnownFile> known =
      s.file && s.file_stamp ? std::optional(KnownFile{*s.file, *s.file_stamp}) : std::nullopt;
  Result<std::optional<FileStamp>> written = write_known_file(*target, text, known, std::chrono::seconds(30));
  if (!written) return fail(translate(written.error()));
  s.file = *target;
  s.history.file = *target;
  s.file_stamp = *written;
  return text_content(translate(fmt::format(msg("Saved: {}"), *target)));
}

ToolResult command(McpSession& s, const Value& args) {
  if (s.bazis_model) return fail(translate(msg("a Bazis model is open — it is read-only; create a project with project_new")));
  const std::string name = VELK_TRY(required_text(args, "command"));
  const Value* params = args.find("params");
  // An agent's catalogue goes only to a catalogue file, as its projects go only to project files.
  if (params != nullptr) VELK_TRY(check_command_file(name, *params));
  static const Value no_params = Value(json::Object{});
  // The job of the changed project is made when a tool reads it, not after every command.
  Value reply = VELK_TRY(run_command(s.history, name, params != nullptr ? *params : no_params));
  return reply_content(reply);
}

ToolResult smeta(const Job& job) {
  const std::vector<UsageRow> rows = material_usage(job, 1.2);
  std::vector<MaterialUsageRow> sums;
  for (const UsageRow& r : rows) sums.push_back({r.quantity, r.price, r.weight});
  const UsageTotals totals = usage_totals(sums);
  return text_content(usage_lines_text(rows) + translate(fmt::format(msg("Total: {}, weight {} kg"),
                                                                     money_text(totals.price), money_text(totals.weight))));
}

ToolResult cut(const Job& job, const Value& args) {
  SheetSpec sheet = default_cut_sheet;
  if (const Value* v = args.find("sheet"); v != nullptr && v->is_array()) {
    if (auto pair = number_pair(v->as_array())) {
      sheet.length = pair->first;
      sheet.width = pair->second;
    }
  }
  sheet.kerf = number_arg(args, "kerf").value_or(sheet.kerf);
  sheet.trim = number_arg(args, "trim").value_or(sheet.trim);
  return text_content(cut_text(job, sheet));
}

struct MadeDocument {
  Output output;
  std::string saved;  // "Saved: …" with the path and every file the server named beside it
};

// Asks the document server for the files and writes them at or into `path`, never over the
// session's own file.
Result<MadeDocument> make_document(const McpSession& s, const Model& model, const RenderRequest& request,
                                   const std::string& path) {
  Output output = VELK_TRY(render_on_server(model, request));
  std::vector<std::filesystem::path> keep;
  if (s.file) keep.emplace_back(*s.file);
  const std::vector<std::filesystem::path> written = VELK_TRY(save_server_files(output.files, path, keep));
  const std::filesystem::path target(path);
  std::string list = path;
  for (const std::filesystem::path& p : written)
    if (p != target && p.parent_path() != target) list += ", " + p.string();
  return MadeDocument{std::move(output), translate(fmt::format(msg("Saved: {}"), list))};
}

// The quote's document by the path's extension, in any ASCII case.
const DocumentKind& quote_document_kind(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return *document_of_word("quote", [&](std::string_view e) { return extension.size() == e.size() + 1 && extension.ends_with(e); });
}

const DocumentKind* export_document_kind(std::string_view kind) {
  if (kind.empty()) return nullptr;
  for (const DocumentKind& k : document_kinds)
    if (k.export_kind == kind) return &k;
  return nullptr;
}

ToolResult quote(McpSession& s, const Value& args) {
  const Job& job = session_job(s);
  if (!job.project) return fail(translate(msg("a quote needs your own project (.velk): a Bazis model has no prices")));
  const Quote q = VELK_TRY(quote_project(*job.project));
  const std::vector<SpreadRow> spread = spread_quote_totals(q);
  const QuoteTotals t = quote_totals(q);
  const std::string& currency = q.pricing.currency;
  std::string text;
  for (std::size_t i = 0; i < q.lines.size() && i < spread.size(); ++i) {
    const QuoteLine& line = q.lines[i];
    text += fmt::format("{} — {}×{}×{} — {} {}\n", line.name, message_number_text(line.size[0]),
                        message_number_text(line.size[1]), message_number_text(line.size[2]),
                        format_money(spread[i].total), currency);
  }
  text += fmt::format("materials {}, hardware {}, work {}, overhead {}, profit {}, tax {}\n", format_money(t.materials),
                      format_money(t.hardware), format_money(t.work), format_money(t.overhead), format_money(t.profit),
                      format_money(t.tax));
  text += fmt::format("TOTAL {} {}\n", format_money(t.total), currency);
  if (const std::optional<std::string> path = text_arg(args, "path")) {
    const DocumentKind& kind = quote_document_kind(*path);
    VELK_TRY(check_document_file(*path, kind.extension, false));
    text += VELK_TRY(make_document(s, Model(*job.project), RenderRequest{.what = std::string(kind.what)}, *path)).saved;
  }
  return text_content(std::move(text));
}

ToolResult export_document(McpSession& s, const Value& args) {
  const std::string path = VELK_TRY(required_text(args, "path"));
  const std::string kind = VELK_TRY(required_text(args, "kind"));
  const DocumentKind* known = export_document_kind(kind);
  if (!known) return fail(translate(fmt::format(msg("unknown document kind “{}”"), kind)));
  // Judged before the server is asked: an agent's wrong path never costs a request, nor a file.
  VELK_TRY(check_document_file(path, known->extension, kind == "dxf"));

  RenderRequest request{.what = std::string(known->what)};
  if (const Value* v = args.find("sheet"); v != nullptr && v->is_array()) request.sheet = number_pair(v->as_array());
  request.kerf = number_arg(args, "kerf");
  request.trim = number_arg(args, "trim");
  if (std::string stem = std::filesystem::path(path).stem().string(); !stem.empty()) request.stem = std::move(stem);
  request.collection = text_arg(args, "collection");

  std::optional<std::filesystem::path> model_path;
  if (s.file) model_path = *s.file;
  const Model model = VELK_TRY(build_render_model(session_job(s), model_path));
  const MadeDocument made = VELK_TRY(make_document(s, model, request, path));

  std::string text = fmt::format("{}", fmt::join(made.output.summary, "\n"));
  // Appended piece by piece: g++ 12 takes `"\n" + text` at -O3 for an overlapping copy (-Wrestrict).
  for (const std::string& warning : made.output.warnings) text.append("\n").append(warning);
  text.append("\n").append(made.saved);
  return text_content(std::string(trim_white_space(text)));
}

// `width` counts only as a non-negative whole JSON number; it is held to 100..4000.
int picture_width(const Value& args, int fallback) {
  const Value* v = args.find("width");
  if (v == nullptr || v->type() != json::Type::Unsigned) return fallback;
  return static_cast<int>(std::clamp<std::uint64_t>(v->as_unsigned(), 100, 4000));
}

bool picture_doors(const Value& args) {
  const Value* v = args.find("doors");
  return v != nullptr && v->type() == json::Type::Bool ? v->as_bool() : true;
}

ToolResult render(McpSession& s, const Value& args, bool front) {
  const std::vector<BuiltPart> parts = VELK_TRY(job_parts(session_job(s)));
  const int width = picture_width(args, front ? 800 : 900);
  const std::string png =
      VELK_TRY(front ? render_front_picture(parts, width, picture_doors(args)) : render_picture(parts, width, picture_doors(args)));
  return image_content(png);
}

ToolResult run_script(McpSession& s, const Value& args) {
  if (s.bazis_model) return fail(translate(msg("a Bazis model is open — project_import first")));
  const std::optional<std::string> source = text_arg(args, "source");
  const std::optional<std::string> path = text_arg(args, "path");
  std::string text;
  std::filesystem::path sandbox;
  RunFolder run_folder;
  if (source) {
    text = *source;
    VELK_TRY(run_folder.make());
    sandbox = run_folder.path();
  } else if (path) {
    text = VELK_TRY(read_script_text(*path));
    // A bare file name works as "./x.js" does: its folder is the current one.
    sandbox = script_folder_of(*path);
  } else {
    return fail(translate(msg("source or path is required")));
  }
  if (!sandbox.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(sandbox, ec);
    if (ec) return fail(ec.message());
  }
  ScriptOptions options;
  options.script_folder = sandbox;
  options.include_folder = sandbox;
  const ScriptOutcome outcome = run_script_to_end(s.history, text, options);
  if (!outcome.used_files) run_folder.mark_untouched();
  std::string answer = fmt::format("{}\nchanges: {}, dialogs: {}", fmt::join(outcome.log, "\n"), outcome.executed,
                                   outcome.forms.size());
  if (!outcome.error) return text_content(std::move(answer));
  return fail(answer + "\n" + translate(fmt::format(msg("Error: {} (the model is unchanged)"), *outcome.error)));
}

}  // namespace

void set_session_project(McpSession& s, Project project, std::optional<std::string> file) {
  // The session is one document: what its builds kept serves the project that comes next (the
  // window's copy fetched for each reading tool is mostly the one before).
  s.history = ProjectHistory{.project = std::move(project), .parts = std::move(s.history.parts)};
  s.bazis_model = false;
  s.file = std::move(file);
  s.file_stamp.reset();
  if (s.file) s.history.file = *s.file;
  drop_job(s);
}

void set_session_model(McpSession& s, Job model, std::string file) {
  s.history = ProjectHistory{};
  s.bazis_model = true;
  s.job = std::move(model);
  s.file = std::move(file);
  s.file_stamp.reset();
}

McpSession new_session() {
  McpSession s;
  s.history.project = new_project(translate(msg("New project")));
  return s;
}

ToolResult mcp_run_tool(McpSession& s, std::string_view name, const Value& arguments) {
  // Every build of a tool goes to the session's store: the parts a file was opened with, a
  // command's, a script's and a reading tool's job are one document's, whatever else this thread
  // builds between calls.
  const UsePartsStore use(s.history.parts);
  // Every argument of a non-object counts as absent.
  static const Value no_arguments = Value(json::Object{});
  const Value& args = arguments.is_object() ? arguments : no_arguments;
  if (name == "window_connect") return window_connect(s);
  if (name == "window_disconnect") {
    s.link.reset();
    s.window_file.reset();
    return text_content(translate(msg("Disconnected from the window.")));
  }
  if (name == "project_new") {
    const std::string project_name = VELK_TRY(required_text(args, "name"));
    replace_project(s, new_project(project_name), std::nullopt);
    return text_content(translate(msg("An empty project is created. Add a material, an edge banding and a cabinet with commands.")));
  }
  if (name == "project_open") return project_open(s, args);
  if (name == "project_import") return project_import(s, args);
  if (name == "project_save") return project_save(s, args);
  if (name == "command") return command(s, args);
  if (name == "parts") return text_content(parts_list_text(session_job(s)));
  if (name == "smeta") return smeta(session_job(s));
  if (name == "cut") return cut(session_job(s), args);
  if (name == "export") return export_document(s, args);
  if (name == "render_iso") return render(s, args, false);
  if (name == "run_script") return run_script(s, args);
  if (name == "quote") return quote(s, args);
  if (name == "render_front") return render(s, args, true);
  return fail(translate(fmt::format(msg("unknown tool “{}”"), name)));
}

}  // namespace velk
