/*
 * Turns a render request into JSON and the server's answer back into an Output. On the way out,
 * render_body joins the model, the request and the language into one object; on the way in,
 * read_output parses the text through the two records declared here and then decodes each file's
 * data in place.
 */
#include <tuple>

#include "account/render.h"
#include "core/i18n/language.h"
#include "core/io/project_json.h"
#include "core/json/json.h"
#include "core/util/base64.h"

VELK_JSON_EXTERN_RECORD(velk::File);
VELK_JSON_EXTERN_RECORD(velk::Output);

namespace velk::json {

VELK_JSON_RECORD(File, "File",
    field<&File::name>("name", Req::Both),
    field<&File::data>("data", Req::Both));

// An answer must hold files and summary; store and warnings may be left out, which leaves them
// empty.
VELK_JSON_RECORD(Output, "Output",
    field<&Output::files>("files", Req::Both),
    field<&Output::summary>("summary", Req::Both),
    field<&Output::store>("store"),
    field<&Output::warnings>("warnings"));

}  // namespace velk::json

namespace velk {

namespace {

// An absent value becomes JSON null, so its key is still sent. A sheet size becomes an array of
// two numbers: the pair 2800.0 and 2070.5 gives [2800.0,2070.5].
template <class T>
json::Value optional_value(const std::optional<T>& v) {
  if (!v) return json::Value();
  if constexpr (std::is_same_v<T, std::pair<double, double>>) {
    return json::Array{json::Value(v->first), json::Value(v->second)};
  } else {
    return json::Value(*v);
  }
}

}  // namespace

json::Value model_value(const Model& model) {
  json::Object root;
  if (const auto* project = std::get_if<Project>(&model)) {
    root.insert("project", serialize_project_value(*project));
  } else {
    const auto& b3d = std::get<B3dModel>(model);
    json::Object inner;
    inner.insert("name", b3d.name);
    // The file's bytes may hold NUL or invalid UTF-8, which a JSON string cannot carry as they
    // are.
    inner.insert("data", base64_encode(b3d.data));
    root.insert("b3d", std::move(inner));
  }
  return root;
}

json::Value render_request_value(const RenderRequest& r) {
  json::Object o;
  o.insert("what", r.what);
  o.insert("sheet", optional_value(r.sheet));
  o.insert("default_sheet", optional_value(r.default_sheet));
  o.insert("kerf", optional_value(r.kerf));
  o.insert("trim", optional_value(r.trim));
  o.insert("coef", optional_value(r.coef));
  o.insert("layers", optional_value(r.layers));
  o.insert("offcuts", optional_value(r.offcuts));
  o.insert("offcut_usage", optional_value(r.offcut_usage));
  o.insert("date", optional_value(r.date));
  o.insert("stem", optional_value(r.stem));
  o.insert("collection", optional_value(r.collection));
  return o;
}

json::Value render_body(const Model& model, const RenderRequest& request) {
  json::Object body;
  body.insert("model", model_value(model));
  body.insert("request", render_request_value(request));
  body.insert("lang", current_language());
  return body;
}

Result<Output> read_output(std::string_view answer) {
  // Base64 is decoded after the read, so any bad file fails the whole answer.
  Output out = VELK_TRY(json::from_text<Output>(answer));
  for (File& f : out.files) {
    auto bytes = VELK_TRY(base64_decode(f.data));
    // Up to here data held the base64 text; callers of read_output get the bytes.
    f.data.assign(bytes.begin(), bytes.end());
  }
  return out;
}

}  // namespace velk
