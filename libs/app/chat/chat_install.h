#pragma once
// The chat joined to an App: the App's steps (the frame, a save, the first frame's word on secrets
// in the clear) reach the chat through the hooks this fills in.
namespace velk {

struct App;

void install_chat(App& app);

}  // namespace velk
