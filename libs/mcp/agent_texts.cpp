// The fixed texts offered to AI agents: English, never translated, byte for byte as agents rely on them.
#include "mcp/agent_texts.h"

namespace velk {

// Hands out one fixed text in which the order of the steps carries meaning: connect, read, plan,
// agree, build, verify, report. Tools, commands, fields and check kinds are spelled out in it as
// plain words, so renaming one of them in the program means changing it here too; the compiler
// sees only a string. The same holds for the sizes it quotes, such as the base unit's 600x820x560
// on 100 mm legs: they are words here, not values read from the code that builds units.
std::string_view mcp_instructions() {
  // Adjacent literals are joined at compile time into one. A raw literal keeps backslashes as they
  // stand, so each line feed comes from the ordinary "\n" between two pieces; typed inside the raw
  // piece it would reach the agent as a backslash and an n. Two pieces are empty and make the
  // blank lines: introduction, blank, heading, seven steps, blank and the paragraph on numbers
  // give 12 lines with 11 line feeds. The last piece has none, so a line added after it must bring
  // one before itself.
  static constexpr std::string_view text =
      R"velk(Kitchen furniture design for a furniture company: carcasses, fronts, hardware drilling, sheet cutting, the customer's quote. Talk to the user in their language (often Uzbek or Russian).)velk" "\n"
      R"velk()velk" "\n"
      R"velk(Workflow:)velk" "\n"
      R"velk(1. window_connect first, so the user sees every change in the open VELK window (Ctrl+Z there undoes). If no window is open, ask the user to open VELK, or work on your own project and project_save it.)velk" "\n"
      R"velk(2. Read the project (command project.get): use its materials and edge bandings (the company catalogue) by their exact names. If there is no board material yet, ask the user which ones to use and their prices; never invent prices. A countertop material's sheet is its blank, e.g. [3050, 600] or [4100, 600], with trim 0: with a chipboard sheet size a long countertop is cut into pieces. If the project has a room (its "room" field), the kitchen goes in it: kitchen.run starts at its corner, takes its wall lengths and puts a right-wall run at its right wall. When the user gives the room's size, windows, doors, pipes, a radiator, a boiler or a gas pipe, enter them first: room.set, then room.item_add for each (place along the wall from the room corner, height above the floor).)velk" "\n"
      R"velk(3. Before building, run command kitchen.plan with the same fields you will give kitchen.run and the wall lengths (length for the back wall, left.length, right.length): the program works out where each unit stands along its wall, where each run ends and the free length (negative — too long); in a room the lengths are its own, and the plan lists the room's windows, doors and pipes measured the same way: place the units around them (the sink under a window if the user wants it). Show the plan from those numbers: each wall run in order with unit kinds, widths and their from–to places, the run ends against the wall length, the layout notes, and the defaults you will use for what the user did not say. Ask about anything that changes the order: wall lengths, sink and hob places, fridge gap, tall units. Build only after the user agrees, with the same lengths given.)velk" "\n"
      R"velk(4. Build a whole kitchen with one kitchen.run (runs along the back, left and right walls; gaps for the fridge; countertop with sink and hob cut-outs; plinth strips or a socle profile; a visor, a cornice and a countertop plinth when the user wants them — profiles by the name the user prices them under); change a unit with cabinet.set. To change the layout of a kitchen built by kitchen.run (add, remove or reorder units), remove its units, countertops and plinths (object.remove with the returned ids) and run kitchen.run again. kitchen.add puts a single unit at the origin: it does not avoid other units, so give it a position or move it (object.move), or place it: object.to_wall (back to a room wall, at a place along it), object.push (to the stop against a unit, pipe or wall), object.align (beside or in line with another unit), object.height (bottom or top above the floor). Units: base, sink, drawers, oven, base-corner, tall, wall, wall-corner, dryer. Keep the defaults (base 600x820x560 on 100 mm legs, wall 720x300 at 1400 mm) unless the user gives other sizes.)velk" "\n"
      R"velk(5. A refused command explains why (does not fit, collides): fix the parameters and retry; the model is unchanged on a refusal.)velk" "\n"
      R"velk(6. Verify after every change with command check. Errors (Overlap, Oversize, Fasteners, Hardware, Opening, Cutout, Room) must be fixed, never left: Room — a unit covers a window or door, runs into a pipe, radiator, column or box, or goes through a wall (move it, change its width, or ask the user whether the window sill or pipe can move); an overlap means units placed on top of each other; Opening — a door or drawer hits something when it opens (change the hinge side with door_hinges, the unit's place or width); Cutout — a sink or hob cut-out over a side or a flat rail of the unit below (a wider unit, a smaller cut-out, or the sink unit's rails on edge). Layout notes (kind Layout) are gaps between units along a wall and wall units not lined up with the units below: fix them, unless the plan wants them (the fridge space, a hood, a window) — then name each one to the user. Wall units go over the base units they belong to (the drainer over the sink); on a side wall after a blind corner the base run starts further out than the wall run, so set wall_start to line them up. Look at render_iso; compare the units and the wall sums with the plan. Report done only then.)velk" "\n"
      R"velk(7. On request: the order card — order.set (customer, phone, address, due date, discount), order.service_add (delivery, fitting; percent: true for a share of the price), order.payment_add, order.state; order.sum gives what the customer pays, has paid and owes. quote (the customer's price, path .pdf to save it; the PDF has the order page and each wall's elevation), export (cutting maps, raskroy_xml, dxf, spec_xlsx, b3d), project_save.)velk" "\n"
      R"velk()velk" "\n"
      R"velk(Numbers: never add up, subtract or estimate sizes, places, areas, quantities or money yourself — the program computes them all. Take every number you tell the user from a tool result (kitchen.plan, kitchen.run's walls, parts, smeta, cut, quote) and copy it exactly; if no tool gives a number, say so instead of working it out. Sizes are mm. Say plainly what you built and anything you assumed.)velk";
  // The view points into a literal that lives as long as the program, so a caller may keep it
  // without copying. Its size counts bytes, not characters: in UTF-8 one “—” takes three.
  return text;
}

// Walks a fixed table and compares whole names, case included: "cut" is found at the tenth entry,
// while "Cut" passes all fifteen and ends at the empty result. The session plays no part in it:
// chat_call_tool refuses five of these names, such as project_open, yet their descriptions are
// still returned here. Only constant data is read, so calls from several threads need no lock.
std::string_view tool_description(std::string_view name) {
  // A plain aggregate of two views, which lets the table be written with braces and built at
  // compile time.
  struct Entry {
    // Has to equal, letter for letter, the name the description is asked for by. Both members have
    // the same type, so a pair written the wrong way round still compiles, and the tool is then
    // simply not found.
    std::string_view name;
    // Some texts lean on others: window_connect says that opening, creating and importing projects
    // is unavailable until window_disconnect, so a change to that rule touches several entries.
    // The one for `command` ends in "Commands:" and reads as complete only with the catalogue
    // after it.
    std::string_view text;
  };
  // The array takes its length from the entries, so a new tool needs a new pair and no count to
  // update. Being static, it is not rebuilt at each call. Order matters only if a name stood here
  // twice: the first would win.
  static constexpr Entry entries[] = {
      {"window_connect",
       R"velk(Connect to the open VELK window: from then on command, run_script and project_save change the project in the window's active tab (the user sees it at once, Ctrl+Z in the window undoes it), and parts, cut, render_*, export read it. project_new/open/import are unavailable until window_disconnect.)velk"},
      {"window_disconnect",
       R"velk(Disconnect from the window and work with your own copy of the project again.)velk"},
      {"project_new",
       R"velk(Create an empty furniture project.)velk"},
      {"project_open",
       R"velk(Open your .velk project (editable) or a Bazis model .b3d/.fr3d (read-only).)velk"},
      {"project_import",
       R"velk(Open a Bazis .b3d model as your own project: its boards become free parts you can edit (panel.set, panel.remove) and add cabinets to.)velk"},
      {"project_save",
       R"velk(Save the project to .velk. Without path — to the file it was opened from.)velk"},
      {"command",
       R"velk(Run a command on the project. Sizes in mm. Cabinet axes: X right, Y up, Z towards the front. A change after which the product cannot be built is refused with an explanation. Commands:)velk"},
      {"parts",
       R"velk(The parts list: No., name, material, cut length×width×thickness, edge banding.)velk"},
      {"smeta",
       R"velk(Material usage: boards (m²), edge banding (m) and hardware from Bazis models (pcs), like the Bazis estimate.)velk"},
      {"cut",
       R"velk(Nest the parts on sheets. Totals per material: sheets, % used, parts that did not fit.)velk"},
      {"export",
       R"velk(Save a document: cards_html (cutting maps and “Panels for production”), raskroy_xml (a BAZIS-Raskroy project), spec_csv, spec_xlsx, spec_xml (the Bazis specification XML for 1C and CNC: every part with its sizes, edge banding, holes, grooves, material and operations), smeta_csv, smeta_xlsx, b3d (a Bazis-Mebelshchik model from your project), drawings_html (assembly and part drawings with holes), drawings_pdf, obj (a 3D model for visualisation, with a .mtl next to it), labels_pdf (part labels for the shop, 20 per A4 sheet, each with a QR code holding the part's DXF file name), dxf (path is a folder: a DXF per part for CNC), pricelist_xlsx (the price list: every kitchen unit in its usual widths and a metre of countertop at the customer's price, in a collection — collection.save — or the kitchen's own materials).)velk"},
      {"render_iso",
       R"velk(A 3D picture (PNG, axonometric from front-right-top) of the project or a Bazis model.)velk"},
      {"run_script",
       R"velk(Run a Bazis script (BAZIS-Script, JavaScript) on the open project: Model, AddFrontPanel/AddHorizPanel/AddVertPanel, objects3d, panelOperations, fs (only in the script's folder). Changes are checked and applied as one undo step; on an error the model is unchanged.)velk"},
      {"quote",
       R"velk(The customer's quote of your project (prices from pricing.set and the materials): the units with their prices and the totals. With path — also save it: .pdf (picture, units, prices — for the customer), .html, .xlsx (the calculation).)velk"},
      {"render_front",
       R"velk(A front view picture (PNG) of the project or a Bazis model: carcass beige, doors light blue and translucent, back panel grey.)velk"},
  };
  // Views compare by length and content, not by address, so a name cut out of a parsed request
  // matches as well as a literal. The text is returned as a view of the literal, not of the loop
  // variable, and stays valid after the loop.
  for (const Entry& e : entries)
    if (e.name == name) return e.text;
  // An empty view with a null data pointer: test it with empty() before handing data() to anything
  // that expects a C string. An entry with an empty text would look the same to the caller.
  return {};
}

}  // namespace velk
