/*
 * Checks paths_of_uri_list on fixed texts, without an X server.
 */
#include "app/platform/x11_clipboard.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

// The case with four lines expects no path: another host, an address that is not "file:", a
// malformed escape and an escaped zero byte are each skipped.
TEST(UriList, GivesTheLocalFilesOfTheList) {
  struct Case {
    std::string text;
    std::vector<std::filesystem::path> want;
  };
  const Case cases[] = {
      {"file:///home/a/room.png\r\nfile:///home/a/My%20wall.jpg\r\n", {"/home/a/room.png", "/home/a/My wall.jpg"}},
      {"copy\nfile:///tmp/x.webp", {"/tmp/x.webp"}},  // the gnome list's first line
      {"# a comment\nfile://localhost/tmp/%D0%A8.png\n", {"/tmp/Ш.png"}},
      {"file:/tmp/short.png", {"/tmp/short.png"}},
      {"file://other-host/tmp/a.png\nhttps://example.org/a.png\nfile:///bad%zz.png\nfile:///nul%00.png\n", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(paths_of_uri_list(c.text), c.want) << c.text;
}

}  // namespace
}  // namespace velk
