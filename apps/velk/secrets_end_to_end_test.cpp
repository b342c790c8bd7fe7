// A login kept in the clear by an older `cloud.json`, through the built `velk` with a configuration
// folder of its own and no desktop keyring: the user stays logged in, the file keeps the token for
// the user alone, and the process makes no core dump while it holds the token.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "account/testing/core_dumps.h"
#include "account/testing/env.h"
#include "account/testing/server.h"
#include "core/io/project_files/project_file.h"
#include "core/util/testing/test_folder.h"
#include "velk/testing/run_velk.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The running `velk-full` whose working folder is `folder`, 0 when there is none.
pid_t velk_in(const fs::path& folder) {
  std::error_code ec;
  const fs::path wanted = fs::canonical(folder, ec);
  for (const auto& entry : fs::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code gone;
    if (fs::read_symlink(entry.path() / "cwd", gone) != wanted || gone) continue;
    if (test::read_file(entry.path() / "comm").starts_with("velk-full")) return std::stoi(name);
  }
  return 0;
}

struct SecretRun {
  std::string cloud;  // the `cloud.json` written before the run
  test::Outcome outcome;
  std::string core_limit;  // while the request waited for its answer
  std::string authorization;
};

// `velk spec p.velk` with an older `cloud.json` that holds `token` in the clear, its core limit
// read while the server holds the answer back.
SecretRun run_spec_with(const test::TestFolder& folder, const std::string& email, const std::string& token) {
  test::TestServer server;
  SecretRun run;
  run.cloud = R"({"server":")" + server.address() + R"(","email":")" + email + R"(","token":")" + token + R"("})";
  test::ScopedEnv env;
  env.set("VELK_SERVER", server.address());
  env.set("XDG_CONFIG_HOME", (folder / "config").string()).set("HOME", folder.path().string());
  env.set("XDG_RUNTIME_DIR", folder.path().string()).unset("DBUS_SESSION_BUS_ADDRESS");
  test::make_file(folder / "p.velk", save_project(new_project("p")).value());
  test::make_file(folder / "config/velk/cloud.json", run.cloud);
  fs::permissions(folder / "config/velk/cloud.json", fs::perms(0644));
  server.reply(test::Reply{200, R"({"summary":["parts 0"],"files":[{"name":"","data":"YTtiCg=="}]})", {}, 3s});
  std::thread velk([&] { run.outcome = test::run_velk(folder.path(), {"spec", "p.velk"}); });
  const auto until = std::chrono::steady_clock::now() + 20s;
  while (server.seen().empty() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(10ms);
  if (const pid_t pid = velk_in(folder.path())) run.core_limit = test::core_limit_of(pid);
  velk.join();
  if (!server.seen().empty()) run.authorization = server.seen()[0].header("authorization");
  return run;
}

TEST(SecretsEndToEnd, AnOlderClearLoginStaysForTheOwnerAloneAndNoCoreDumpHoldsIt) {
  test::DumpsOn dumps;  // the program starts with room for a core file
  {
    test::TestFolder folder;
    const SecretRun run = run_spec_with(folder, "e@x", "T0");
    EXPECT_EQ(run.outcome.status, 0) << run.outcome.err;
    EXPECT_EQ(run.authorization, "Bearer T0") << "the user stays logged in";
    EXPECT_EQ(run.core_limit, "0");
    EXPECT_EQ(test::read_file(folder / "config/velk/cloud.json"), run.cloud) << "the login is never dropped";
    EXPECT_EQ(fs::status(folder / "config/velk/cloud.json").permissions(), fs::perms(0600));
  }
  {
    test::TestFolder folder;  // nobody logged in: dumps stay as they were
    const SecretRun run = run_spec_with(folder, "", "");
    EXPECT_EQ(run.outcome.status, 0) << run.outcome.err;
    EXPECT_NE(run.core_limit, "0");
    EXPECT_NE(run.core_limit, "");
  }
}

}  // namespace
}  // namespace velk
