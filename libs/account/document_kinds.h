#pragma once
// The documents the document server makes, each once: its name in a request (`what`), the file it
// is made as, and how the command line and `velk mcp`'s export ask for it. Plain constant data, so
// that `velk` itself, which links only the design core, knows the command words too.
#include <array>
#include <string_view>

namespace velk {

struct DocumentKind {
  std::string_view what;       // the request's name of it
  std::string_view extension;  // of the file it is made as (dxf: of each file of its folder)
  std::string_view word;       // the command word that asks for it
  // The word's document when -o ends with no other of the word's extensions (or is not given).
  bool word_default = false;
  // Without -o, the word's default goes to the model path with this extension; empty: to the
  // standard output.
  std::string_view default_output = {};
  std::string_view export_kind = {};  // the name `export` takes; empty: `export` does not make it
};

// In the order `export` lists its kinds.
inline constexpr std::array<DocumentKind, 18> document_kinds = {{
    {"cut_html", "html", "cut", true, "html", "cards_html"},
    {"raskroy_xml", "xml", "raskroy", true, "xml", "raskroy_xml"},
    {"spec_csv", "csv", "spec", true, "", "spec_csv"},
    {"spec_xlsx", "xlsx", "spec", false, "", "spec_xlsx"},
    {"spec_xml", "xml", "spec", false, "", "spec_xml"},
    {"smeta_csv", "csv", "smeta", true, "", "smeta_csv"},
    {"smeta_xlsx", "xlsx", "smeta", false, "", "smeta_xlsx"},
    {"b3d", "b3d", "b3d", true, "b3d", "b3d"},
    {"drawings_html", "html", "drawings", true, "drawings.html", "drawings_html"},
    {"drawings_pdf", "pdf", "drawings", false, "", "drawings_pdf"},
    {"obj", "obj", "obj", true, "obj", "obj"},
    {"dxf", "dxf", "dxf", true, "dxf", "dxf"},
    {"labels_pdf", "pdf", "labels", true, "labels.pdf", "labels_pdf"},
    {"pricelist_xlsx", "xlsx", "pricelist", true, "prices.xlsx", "pricelist_xlsx"},
    {"cut_pdf", "pdf", "cut"},
    {"quote_pdf", "pdf", "quote", true, "quote.pdf"},
    {"quote_html", "html", "quote"},
    {"quote_xlsx", "xlsx", "quote"},
}};

constexpr const DocumentKind* find_document_kind(std::string_view what) {
  for (const DocumentKind& k : document_kinds)
    if (k.what == what) return &k;
  return nullptr;
}

constexpr bool is_document_word(std::string_view word) {
  for (const DocumentKind& k : document_kinds)
    if (k.word == word) return true;
  return false;
}

// The word's document whose extension `has_extension` accepts, else the word's default; none for
// a word that is not a document word.
template <class HasExtension>
constexpr const DocumentKind* document_of_word(std::string_view word, HasExtension&& has_extension) {
  const DocumentKind* fallback = nullptr;
  for (const DocumentKind& k : document_kinds) {
    if (k.word != word) continue;
    if (k.word_default) fallback = &k;
    else if (has_extension(k.extension)) return &k;
  }
  return fallback;
}

}  // namespace velk
