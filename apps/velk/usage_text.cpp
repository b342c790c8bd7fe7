/*
 * Builds the usage text once and hands out a view of it. The lines stand in a table fixed at
 * compile time; the first call of usage_text() joins them with line breaks into one string, and
 * that call and the later ones return a view of the same string. No translation happens here: the
 * joined text holds the English lines, and a caller that wants another language has to split it at
 * the line breaks again to get the keys back.
 */
#include "velk/usage_text.h"

#include <string>

#include "core/i18n/message.h"

namespace velk {

namespace {

// One entry a line, so that each line is its own key of the translation tables. Every space
// counts: the descriptions start in one column, on the command's line or, after a long command,
// on the next.
constexpr std::string_view usage_lines[] = {
      msg("VELK — cabinet furniture design and sheet cutting; reads Bazis-Mebelshchik models"),
      "",
      msg("  velk [file]                                    the window (with a file — open it)"),
      msg("  velk mcp                                       MCP server for AI (stdio)"),
      msg("  velk --version                                 version"),
      msg("  --lang ru (or VELK_LANG=ru)                    Russian messages and documents"),
      msg("  --lang uz (or VELK_LANG=uz)                    Uzbek messages and documents (Russian where Uzbek is missing)"),
      "",
      msg("A model is a Bazis .b3d file or your own .velk project:"),
      msg("  velk spec    <model> [-o out.csv|.xlsx|.xml]   parts list (.xlsx — an Excel workbook, .xml — Bazis specification)"),
      "  velk cut     <model> [-o maps.html] [--sheet 2800x2070] [--kerf 4] [--trim 10] [--offcuts store.json [--offcut-usage 0.3] [--update-offcuts]]",
      msg("                                                 sheet cutting: maps and “Panels for production” (HTML to print)"),
      "  velk smeta   <model> [-o smeta.csv|.xlsx] [--coef 1.2]",
      msg("                                                 board (m²) and edge banding (m) usage, like the Bazis estimate"),
      "  velk raskroy <model> [-o project.xml] [--sheet 2800x2070]",
      msg("                                                 a BAZIS-Raskroy project (XML)"),
      msg("  velk dump    <file.b3d> [depth]                the Bazis model tree"),
      "",
      msg("Your own project:"),
      msg("  velk import <file.b3d> [-o project.velk]       Bazis model → your project (parts become editable)"),
      msg("  velk b3d <project.velk> [-o model.b3d]         your project → a Bazis-Mebelshchik model"),
      msg("  velk obj <model> [-o model.obj]                3D model for visualisation (OBJ + MTL, mm)"),
      msg("  velk dxf <model> [-o folder] [--layers plain]  DXF per part for CNC (layers as BAZIS-CNC reads them; plain — the earlier names)"),
      msg("  velk labels <model> [-o labels.pdf]            part labels, 20 per A4 sheet, QR code = the part's DXF file name"),
      "  velk pricelist <project.velk> [-o prices.xlsx] [--collection name]",
      msg("                                                 the price list: kitchen units in their usual widths at the customer's price"),
      "  velk quote <project.velk> [-o quote.pdf|.html|.xlsx]",
      msg("                                                 the customer's quote: picture, units and prices (.xlsx — the calculation)"),
      msg("  velk script <project.velk> <script.js>         run a Bazis script on the project and save it"),
      msg("  velk check <model>                             model check: overlaps, fasteners, sizes"),
      msg("  velk drawings <model> [-o drawings.html|.pdf]  assembly and part drawings (A4; .pdf without a browser)"),
      "  velk design <project.velk> <command> ['{json parameters}']",
      msg("                                                 run a command; the file is created if missing"),
      msg("  velk design --help                             the list of commands"),
      "",
      msg("Sheet size and factor come from a .velk project unless --sheet and --coef are given."),
};

// Puts the break between entries, not after each one, so an empty entry comes out as a blank line:
// "a", "", "b" become "a\n\nb". Code that splits the text at '\n' gets exactly the table's entries
// back, in order.
std::string joined_lines() {
  std::string text;
  for (std::size_t i = 0; i < std::size(usage_lines); ++i) {
    // Only the first entry goes without a break before it. Adding the break after each entry
    // instead would leave one at the end and give a splitting caller an extra empty line.
    if (i > 0) text += '\n';
    text += usage_lines[i];
  }
  return text;
}

}  // namespace

// No line break after the last line.
std::string_view usage_text() {
  // The string has to be static, because the caller gets a view and not a copy: with an ordinary
  // local the view would point at freed memory on return. It is built on the first call, which the
  // language makes safe when several threads call at once, and being const it never moves its
  // characters afterwards.
  static const std::string text = joined_lines();
  return text;
}

}  // namespace velk
