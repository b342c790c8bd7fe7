#pragma once
// The account worker's one reply, taken by the frame logic without waiting, and what it changes:
// the account window's state, the opened tabs, the uploaded document, the status text.

namespace velk {

struct App;

// Takes the awaited reply when it has arrived; called every frame, with the window open or not.
void take_account_reply(App& app);

}  // namespace velk
