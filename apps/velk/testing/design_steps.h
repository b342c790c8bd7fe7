#pragma once
// Tables of design command steps run through the built `velk design` on one project file.
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/json/text_source.h"
#include "core/json/writer.h"
#include "core/util/testing/test_folder.h"
#include "velk/testing/run_velk.h"

namespace velk::test {

struct DesignStep {
  std::string command;
  std::string params;
  // The reply as compact JSON ("null" when nothing is printed), or "error: " and the message.
  std::string want;
};

// Runs the steps in order on `folder`/project.velk and lists every step that went otherwise; a
// refused step must leave the file as it was (or absent when there was none).
inline std::vector<std::string> run_design_steps(const std::filesystem::path& folder,
                                                 const std::vector<DesignStep>& steps) {
  std::vector<std::string> wrong;
  const auto file = folder / "project.velk";
  for (const DesignStep& s : steps) {
    const bool had_file = std::filesystem::exists(file);
    const std::string before = had_file ? read_file(file) : "";
    const Outcome r = run_velk(folder, {"design", "project.velk", s.command, s.params});
    std::string got;
    if (r.status == 0 && r.err.empty()) {
      if (r.out.empty()) {
        got = "null";
      } else {
        auto reply = json::parse(r.out);
        got = reply ? json::to_compact(*reply) : "unreadable reply " + r.out;
      }
    } else if (r.status == 1 && r.out.empty() && r.err.ends_with('\n')) {
      got = r.err.substr(0, r.err.size() - 1);
    } else {
      got = fmt::format("status {}, out {}, err {}", r.status, r.out, r.err);
    }
    const std::string where = s.command + " " + s.params;
    if (got != s.want) wrong.push_back(where + ": got " + got + ", want " + s.want);
    if (s.want.starts_with("error: ") &&
        (std::filesystem::exists(file) != had_file || (had_file && read_file(file) != before)))
      wrong.push_back(where + ": refused, yet the project file changed");
  }
  return wrong;
}

}  // namespace velk::test
