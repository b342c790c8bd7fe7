// The built `velk` run as a user runs it: arguments in, standard output, standard error, exit
// status and the project file that is left behind.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/design/command_list.h"
#include "core/i18n/translate.h"
#include "core/io/project_files/project_file.h"
#include "core/util/testing/test_folder.h"
#include "core/util/utf8.h"
#include "velk/testing/run_velk.h"
#include "velk/usage_text.h"

namespace velk {
namespace {

using velk::test::make_file;
using velk::test::read_file;
using velk::test::TestFolder;

using velk::test::Outcome;
using velk::test::run_velk;

// The listing in English, or through one of the language tables.
std::string design_help(std::string (*in_language)(std::string_view) = nullptr) {
  // Without a table the English text is taken as it is.
  const auto text_of = [&](std::string_view english) { return in_language ? in_language(english) : std::string(english); };
  std::string text = text_of("Project commands:") + "\n";
  // A command without help text is left out of the listing. The name is padded to 18 characters,
  // so after the two leading blanks and the one between, a description starts at the 22nd
  // character.
  for (const Command& e : command_list())
    if (!e.help.empty()) text += fmt::format("  {:18} {}\n", e.name, text_of(e.help));
  return text;
}

const std::string usage(usage_text());

// The usage text as the help words print it: line by line through a language table.
std::string usage_in(std::string (*in_language)(std::string_view)) {
  // The loop handles the lines that end in a newline; the rest after the last newline is
  // translated separately. Each line gets a newline of its own, so "a\nb" becomes two translated
  // lines, both ended.
  std::string text;
  std::string_view rest = usage;
  for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1))
    text += in_language(rest.substr(0, end)) + "\n";
  return text + in_language(rest) + "\n";
}

// A project with one free panel 600 × 400 of 16 mm board, in its file form.
std::string shelf_project_text() {
  Project p = new_project("Shelf");
  p.materials = {Material{.name = "White", .article = "W-1", .thickness = 16}};
  FreePanel panel;
  panel.id = 1;
  panel.name = "Shelf";
  panel.material = "White";
  panel.segs = {SegLine{{0, 0}, {600, 0}}, SegLine{{600, 0}, {600, 400}}, SegLine{{600, 400}, {0, 400}},
                SegLine{{0, 400}, {0, 0}}};
  p.objects = {Object{panel}};
  return save_project(p).value();
}

// What parts prints for the project of shelf_project_text: the 600 × 400 outline gives length and
// width, the material gives the thickness, and owner is the panel's id. Keys are in alphabetical
// order, and the output ends in a newline.
const char* const shelf_parts = R"([
  {
    "length": 600.0,
    "material": "White",
    "name": "Shelf",
    "owner": 1,
    "pos": "1",
    "thickness": 16.0,
    "width": 400.0
  }
]
)";

// The file that adding a material with only a name and a thickness leaves behind, so the other
// fields of Oak show the values filled in for it. The file is compared byte for byte: its keys
// keep the file's own order, unlike printed JSON, and no newline follows the last brace.
const char* const oak_project = R"({
  "format": "velk/2",
  "name": "p",
  "materials": [
    {
      "name": "Oak",
      "article": "",
      "thickness": 18.0,
      "sheet": [
        2800.0,
        2070.0
      ],
      "coef": 1.2,
      "trim": null,
      "kerf": null,
      "texture": null,
      "texture_size": null
    }
  ],
  "edges": [],
  "cabinets": [],
  "countertops": [],
  "corners": [],
  "objects": [],
  "fasteners": [],
  "fastener_defs": []
})";

// The guides key is written once there is a guide; the file above, which has none, lacks the key.
// The 5 given on the command line comes back as 5.0.
const char* const guide_project = R"({
  "format": "velk/2",
  "name": "p",
  "materials": [],
  "edges": [],
  "cabinets": [],
  "countertops": [],
  "corners": [],
  "objects": [],
  "fasteners": [],
  "fastener_defs": [],
  "guides": [
    {
      "axis": "x",
      "at": 5.0
    }
  ]
})";

// What project.get prints when there is no file: an empty project with its keys in alphabetical
// order. Its name is already "p", which is why the case that renames it to "p" changes nothing.
const char* const new_project_value = R"({
  "cabinets": [],
  "corners": [],
  "countertops": [],
  "edges": [],
  "fastener_defs": [],
  "fasteners": [],
  "format": "velk/2",
  "materials": [],
  "name": "p",
  "objects": []
}
)";

// One run in a fresh folder, with everything it must print and leave behind. Output, errors and
// file are compared exactly, so a changed blank or newline fails the case.
struct CommandLineCase {
  std::vector<std::string> args;
  std::optional<std::string> file_before;  // p.velk before the run; none: no file
  std::string out;
  std::string err;
  int status = 0;
  std::optional<std::string> file_after;  // p.velk after the run; none: there is none
};

// Each case runs alone, so none depends on what another left. A command that fails must leave the
// file as it was, even one it could not read, and must not create one. Commands that only read, or
// that change nothing, must not create a file either.
TEST(VelkCommandLine, DesignAndHelpFromOutside) {
  const std::string not_utf8 = "{\"name\": \"\xff\"}";
  const std::string shelf = shelf_project_text();
  // An empty pair of braces in the place of a file means that there is none. Both --lang forms,
  // with a blank or with "=", are tried before and after the command. A help word wins over the
  // words that follow it, while a bare design or spec prints the usage as an error with status 1.
  // In the trailing comma case the column is 12 because {"name": 1,} has its closing brace as the
  // 12th character.
  const CommandLineCase cases[] = {
      {{"design", "p.velk", "undo"}, {}, "", "error: nothing to undo/redo\n", 1, {}},
      {{"design", "p.velk", "redo", "{}"}, {}, "", "error: nothing to undo/redo\n", 1, {}},
      {{"--lang", "ru", "design", "p.velk", "undo"}, {}, "", "ошибка: нечего отменять/возвращать\n", 1, {}},
      {{"design", "p.velk", "undo", "--lang=uz"}, {}, "", "xato: bekor qilinadigan/qaytariladigan narsa yo'q\n", 1, {}},
      {{"design", "p.velk"}, {}, "", "error: a command is required, see velk design --help\n", 1, {}},
      {{"--lang", "ru", "design", "p.velk"}, {}, "", "ошибка: нужна команда, см. velk design --help\n", 1, {}},
      {{"design", "p.velk", "material.add", "{"},
       {},
       "",
       "error: parameters: EOF while parsing an object at line 1 column 1\n",
       1,
       {}},
      {{"design", "p.velk", "material.add", "{\"name\": 1,}"},
       {},
       "",
       "error: parameters: trailing comma at line 1 column 12\n",
       1,
       {}},
      {{"design", "p.velk", "Undo"}, {}, "", "error: unknown command “Undo”\n", 1, {}},
      {{"design", "p.velk", "kitchen.run", "{}"}, {}, "", "error: kitchen.run: give base and/or wall units\n", 1, {}},
      {{"design", "p.velk", "parts"}, {}, "[]\n", "", 0, {}},
      {{"design", "p.velk", "parts"}, shelf, shelf_parts, "", 0, shelf},
      {{"design", "p.velk", "undo"}, shelf, "", "error: nothing to undo/redo\n", 1, shelf},
      {{"design", "p.velk", "material.add", "{\"name\": \"Oak\"}"},
       shelf,
       "",
       "error: material: missing field `thickness`\n",
       1,
       shelf},
      {{"design", "p.velk", "material.add", R"({"name": "Oak", "thickness": 18})"}, {}, "", "", 0, oak_project},
      {{"design", "p.velk", "guide.add", R"({"axis": "x", "at": 5})"}, {}, "{\n  \"index\": 0\n}\n", "", 0, guide_project},
      {{"design", "p.velk", "project.rename", R"({"name": "p"})"}, {}, "", "", 0, {}},
      {{"design", "p.velk", "kitchen.plan", "{}"}, {}, "", "error: kitchen.run: give base and/or wall units\n", 1, {}},
      {{"design", "p.velk", "project.get"}, {}, new_project_value, "", 0, {}},
      {{"design", "p.velk", "parts"}, "{", "", "error: project: EOF while parsing an object at line 1 column 1\n", 1, "{"},
      {{"design", "p.velk", "parts", "{}", "ignored"}, {}, "[]\n", "", 0, {}},
      {{"design", "p.velk", "check"}, {}, "[]\n", "", 0, {}},
      {{"design", "d", "parts"}, {}, "", "error: d: Is a directory\n", 1, {}},
      {{"design", "p.velk", "parts"}, not_utf8, "", "error: p.velk: stream did not contain valid UTF-8\n", 1, not_utf8},
      {{"design", "--help"}, {}, design_help(), "", 0, {}},
      {{"design", "--help", "undo"}, {}, design_help(), "", 0, {}},
      {{"--lang", "ru", "design", "--help"}, {}, design_help(translate_ru), "", 0, {}},
      {{"design", "--help", "--lang", "uz"}, {}, design_help(translate_uz), "", 0, {}},
      {{"help"}, {}, usage + "\n", "", 0, {}},
      {{"-h"}, {}, usage + "\n", "", 0, {}},
      {{"--lang", "ru", "help"}, {}, usage_in(translate_ru), "", 0, {}},
      {{"--help", "--lang=uz"}, {}, usage_in(translate_uz), "", 0, {}},
      {{"--help", "design"}, {}, usage + "\n", "", 0, {}},
      {{"design"}, {}, "", "error: " + usage + "\n", 1, {}},
      {{"spec"}, {}, "", "error: " + usage + "\n", 1, {}},
  };
  for (const CommandLineCase& c : cases) {
    TestFolder folder;
    // Used by the case that names a directory where a project file is expected.
    std::filesystem::create_directory(folder / "d");
    if (c.file_before) make_file(folder / "p.velk", *c.file_before);
    const Outcome r = run_velk(folder.path(), c.args);
    // All the arguments name the case in a failure, since many cases end in the same word.
    const std::string what = ::testing::PrintToString(c.args);
    EXPECT_EQ(r.status, c.status) << what;
    EXPECT_EQ(r.out, c.out) << what;
    EXPECT_EQ(r.err, c.err) << what;
    if (c.file_after) EXPECT_EQ(read_file(folder / "p.velk"), *c.file_after) << what;
    else EXPECT_FALSE(std::filesystem::exists(folder / "p.velk")) << what << ": a file was made";
  }
}

// A change replaces the file in one step (a new inode, no temporary file left); the same change
// again finds nothing to do and leaves the file alone.
TEST(VelkCommandLine, HelpTextsAreTranslated) {
  // The expected texts are spelled out here. The cases above build theirs with the same
  // translation tables that the program uses, so they could not tell a line that a table leaves in
  // English.
  TestFolder folder;
  const std::string ru = run_velk(folder.path(), {"--lang", "ru", "design", "--help"}).out;
  EXPECT_TRUE(ru.starts_with("Команды проекта:\n  project.get        весь проект в виде JSON\n")) << ru.substr(0, 200);
  EXPECT_TRUE(ru.ends_with("  redo               вернуть отменённое\n"));
  const std::string uz = run_velk(folder.path(), {"--lang", "uz", "design", "--help"}).out;
  EXPECT_TRUE(uz.starts_with("Loyiha buyruqlari:\n  project.get        butun loyiha JSON ko'rinishida\n"));
  const std::string usage_ru = run_velk(folder.path(), {"--lang", "ru", "-h"}).out;
  EXPECT_TRUE(usage_ru.starts_with("VELK — проектирование корпусной мебели")) << usage_ru.substr(0, 200);
  EXPECT_NE(usage_ru.find("  velk design --help                             список команд\n"), std::string::npos);
}

// In every language each description starts in one column: after its command on the same line,
// or alone on the line after a command too long to share one.
// In Russian and Uzbek the messages around them are translated, but what the user named and
// the keys an agent must send stay as given, even where they equal a translated word; the
// reader's "expected …" phrases are whole sentences of the language.
TEST(VelkCommandLine, NamesAndKeysInTranslatedMessagesStayAsGiven) {
  TestFolder folder;
  // This puts Chipboard 16 into p.velk, and later runs rely on it: adding it again must be refused
  // as a duplicate, and the cabinet names it as its material.
  ASSERT_EQ(run_velk(folder.path(), {"design", "p.velk", "material.add", R"({"name":"Chipboard 16","thickness":16})"}).status, 0);
  // Two files with a value of the wrong type: null where a structure belongs, and an object where
  // an array belongs.
  make_file(folder.path() / "pricing.velk", R"({"format":"velk/2","name":"A","pricing":null})");
  make_file(folder.path() / "cabinets.velk", R"({"format":"velk/2","name":"A","cabinets":{}})");
  // The shelves must be an array, so the number 5 is what the reader refuses.
  const std::string cabinet = R"({"width":600,"height":720,"depth":560,"material":"Chipboard 16","shelves":5})";
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // Every case fails, so p.velk stays as the first run left it and the order of the cases does not
  // matter. Quotation marks follow the language, «» in Russian, while the name inside them, the
  // key thickness and the type name Pricing stay unchanged.
  const Case cases[] = {
      {{"--lang", "ru", "design", "p.velk", "material.add", R"({"name":"Chipboard 16","thickness":16})"},
       "ошибка: материал «Chipboard 16» уже есть\n"},
      {{"--lang", "ru", "design", "p.velk", "material.add", R"({"name":"Shelf"})"},
       "ошибка: материал: нет поля `thickness`\n"},
      {{"--lang", "uz", "design", "p.velk", "material.add", R"({"name":"Shelf"})"},
       "xato: material: `thickness` maydoni yo'q\n"},
      {{"--lang", "ru", "design", "p.velk", "material.add", R"({"name":"A","thickness":"x"})"},
       "ошибка: материал: неверный тип: строка \"x\", ожидалось: число\n"},
      {{"--lang", "ru", "design", "p.velk", "cabinet.add", cabinet},
       "ошибка: корпус: неверный тип: целое число `5`, ожидалось: массив\n"},
      {{"--lang", "uz", "design", "p.velk", "cabinet.add", cabinet},
       "xato: korpus: noto'g'ri tur: butun son `5`, kutilgani: massiv\n"},
      {{"--lang", "ru", "check", "pricing.velk"}, "ошибка: проект: неверный тип: null, ожидалось: структура Pricing\n"},
      {{"--lang", "uz", "check", "pricing.velk"}, "xato: loyiha: noto'g'ri tur: null, kutilgani: Pricing tuzilmasi\n"},
      {{"--lang", "ru", "check", "cabinets.velk"}, "ошибка: проект: неверный тип: объект, ожидалось: массив\n"},
      {{"--lang", "uz", "check", "cabinets.velk"}, "xato: loyiha: noto'g'ri tur: obyekt, kutilgani: massiv\n"},
  };
  for (const Case& c : cases) {
    const Outcome r = run_velk(folder.path(), c.args);
    EXPECT_EQ(r.status, 1) << c.args.back();
    EXPECT_EQ(r.err, c.err) << c.args.back();
  }
}

// Each indented line must be a command with its description, a command alone, or the description
// that belongs to a command alone on the line before. Lines without an indent are free, unless
// they follow a command alone.
TEST(VelkCommandLine, TheUsageColumnsLineUp) {
  // The index of a description's first character, counted from 0. For example, "  velk design
  // --help" takes 20 characters, so 29 blanks must follow it.
  constexpr std::size_t column = 49;
  const auto english = [](std::string_view s) { return std::string(s); };
  // The plus turns the lambda into a plain function pointer; without it the list would hold two
  // different types and would not compile.
  for (std::string (*in_language)(std::string_view) : {+english, &translate_ru, &translate_uz}) {
    const std::string text = usage_in(in_language);
    std::string_view rest = text;
    bool command_alone = false;
    for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1)) {
      const std::string_view line = rest.substr(0, end);
      // Columns are counted in code points and not in bytes, because a Cyrillic letter takes two
      // bytes in UTF-8 and would shift the Russian lines.
      std::u32string chars;
      for (std::size_t at = 0; at < line.size();) {
        const Utf8Char c = decode_utf8(line, at);
        chars += c.cp;
        at += c.length;
      }
      const bool indented = chars.starts_with(U"  ");
      const bool continuation = indented && chars.find_first_not_of(U' ') == column;
      // At least two blanks must stand before the column and text must start right at it, so a
      // command that runs up to its description does not pass.
      const bool described = indented && chars.size() > column && chars.substr(column - 2, 2) == U"  " && chars[column] != U' ';
      // No two blanks in a row from index 20 on means that no gap separates a description. A line
      // that holds only a description does not count as alone, as its leading blanks reach past
      // index 20.
      const bool alone = indented && chars.find(U"  ", 20) == std::u32string::npos;
      // This looks at the state left by the previous line, so it has to be read before the state
      // is set for the next one.
      if (command_alone) {
        EXPECT_TRUE(continuation) << line;
      } else if (indented) {
        EXPECT_TRUE(described || alone) << line;
      }
      command_alone = alone;
    }
  }
}

// A cabinet with drawers and a fastener lists the same parts with the same numbers in every
// language; only the names change, and in Russian every name is Russian.
TEST(VelkCommandLine, TheLanguageChangesOnlyThePartNames) {
  TestFolder folder;
  // The two entries in drawers give two drawers and so four drawer sides, which the count below
  // expects.
  make_file(folder / "f.velk",
            R"({"format":"velk/2","name":"A","materials":[{"name":"B16","thickness":16}],"cabinets":[{"id":1,)"
            R"("width":600,"height":820,"depth":560,"material":"B16","plinth":100,"drawers":[0,0],)"
            R"("fastener":"Confirmat 7x50"}]})");
  const auto listing = [&](const char* code) {
    const Outcome r = run_velk(folder.path(), {"--lang", code, "design", "f.velk", "parts"});
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a lambda
    // that returns one.
    EXPECT_EQ(r.status, 0) << code << ": " << r.err;
    return r.out;
  };
  // Matches the name with its value, so that listings in two languages can be compared byte for
  // byte in all the rest: order, sizes, owners and numbers.
  const std::regex name_line(R"("name": "[^"]*")");
  const auto without_names = [&](const std::string& out) { return std::regex_replace(out, name_line, "\"name\""); };
  const std::string en = listing("en");
  // Relies on name, owner and pos following each other in the printed JSON; the blanks matched
  // between them include line breaks. The pattern itself contains a bracket followed by a quote,
  // which would end a plain raw string, hence the delimiter re.
  const std::regex side(R"re("name": "Drawer side",\s*"owner": 1,\s*"pos": "([^"]*)")re");
  std::vector<std::string> side_numbers;
  for (auto it = std::sregex_iterator(en.begin(), en.end(), side); it != std::sregex_iterator(); ++it)
    side_numbers.push_back((*it)[1]);
  ASSERT_EQ(side_numbers.size(), 4u) << en;
  // The first two sides listed are equal parts and share one number.
  EXPECT_EQ(side_numbers[0], side_numbers[1]);
  for (const char* code : {"ru", "uz"}) EXPECT_EQ(without_names(listing(code)), without_names(en)) << code;
  const std::string ru = listing("ru");
  // Finds a name with a Latin letter anywhere in it. The material B16 does not count, as it stands
  // under another key.
  EXPECT_FALSE(std::regex_search(ru, std::regex(R"("name": "[^"]*[A-Za-z])"))) << ru;
}

// The inode number tells a replaced file from one rewritten in place, which the contents alone
// cannot show.
TEST(VelkCommandLine, WritesAChangeAtomicallyAndASecondSameChangeNotAtAll) {
  TestFolder folder;
  make_file(folder / "p.velk", shelf_project_text());
  const auto inode = [&] {
    struct stat st {};
    // 0 stands for a file that cannot be found.
    return ::stat((folder / "p.velk").c_str(), &st) == 0 ? st.st_ino : ino_t{0};
  };
  const ino_t first = inode();
  const std::vector<std::string> rename{"design", "p.velk", "project.rename", R"({"name": "Kitchen"})"};
  Outcome r = run_velk(folder.path(), rename);
  ASSERT_EQ(r.status, 0) << r.err;
  const ino_t second = inode();
  // A different inode shows that a new file took the place of the old one, so a reader sees either
  // the old text or the new one, not a half-written mix.
  EXPECT_NE(second, first);
  const std::string text = read_file(folder / "p.velk");
  EXPECT_NE(text.find(R"("name": "Kitchen")"), std::string::npos);
  // The project already has this name, so the run must succeed without writing: same inode, same
  // text.
  r = run_velk(folder.path(), rename);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(inode(), second);
  EXPECT_EQ(read_file(folder / "p.velk"), text);
  // The folder is listed after both runs, so a temporary file left by either of them would show up
  // here.
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder.path())) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"p.velk"});
}

}  // namespace
}  // namespace velk
