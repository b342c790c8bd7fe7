#pragma once
// A fresh folder for one test, removed with everything in it afterwards.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace velk::test {

class TestFolder {
 public:
  TestFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "velk-test-XXXXXX").string();
    path_ = ::mkdtemp(tmpl.data()) ? std::filesystem::path(tmpl) : std::filesystem::path();
    path_ = std::filesystem::canonical(path_);
  }
  ~TestFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& p) const { return path_ / p; }

 private:
  std::filesystem::path path_;
};

inline std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void make_file(const std::filesystem::path& p, const std::string& content = "") {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
}

// A file of one line: `head`, then `element` until the line holds `bytes`, then `tail`; the line
// is let go before returning, so that a test measuring memory does not count it.
inline void make_long_line_file(const std::filesystem::path& p, const std::string& head, const std::string& element,
                                const std::string& tail, std::size_t bytes) {
  std::string line = head;
  line.reserve(bytes + tail.size() + element.size() + 1);
  while (line.size() < bytes) line += element;
  line += tail + "\n";
  make_file(p, line);
}

}  // namespace velk::test
