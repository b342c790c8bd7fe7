#pragma once
// A private runtime folder and user name for one test, so that its window and clients meet there
// and nowhere else; USER is put back too, for the tests that change it.
#include <stdlib.h>

#include <optional>
#include <string>

#include "core/util/testing/test_folder.h"

namespace velk::test {

class RuntimeFolder {
 public:
  explicit RuntimeFolder(const char* user = "tester") {
    keep("XDG_RUNTIME_DIR", xdg_);
    keep("USERNAME", user_);
    keep("USER", login_);
    ::setenv("XDG_RUNTIME_DIR", folder_.path().c_str(), 1);
    ::setenv("USERNAME", user, 1);
  }
  ~RuntimeFolder() {
    restore("XDG_RUNTIME_DIR", xdg_);
    restore("USERNAME", user_);
    restore("USER", login_);
  }
  const std::filesystem::path& path() const { return folder_.path(); }

 private:
  static void keep(const char* name, std::optional<std::string>& slot) {
    if (const char* v = ::getenv(name)) slot = v;
  }
  static void restore(const char* name, const std::optional<std::string>& slot) {
    if (slot) {
      ::setenv(name, slot->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  TestFolder folder_;
  std::optional<std::string> xdg_, user_, login_;
};

}  // namespace velk::test
