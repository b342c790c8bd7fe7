#pragma once
// The document request as the server sees it, for tests that check what was sent.
#include <string>

#include "core/json/json.h"

namespace velk::test {

// The twelve keys of a request: `given` holds the ones that are not null.
inline json::Value request_with(const std::string& given) {
  json::Value v = json::parse("{" + given + "}").value();
  for (const char* key : {"what", "sheet", "default_sheet", "kerf", "trim", "coef", "layers", "offcuts",
                          "offcut_usage", "date", "stem", "collection"})
    if (!v.as_object().find(key)) v.as_object().insert(key, json::Value());
  return v;
}

}  // namespace velk::test
