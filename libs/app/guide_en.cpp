#include <string_view>

namespace velk {

std::string_view guide_text_en() {
  return R"GUIDE(# How to use VELK

VELK designs cabinet furniture (wardrobes, kitchens, chests of drawers, shelving) and computes what it takes to make it: the parts with their sizes and edge banding, the drilling, the cutting maps of the sheets, the hardware, the weight and the price. It opens Bazis models (`.b3d`) and fragments (`.fr3d`) and saves its own projects as `.velk` files; File › Export › Bazis-Mebelshchik model (.b3d)… writes a model for Bazis.

## The window
- **Toolbar** at the top: open, save, undo, redo, the model analysis and the four main views.
- **Menu bar** under it: File, Edit, View, Insert, Modify, Utilities and Help.
- **Document tabs**: every open project or model has a tab of its own.
- **Left panels**: Tools (the palette), Project (materials, edge bandings, prices) and the hardware library.
- **Centre**: the 3D view, the front view, the parts list or the cutting maps.
- **Right panels**: the AI assistant, the model structure and the properties of what is selected.
- **Status bar** at the bottom: hints on the left; on the right the settings, the grid switch and messages.

## Your first furniture in 5 steps
1. **Material**: in the Project tab add a board, for example "Chipboard 16" with a thickness of 16 mm.
2. **Cabinet**: Insert › Floor cabinet, then give its width, height and depth, say 600 × 720 × 560, and the material.
3. **Shelves and partitions**: in the Properties tab add shelves and partitions; each one divides the inside evenly unless you give a position.
4. **Doors and drawers**: choose the door or drawers tool in Tools and click an opening in the front view.
5. **Results**: open the Parts tab for the list of panels and the Cutting tab for the sheets.
6. A sixth step: the Project tab shows the cost and the weight; File › Export › Quote for the customer (PDF)… makes the quote.

## Mouse and keys
- 3D view: drag with the left button to turn, with the right or middle button to move, the wheel zooms.
- Front view: click a part to select it; Ctrl+click adds to the selection; drag on empty space for a frame selection.
- **O** opens doors and drawers and closes them again; the drilling shows on the selected part.
- **M** is the ruler: click two points to measure; **G** draws guide lines in the front view.
- The right button opens the context menu: delete, group, explode, the same material, a guide line at an edge.
- To replace a material, open its menu in the Project tab: Delete, replace › Replace with, in the selected objects or in the whole project.
- **1**–**5**: the cameras front, left, top, axonometric and zoom to fit (the default camera is axonometric); **Ctrl+1**–**Ctrl+4**: the tabs 3D, front, parts and cutting; **Alt+1**–**Alt+5**: the display modes.
- Number fields take expressions: `W/2-16`, `720-2*16`, `(600+4)/3`.

## Grooves
- A groove for a back panel or a drawer bottom is set on a panel's edge in the Properties tab: width, depth and offset from the face.
- Grooves show in the 3D view and are listed with the part; the cutting list keeps the part's full size.

## Projects, textures, grid
- Each project opens in its own tab; switch with a click, close with the cross.
- Textures: give a material a picture from the texture library; the Textured mode (**Alt+5**) shows it.
- The floor grid helps to place cabinets; **F7** shows or hides it, and the Settings window sets its spacing.
- Drawer fronts are sized automatically from the opening and the gaps.
- When zoomed out the grid spacing grows five times so that the lines do not merge.

## Model structure
- The Model structure tab lists cabinets, free panels, blocks and hardware as a tree.
- Click a row to select it, double-click to rename; blocks can be grouped and ungrouped.
- The eye hides a part from the views without deleting it.

## Cabinets and free panels
- A cabinet is built from its sizes: sides, top, bottom, back, plinth, shelves, partitions, doors and drawers.
- A free panel is a single board of any size and position, for tops, fillers and decorative parts.
- Explode turns a cabinet into free panels when you need to change one part by hand.

## Hardware and fasteners
- The hardware library holds hinges, handles, legs and runners; drag an item onto a part.
- Fasteners (confirmats, dowels, cams) are placed on the joints with the fastener tool; their holes appear in the drilling.
- The hardware list with its prices is part of the quote.

## Checks
- Utilities › Model analysis finds overlapping parts, missing fasteners, parts larger than a sheet and doors that clash when opened.
- Click a finding to select its parts.

## Bazis files
- File › Open reads `.b3d` models and `.fr3d` fragments; they open read-only.
- File › Make editable turns the model into a VELK project that you can change and save.

## Edits by an AI assistant (MCP)
- The AI assistant panel takes plain requests: "add a shelf in the middle", "make the doors 18 mm".
- Other programs reach the open window with `velk mcp`; every edit they make is one undo step, like your own.

## If something does not work
- A red line at the bottom of the window says what went wrong with the last action.
- The terminal that started VELK shows lines such as `[command]`, `[error]` and `[settings]` with the details.
- Faded icons are not available now: hover over one to read why.
)GUIDE";
}

}  // namespace velk
