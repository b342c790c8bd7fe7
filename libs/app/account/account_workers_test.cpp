/*
 * Calls the request functions directly on the test's own thread, with no channel and no worker
 * thread, so a reply is there as soon as the call returns. A test queues the server's answer,
 * makes the call, unpacks the reply with as<T>() and then compares the result, the request that
 * the server saw and the files left on disk. Answers are used in the order they were queued.
 */
#include "app/account/account_workers.h"

#include <gtest/gtest.h>

#include "account/cloud_copies.h"
#include "account/testing/env.h"
#include "account/testing/server.h"
#include "core/json/json.h"
#include "core/util/file_stamp.h"
#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

using namespace account_reply;

// A server on 127.0.0.1 and a home folder of the test's own for the cloud copies.
struct Workers : ::testing::Test {
  test::TestFolder folder;
  test::ScopedEnv env;
  test::TestServer server;
  Login login;
  Workers() {
    // The cloud folder is found through the home folder, so this must be set before a download or
    // an upload runs; it leads to the path that cloud() gives.
    env.set("HOME", folder.path().string()).unset("USERPROFILE");
    login = {server.address(), "a@b.uz", "t0"};
  }
  std::filesystem::path cloud() const { return folder / "Documents" / "VELK" / "Cloud"; }
};

// Picks the expected kind out of the reply. Another kind fails the test and comes back as an
// error, so the caller always has a Result to look at.
template <class T>
Result<T> as(const AccountReply& reply) {
  const Result<T>* r = std::get_if<Result<T>>(&reply);
  EXPECT_TRUE(r) << "another kind of reply";
  return r ? *r : Result<T>(fail("another kind of reply"));
}

TEST_F(Workers, TheFormSendsItsFieldsInKeyOrderAndOnlyRegisteringAcceptsTheTerms) {
  struct Case {
    const char* path;
    const char* action;
    const char* terms;
  };
  for (const Case& c : {Case{"/api/login", "login", "false"}, Case{"/api/register", "register", "true"},
                        Case{"/api/password/reset", "reset", "false"}}) {
    SCOPED_TRACE(c.action);
    server.reply({200, R"({"token":"t1","email":"a@b.uz"})"});
    // The quotes in the password show that it is escaped in the body: pw "1" is sent as pw \"1\".
    // The token in the result is the answer's t1, not the t0 the request was made with.
    const auto r = as<LoggedIn>(send_account_form(login, "pw \"1\"", "123456", c.path, c.action));
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(r->login, (Login{server.address(), "a@b.uz", "t1"}));
    const test::SeenRequest seen = server.seen().back();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, c.path);
    EXPECT_EQ(seen.body, std::string(R"({"code":"123456","email":"a@b.uz","password":"pw \"1\"","terms":)") + c.terms + "}");
  }
}

TEST_F(Workers, TheLogInAnswerGivesTheTokenTheAddressAndWhetherACodeWasSent) {
  struct Case {
    const char* answer;
    std::optional<LoggedIn> want;  // none: the error "no token"
  };
  const std::string s = server.address();
  // The token alone decides between success and error. An e-mail of 5 is treated like a missing
  // one, and code_sent as the text "true" does not count as true.
  for (const Case& c : {
           Case{R"({"token":"t","email":"x@y","code_sent":true})", LoggedIn{{s, "x@y", "t"}, true}},
           Case{R"({"token":"t"})", LoggedIn{{s, "", "t"}, false}},  // no e-mail: logged in without one
           Case{R"({"token":"t","email":5,"code_sent":"true"})", LoggedIn{{s, "", "t"}, false}},
           Case{R"({"email":"x@y"})", std::nullopt},
           Case{R"({"token":7})", std::nullopt},
           Case{"null", std::nullopt},
       }) {
    SCOPED_TRACE(c.answer);
    server.reply({200, c.answer});
    const auto r = as<LoggedIn>(send_account_form(login, "pw", "", "/api/login", "login"));
    if (c.want) {
      ASSERT_TRUE(r) << r.error();
      EXPECT_EQ(*r, *c.want);
    } else {
      EXPECT_EQ(r, Result<LoggedIn>(fail("no token")));
    }
  }
}

TEST_F(Workers, ServerErrorsComeBackAsTheServersOwnText) {
  server.reply({401, R"({"error":"wrong password"})"});
  EXPECT_EQ(as<LoggedIn>(send_account_form(login, "x", "", "/api/login", "login")),
            Result<LoggedIn>(fail("wrong password")));
  // A body that is not JSON has no text of the server's to show, so a general one takes its place.
  server.reply({500, "oops"});
  EXPECT_EQ(as<CodeSent>(resend_email_code(login)), Result<CodeSent>(fail("server error")));
  // Nothing listens on this port, so the call fails before there is any answer.
  const Login nowhere{"http://127.0.0.1:" + std::to_string(test::closed_port()), "", ""};
  EXPECT_EQ(as<ProjectList>(fetch_cloud_projects(nowhere)),
            Result<ProjectList>(fail("the server is not reachable: check the internet connection")));
}

TEST_F(Workers, TheCodeRequestsGoWhereTheyBelong) {
  // Queued for the first call alone; the three after it rely on the test server's own answer being
  // a success.
  server.reply({200, R"({"ok":true})"});
  EXPECT_EQ(as<Confirmed>(verify_email_code(login, "654321")), (Result<Confirmed>(Confirmed{json::parse(R"({"ok":true})").value()})));
  EXPECT_TRUE(as<CodeSent>(resend_email_code(login)));
  EXPECT_TRUE(as<CodeSent>(request_password_reset(login)));
  logout_on_server(login);
  const auto seen = server.seen();
  ASSERT_EQ(seen.size(), 4u);
  // Calls made without a body arrive as an empty object, "{}", and the token goes along with all
  // four, the forgotten password included.
  const std::vector<std::pair<std::string, std::string>> want = {{"/api/verify", R"({"code":"654321"})"},
                                                                 {"/api/verify/resend", "{}"},
                                                                 {"/api/password/forgot", R"({"email":"a@b.uz"})"},
                                                                 {"/api/logout", "{}"}};
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(seen[i].method, "POST");
    EXPECT_EQ(seen[i].path, want[i].first);
    EXPECT_EQ(seen[i].body, want[i].second);
    EXPECT_EQ(seen[i].header("authorization"), "Bearer t0");
  }
}

TEST_F(Workers, TheProjectListIsTheAnswersArrayOrNothing) {
  struct Case {
    const char* answer;
    std::size_t count;
  };
  // An object where the array should be, no entry at all and a null answer all count as no
  // projects, with no error.
  for (const Case& c : {Case{R"({"projects":[{"id":1},{"id":2}]})", 2}, Case{R"({"projects":{"id":1}})", 0},
                        Case{"{}", 0}, Case{"null", 0}}) {
    SCOPED_TRACE(c.answer);
    server.reply({200, c.answer});
    const auto r = as<ProjectList>(fetch_cloud_projects(login));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->projects.size(), c.count);
  }
  EXPECT_EQ(server.seen().back().method, "GET");
  EXPECT_EQ(server.seen().back().path, "/api/projects");
}

TEST_F(Workers, ADownloadNeverTakesTheNameOfAnotherCloudProjectsCopy) {
  // The answers are for ids 11, 12 and 11 again. Project 12 finds the name Kitchen taken by
  // another id and gets "(2)"; the second download of 11 finds its own id in the side file and
  // replaces the file, so "v" goes from 1 to 3.
  server.reply({200, R"({"project":{"name":"Kitchen","v":1},"version":3})"});
  server.reply({200, R"({"project":{"name":"Kitchen","v":2},"version":1})"});
  server.reply({200, R"({"project":{"name":"Kitchen","v":3},"version":4})"});
  const auto first = as<Downloaded>(download_cloud_project(login, "Kitchen", 11));
  const auto second = as<Downloaded>(download_cloud_project(login, "Kitchen", 12));
  const auto again = as<Downloaded>(download_cloud_project(login, "Kitchen", 11));
  ASSERT_TRUE(first && second && again);
  EXPECT_EQ(first->path, cloud() / "Kitchen.velk");
  EXPECT_EQ(second->path, cloud() / "Kitchen (2).velk");
  EXPECT_EQ(again->path, cloud() / "Kitchen.velk");  // its own copy is brought up to date
  EXPECT_EQ(test::read_file(cloud() / "Kitchen.velk"), R"({"name":"Kitchen","v":3})");
  EXPECT_EQ(test::read_file(cloud() / "Kitchen (2).cloud.json"), R"({"id":12,"version":1})");
  EXPECT_EQ(server.seen()[1].path, "/api/projects/12");
}

TEST_F(Workers, ADownloadWithoutAProjectOrVersionIsAnError) {
  server.reply({200, R"({"version":3})"});
  EXPECT_EQ(as<Downloaded>(download_cloud_project(login, "A", 1)),
            Result<Downloaded>(fail("the server's answer holds no project")));
  EXPECT_FALSE(std::filesystem::exists(cloud() / "A.velk"));
  // An empty object is still a project, so its file is written before the version is looked at.
  // 2.5 is not a whole number, so no side file follows, and the copy is not known as a cloud
  // project's.
  server.reply({200, R"({"project":{},"version":2.5})"});
  EXPECT_EQ(as<Downloaded>(download_cloud_project(login, "A", 1)), Result<Downloaded>(fail("no version")));
  EXPECT_TRUE(std::filesystem::exists(cloud() / "A.velk"));
  EXPECT_FALSE(load_cloud_copy_info(cloud() / "A.velk"));
}

TEST_F(Workers, AnUploadOfAKnownCopyPutsItsVersionAndRewritesTheFileCompactly) {
  const auto file = folder / "mine" / "Shop.velk";
  // Lies outside the cloud folder and is indented, so the checks below can show that the file is
  // rewritten in its own place and in the compact form.
  test::make_file(file, "{\n  \"name\": \"Shop\"\n}");
  // Makes the file a known copy of project -3 at version 7. The request has to carry that 7, while
  // the 8 of the answer goes into the reply.
  ASSERT_TRUE(save_cloud_copy_info(file, -3, 7));
  server.reply({200, R"({"id":-3,"version":8})"});
  const json::Value project = json::parse(R"({"name":"Shop","b":[1,2]})").value();
  const auto r = as<Uploaded>(upload_cloud_project(login, "Shop", file, project));
  ASSERT_TRUE(r) << r.error();
  // With the stamp of the copy as written, so that the document's next save over it goes ahead.
  EXPECT_EQ(*r, (Uploaded{file, -3, 8, file_stamp(file.string()).value()}));
  const test::SeenRequest seen = server.seen().back();
  EXPECT_EQ(seen.method, "PUT");
  EXPECT_EQ(seen.path, "/api/projects/-3");
  // The keys are in byte order at each level, so "b" comes before "name" although the project was
  // parsed the other way round.
  EXPECT_EQ(seen.body, R"({"name":"Shop","project":{"b":[1,2],"name":"Shop"},"version":7})");
  EXPECT_EQ(test::read_file(file), R"({"b":[1,2],"name":"Shop"})");
}

TEST_F(Workers, AnUploadWithoutAKnownCopyPostsAndWritesANewCopyIntoTheCloudFolder) {
  // The slash cannot be part of a file name and becomes "_" there; the name sent to the server
  // keeps it.
  const json::Value project = json::parse(R"({"name":"Kitchen / corner"})").value();
  // A file of the same name that is another cloud project's copy stays as it is.
  test::make_file(cloud() / "Kitchen _ corner.velk", "other");
  ASSERT_TRUE(save_cloud_copy_info(cloud() / "Kitchen _ corner.velk", 1, 1));
  // The path is passed but leads to no side file, so the project is posted as new and its copy
  // goes into the cloud folder, not to this path.
  const auto gone = folder / "gone.velk";  // its side file is missing
  server.reply({200, R"({"id":5,"version":1})"});
  const auto r = as<Uploaded>(upload_cloud_project(login, "Kitchen / corner", gone, project));
  ASSERT_TRUE(r) << r.error();
  // The first name belongs to project 1, so project 5 gets the next free one, with "(2)".
  EXPECT_EQ(*r, (Uploaded{cloud() / "Kitchen _ corner (2).velk", 5, 1,
                          file_stamp((cloud() / "Kitchen _ corner (2).velk").string()).value()}));
  EXPECT_EQ(server.seen().back().method, "POST");
  EXPECT_EQ(server.seen().back().path, "/api/projects");
  EXPECT_EQ(server.seen().back().body, R"({"name":"Kitchen / corner","project":{"name":"Kitchen / corner"}})");
  EXPECT_EQ(test::read_file(cloud() / "Kitchen _ corner.velk"), "other");
  EXPECT_EQ(test::read_file(r->path), R"({"name":"Kitchen / corner"})");
}

TEST_F(Workers, AnUploadAnswerNeedsAWholeIdAndVersion) {
  struct Case {
    const char* answer;
    const char* error;
  };
  const auto file = folder / "k.velk";
  // With this side file the uploads in the loop are for a known copy, which is written before the
  // answer's id and version are judged. The id is checked first: 3.5 and "3" both give "no id".
  ASSERT_TRUE(save_cloud_copy_info(file, 2, 1));
  for (const Case& c : {Case{R"({"id":3.5,"version":1})", "no id"}, Case{R"({"id":"3","version":1})", "no id"},
                        Case{R"({"id":3})", "no version"}, Case{R"({"id":3,"version":1.5})", "no version"}}) {
    SCOPED_TRACE(c.answer);
    server.reply({200, c.answer});
    EXPECT_EQ(as<Uploaded>(upload_cloud_project(login, "k", file, json::Value(json::Object()))),
              Result<Uploaded>(fail(c.error)));
  }
  // A refused upload writes nothing.
  std::filesystem::remove(file);
  server.reply({409, R"({"error":"the version is old"})"});
  EXPECT_EQ(as<Uploaded>(upload_cloud_project(login, "k", std::nullopt, json::Value(json::Object()))),
            Result<Uploaded>(fail("the version is old")));
  // The uploads in the loop wrote to k.velk itself, so they made no cloud folder. This one has no
  // known path and would need the folder, but the 409 ends it before the folder is asked for.
  EXPECT_FALSE(std::filesystem::exists(cloud()));
}

}  // namespace
}  // namespace velk
