/*
 * Holds the design commands as one array fixed at compile time and answers questions about it by
 * name. The entries carry function pointers, but nothing here calls them: a caller looks an entry
 * up, checks its kind, then runs the handler or the reading answer itself. The two yes-or-no style
 * questions, whether a command reads and what file it writes, both go through the same linear
 * search, so they agree on what counts as a known name. The build stops if two entries share a
 * name. Nothing changes after compilation, so the functions may be called in any order.
 */
#include "core/design/command_list.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "core/design/catalog_commands.h"
#include "core/design/door_command.h"
#include "core/design/drawers_command.h"
#include "core/design/explode_units.h"
#include "core/design/kitchen_run.h"
#include "core/design/kitchen_units.h"
#include "core/design/kitchen_plan.h"
#include "core/design/material_commands.h"
#include "core/design/object_actions.h"
#include "core/design/order_commands.h"
#include "core/design/panel_commands.h"
#include "core/design/panel_edges.h"
#include "core/design/panel_shape.h"
#include "core/design/placement.h"
#include "core/design/project_commands.h"
#include "core/design/reading_answers.h"
#include "core/design/replace_material.h"
#include "core/design/room_commands.h"
#include "core/design/tree_commands.h"
#include "core/design/unit_commands.h"
#include "core/i18n/message.h"

namespace velk {

namespace {

// One entry per command: an edit's name and handler on one line, its help text (empty: not
// listed) below; the reading and history commands and the one that writes a file name their
// kind, answer and file. The order is the order the help lists them in.
constexpr auto commands = std::to_array<Command>({
    {.name = "project.get", .help = msg("the whole project as JSON"), .kind = CommandKind::Reads,
     .answer = answer_project_get},
    {"project.rename", rename_project,
     msg("{name}")},
    {"guide.add", add_guide,
     msg("{axis: x|y|z, at: mm} → {index}. A guide line across the model: x — vertical in the front view, y — horizontal, z — depth; dragged and resized parts snap to it")},
    {"guide.set", set_guide,
     msg("{index, at} — move a guide line")},
    {"guide.remove", remove_guide,
     msg("{index}")},
    {"guide.clear", clear_guides,
     msg("remove every guide line")},
    {"molding.add", add_molding,
     msg("{kind: cornice|plinth|socle|profile, profile: the bought profile's name (priced per metre in "
         "pricing.hardware, listed in metres in the estimate), path: [[x,y,z], …] — level runs along X or "
         "Z, size: [height, depth], piece?: bought length, mm (each run is cut from whole lengths; the "
         "estimate counts them), name?} → {id}. A cornice, countertop plinth (along the wall on the "
         "countertop), socle or other profile; its body lies to the left of the path as it is walked, seen "
         "from above, and rises from it by its height. kitchen.run lays them along the units by itself")},
    {"molding.set", set_molding,
     msg("{id, ...fields}")},
    {"molding.remove", remove_molding,
     msg("{id}")},
    {"collection.save", save_collection,
     msg("{name, material?: carcass, door_material?: fronts, edge?, door_edge?, back?, countertop?, "
         "handle?: {centres, …}} — a collection (a model line): what a kitchen is offered in; kept with the "
         "prices and in the company catalogue")},
    {"collection.remove", remove_collection,
     msg("{name}")},
    {"collection.apply", apply_collection,
     msg("{name, ids?} → {changed} — put a collection on the units and countertops (all, or ids): carcass, fronts, edge bandings, back panels where there are, countertops, handles")},
    {"order.set", set_order,
     msg("{number?, client?, phone?, address?, manager?, accepted?, due?: dates, note?, discount?: a sum off the units' price, discount_percent?} — the order card")},
    {"order.state", add_order_state,
     msg("{state, date?: today} — the order moves to a state (Measured, Design agreed, Prepaid, In production, Ready, Delivered, Installed, Closed, or another name); the last one is current")},
    {"order.payment_add", add_payment,
     msg("{amount, date?: today, kind?: cash|card|transfer…, note?} → {index} — a payment by the customer (negative — money back)")},
    {"order.payment_remove", remove_payment,
     msg("{index}")},
    {"order.service_add", add_service,
     msg("{name, price, qty?: 1, percent?: true — price is a percent of the units' price} → {index} — a service on top of the units: delivery, lifting, fitting")},
    {"order.service_remove", remove_service,
     msg("{index}")},
    {.name = "order.sum",
     .help = msg("→ {units: the quote's total, discount, services, total: what the customer pays, paid, debt}"),
     .kind = CommandKind::Reads,
     .answer = answer_order_sum},
    {"room.set", set_room,
     msg("{width?, depth?, height?: 2700, origin?: [x,y,z] — the back left corner on the floor, wall?: 100 "
         "— wall thickness for the picture} — the room the kitchen stands in (a new room needs width — the "
         "back wall — and depth — the side walls); kitchen.run then starts at its corner, takes its wall "
         "lengths and puts a right-wall run at its right wall, and check reports units that cover its "
         "windows and doors, run into its pipes or go through its walls")},
    {"room.remove", remove_room,
     msg("remove the room with everything in it")},
    {"room.item_add", add_room_item,
     msg("{kind: window|door|opening|pipe|radiator|column|box, wall: back|left|right|front, at: mm along "
         "the wall from the room corner (back and front walls — from the left wall, side walls — from the "
         "back wall), width?, height?, bottom?: above the floor, depth?: into the room (a window or door — "
         "the zone in front that must stay clear), off?: gap to the wall, name?, diameter?: a pipe's, "
         "horizontal?: true — a pipe along the wall (width — its length, the rest of the wall by default)} "
         "→ {index}. Defaults: window 1200×1400 from 850, door 800×2100, opening 1000×2100, pipe ⌀50 floor "
         "to ceiling 30 off the wall, radiator 800×500 from 150, 100 deep, 40 off, column 400×400 floor to "
         "ceiling, box (a boiler, a gas meter) 400×600 from 1500, 350 deep")},
    {"room.item_set", set_room_item,
     msg("{index, ...item fields} — change a window, door, pipe…")},
    {"room.item_remove", remove_room_item,
     msg("{index}")},
    {"material.add", add_material,
     msg("{name, thickness, article?, sheet?: [length, width], coef?, trim?: edge trim, kerf?: saw kerf, "
         "price?: per m², weight?: kg per m², edge?: the edge banding that goes with it — new units and "
         "countertops of this board without their own edge banding get it}")},
    {"material.set", set_material,
     msg("{name, ...fields} — change a material")},
    {"material.replace", replace_material,
     msg("{from, to, ids?} → {changed} — replace a material everywhere (carcass, doors, back panels, countertops, panels) or only in objects ids; changed counts template fields and panels")},
    {"edge.replace", replace_edge,
     msg("{from, to, ids?} → {changed} — replace an edge banding everywhere or only in objects ids; changed counts template fields and panels")},
    {"material.remove", remove_material,
     msg("{name} — delete a material; refused while it is in use")},
    {"edge.add", add_edge,
     msg("{name, thickness, article?, width?, price?: per metre, allowance?: jointing allowance a side, mm "
         "— the blank is cut larger by it on the edges cabinet templates band, clip?: false — the board is "
         "not trimmed by the band (the part comes out larger by its thickness; true by default), overhang?: "
         "mm the band stands out past each face, sign?: designation}")},
    {.name = "catalog.save",
     .handler = save_catalog,
     .help = msg("{path} — save the project's materials, edge bandings and prices as the company catalogue (JSON)"),
     .writes = {.param = "path", .extension = "json", .refusal = msg("a catalogue is saved to a .json file")}},
    {"catalog.load", load_catalog,
     msg("{path} — take materials, edge bandings and prices from a catalogue: known names are updated, new ones added, the project's other hardware prices kept")},
    {"pricing.set", set_pricing,
     msg("{currency?: \"so'm\", firm?: company name, hardware?: {name in the estimate (the English one "
         "works in every language): price per piece, null — remove}, cutting?: per metre of part perimeter, "
         "edging?: per metre of edge banding, drilling?: per hole, grooving?: per metre, assembly?: per "
         "unit put together (a cabinet, corner unit or block; not a countertop or a loose part), overhead?, "
         "profit?, tax?: percent, holes?: [{kind?: \"blind\"|\"through\"|\"edge\", diameter?, price}] — "
         "drilling prices that override `drilling` (the most specific wins), cutting_curved?: per metre of "
         "arcs, install?: {hardware name: fitting work per piece}, extras?: [{of: hardware name or board "
         "material, name: accessory priced as hardware, per: pieces per piece or per m²}], by_sheets?: true "
         "— boards by whole sheets of the cutting maps, sets?: identical sets in the order, serial?: "
         "[{from: sets, work: factor}] — work factor for a series, markups?: [{of: material/edge "
         "banding/hardware name or boards|edges|hardware|work, factor?: 1, add?: 0}] — unit price × factor "
         "+ add} — prices for the quote (boards and edge bandings are priced on the materials)")},
    {"edge.set", set_edge,
     msg("{name, ...fields} — change an edge banding (price per metre and so on)")},
    {"edge.remove", remove_edge,
     msg("{name} — delete an edge banding; refused while parts use it")},
    {"cabinet.add", add_cabinet,
     msg("{width, height, depth, material, name?, edge?, plinth?, legs?: true — the plinth on adjustable "
         "legs instead of a board, back?, back_groove?: {offset?: 16, depth?: 8} — the back panel in "
         "grooves, doors?, door_material?, door_gap?, drawers?: [front heights, bottom up; 0 — auto], "
         "drawer_depth?, drawer_section?, door_edge?: edge banding round the doors and drawer fronts, "
         "box_edge?: on the drawer boxes (both default to edge), position?: [x,y,z]} → {id}. A wall unit: "
         "plinth 0 and a position with height, e.g. [0, 1400, 250]")},
    {"kitchen.run", kitchen_run_command,
     msg("{origin?: [x,y,z] — the room corner on the floor (the room's corner by default; in a room the "
         "right wall is the room's and the wall lengths are its), left?, right?: {base?, wall?, start?, "
         "wall_start?} — runs on the side walls (an L, a U; units turned to face the room) from the front "
         "of the main run's corner unit; the right wall is at the main run's right end; the countertop "
         "continues over them, base?: [{kind, width?, …, cutout?: {kind?: sink|hob, size?: [w, d], "
         "diameter?, radius?, z?}} or {gap: width}], wall?: [the same, no cutouts], wall_bottom?: 1400, "
         "plinth?: {material?, recess?: 0} — plinth strips along the units on legs, as high as the legs, "
         "recess behind the carcass front; {profile, size?, piece?, recess?} — a bought socle profile "
         "instead, visor?: {material, over?: 20, side?: 20} — a board over each stretch of wall units (and "
         "tall units as high), standing out over past the fronts and side past an open end, cornice?: "
         "{profile, size?: [60, 40], piece?, over?: 0} — a cornice on top of them (on the visor) along the "
         "front, turning back to the wall at an open end, top_plinth?: {profile, size?: [30, 30], piece?} — "
         "a countertop plinth along the wall edge of each countertop, turning forward at a wall or a tall "
         "unit; profiles are moldings priced per metre by name (pricing.hardware), piece — the bought "
         "length, countertop?: {material, depth?: 600, edge?, corner?: butt — two straight pieces at an L's "
         "corner (default) | wing — one L-shaped piece} — a stretch longer than the countertop board (its "
         "sheet length less the trims) is joined at a unit's edge, replace?: false — true: what the last "
         "kitchen.run made (and is still there) is removed first, the new kitchen takes its place in one "
         "undo step, …any kitchen.add field for every unit} → {ids, countertops, plinths, moldings, visors, "
         "walls}. A straight run along X: base units side by side, a countertop over each stretch of them "
         "(tall units and gaps end a stretch) with the cut-outs centred on their units, wall units from the "
         "same left end; a base-corner or wall-corner unit at the back run's right end (with a right wall) "
         "or at a left run's start gets its blind panel on the corner side unless it gives blind")},
    {"kitchen.plan", kitchen_plan_command,
     msg("{the kitchen.run fields; length?: the back wall, left?: {length?}, right?: {length?} — the room's "
         "by default} → {walls: [{wall, units: [{name, level, from, to, width}], base_end, wall_end, "
         "length?, free?}], room: [{name, kind, wall, from, to, bottom, top, depth}] — the windows, doors, "
         "pipes… measured as the units are, notes} — the notes include units that cover a window or run "
         "into a pipe. kitchen.run on a copy: where every unit stands along its wall from the room corner, "
         "where each run ends, the free length and the layout notes, worked out by the program; the project "
         "is not changed. kitchen.run takes the lengths too and refuses units that do not fit")},
    {"kitchen.add", kitchen_add_command,
     msg("{kind: base|sink|drawers|wall|base-corner|wall-corner|dryer|oven|tall, material, width?: 600, "
         "...any cabinet.add field} → {id}. A kitchen unit with kitchen defaults: base — 820 high on 100 mm "
         "legs, 560 deep, 100 mm rails, a shelf; sink — the same without a shelf, its rails on edge (room "
         "for the bowl); drawers — three auto drawers; wall — 720×300 with a shelf and two hangers, bottom "
         "at 1400 mm; base-corner (1060 wide) and wall-corner (750) — blind corner units, blind: {side: "
         "left|right, width?: depth + front + spacer, spacer?: 39 / 29} — a blind panel the other run butts "
         "against, spacers forward of it, one door hinged on the far end that starts past the other run's "
         "fronts and handles; dryer — a wall unit with an open bottom over a dish drainer (800); oven — a "
         "base unit under a built-in oven: oven: {niche?: 600, vent?: 60}, no back, only a back rail (on "
         "edge), a front panel under the oven shelf; tall — 2120 high to the wall units' top, 560 deep on "
         "legs, four shelves. Doors: one up to 600 mm wide, two above. Given fields override the defaults; "
         "lift: gas or blum-hk-s makes it one lift-up door")},
    {"cabinet.set", set_cabinet,
     msg("{id, ...cabinet fields} — change the parameters (plinth_recess: plinth board set back from the "
         "front, mm; rails: width of front and back rails instead of a top, mm, null — a solid top; "
         "hangers: true — two wall unit hangers in the top back corners; door_hinges: left|right|none — "
         "hinge side of a single door, two doors are hinged on the outer sides; lift: gas|blum-hk-s — one "
         "lift-up door on top hinges with a gas strut or a Blum AVENTOS HK-S power unit each side; runners: "
         "ball|blum-tandem-550h|hettich-atira — drawer runners, drilled into the uprights: ball-bearing on "
         "the box sides; Blum TANDEM 550H under a box 5 mm in from each side, drawer_depth then is the "
         "runner length 300–550; Hettich InnoTech Atira — a box with metal sides (176, 144 or 70 mm, the "
         "tallest that fits the front), only the bottom and back are cut, NL 470; handle: {centres: hole "
         "spacing, 0 — a knob, name?, place?: top|middle|bottom (default top, bottom on wall units), dx?: "
         "40 — opening edge to the handle, dy?: 150 — door edge to its centre, drawer_x?: two handles a "
         "drawer front this far in from its edges} — ⌀4 holes through the fronts, null — none; open_bottom: "
         "true — no bottom, a rail across the back instead; oven: {niche?, vent?} — an under-oven unit; "
         "plinth_back: true — a second plinth board at the back; rotation: 90 | -90 | 180 — turned about "
         "the vertical through position, the back left corner: 90 — the front faces +X, the width runs "
         "along −Z)")},
    {"cabinet.remove", remove_cabinet,
     msg("{id}")},
    {"shelf.add", add_shelf,
     msg("{cabinet, height, section?}")},
    {"shelf.remove", remove_shelf,
     msg("{cabinet, index}")},
    {"partition.add", add_partition,
     msg("{cabinet, x}")},
    {"partition.remove", remove_partition,
     msg("{cabinet, index}")},
    {"countertop.add", add_countertop,
     msg("{material, length, depth, position?: [x,y,z] of the left bottom back corner, edge?, name?, wing?: "
         "{side: left|right, length, width, radius?}, cutouts?: [{kind?: sink|hob, center: [x, z], size?: "
         "[width, depth], radius?, diameter?}]} → {id}. wing — an L-shaped countertop for a corner kitchen: "
         "at that end it runs forward to length; cutouts — sink and hob openings, centre X from the left "
         "end and Z from the back edge")},
    {"countertop.set", set_countertop,
     msg("{id, ...fields}")},
    {"countertop.remove", remove_countertop,
     msg("{id}")},
    {"corner.add", add_corner,
     msg("{width_x, width_z, height, depth, material, edge?, plinth?, back?, shelves?: [heights], doors?: "
         "true, door_material?, door_gap?, position?: [x,y,z] of the back corner, name?} → {id}. An "
         "L-shaped corner unit: wings along X and Z from the room corner")},
    {"corner.set", set_corner,
     msg("{id, ...fields}")},
    {"corner.remove", remove_corner,
     msg("{id}")},
    {"panel.add", add_panel,
     msg("{material, plane: front|horizontal|vertical, size: [a, b], position?: [x,y,z] min corner of the "
         "box, name?, texture?: Horizontal|Vertical|Default, kind?: body|back|door|drawer, block?} → {id}. "
         "Contour size: front — width×height, horizontal — width×depth, vertical — depth×height; thickness "
         "comes from the material")},
    {"panel.fill", fill_opening,
     msg("{material, plane, at: [x, y] a point in the opening in the front view, gaps?: [4 offsets], name?, "
         "kind?} → {id}. A panel filling the opening between the nearest parts (doors don't count), like "
         "“~” in Bazis. horizontal — bottom face at height y, gaps [left, right, back, front]; vertical — "
         "left face at x, gaps [back, front, bottom, top]; front — flush with the front of the opening, "
         "gaps [left, right, bottom, top]")},
    {"panel.facing", set_panel_facing,
     msg("{id, face: front|back, material: material name | null, texture?: horizontal|vertical} — a facing "
         "layer (plastic, veneer, a second board) glued on a face of a panel; the part gets thicker by it, "
         "its material counts in the estimate; null removes the layers of that face")},
    {"panel.edge", set_panel_edges,
     msg("{id, segments: [edge numbers], edge: edge banding name | null, clip?: true — trim the blank by "
         "the banding thickness, allowance?: jointing allowance, mm} — edge banding on panel edges; null "
         "removes it")},
    {"panel.groove", add_panel_groove,
     msg("{id, segment: edge number, width, depth, offset?: from the edge, mm (0), face?: back|front} → {index}. A groove along a straight panel edge, the whole edge long")},
    {"panel.groove_remove", remove_panel_groove,
     msg("{id, index} — remove a panel groove")},
    {"panel.box", fit_panel_box,
     msg("{id, lo: [x,y,z], hi: [x,y,z]} — an axis-aligned rectangular panel fills the box (size handles); across the thickness the box equals the thickness")},
    {"panel.resize", resize_panel,
     msg("{id, size: [a, b]} — new size of a rectangular panel (edge banding is kept)")},
    {"panel.corner", shape_panel_corner,
     msg("{id, at: [x, y] a contour vertex, radius? | chamfer?} — a fillet or chamfer of a corner between two lines")},
    {"panel.cutout", add_panel_cutout,
     msg("{id, center: [x, y], radius? | size?: [w, h]} — a round or rectangular cut-out")},
    {"panel.contour", replace_panel_contour,
     msg("{id, segs: [{Line:{a,b}} | {Arc:{a,b,c,ccw}} | {Circle:{c,r}}]} — the whole contour (in panel axes); closure and self-intersections are checked")},
    {"object.move", run_action,
     msg("{ids: [numbers], d: [dx, dy, dz]} — move cabinets, units, countertops, panels, blocks")},
    {"object.to_wall", place_to_wall,
     msg("{ids, wall: back|left|right|front, gap?: 0, at?: mm along the wall from the room corner, turn?: "
         "true} → {d} — put objects against a room wall: units and countertops turn their back to it (each "
         "about its back left corner), then the group moves until its box touches the wall (gap off it); at "
         "— its start along the wall")},
    {"object.height", place_at_height,
     msg("{ids, bottom? | top?: mm above the floor} → {d} — raise or lower objects so their box's bottom or top is at that height (a unit on legs by its legs)")},
    {"object.align", align_objects,
     msg("{ids, to: an object, side: left|right|back|front|bottom|top, flush?: false} — line objects up "
         "with the object to: beside it on that side, touching it (flush: true — that side in line with its "
         "side instead); each object moves on its own, nothing turns")},
    {"object.push", push_objects,
     msg("{ids, dir: left|right|back|front|down|up} → {d} — move objects that way until one of them meets "
         "another object, a molding, a pipe or radiator, the clear space before a window or door, a room "
         "wall, the floor or the ceiling (“push to the stop”)")},
    {"object.rotate", run_action,
     msg("{ids, axis: x|y|z, angle: degrees, center?: [x,y,z]} — rotate panels and blocks (templates after “Explode”)")},
    {"object.mirror", run_action,
     msg("{ids, axis: x|y|z, at: plane coordinate, copy?: true — a mirrored copy} → {ids}")},
    {"object.copy", run_action,
     msg("{ids, d: [dx, dy, dz], count?: n} → {ids} — copies offset by d, 2d, … (an array)")},
    {"object.remove", run_action,
     msg("{ids} — delete objects")},
    {"block.create", run_action,
     msg("{ids, name?} → {id} — group panels and blocks into a block")},
    {"block.explode", run_action,
     msg("{id} — explode a block: its contents move to the project root")},
    {"fastener.add", add_fastener,
     msg("{kind: fastener name, a, b: numbers of two joined panels (the edge of one on the face of the "
         "other), positions?: [mm along the joint], outside?: true — cam cup outside} → {id}. Holes with "
         "coordinates appear on both panels; built-in kinds: “Confirmat 7x50”, “Minifix 15 cam”, “Dowel "
         "8x30”, “Shelf support 5”")},
    {"fastener.auto", auto_fasteners,
     msg("{kind, ids?: [panels], outside?: true} → {ids} — fasteners on every panel joint (like “Fasteners on joints” in Bazis). Cabinets and corner units have the fastener parameter")},
    {"fastener.set", set_fastener,
     msg("{id, outside?: true — cam cup outside the carcass (inside by default)}")},
    {"fastener.remove", remove_fastener,
     msg("{id}")},
    {"door.add", add_door,
     msg("{at: [x, y] a point in the opening in the front view, material, mount?: overlay|half|inset "
         "(overlay by default), double?: true, gap?: 2, edge?, hinges?: left|right|none} → {block id}. A "
         "door with hinges: a ⌀35 cup in the door, the plate in the side; the number of hinges depends on "
         "height")},
    {"drawers.add", add_drawers,
     msg("{at, material, heights: [fronts, bottom up; 0 — auto, sharing the rest of the opening], mount?: "
         "overlay|half|inset, gap?: 2, depth?: runner length, bottom?: bottom material, edge?} → {block "
         "id}. Drawers into an opening: boxes, fronts, runners with drilling in the sides")},
    {"furniture.add", add_furniture,
     msg("{path: a .fr3d file, position?: [x,y,z] min corner of the box, name?} → {id}. A hardware model: its holes go into the panels it touches; move it with object.move/rotate")},
    {"fastener.def", define_fastener,
     msg("{name, holes: [{panel: a|b, at, at_t?, at_tb?, dir, diameter, depth, depth_t?}], offset, step, "
         "min, max, grid?: 32 — spacing a multiple of it, centred, rows?: [below, above] — spare holes in "
         "A} — a custom fastener for the catalogue (joint coordinates: X into panel b, Y along b's normal, "
         "Z along the joint)")},
    {"panel.set", set_tree_panel,
     msg("{id, name?, material?, frame?: {origin, x, y, z}, ...fields} — a panel of the object tree")},
    {"panel.remove", remove_tree_panel,
     msg("{id}")},
    {"block.set", set_block,
     msg("{id, name?, frame?} — a block of the object tree")},
    {"block.remove", remove_block,
     msg("{id} — a block with all its contents")},
    {"cabinet.explode", explode_unit,
     msg("{id} — explode a cabinet: its parts become panels of a block with the same number (likewise corner.explode, countertop.explode)")},
    {"corner.explode", explode_unit, {}},
    {"countertop.explode", explode_unit, {}},
    {.name = "parts", .help = msg("the parts list: name, material, length, width, thickness, cabinet"),
     .kind = CommandKind::Reads, .answer = answer_parts},
    {.name = "check",
     .help = msg("model check: overlapping panels, fasteners and hardware without a panel, parts larger than a "
                 "sheet; kitchen layout notes (kind Layout): gaps between units along a wall, wall units not lined "
                 "up with the units below → [{kind, message, parts}]"),
     .kind = CommandKind::Reads,
     .answer = answer_check},
    {.name = "undo", .help = msg("undo the last change"), .kind = CommandKind::Undo},
    {.name = "redo", .help = msg("redo what was undone"), .kind = CommandKind::Redo},
});

// Compares every entry's name with the names after it and reports whether they all differ. Only
// the name field is read, never a handler or answer, which keeps the whole evaluation a constant
// expression even though the entries point to functions defined in other files. The comparison is
// that of std::string_view, length and bytes, the same as the lookup's, so names that differ only
// in case count as different here and are different commands to a caller too.
constexpr bool names_unique() {
  // The inner loop starts at i + 1, so no entry is compared with itself, which would report a
  // duplicate at once, and no pair is looked at twice. Four entries take 3 + 2 + 1 = 6
  // comparisons; a hundred would take 4950. For the last i the inner loop has nothing to do. The
  // cost grows with the square of the table, but the compiler pays it, and it counts towards the
  // compiler's limit on constant evaluation, not towards the running time.
  for (std::size_t i = 0; i < commands.size(); ++i)
    for (std::size_t j = i + 1; j < commands.size(); ++j)
      if (commands[i].name == commands[j].name) return false;
  // Reached only when no pair matched; a single match leaves the function from inside both loops,
  // so the result says that a duplicate exists but not which name it is. When the assertion below
  // fails, the repeated name has to be found in the table by hand.
  return true;
}
// The lookup returns the first entry with a matching name, so a second entry of the same name
// could not be reached by it: its handler would not run and its kind and written file would be
// ignored, while the help would still list both. This turns such a slip into a build error.
// Handlers may repeat freely: explode_unit stands behind three names and run_action behind
// several, and since a handler is passed the command's name, one function can serve them all.
static_assert(names_unique(), "a command name is listed twice");

// That each kind has what runs it and nothing else is the table's test: the address of a function
// defined in another file is no constant where null pointers are checked (the sanitizers' build).

}  // namespace

// Gives a view of the table itself, not a copy. The array has static storage, so the span and
// pointers to its elements stay valid for the whole run of the program, and the caller owns
// nothing. It covers entries without help text as well, such as corner.explode, so it suits code
// that must see whatever can be run. Check kind before calling through an entry: the reading
// commands, undo and redo leave handler null, and outside the reading commands answer is null.
std::span<const Command> command_list() { return commands; }

// Builds a new vector on each call, because leaving entries out breaks the contiguous run that a
// span over the table would need. The copies are shallow: names, help texts and file facts are
// string views, and the functions are plain pointers. The characters behind the views belong to a
// constexpr object and so have static storage, which means the copies remain usable after the
// vector they came from is gone. A caller that lists the commands often may want to keep the
// result.
std::vector<Command> command_catalogue() {
  std::vector<Command> listed;
  // Walks the table front to back and appends, so the entries kept stay in table order and moving
  // an entry moves it in the help. An empty help text is the one reason to leave an entry out; its
  // kind plays no part, so undo and redo are listed like the edits. Around the explode commands,
  // for example, cabinet.explode is kept, the two entries after it have {} for help and are passed
  // over, and parts comes next.
  for (const Command& c : commands)
    if (!c.help.empty()) listed.push_back(c);
  return listed;
}

// The single place where a name becomes an entry; the two functions below call it instead of
// searching on their own. The name is matched whole: "panel" finds nothing although many names
// begin with it, and "Undo" does not find undo. An unknown or empty name gives null, so the result
// has to be tested before use. The pointer leads into the static table, so it does not expire and
// must not be freed, and it does not depend on the string passed in once the call has returned.
const Command* find_command(std::string_view name) {
  // The projection &Command::name makes the search compare each entry's name with the argument, so
  // no Command has to be built just to search for it. The scan is linear since the table is kept
  // in help order, not sorted by name; a binary search would need a separate sorted index.
  // Declaring the result as const auto* relies on the array's iterator being a raw pointer, and
  // that is also what lets it be returned directly as a const Command*.
  const auto* it = std::ranges::find(commands, name, &Command::name);
  // A failed search yields the end position, one past the last entry, which is a valid pointer
  // value but not an entry. It is turned into null here so that callers can test the result in the
  // usual way and do not need to know where the table ends.
  return it == commands.end() ? nullptr : it;
}

// False covers two different cases: the command exists but is of another kind, or there is no such
// command. For example, parts gives true, while project.rename, undo and a misspelt name all give
// false. Code that must tell an unknown command from one that edits should therefore call
// find_command first and not read false as proof that the command exists.
bool command_only_reads(std::string_view name) {
  // Searches the table on each call. When several facts about one command are needed, taking the
  // entry once from find_command and reading its fields saves repeating the scan.
  const Command* command = find_command(name);
  // The null test has to come first: && stops there for an unknown name, and the kind is not read
  // through a null pointer. The kind is compared with Reads alone, so a new entry counts as an
  // edit until it says otherwise, because Edits is the default in Command. That is also why
  // catalog.save gives false here: its entry names a file to write but sets no kind, so it is an
  // edit by this measure.
  return command != nullptr && command->kind == CommandKind::Reads;
}

// Null means either that the name is unknown or that the command's entry names no file to write.
// Otherwise the pointer leads to the writes member inside the static table entry, so it stays
// valid for the whole run and is not the caller's to free. The result describes the file only by
// parameter name, extension and refusal text; the path itself is in the parameters of the
// particular call, which this function does not see, so judging that path is left to the caller.
const WrittenFile* command_written_file(std::string_view name) {
  // Kept in a local because the entry is used twice below, once to test it and once to form the
  // address that is returned. That address is taken inside the table entry and not inside a copy,
  // which is what allows it to outlive this call.
  const Command* command = find_command(name);
  // The condition is the whole && expression, since ?: binds more loosely, and the null test again
  // guards the read after it. An empty param is the mark for writing nothing, being the default
  // that entries get when they do not set writes. For catalog.save the param is "path", so the
  // address of its writes is returned. catalog.load takes a path too, but it reads that file and
  // leaves writes at its default, so it gives null. A new command that writes a file is recognised
  // here only once its entry fills in param.
  return command != nullptr && !command->writes.param.empty() ? &command->writes : nullptr;
}

}  // namespace velk
