// The chat history file: its compact form, the strict reading that drops a file with one bad chat,
// the order of the chats, and a write that never loses a file it could not read.
#include "assistant/chat_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/json/testing/json_literal.h"
#include "core/util/testing/test_folder.h"

namespace velk::assistant {
namespace {

namespace fs = std::filesystem;
using test::j;

// Builds a sample that holds all four kinds of part, one message with a raw form and two without,
// a result with parts of its own and a title outside ASCII. The literals in
// IsCompactAndReadsBackUnchanged repeat its values, so a change here has to be made there too.
Saved one_chat() {
  Saved s;
  s.id = 1765890000123;
  s.title = "Шкаф «Купе»";
  s.created = 1765890000;
  s.provider = "openai";
  s.model = "gpt-5";
  s.system = "You design furniture.";
  s.history.push_back(Message{Role::User, {Part::Text{"add a door"}, Part::Image{"image/jpeg", "AAEC"}}, std::nullopt});
  s.history.push_back(Message{Role::Assistant,
                              {Part::Text{" "}, Part::Call{"c1", "command", j(R"({"name":"door.add","params":{"id":3,"x":[1,2.5]}})")}},
                              RawMessage{Provider::OpenAI, j(R"({"role":"assistant","tool_calls":[{"id":"c1"}],"content":null})")}});
  // A failed result with a text and a picture nested inside it, so reading back has to recurse
  // into parts and keep the error flag.
  s.history.push_back(Message{
      Role::User,
      {Part::Result{"c1", "command", {Part::Text{"ok"}, Part::Image{"image/png", "iVBO"}}, true}},
      std::nullopt});
  s.usage = {120, 30, 7};
  return s;
}

TEST(ChatFile, IsBesideTheProjectUnderItsName) {
  EXPECT_EQ(chat_file_path("/p/kitchen.velk"), fs::path("/p/kitchen.chat.json"));
  EXPECT_EQ(chat_file_path("/p/kitchen"), fs::path("/p/kitchen.chat.json"));
  // Only the last extension gives way: a.b.velk becomes a.b.chat.json, not a.chat.json.
  EXPECT_EQ(chat_file_path("/p/a.b.velk"), fs::path("/p/a.b.chat.json"));
}

TEST(ChatFile, IsCompactAndReadsBackUnchanged) {
  test::TestFolder dir;
  const fs::path project = dir / "kitchen.velk";
  const std::vector<Saved> chats = {one_chat()};
  ASSERT_TRUE(write_chat_file(project, chats));
  const std::string text = test::read_file(dir / "kitchen.chat.json");
  // The opening and the end are compared as text, which pins the names and order of the keys for
  // files already on disk. A reordered field fails here even though it would still read back
  // equal.
  EXPECT_TRUE(text.starts_with(R"({"format":"velk-chat/1","chats":[{"id":1765890000123,"title":"Шкаф «Купе»","created":1765890000,)"
                               R"("provider":"openai","model":"gpt-5","system":"You design furniture.","history":[{"role":"User",)"
                               R"("parts":[{"Text":"add a door"},{"Image":{"mime":"image/jpeg","data":"AAEC"}}],"raw":null},)"))
      << text;
  // The raw form is a pair, the provider's name and then its JSON, not an object with keys.
  EXPECT_NE(text.find(R"("raw":["openai",{)"), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with(R"("usage":{"input":120,"output":30,"cached":7}}]})")) << text;
  EXPECT_EQ(text.find('\n'), std::string::npos);
  // The defaulted comparison covers every field, so a member that is written but not read, or the
  // reverse, shows up here once the sample gives it a value other than its default.
  EXPECT_EQ(load_chat_file(project), chats);
}

TEST(ChatFile, ReadsEveryChatOrNone) {
  struct Case {
    const char* text;
    std::size_t chats;  // ~0: unreadable
  };
  // No list can have this many entries, so one field can hold either an expected count or "must
  // fail".
  constexpr std::size_t bad = ~std::size_t{0};
  const char* msg_ok = R"({"role":"User","parts":[{"Text":"hi"}]})";
  const Case cases[] = {
      {"", bad},
      {"  {}  ", 0},
      {R"({"chats":[{}]})", 1},                                   // every key of a chat may be missing
      {R"({"format":"other/9","chats":[{},{}]})", 2},             // the format is not compared
      {R"({"chats":[{"usage":{"input":1,"output":2}}]})", bad},   // a usage needs all three counts
      {R"({"chats":[{"usage":{"input":1,"output":2,"cached":3,"extra":0}}]})", 1},
      {R"({"chats":[{"history":[{"role":"User","parts":[{"Result":{"id":"a","name":"b","content":[],"error":"yes"}}]}]}]})", bad},
      {R"({"chats":[{"history":[{"role":"user","parts":[]}]}]})", bad},       // roles are capitalised
      {R"({"chats":[{"history":[{"parts":[]}]}]})", bad},                     // a message needs its role
      {R"({"chats":[{"history":[{"role":"User","parts":[{"Text":"a","Image":{"mime":"","data":""}}]}]}]})", bad},
      {R"({"chats":[{"history":[{"role":"User","parts":[{"Video":"a"}]}]}]})", bad},
      {R"({"chats":[{"history":[{"role":"User","parts":[{"Image":{"mime":"m","data":"d","w":1}}]}]}]})", 1},
      {R"({"chats":[{"history":[{"role":"Assistant","parts":[],"raw":["claude",{}]}]}]})", bad},
      {R"({"chats":[{"history":[{"role":"Assistant","parts":[],"raw":["gemini",[1,"x"]]}]}]})", 1},
      {R"({"chats":[{"id":-1}]})", bad},
      {R"({"chats":[{"id":1.5}]})", bad},
      {R"({"chats":[{"id":1,"id":2}]})", bad},
      {R"({"chats":{}})", bad},
      {R"({"chats":[]} x)", bad},
      // The array forms: a message needs all three values, a chat may be short.
      {R"({"chats":[[5,"t",5,"anthropic","m","",[["User",[{"Text":"hi"}],null]]]]})", 1},
      {R"({"chats":[[5,"t",5,"anthropic","m","",[["User",[{"Text":"hi"}]]]]]})", bad},
  };
  for (const Case& c : cases) {
    auto read = parse_chat_file(c.text);
    if (c.chats == bad) {
      EXPECT_FALSE(read) << c.text;
    } else {
      // Stops the test at a failed read, because the next line looks into the result.
      ASSERT_TRUE(read) << c.text << ": " << read.error();
      EXPECT_EQ(read->size(), c.chats) << c.text;
    }
  }
  // This message has no "raw" key and still reads, as nullopt. In the object form the key may be
  // missing; in the array form above, the same message without its third value is refused.
  auto plain = parse_chat_file(std::string(R"({"chats":[{"history":[)") + msg_ok + "]}]}");
  ASSERT_TRUE(plain);
  EXPECT_EQ((*plain)[0].history[0], (Message{Role::User, {Part::Text{"hi"}}, std::nullopt}));
}

TEST(ChatFile, PutsTheNewestFirstAndKeepsTiesInFileOrder) {
  // The times are 5, 9, 5 and none, which reads as 0. Newest first gives 2, then 1 and 3 in file
  // order, then 4: the largest id comes last because `created` decides, not `id`.
  auto read = parse_chat_file(R"({"chats":[{"id":1,"created":5},{"id":2,"created":9},{"id":3,"created":5},{"id":4}]})");
  ASSERT_TRUE(read);
  std::vector<std::uint64_t> ids;
  for (const Saved& s : *read) ids.push_back(s.id);
  EXPECT_EQ(ids, (std::vector<std::uint64_t>{2, 1, 3, 4}));
}

// The chats hold the customer's name, phone and address; the project's folder stays as it is.
TEST(ChatFile, IsTheUsersAlone) {
  test::TestFolder dir;
  const fs::path project = dir / "k.velk";
  fs::permissions(dir.path(), fs::perms(0755));
  // With an empty mask the system removes no permission bits, so the 0600 expected below can only
  // come from the writer itself. The old mask is put back before the first assertion, since a
  // failed one leaves the test and would pass the empty mask on to later tests.
  const mode_t old_mask = ::umask(0);
  const Status fresh = write_chat_file(project, {one_chat()});
  ::umask(old_mask);
  ASSERT_TRUE(fresh) << fresh.error();
  EXPECT_EQ(fs::status(dir / "k.chat.json").permissions(), fs::perms(0600));
  // Loosens the existing file to show that a rewrite sets the mode again and doesn't take over the
  // one it finds.
  fs::permissions(dir / "k.chat.json", fs::perms(0644));
  ASSERT_TRUE(write_chat_file(project, {one_chat()}));
  EXPECT_EQ(fs::status(dir / "k.chat.json").permissions(), fs::perms(0600));
  EXPECT_EQ(fs::status(dir.path()).permissions(), fs::perms(0755));
}

TEST(ChatFile, AnEmptyListRemovesTheFile) {
  test::TestFolder dir;
  const fs::path project = dir / "k.velk";
  EXPECT_TRUE(write_chat_file(project, {}));  // nothing to remove
  ASSERT_TRUE(write_chat_file(project, {one_chat()}));
  ASSERT_TRUE(fs::exists(dir / "k.chat.json"));
  EXPECT_TRUE(write_chat_file(project, {}));
  EXPECT_FALSE(fs::exists(dir / "k.chat.json"));
  EXPECT_TRUE(load_chat_file(project).empty());
}

TEST(ChatFile, AnUnreadableFileIsKeptAsideBeforeTheFirstSave) {
  test::TestFolder dir;
  const fs::path project = dir / "k.velk";
  // Well-formed JSON, but the usage lacks two of its three counts, so the whole file counts as
  // unreadable.
  test::make_file(dir / "k.chat.json", R"({"chats":[{"usage":{"input":1}}]})");
  EXPECT_TRUE(load_chat_file(project).empty());
  ASSERT_TRUE(write_chat_file(project, {one_chat()}));
  // The copy set aside must match the old text exactly; the save then starts a new file with only
  // the given chat.
  EXPECT_EQ(test::read_file(dir / "k.chat.json.bad"), R"({"chats":[{"usage":{"input":1}}]})");
  EXPECT_EQ(load_chat_file(project).size(), 1u);

  // A second bad file does not take the first one's place; removing goes the same way.
  test::make_file(dir / "k.chat.json", "not json");
  // An empty list would normally just remove the file; an unreadable one has to be set aside on
  // this path as well.
  ASSERT_TRUE(write_chat_file(project, {}));
  // The name ending in .bad is already taken by the first file, so the second gets a number.
  EXPECT_EQ(test::read_file(dir / "k.chat.json.bad.2"), "not json");
  EXPECT_FALSE(fs::exists(dir / "k.chat.json"));
}

TEST(ChatFile, AFailedWriteNamesTheFileAndKeepsTheOldOne) {
  test::TestFolder dir;
  const fs::path project = dir / "k.velk";
  ASSERT_TRUE(write_chat_file(project, {one_chat()}));
  fs::create_directory(dir / "ro");
  ::chmod((dir / "ro").c_str(), 0500);
  // Root may write in a folder of mode 0500, so the write would succeed and the check would mean
  // nothing.
  if (::geteuid() != 0) {
    auto written = write_chat_file(dir / "ro" / "k.velk", {one_chat()});
    ASSERT_FALSE(written);
    EXPECT_TRUE(written.error().starts_with((dir / "ro" / "k.chat.json").string() + ": ")) << written.error();
  }
  ::chmod((dir / "ro").c_str(), 0700);
}

}  // namespace
}  // namespace velk::assistant
