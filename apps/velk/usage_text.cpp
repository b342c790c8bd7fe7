#include "velk/usage_text.h"

namespace velk {

// Every space counts, the uneven column widths included; no line break after the last line.
std::string_view usage_text() {
  static constexpr std::string_view text = R"usage(VELK — cabinet furniture design and sheet cutting; reads Bazis-Mebelshchik models

  velk [file]                                  the window (with a file — open it)
  velk mcp                                     MCP server for AI (stdio)
  velk --version                               version
  --lang ru (or VELK_LANG=ru)                        Russian messages and documents
  --lang uz (or VELK_LANG=uz)                        Uzbek messages and documents (Russian where Uzbek is missing)

A model is a Bazis .b3d file or your own .velk project:
  velk spec    <model> [-o out.csv|.xlsx|.xml] parts list (.xlsx — an Excel workbook, .xml — Bazis specification)
  velk cut     <model> [-o maps.html] [--sheet 2800x2070] [--kerf 4] [--trim 10] [--offcuts store.json [--offcut-usage 0.3] [--update-offcuts]]
                                                     sheet cutting: maps and “Panels for production” (HTML to print)
  velk smeta   <model> [-o smeta.csv|.xlsx] [--coef 1.2]
                                                     board (m²) and edge banding (m) usage, like the Bazis estimate
  velk raskroy <model> [-o project.xml] [--sheet 2800x2070]
                                                     a BAZIS-Raskroy project (XML)
  velk dump    <file.b3d> [depth]              the Bazis model tree

Your own project:
  velk import <file.b3d> [-o project.velk]  Bazis model → your project (parts become editable)
  velk b3d <project.velk> [-o model.b3d]     your project → a Bazis-Mebelshchik model
  velk obj <model> [-o model.obj]              3D model for visualisation (OBJ + MTL, mm)
  velk dxf <model> [-o folder] [--layers plain] DXF per part for CNC (layers as BAZIS-CNC reads them; plain — the earlier names)
  velk labels <model> [-o labels.pdf]          part labels, 20 per A4 sheet, QR code = the part's DXF file name
  velk pricelist <project.velk> [-o prices.xlsx] [--collection name]
                                                     the price list: kitchen units in their usual widths at the customer's price
  velk quote <project.velk> [-o quote.pdf|.html|.xlsx]
                                                     the customer's quote: picture, units and prices (.xlsx — the calculation)
  velk script <project.velk> <script.js>     run a Bazis script on the project and save it
  velk check <model>                           model check: overlaps, fasteners, sizes
  velk drawings <model> [-o drawings.html|.pdf] assembly and part drawings (A4; .pdf without a browser)
  velk design <project.velk> <command> ['{json parameters}']
                                                     run a command; the file is created if missing
  velk design --help                          the list of commands

Sheet size and factor come from a .velk project unless --sheet and --coef are given.)usage";
  return text;
}

}  // namespace velk
