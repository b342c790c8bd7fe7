/*
 * Holds the fixed table of export kinds and answers questions about it: the whole list, one row by
 * its name, a row's file extension and the file name to propose. A row carries no extension
 * itself; its `what` is the key into the document kinds, where the extension is kept. A
 * compile-time check ties the two tables together, so a row added here needs a document kind of
 * the same name first.
 */
#include "app/export_kinds.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "account/document_kinds.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/util/utf8.h"

namespace velk {

namespace {
using enum ExportRefusal;

// The file of each is the document kind's (account/document_kinds.h).
constexpr std::array<ExportKind, 17> kinds = {{
    {"html", msg("Cutting maps and production list (HTML)…"), "cut_html", "Cutting maps", "", None},
    {"xml", msg("BAZIS-Cutting project (XML)…"), "raskroy_xml", "BAZIS-Cutting project", "", None},
    {"spec", msg("Specification (CSV)…"), "spec_csv", "CSV table", msg(" specification"), None},
    {"smeta", msg("Material estimate (CSV)…"), "smeta_csv", "CSV table", msg(" estimate"), None},
    {"obj", msg("3D model (OBJ) for visualisation…"), "obj", "OBJ 3D model", "", None},
    {"b3d", msg("Bazis-Mebelshchik model (.b3d)…"), "b3d", "Bazis-Mebelshchik model", "", ReadOnly},
    {"drawings", msg("Drawings: assembly and parts (printable HTML)…"), "drawings_html", "Drawings", msg(" drawings"),
     None},
    {"drawings_pdf", msg("Drawings (PDF)…"), "drawings_pdf", "PDF", msg(" drawings"), None},
    {"cards_pdf", msg("Cutting maps (PDF)…"), "cut_pdf", "PDF", msg(" cutting maps"), None},
    {"spec_xlsx", msg("Specification (Excel)…"), "spec_xlsx", "Excel", msg(" specification"), None},
    {"spec_xml", msg("Bazis specification (XML) for 1C and CNC…"), "spec_xml", "Bazis specification",
     msg(" specification"), None},
    {"smeta_xlsx", msg("Material estimate (Excel)…"), "smeta_xlsx", "Excel", msg(" estimate"), None},
    {"quote_pdf", msg("Quote for the customer (PDF)…"), "quote_pdf", "PDF", msg(" quote"), OwnProjectNeeded},
    {"quote_xlsx", msg("Quote calculation (Excel)…"), "quote_xlsx", "Excel", msg(" quote"), OwnProjectNeeded},
    {"pricelist_xlsx", msg("Price list (Excel)…"), "pricelist_xlsx", "Excel", msg(" price list"), OwnProjectNeeded},
    {"dxf", msg("DXF for CNC, a file per part (folder)…"), "dxf", "", "", None},
    {"labels_pdf", msg("Part labels with QR codes (PDF)…"), "labels_pdf", "PDF", msg(" labels"), None},
}};

// Every row names a document kind. Asked by name: where null pointers are checked (the sanitizers'
// build), a pointer into the table is no constant to compare with null.
static_assert(std::ranges::all_of(kinds, [](const ExportKind& k) {
  // Compares the names only. A row whose `what` has no counterpart stops the build, and
  // export_extension leans on that.
  return std::ranges::any_of(document_kinds, [&](const DocumentKind& d) { return d.what == k.what; });
}));

}  // namespace

// The span and the texts in it point at constant data, so callers may keep them for the life of
// the program.
std::span<const ExportKind> export_kinds() { return kinds; }

// Dereferences the lookup without a test for null, which holds for rows of the table above; a kind
// built by hand must name an existing document kind too.
std::string_view export_extension(const ExportKind& kind) { return find_document_kind(kind.what)->extension; }

// Matches the whole name, case included. An unknown name gives null, and a found row stays valid
// for the life of the program.
const ExportKind* find_export_kind(std::string_view kind) {
  for (const ExportKind& k : kinds)
    if (k.kind == kind) return &k;
  return nullptr;
}

std::string proposed_export_name(const ExportKind& kind, std::string_view job_name) {
  // The suffix brings its own leading space, since the format below puts nothing between name and
  // suffix: the job "Kitchen" with the smeta kind starts as "Kitchen estimate" in English. An
  // empty suffix never goes to translate.
  const std::string suffix = kind.suffix.empty() ? std::string() : translate(kind.suffix);
  return fmt::format("{}{}.{}", job_name, suffix, export_extension(kind));
}

std::string path_text(const std::filesystem::path& path) { return to_valid_utf8(path.string()); }

}  // namespace velk
