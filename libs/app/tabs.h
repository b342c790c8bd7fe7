#pragma once
// The tabs: opening, switching and closing documents, the close dialog's answer, a new project.
#include <cstddef>
#include <cstdint>

#include "app/document.h"

namespace velk {

struct App;

// Adds the document as a new tab after the others and makes it active.
void open_document_tab(App& app, Document document);
// Makes tab `index` active; the active tab or an index outside the tabs only hides the start page.
void switch_document(App& app, std::size_t index);
// Clears what must not carry over to another document (findings, message, armed tools, the start
// page) and rebuilds the parts; cameras, display modes and grids stay.
void reset_document_view(App& app);
// A changed tab raises the close dialog; an unchanged one closes at once.
void request_close_document(App& app, std::size_t index);
// Closes the tab without asking; its recovery copy goes. The last tab leaves a new document and
// the start page.
void close_document(App& app, std::size_t index);

enum class CloseChoice : std::uint8_t { Save, DontSave, Cancel };
// The close dialog's button: Save closes the tab only when it was saved; Cancel and a failed Save
// stop a window exit in progress.
void answer_close_dialog(App& app, CloseChoice choice);

// File › New project: a new document, with the catalogue of the configuration folder when it has
// one ("catalog.json"), in a tab of its own.
void new_project_tab(App& app);

}  // namespace velk
