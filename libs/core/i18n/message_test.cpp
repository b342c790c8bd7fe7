// Every text marked with msg("…") in the sources has its Russian and its Uzbek line.
#include "core/i18n/message.h"
#include "core/util/message.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/i18n/builtin_texts.h"

namespace velk {
namespace {

namespace fs = std::filesystem;

// The keys of a table text: what stands before the tab of each entry line.
std::set<std::string> table_keys(std::string_view text) {
  std::set<std::string> keys;
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const auto tab = line.find('\t');
    if (tab != std::string::npos && tab > 0) keys.insert(line.substr(0, tab));
  }
  return keys;
}

// One C++ string literal starting at text[i] == '"', escapes resolved as the compiler does for
// the few a message holds; i ends past the closing quote.
std::string read_literal(const std::string& text, std::size_t& i) {
  std::string out;
  for (++i; i < text.size() && text[i] != '"'; ++i) {
    if (text[i] != '\\' || i + 1 >= text.size()) {
      out += text[i];
      continue;
    }
    const char e = text[++i];
    out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
  }
  ++i;
  return out;
}

struct Marked {
  std::string text;
  std::string where;
};

// Every msg("…") of a source text; adjacent literals are joined as the compiler joins them.
std::vector<Marked> marked_texts(const std::string& source, const std::string& file) {
  std::vector<Marked> found;
  for (std::size_t at = source.find("msg("); at != std::string::npos; at = source.find("msg(", at + 4)) {
    if (at > 0 && (std::isalnum(static_cast<unsigned char>(source[at - 1])) || source[at - 1] == '_')) continue;
    const auto line_start = source.rfind('\n', at);
    const auto comment = source.find("//", line_start == std::string::npos ? 0 : line_start);
    if (comment < at) continue;  // an example in a comment
    std::size_t i = at + 4;
    std::string text;
    bool any = false;
    for (;;) {
      while (i < source.size() && std::isspace(static_cast<unsigned char>(source[i]))) ++i;
      if (i >= source.size() || source[i] != '"') break;
      text += read_literal(source, i);
      any = true;
    }
    if (!any) continue;  // the marker's own declaration, or a text that is not a literal
    const auto line = std::count(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
    found.push_back({text, fmt::format("{}:{}", file, line)});
  }
  return found;
}

TEST(Messages, TheMarkerKeepsTheText) {
  EXPECT_EQ(fmt::format(msg("no cabinet {}"), 7), "no cabinet 7");
  static_assert(msg("Shelf") == "Shelf");
}

TEST(Messages, MarkedTextsAreReadAsTheCompilerReadsThem) {
  const auto found = marked_texts("a = msg(\"x \\\"{}\\\"\\n\"); b = nomsg(\"y\"); c = msg(\"p\"\n  \"q\"); // msg(\"r\")", "f");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].text, "x \"{}\"\n");
  EXPECT_EQ(found[1].text, "pq");
}

TEST(Messages, EveryMarkedTextHasARussianAndAnUzbekLine) {
  const auto russian = table_keys(builtin_russian_text());
  const auto uzbek = table_keys(builtin_uzbek_text());
  std::size_t checked = 0;
  std::string missing;
  for (const char* top : {"libs", "apps"}) {
    const fs::path root = fs::path(VELK_SOURCE_DIR) / top;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const auto& path = entry.path();
      const auto ext = path.extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      if (path.stem().string().ends_with("_test")) continue;
      std::ifstream in(path, std::ios::binary);
      std::stringstream source;
      source << in.rdbuf();
      for (const Marked& m : marked_texts(source.str(), fs::relative(path, VELK_SOURCE_DIR).string())) {
        ++checked;
        if (!russian.contains(m.text)) missing += fmt::format("{}: no Russian line for “{}”\n", m.where, m.text);
        if (!uzbek.contains(m.text)) missing += fmt::format("{}: no Uzbek line for “{}”\n", m.where, m.text);
      }
    }
  }
  EXPECT_EQ(missing, "") << checked << " marked texts checked";
}

}  // namespace
}  // namespace velk
