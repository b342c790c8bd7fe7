#include "velk/document_cli.h"

#include <filesystem>
#include <optional>

#include <fmt/format.h>

#include "account/document_kinds.h"
#include "account/render.h"
#include "account/render_model.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/production/job.h"
#include "core/production/offcuts.h"
#include "core/util/atomic_write.h"
#include "core/util/paths.h"
#include "core/util/read_file.h"
#include "core/util/utf8.h"
#include "velk/cli_options.h"

namespace velk {

namespace {

namespace fs = std::filesystem;

// The word's document by the end of the -o text (exact and case-sensitive), its default without -o.
const DocumentKind& document_kind(std::string_view word, const std::optional<std::string>& output) {
  return *document_of_word(word, [&](std::string_view extension) {
    return output && output->size() > extension.size() && output->ends_with(extension) &&
           (*output)[output->size() - extension.size() - 1] == '.';
  });
}

// The store text that the cutting may use: the file's, or an empty store when there is none.
Result<std::string> offcut_store_text(const std::string& path) {
  auto text = read_file_if_present(path);
  if (!text) return fail(fmt::format("{}: {}", path, text.error()));
  if (*text) return std::move(**text);
  return offcut_store_json({});
}

}  // namespace

Status run_document_cli(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  const std::string& word = args[0];
  const fs::path model_path = args[1];
  const Job job = VELK_TRY(open_job(args[1]));

  // Every option is checked before the server hears of the job.
  const std::optional<std::string> output_option = option_value(args, "-o");
  RenderRequest request;
  request.sheet = VELK_TRY(sheet_option(args));
  request.kerf = VELK_TRY(number_option(args, "--kerf"));
  request.trim = VELK_TRY(number_option(args, "--trim"));
  request.coef = VELK_TRY(number_option(args, "--coef"));
  request.layers = option_value(args, "--layers");

  const DocumentKind& kind = document_kind(word, output_option);
  request.what = std::string(kind.what);
  std::optional<fs::path> output;
  if (output_option) {
    output = fs::path(*output_option);
    if (is_same_file(*output, model_path))
      return fail(fmt::format(msg("the result would replace the model “{}”: name another file with -o"),
                              model_path.string()));
  } else if (!kind.default_output.empty()) {
    output = fs::path(model_path).replace_extension(kind.default_output);
    // `velk b3d model.b3d` would put the server's model over the user's own.
    if (*output == model_path)
      return fail(fmt::format(msg("the result would replace the model “{}”: name another file with -o"),
                              model_path.string()));
  }

  request.collection = option_value(args, "--collection");
  std::optional<std::string> store_path;
  if (word == "cut") {
    store_path = option_value(args, "--offcuts");
    if (store_path) {
      request.offcuts = VELK_TRY(offcut_store_text(*store_path));
      request.offcut_usage = VELK_TRY(number_option(args, "--offcut-usage"));
    }
  }
  if (output) request.stem = output->stem().string();

  const Model model = VELK_TRY(build_render_model(job, model_path));
  const Output answer = VELK_TRY(render_on_server(model, request));
  // The server's texts may not drive the terminal they are printed on.
  for (const std::string& w : answer.warnings) err << "  " << control_escaped(w) << '\n';
  for (const std::string& line : answer.summary) out << control_escaped(line) << '\n';

  if (store_path && answer.store && has_switch(args, "--update-offcuts")) {
    // A store the server returns replaces the user's file only when it reads as a store.
    VELK_TRY(load_offcut_store(*answer.store));
    if (auto written = write_atomically(*store_path, *answer.store); !written)
      return fail(fmt::format("{}: {}", *store_path, written.error()));
    out << translate(fmt::format(msg("→ {}"), *store_path)) << '\n';
  }

  if (!output) {
    for (const File& f : answer.files) out.write(f.data.data(), static_cast<std::streamsize>(f.data.size()));
    out.flush();
    if (!out) return fail(std::string(msg("the result could not be written to the standard output")));
    return {};
  }
  std::vector<fs::path> keep{model_path};
  if (store_path) keep.emplace_back(*store_path);
  const std::vector<fs::path> written = VELK_TRY(save_server_files(answer.files, *output, keep));
  out << translate(fmt::format(msg("→ {}"), output->string())) << '\n';
  // A file the server named beside the output is the user's to know of; a folder holds its own.
  for (const fs::path& p : written)
    if (p != *output && p.parent_path() != *output) out << translate(fmt::format(msg("→ {}"), p.string())) << '\n';
  return {};
}

}  // namespace velk
