/*
 * Runs the stored login against a real temporary configuration folder and a fake secret store that
 * can be told to fail. The load tests put a file or a stored token in place, call load_login, then
 * check both the result and what became of the file. The save tests check which steps still happen
 * when another one fails. Core dump settings belong to the whole process, so that test depends on
 * the order of its steps; the last test uses the real choice of store instead of the fake.
 */
#include "account/stored_login.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>

#include "account/server_address.h"
#include "account/testing/core_dumps.h"
#include "account/testing/env.h"
#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using test::TestFolder;

// A configuration folder of its own, the configured server and a fake secret store.
struct LoginWorld {
  // Declared first and so destroyed last: the folder outlives the environment settings that point
  // into it.
  TestFolder base;
  test::ScopedEnv env;
  test::UseFakeStore store;
  // With persistent_store false the fake stands for a store that forgets at the end of the run,
  // which load_login must not move a token into.
  explicit LoginWorld(bool persistent_store = true) : store(persistent_store) {
    env.set("XDG_CONFIG_HOME", base.path().string());
    env.set("VELK_SERVER", "https://shop.example");
  }
  fs::path file() const { return base / "velk/cloud.json"; }
  void write(const std::string& text) const { test::make_file(file(), text); }
};

TEST(LoadLogin, WhatTheFileHolds) {
  struct Case {
    std::string name;
    std::optional<std::string> text;
    Login want;
  };
  // The server wanted is the configured one in every row, whatever the file names. An unknown key
  // is ignored and an array is read by position, but a missing, repeated or mistyped field drops
  // the whole record, so even a readable e-mail is lost.
  const Case cases[] = {
      {"no file", std::nullopt, {"https://shop.example", "", ""}},
      {"the three keys and one more",
       R"({"server":"https://old.example","email":"e@x","token":"","theme":1})",
       {"https://shop.example", "e@x", ""}},
      {"array form", R"(["s","e@x",""])", {"https://shop.example", "e@x", ""}},
      {"white space after", "{\"server\":\"\",\"email\":\"e@x\",\"token\":\"\"}\n\n", {"https://shop.example", "e@x", ""}},
      {"no email: no login, token or not", R"({"server":"s","token":"T"})", {"https://shop.example", "", ""}},
      {"a key twice", R"({"server":"s","email":"a","email":"b","token":""})", {"https://shop.example", "", ""}},
      {"not a string", R"({"server":"s","email":1,"token":""})", {"https://shop.example", "", ""}},
      {"text after", R"({"server":"s","email":"e","token":""} x)", {"https://shop.example", "", ""}},
      {"not JSON", "email=e", {"https://shop.example", "", ""}},
  };
  for (const Case& c : cases) {
    LoginWorld world;
    if (c.text) world.write(*c.text);
    EXPECT_EQ(load_login(), c.want) << c.name;
    if (c.text) {
      // A file without a token gives load_login nothing to move, so it must stay the same byte for
      // byte, extra keys included.
      EXPECT_EQ(test::read_file(world.file()), *c.text) << c.name << ": loading writes nothing";
    }
  }
}

TEST(LoadLogin, TheTokenComesFromTheStore) {
  LoginWorld world;
  // The slash at the end differs from the configured address; base_address strips it on both
  // sides, so the login still counts as this server's.
  world.write(R"({"server":"https://shop.example/","email":"e@x","token":""})");
  world.store->write("T1");
  EXPECT_EQ(load_login(), (Login{"https://shop.example", "e@x", "T1"}));
  // The failed read falls back to the file's token, which is empty here, so the user appears
  // logged out rather than getting an error.
  world.store->fail_reads = true;  // a store that cannot be asked holds nothing
  EXPECT_EQ(load_login().token, "");
}

TEST(LoadLogin, AClearTokenOfAnOlderFileMovesIntoTheStore) {
  LoginWorld world;
  world.write(R"({"server":"https://shop.example","email":"e@x","token":"T0","extra":true})");
  EXPECT_EQ(load_login(), (Login{"https://shop.example", "e@x", "T0"}));
  EXPECT_EQ(world.store->token(), "T0");
  // The rewrite goes through the Login record, so the key “extra” is gone and the token is left as
  // an empty string.
  EXPECT_EQ(test::read_file(world.file()),
            "{\n  \"server\": \"https://shop.example\",\n  \"email\": \"e@x\",\n  \"token\": \"\"\n}");
  // The second load can get T0 from the store alone, as the file no longer holds it.
  EXPECT_EQ(load_login().token, "T0");
}

// The user stays logged in and the file keeps the token, now readable by the user alone; the
// window is told (login_file_holds_token).
TEST(LoadLogin, WithoutALastingStoreTheOlderFileKeepsItsTokenForTheOwnerAlone) {
  // One flag sets both the kind of store and its failure: false gives a working store that does
  // not last, true a lasting one whose writes fail. Either way the move does not happen and
  // load_login narrows the file instead.
  for (bool store_fails : {false, true}) {
    LoginWorld world(store_fails);  // a failing lasting store, or one for this run only
    world.store->fail_writes = store_fails;
    const std::string old = R"({"server":"https://shop.example","email":"e@x","token":"T0"})";
    world.write(old);
    fs::permissions(world.file(), fs::perms(0644));
    EXPECT_EQ(load_login().token, "T0");
    // The token must stay in the file: if it were cleared without a lasting store having taken it,
    // the next run would find no login.
    EXPECT_EQ(test::read_file(world.file()), old);
    EXPECT_EQ(fs::status(world.file()).permissions(), fs::perms(0600));
    EXPECT_TRUE(login_file_holds_token(world.base / "velk"));
  }
  // The opposite case: a working, lasting store takes the token, so the same question turns from
  // true to false after one load.
  LoginWorld moved;
  moved.write(R"({"server":"https://shop.example","email":"e@x","token":"T0"})");
  EXPECT_TRUE(login_file_holds_token(moved.base / "velk"));
  EXPECT_EQ(load_login().token, "T0");
  EXPECT_FALSE(login_file_holds_token(moved.base / "velk"));
  // A folder that does not exist reads as an empty login, so the answer is no rather than an
  // error.
  EXPECT_FALSE(login_file_holds_token(moved.base / "nowhere"));
}

// A token goes only to the server that issued it: a login made against another server is no
// login at the configured one.
TEST(LoadLogin, ALoginOfAnotherServerIsNoLoginHere) {
  LoginWorld world;
  world.write(R"({"server":"https://other.example","email":"e@x","token":""})");
  world.store->write("T1");
  EXPECT_EQ(load_login(), (Login{"https://shop.example", "e@x", ""}));
  // The stored T1 was held back, not deleted: once the file names the configured server again, the
  // same entry is used.
  world.write(R"({"server":"https://shop.example","email":"e@x","token":""})");
  EXPECT_EQ(load_login().token, "T1");
}

TEST(LoadLogin, ATokenHeldTurnsCoreDumpsOff) {
  test::DumpsOn dumps;
  {
    // The checks without a token come first, because the code under test never turns dumps on
    // again once a token has been held.
    LoginWorld world;
    world.write(R"({"server":"https://shop.example","email":"e@x","token":""})");
    EXPECT_EQ(load_login().token, "");
    EXPECT_TRUE(test::DumpsOn::on()) << "no token, no change";
    // An empty token takes save_login through the removal path, which leaves the dump settings
    // alone.
    EXPECT_TRUE(save_login(Login{"https://shop.example", "e@x", ""}));
    EXPECT_TRUE(test::DumpsOn::on());
  }
  struct Case {
    std::string name;
    std::function<void(LoginWorld&)> hold;
  };
  const Case cases[] = {
      {"a clear token of an older file",
       [](LoginWorld& w) {
         w.write(R"({"server":"https://shop.example","email":"e@x","token":"T0"})");
         (void)load_login();
       }},
      {"a token of the secret store",
       [](LoginWorld& w) {
         w.write(R"({"server":"https://shop.example","email":"e@x","token":""})");
         w.store->write("T1");
         (void)load_login();
       }},
      {"a login being kept", [](LoginWorld&) { (void)save_login(Login{"https://shop.example", "e@x", "T2"}); }},
  };
  for (const Case& c : cases) {
    LoginWorld world;
    // Without this reset the first case would leave dumps off and the later ones would pass
    // without doing anything.
    dumps.reset();
    c.hold(world);
    EXPECT_TRUE(test::DumpsOn::off()) << c.name;
  }
}

TEST(SaveLogin, WritesTheFileWithoutTheToken) {
  LoginWorld world;
  ASSERT_TRUE(save_login(Login{"https://shop.example", "e@x", "T"}));
  EXPECT_EQ(test::read_file(world.file()),
            "{\n  \"server\": \"https://shop.example\",\n  \"email\": \"e@x\",\n  \"token\": \"\"\n}");
  EXPECT_EQ(world.store->token(), "T");
  struct stat st{};
  ASSERT_EQ(::stat(world.file().c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also carries, leaving the permissions to
  // compare.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(load_login(), (Login{"https://shop.example", "e@x", "T"}));
}

TEST(SaveLogin, AnOlderWiderFileIsNarrowed) {
  LoginWorld world;
  // “{}” is not a valid login, which does not matter here: save_login replaces the file without
  // reading it.
  world.write("{}");
  fs::permissions(world.file(), fs::perms(0644));
  ASSERT_TRUE(save_login(Login{"s", "e@x", "T"}));
  EXPECT_EQ(fs::status(world.file()).permissions(), fs::perms(0600));
}

TEST(SaveLogin, LoggingOutRemovesTheStoredTokenFirst) {
  {
    LoginWorld world;
    world.store->write("T");
    ASSERT_TRUE(save_login(Login{"s", "e@x", ""}));
    EXPECT_EQ(world.store->token(), std::nullopt);
  }
  {
    LoginWorld world;  // no configuration folder: the token goes all the same
    world.store->write("T");
    // With all three variables gone config_dir finds no folder. The removal runs before that
    // lookup, so the save fails and the token is gone all the same.
    world.env.unset("XDG_CONFIG_HOME").unset("APPDATA").unset("HOME");
    EXPECT_EQ(save_login(Login{"s", "e@x", ""}), fail("no settings folder"));
    EXPECT_EQ(world.store->token(), std::nullopt);
  }
  {
    LoginWorld world;  // a removal that fails is reported, and the file is still written
    world.store->write("T");
    world.store->fail_removals = true;
    EXPECT_EQ(save_login(Login{"s", "e@x", ""}),
              fail("the login could not be removed from the secret store: the store is locked"));
    // A failed removal is remembered and returned only after the file has been written, so the
    // rest of the logout still takes place.
    EXPECT_TRUE(fs::exists(world.file()));
  }
}

TEST(SaveLogin, Failures) {
  {
    LoginWorld world;
    world.env.unset("XDG_CONFIG_HOME").unset("APPDATA").unset("HOME");
    EXPECT_EQ(save_login(Login{"s", "e", "T"}), fail("no settings folder"));
    // The folder is looked up before a new token is handed over, so this failure leaves no token
    // in the store without a file naming its server.
    EXPECT_EQ(world.store->writes, 0);
  }
  {
    LoginWorld world;
    // A plain file named “velk” makes create_directories fail. The error is the system's message
    // without the path, which is why the name must not appear in it.
    test::make_file(world.base / "velk", "a file where the folder should be");
    const auto saved = save_login(Login{"s", "e", "T"});
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().find("velk"), std::string::npos) << "the system's text alone: " << saved.error();
  }
  {
    LoginWorld world;
    world.store->fail_writes = true;
    EXPECT_EQ(save_login(Login{"s", "e", "T"}),
              fail("the login could not be kept in the secret store: the store is locked"));
    // A store that refuses the token must not push it into the file: a token of T would show there
    // as T followed by a quote, and no other field ends that way.
    EXPECT_EQ(test::read_file(world.file()).find("T\""), std::string::npos);
  }
}

TEST(IsLoggedIn, TokenAndServer) {
  EXPECT_TRUE(is_logged_in(Login{"https://s", "", "T"}));
  // A token of two spaces counts since only emptiness is tested, while a server of white space is
  // trimmed to nothing and does not.
  EXPECT_TRUE(is_logged_in(Login{"https://s", "", "  "}));
  EXPECT_FALSE(is_logged_in(Login{"https://s", "e", ""}));
  EXPECT_FALSE(is_logged_in(Login{" \t ", "e", "T"}));
}

TEST(SecretStore, WithoutASessionBusTheLoginIsKeptForThisRunOnly) {
  test::ScopedEnv env;
  TestFolder base;
  // Neither the bus address nor a socket in the runtime folder is there, so no desktop store can
  // be reached.
  env.unset("DBUS_SESSION_BUS_ADDRESS").set("XDG_RUNTIME_DIR", base.path().string());
  env.set("XDG_CONFIG_HOME", base.path().string());
  // Drops whatever store is set, so the next call makes the real choice under this environment.
  set_secret_store(nullptr);
  auto store = secret_store();
  EXPECT_FALSE(store->persistent());
  testing::internal::CaptureStderr();
  // Saving under account_server() makes the file's server match at the load below; another address
  // would hide the token.
  ASSERT_TRUE(save_login(Login{account_server(), "e@x", "T"}));
  ASSERT_TRUE(save_login(Login{account_server(), "e@x", "T2"}));
  // Two saves give one notice, because the store remembers having told the user.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[login] the login is not remembered on this computer\n");
  EXPECT_EQ(load_login().token, "T2");
  EXPECT_EQ(test::read_file(base / "velk/cloud.json").find("T2"), std::string::npos);
  // Lets go of the store holding T2, so later code in this process does not find that login.
  set_secret_store(nullptr);
}

}  // namespace
}  // namespace velk
