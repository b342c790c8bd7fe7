#pragma once
// Documents made on the server: the model sent, what is asked for, and the files that come back.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/json/value.h"
#include "core/model/project.h"
#include "core/util/channel.h"
#include "core/util/result.h"

namespace velk {

// A Bazis model sent byte for byte as it is stored.
struct B3dModel {
  std::string name;  // the file name without its extension
  std::string data;
  bool operator==(const B3dModel&) const = default;
};

// {"project": …} or {"b3d": {"name", "data" in base64}}.
using Model = std::variant<Project, B3dModel>;

// What to make and with which options; every key is sent, an absent value as null.
struct RenderRequest {
  std::string what;  // spec_csv, cut_pdf, dxf, …
  std::optional<std::pair<double, double>> sheet;
  std::optional<std::pair<double, double>> default_sheet;
  std::optional<double> kerf;
  std::optional<double> trim;
  std::optional<double> coef;
  std::optional<std::string> layers;
  std::optional<std::string> offcuts;  // the whole text of an offcut store
  std::optional<double> offcut_usage;
  std::optional<std::string> date;
  std::optional<std::string> stem;
  std::optional<std::string> collection;
  bool operator==(const RenderRequest&) const = default;
};

// One returned file; an empty name means "the file the user chose".
struct File {
  std::string name;
  std::string data;  // the bytes, decoded
  bool operator==(const File&) const = default;
};

struct Output {
  std::vector<File> files;
  std::vector<std::string> summary;
  std::optional<std::string> store;  // the offcut store after the cutting
  std::vector<std::string> warnings;
  bool operator==(const Output&) const = default;
};

json::Value model_value(const Model& model);
json::Value render_request_value(const RenderRequest& request);
// The body of POST /api/render: model, request and the current language.
json::Value render_body(const Model& model, const RenderRequest& request);

// The server's answer as an Output (object or array form); base64 data decoded. Errors are for
// the log; callers show "the server's answer could not be read".
Result<Output> read_output(std::string_view answer);

// Sends the model with the stored login (loaded afresh) and waits up to 300 seconds. Errors are
// translated: the server's own text, "server error", "the server is not reachable: …" or "the
// server's answer could not be read".
Result<Output> render_on_server(const Model& model, const RenderRequest& request);

// Writes the files atomically: when every file has a name, `target` is a folder (created with its
// parents) holding them; otherwise a nameless file goes to `target` itself and a named one beside
// it. A name longer than 255 bytes, holding "/", "\", ":" or NUL, beginning with ".", met twice
// in one answer (a second nameless file too), landing on the requested output or on one of `keep`
// (the model that was sent, an offcut store), or on something already there that is not a file of
// this document (a link, a project, a Bazis model, a script, a settings file, or beside a chosen
// file one not named after its stem) ends the work with "the server sent a bad file name “…”";
// files written before it stay, and the error names them. A `target` that is one of `keep` while
// a nameless file would go there is refused before anything is written ("the document would
// replace “…”, which was sent to make it: choose another file"). Gives the paths written, in the
// order of `files`.
Result<std::vector<std::filesystem::path>> save_server_files(const std::vector<File>& files,
                                                             const std::filesystem::path& target,
                                                             std::span<const std::filesystem::path> keep = {});

// The window's worker: makes the document and sends the Output or the error text once.
void render_document_job(RenderRequest request, Model model, std::shared_ptr<Channel<Result<Output>>> reply);

}  // namespace velk
