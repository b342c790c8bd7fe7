/*
 * Holds the English user guide as one block of text compiled into the program, so showing it needs
 * no file on disk. The text is Markdown: "#" and "##" headings, "-" and numbered items, bold in
 * double asterisks, and backticks around file endings, formulas and commands. Each paragraph or
 * item is a single source line, however long, because line breaks in the source become line breaks
 * in the text. Menu names, keys and default sizes are plain words here and do not follow changes
 * in the program, so they have to be edited by hand along with it.
 */
#include <string_view>

namespace velk {

// Returns a view of a string literal, which lives as long as the program, so callers may keep it
// without copying. The GUIDE delimiter is needed: phrases such as "Apply (Enter)" contain a
// closing parenthesis followed by a quote, which would end a plain raw string early. Nothing is
// escaped inside, so a backslash would show as written. The text begins with "#" directly after
// the opening parenthesis; a line break there would become a blank first line. A literal asterisk
// belongs in backticks, as in 720-2*16, to keep it apart from bold marks.
std::string_view guide_text_en() {
  return R"GUIDE(# How to use VELK

VELK designs cabinet furniture (wardrobes, kitchens, chests of drawers, shelving) and computes what it takes to make it: the parts with their sizes and edge banding, the drilling, the cutting maps of the sheets, the hardware, the weight and the price. It opens Bazis models (`.b3d`) and fragments (`.fr3d`), saves its own projects as `.velk` files, and File › Export › Bazis-Mebelshchik model (.b3d)… writes a model for Bazis.

## The window
- **Toolbar** at the top: New, Open, Save, Save as, Undo, Redo, Export, Analyze, Script and the four main views 3D, Front, Parts and Cutting; then the project's name and its number of parts. Hover over a button to read what it does.
- **Menu bar** under it: File, Edit, View, Insert, Modify, Utilities and Help. An entry with a key shows it on the right, such as Ctrl+S beside Save.
- **Document tabs**: Start (the start page), then a tab for each open project or model. A `*` after the name marks unsaved changes; the cross closes the tab and first asks whether to save them; the "+" on the left makes a new project.
- **Left**: Tools (the palette of modules, tools and checks), Project (materials, edge bandings, prices) and Hardware (the hardware library).
- **Centre**: the main view: 3D, Front view, Parts or Cutting; the toolbar buttons and Ctrl+1 to Ctrl+4 switch it.
- **Right**: AI assistant (the chat), Model structure (the tree of the project) and Properties (what is selected, with its editor).
- **Status bar** at the bottom: on the left a hint for what to do now, the text of a hovered button, or in red what went wrong; on the right the last message, the grid switch and the settings button.
- The "−" on a panel's title folds the panel and "+" opens it again (Hardware starts folded at the bottom left). Drag a title to put the panel beside another one, into another group or out as a floating window.
- The start page offers Open…, New project, Open a sample and How to use, with the recent files beside them.

## Your first furniture in 5 steps
1. **Material**: in the Project panel, under Materials, press "➕ New material". The name Chipboard 16, the thickness 16 mm and a sheet of 2800 × 2070 mm are filled in; change what you need and press "Add material". Modules need a material in the project.
2. **Cabinet**: in Tools, group Modules, press Cabinet (or Insert › Floor cabinet). A floor cabinet of 600 × 820 × 560 mm with one door appears to the right of the others, already selected. In Properties, below the selected part's details, set its Width, Height and Depth, for example 600, 720 and 560; Material chooses its board.
3. **Shelves and partitions**: in Properties press "+ Partition in the middle" or a "+ Shelf in section …" button (the sections between the partitions count from 0); each new row shows its position in millimetres, which you can change. Or press Shelf or Partition in Tools (group Panels and fronts into an opening) and click inside an opening in the front view.
4. **Doors and drawers**: the Doors field gives the number of doors, and "+ Drawer" adds a drawer front. Or press Door or Drawers in Tools and click an opening in the front view: a door comes with hinges and drilling, drawers with runners. Press the tool's button again or **Esc** to put it away; **Esc** with no tool armed clears the selection.
5. **Results**: the Parts view (Ctrl+3) lists every part with its material, sizes and edge banding; the Cutting view (Ctrl+4) lays the parts out on the sheets. File › Export writes cutting maps, specifications, drawings, part labels and DXF for CNC.
6. **Cost and weight**: under the project's name the Project panel shows "Materials and hardware …, weight … kg". A board's price is its "Price per m²" in its card, an edge banding's its "Price per metre"; the section Prices and quote holds the work (sawing, edge banding, drilling, grooving, assembly), the hardware, the overheads and the profit. File › Export › Quote for the customer (PDF)… makes the customer's quote, File › Export › Material estimate (Excel)… the estimate.

## Mouse and keys
- **3D view**: drag with the left button to turn the model, with the right or middle button to move it; the wheel zooms at the pointer.
- **Selecting**: a click selects a part; a second click at the same place soon after selects the part behind it. Ctrl+click adds a part to the selection or takes it out. Shift+drag draws a frame and selects the parts wholly inside it. A click on empty space clears the selection.
- **Moving**: drag a selected part to move its objects along one axis in whole millimetres; the offset shows while you drag. For exact values use Modify › Move (Move in Tools): give the offsets and press "Apply (Enter)".
- **Front view**: the model seen from the front, always fitted to the window. A click selects, Shift+drag selects with a frame, a drag moves, and the part under the pointer shows its sizes and material. A single selected free panel gets small squares on its edges and corners: drag one to resize it.
- **Context menu**: the right button opens it on the selection: "Delete (…)", Group into block, Explode, Guide line at the edge, Select the same material and Clear selection.
- **O** opens all doors and drawers and closes them again; parts that hit something turn red. The button Doors and fronts hides them to look inside.
- **Drilling**: the holes show in the 3D view as small red marks, and a selected part's Properties count them.
- **M** is the ruler: click two points for each measurement (part corners and contour points snap); the distance shows in the view and in the status bar. **M** again ends it.
- **G** is the guide-line tool: a click in the front view lays a vertical line, with Shift a horizontal one; drag a line to move it, and parts snap to it. View › Remove all guide lines removes them.
- **Replacing a material**: in the Project panel open the "…" menu of its card: Replace with › another material, in the selected objects only when something is selected, else in the whole project. Delete removes a material that nothing uses.
- **1**–**5**: the cameras front, left, top, axonometric and zoom to fit; the window starts with the axonometric camera. "4 views" above the 3D view shows front, left, top and 3D at once.
- **Ctrl+1**–**Ctrl+4**: the views 3D, front, parts and cutting; **Alt+1**–**Alt+5**: the display modes Hidden lines removed, Hidden lines thin, Frame, X-ray and Textured.
- **Ctrl+S** saves, **Ctrl+Z** undoes, **Ctrl+Y** redoes, **Del** deletes, **F7** shows or hides the grid. In Edit › Settings…, Hotkeys, click a key's button and press a new combination (Esc cancels, Backspace clears); "Reset all keys" restores them. While you type in a field, letters go into the field.
- **Expressions**: click a number field to type a number or a formula such as `W/2-T`, `720-2*16` or `(600+4)/3`; drag left or right to change it. In a cabinet W is the width, H the height, D the depth, P the plinth and T the board thickness; in a panel L, W and T. Hover over a field to see its names.

## Grooves
- **Back panel in grooves**: this switch in a cabinet's Properties sets the back panel into grooves in the sides, bottom and top instead of nailing it on; Groove from the back edge, Groove depth and Groove width size the groove, and shelves and partitions stop in front of it.
- **A groove in a free panel**: select the panel; under Contour in Properties choose Groove, give its width, depth and distance from the edge (tick "front face" for the front side), then click a straight edge on the drawing of the panel. The groove runs the whole length of that edge.
- A panel's grooves are listed under its drawing, each with its delete button. They are priced by Grooving, per m; the cutting keeps the part's full size.

## Projects, textures, grid
- **Projects**: each project opens in its own tab; click a tab to switch. Save (Ctrl+S) and Save as… write a `.velk` file. VELK also keeps copies of unsaved work: after a crash the window "Unsaved work" offers them.
- **Textures**: in a material's card press the button beside Texture: the texture picker shows the texture folders ("+ Add folder…"), previews and a search; click a picture to give it to the material, or "No texture". "by article" finds a Baltlaminat picture by the material's article. The mode Textured (**Alt+5**) shows them.
- **Grid**: the grid helps to place the parts. **F7** or the grid button in the status bar shows or hides it; Edit › Settings… › Grid sets its spacing and every how many lines a major one comes.
- **Drawer fronts**: a front height of 0 or auto is worked out by itself: those fronts share the rest of the opening.
- **The floor grid**: when you zoom out, its spacing grows so that the lines do not merge.
- **Language**: Edit › Settings… › Language switches between English, Russian and Uzbek at once; Interface scale makes everything larger or smaller.

## Model structure
- The Model structure panel shows the project as a tree: cabinets (with Frame, Back panels, Doors and Drawers), corner units, countertops, blocks, free panels, hardware and mouldings; a group shows its number of parts.
- A click on a row selects that part, a click on a group's name all its parts; Ctrl+click adds to the selection. The right button opens the same menu as in the views.
- The eye before a row hides its parts in 3D and the front view; they stay in the parts list and the cutting. Show hidden brings all of them back.
- Group makes a block of the selected objects: it moves and copies as one. Select a block's parts (click its name) and Ungroup moves its contents one level up. The right button on a block lets you rename it under Group name.

## Cabinets and free panels
- **A cabinet** is built from its sizes: sides, top, bottom, back panel, plinth, shelves, partitions, doors and drawers. Its Properties hold Name, the sizes, Plinth, Door gap, Material, Door material, Back panel, Edge banding, the partitions, shelves and drawers, and the section Kitchen (Hinges, Lift-up door, Drawer runners, Handle, Wall hangers and more).
- **Corner unit** and **Countertop** (Tools or the Insert menu) are built in the same way from their own fields.
- **A free panel** (Panel in Tools) is a single board of any size and position: tops, fillers, decorative parts. Under Edge facing choose an edge banding and click the edges on the drawing, or press All edges; under Contour round a corner (Fillet), cut it (Chamfer) or make a round Cut-out.
- **Modify**: Move, Copy (with an offset, as an array), Rotate, Mirror and Mirror copy act on the selected objects: their fields show in Tools, and "Apply (Enter)" runs them. Modify also places the selection: Push to the stop, Beside the first selected, In line with the first selected, On the floor.
- **Explode into panels** turns a cabinet into the panels of a block when one part must be changed by hand; its cabinet parameters then stop applying. Delete cabinet or **Del** removes it.

## Hardware and fasteners
- **Hardware library**: the Hardware panel shows the Bazis hardware models (`.fr3d`) of the folders you add with "+ Add folder…"; Search filters them, Refresh reads the folders again. Place puts a model to the right of the modules; click it in Model structure to set its position in Properties.
- **Fasteners**: press Fasteners in Tools and choose the Type (confirmat, cam lock, dowel…); select a cabinet (click any of its parts) or several free panels with Ctrl+click and press "Apply to selection". The holes appear on both parts of every joint.
- A cabinet's own drilling comes from its Fasteners field; its hinges and drawer runners from the section Kitchen.
- The hardware goes into the estimate and the quote; its prices per piece are in Project › Prices and quote.

## Checks
- **Utilities › Model analysis** (or Analyze) checks the model: overlapping parts, fasteners and hardware that hit no panel, parts larger than the sheet, doors and drawers that hit something when opened, and in a kitchen the layout, cut-outs and the room.
- The window "Model analysis — problems: …" lists what it found; click a line to select its parts.
- Run it again after a change: the list does not follow the model.

## Bazis files
- **File › Open…** reads Bazis models `.b3d` and fragments `.fr3d`; they open read-only, marked "(Bazis model, read-only)".
- **File › Make editable** (Edit model on the toolbar) makes a VELK project of the model that you can change and save.
- **File › Export** writes BAZIS-Cutting project (XML)… and Bazis specification (XML) for 1C and CNC… as well as the model.
- Utilities › Run a Bazis script… runs a BAZIS-Script program (`.js`) on the project; its changes are one undo step.

## Edits by an AI assistant (MCP)
- **The AI assistant panel** takes plain requests: "add a shelf in the middle", "make the doors 18 mm". Its settings (the gear, "AI settings: provider, model, key") take the Provider, the Model and the API key; with VELK cloud ticked no key is needed, only a login in File › Account and cloud….
- Enter sends, Shift+Enter starts a new line, Stop ends an answer; "Undo the answer (…)" takes back all it changed. The paper clip attaches a sketch or a photo; pictures can also be dragged in or pasted with Ctrl+V. A project's chats are kept beside its file.
- **Other programs** reach the open window with `velk mcp` and its tool `window_connect`; each of their edits is one undo step, like your own.

## If something does not work
- A red line at the bottom left says what went wrong with the last action.
- A faded button is not available now: hover over it to read why. Modules and opening tools need a material, and a Bazis model must be made editable.
- Clicks do nothing in the front view? A tool may still be on: press its button again. Parts may be hidden (Show hidden) or doors and fronts switched off.
- The terminal that started VELK shows lines such as `[command]`, `[error]` and `[settings]` with the details.
- Ctrl+Z undoes the last change, also one of the assistant or of a script.
)GUIDE";
}

}  // namespace velk
