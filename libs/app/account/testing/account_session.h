#pragma once
// An App whose account talks to a real HTTP server on 127.0.0.1: the home and configuration
// folders inside a folder of the test's own, the in-memory secret store, and the stored login
// read with that server as the account server. `settle` lets the frame logic take the replies.
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "account/stored_login.h"
#include "account/testing/env.h"
#include "account/testing/server.h"
#include "app/account/account_reply.h"
#include "app/account/account_state.h"
#include "app/testing/fake_platform.h"
#include "core/util/testing/test_folder.h"

namespace velk::test {

struct AccountSession {
  TestFolder folder;
  ScopedEnv env;
  UseFakeStore store;
  TestServer server;
  FakeApp fake;

  AccountSession() {
    env.set("HOME", (folder / "home").string())
        .set("XDG_CONFIG_HOME", (folder / "config").string())
        .set("VELK_SERVER", server.address())
        .unset("USERPROFILE")
        .unset("APPDATA");
    fake.platform->login = load_login();
    fake.app.account->login_loaded = true;
    fake.app.account->login = fake.platform->login;
  }
  ~AccountSession() { settle(); }

  App& app() { return fake.app; }
  std::filesystem::path cloud_folder() const { return folder / "home" / "Documents" / "VELK" / "Cloud"; }
  std::filesystem::path login_file() const { return folder / "config" / "velk" / "cloud.json"; }

  // Takes replies, as frames do, until none is awaited (a reply may start the next request); false
  // when one did not come within 10 s.
  bool settle() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (fake.app.account->pending) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      take_account_reply(fake.app);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // Waits until the server has seen a request for `path` (the log-out is not awaited otherwise).
  bool wait_for(const std::string& path) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      for (const SeenRequest& r : server.seen())
        if (r.path == path) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
};

}  // namespace velk::test
