#pragma once
// A large project file as the end-to-end tests need one: `cabinets` cabinets of oak with two
// doors and a shelf each, in rows of 50, seven parts and eight hinges' holes a cabinet. With
// `shapes` above one they are that many shapes (their depths a hundredth of a millimetre apart),
// so that a build costs what a project of many different cabinets costs.
#include <fmt/format.h>

#include <string>

namespace velk::test {

inline std::string many_cabinets(int cabinets, int shapes = 1) {
  std::string text = R"({"format":"velk/2","name":"big","materials":[{"name":"Oak","thickness":18}],"cabinets":[)";
  for (int i = 0; i < cabinets; ++i) {
    text += fmt::format(R"({}{{"id":{},"position":[{},{},0],"width":600,"height":720,"depth":{},"material":"Oak",)"
                        R"("doors":2,"shelves":[{{"section":0,"height":300}}]}})",
                        i == 0 ? "" : ",", i + 1, 700 * (i % 50), 800 * (i / 50), 560 - (i % shapes) / 100.0);
  }
  return text + "]}";
}

}  // namespace velk::test
