#pragma once
// The frame's steps and the document operations' calls that later parts of the window fill in:
// each does nothing yet, so that the order of the frame and of the operations is fixed now.
namespace velk {

struct App;
struct WindowRequests;

// Binds the chats to the active document's file.
void sync_document_chats(App& app);
// The active document was just saved to its file path: a first save or a save under another name
// carries the current chat into that file's chats; the old file's chats stay as they are.
void carry_chats_to_saved_file(App& app);
// The chat turn's and the model list's waiting events.
void take_assistant_events(App& app);
// The reply of the server-document job, when one is running.
void poll_document_job(App& app, WindowRequests& requests);

}  // namespace velk
