#pragma once
// What the App's frame asks of the account, which lives in the library above it (app_account):
// `install_account` (app/account/account_install.h) fills these in where a window's App is made.
// Left empty, the App runs without an account: no stored login is read and no reply awaited.
namespace velk {

struct App;

struct AccountHooks {
  // The frame's account step: the stored login read at the first frame (with the word on secrets
  // kept in the clear), then the awaited worker's reply taken.
  void (*frame_step)(App& app) = nullptr;
  // A worker's reply is awaited, so that the frame comes again soon.
  bool (*pending)(const App& app) = nullptr;
};

}  // namespace velk
