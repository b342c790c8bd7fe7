// The parts a thread builds from its kept objects against a build from nothing, after every step
// of long random command sequences over every command family on a small kitchen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/check/model_check.h"
#include "core/design/testing/commands.h"
#include "core/i18n/language.h"
#include "core/model/object_tree.h"
#include "core/model/queries.h"
#include "core/parts/expand/expand_parts.h"
#include "core/parts/joints/cabinet_hardware.h"
#include "core/production/job.h"

namespace velk {
namespace {

// Base and wall units with doors, drawers, shelves and handles on confirmats, a worktop, two free
// panels joined by a fastener and a block of two more.
ProjectHistory random_kitchen_history() {
  ProjectHistory h = test::sample_project_history();
  h.project.materials.push_back(Material{.name = "HDF 4", .thickness = 4});
  Id id = 1;
  double x = 0;
  for (int i = 0; i < 6; ++i) {
    const bool wall = i % 2 == 1;
    const double width = i % 3 == 0 ? 400 : 600;
    Cabinet c{.id = id++, .name = fmt::format("Unit {}", i + 1), .fastener = "Confirmat 7x50",
              .position = {x, wall ? 1400.0 : 0.0, 0}, .width = width, .height = 720, .depth = wall ? 300.0 : 560.0,
              .material = "Chipboard 16", .edge = "PVC 0.4", .door_edge = "PVC 2", .plinth = wall ? 0.0 : 100.0,
              .hangers = wall, .back = "HDF 4", .door_material = "MDF 19", .handle = Handle{.centres = 128}};
    if (i == 2) c.drawers = {0, 0, 0};
    else c.doors = width > 500 ? 2 : 1;
    if (c.drawers.empty()) c.shelves = {Shelf{.section = 0, .height = 300}};
    if (wall) x += width;
    h.project.cabinets.push_back(std::move(c));
  }
  h.project.countertops.push_back(
      Countertop{.id = id++, .name = "Worktop", .material = "Chipboard 16", .position = {0, 720, 0}, .length = 1600, .depth = 600});
  const auto steps = {
      std::pair{"panel.add", R"({"material": "Chipboard 16", "plane": "vertical", "size": [560, 720], "position": [3000, 0, 0]})"},
      std::pair{"panel.add", R"({"material": "Chipboard 16", "plane": "horizontal", "size": [600, 560], "position": [3016, 0, 0]})"},
      std::pair{"panel.add", R"({"material": "Chipboard 16", "plane": "front", "size": [600, 400], "position": [4000, 0, 0]})"},
      std::pair{"panel.add", R"({"material": "Chipboard 16", "plane": "front", "size": [600, 400], "position": [4000, 0, 100]})"},
  };
  for (const auto& [name, params] : steps) EXPECT_TRUE(run_command(h, name, test::j(params))) << name;
  h.undo.clear();
  return h;
}

// The ids a step may name, read from the project as it is.
struct LiveIds {
  std::vector<Id> cabinets, corners, countertops, tops, panels, fasteners, moldings, any;
};

LiveIds live_ids(const Project& p) {
  LiveIds ids;
  for (const Cabinet& c : p.cabinets) ids.cabinets.push_back(c.id);
  for (const Corner& c : p.corners) ids.corners.push_back(c.id);
  for (const Countertop& t : p.countertops) ids.countertops.push_back(t.id);
  for (const Object& o : p.objects) ids.tops.push_back(object_id(o));
  for (const FreePanel* panel : flatten_objects(p)) ids.panels.push_back(panel->id);
  for (const FastenerInst& f : p.fasteners) ids.fasteners.push_back(f.id);
  for (const Molding& m : p.moldings) ids.moldings.push_back(m.id);
  for (const auto* list : {&ids.cabinets, &ids.corners, &ids.countertops, &ids.tops})
    ids.any.insert(ids.any.end(), list->begin(), list->end());
  return ids;
}

class StepSource {
 public:
  explicit StepSource(unsigned seed) : random_(seed) {}

  int number(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
  // An id of the list, or a number that names nothing when the list is empty.
  Id pick(const std::vector<Id>& list) { return list.empty() ? 999 : list[std::size_t(number(0, int(list.size()) - 1))]; }
  const char* material() { return number(0, 4) == 0 ? "MDF 19" : "Chipboard 16"; }

 private:
  std::mt19937 random_;
};

struct StepFamily {
  std::string name;
  std::function<std::pair<std::string, std::string>(StepSource&, const LiveIds&)> step;
};

using RandomStep = std::pair<std::string, std::string>;

std::vector<StepFamily> step_families() {
  return {
      {"project", [](StepSource& s, const LiveIds&) { return RandomStep{"project.rename", fmt::format(R"({{"name": "K{}"}})", s.number(0, 9))}; }},
      {"guide", [](StepSource& s, const LiveIds&) {
         return s.number(0, 1) ? RandomStep{"guide.add", fmt::format(R"({{"axis": "x", "at": {}}})", s.number(0, 3000))}
                               : RandomStep{"guide.clear", "{}"};
       }},
      {"molding", [](StepSource& s, const LiveIds& ids) {
         if (s.number(0, 1) == 0 || ids.moldings.empty())
           return RandomStep{"molding.add", R"({"kind": "cornice", "profile": "C-60", "path": [[0, 2120, 0], [1600, 2120, 0]], "size": [60, 40]})"};
         return RandomStep{"molding.remove", fmt::format(R"({{"id": {}}})", s.pick(ids.moldings))};
       }},
      {"order", [](StepSource& s, const LiveIds&) {
         return RandomStep{"order.set", fmt::format(R"({{"client": "C{}"}})", s.number(0, 9))};
       }},
      {"pricing", [](StepSource& s, const LiveIds&) { return RandomStep{"pricing.set", fmt::format(R"({{"cutting": {}}})", s.number(1, 5))}; }},
      {"room", [](StepSource& s, const LiveIds&) { return RandomStep{"room.set", fmt::format(R"({{"width": {}, "depth": 2400}})", 3000 + 100 * s.number(0, 9))}; }},
      {"material", [](StepSource& s, const LiveIds&) {
         switch (s.number(0, 2)) {
           case 0: return RandomStep{"material.set", fmt::format(R"({{"name": "Chipboard 16", "price": {}}})", s.number(1, 50))};
           case 1: return RandomStep{"material.set", fmt::format(R"({{"name": "MDF 19", "thickness": {}}})", s.number(18, 22))};
           default: return RandomStep{"material.add", fmt::format(R"({{"name": "Oak {}", "thickness": 18}})", s.number(0, 3))};
         }
       }},
      {"edge", [](StepSource& s, const LiveIds&) {
         return RandomStep{"edge.set", fmt::format(R"({{"name": "PVC 2", "thickness": {}}})", s.number(1, 3))};
       }},
      {"cabinet", [](StepSource& s, const LiveIds& ids) {
         switch (s.number(0, 3)) {
           case 0:
             return RandomStep{"cabinet.add", fmt::format(R"({{"width": {}, "height": 720, "depth": 560, "material": "{}", "position": [{}, 0, 900], "fastener": "Confirmat 7x50", "doors": 1}})",
                                                    300 + 100 * s.number(0, 5), s.material(), 600 * s.number(0, 6))};
           case 1: return RandomStep{"cabinet.remove", fmt::format(R"({{"id": {}}})", s.pick(ids.cabinets))};
           default:
             return RandomStep{"cabinet.set", fmt::format(R"({{"id": {}, "width": {}}})", s.pick(ids.cabinets), 300 + 50 * s.number(0, 10))};
         }
       }},
      {"kitchen", [](StepSource& s, const LiveIds&) {
         const char* kinds[] = {"base", "wall", "sink", "drawers", "oven"};
         return RandomStep{"kitchen.add", fmt::format(R"({{"kind": "{}", "material": "Chipboard 16"}})", kinds[s.number(0, 4)])};
       }},
      {"shelf", [](StepSource& s, const LiveIds& ids) {
         if (s.number(0, 1))
           return RandomStep{"shelf.add", fmt::format(R"({{"cabinet": {}, "height": {}}})", s.pick(ids.cabinets), 100 + 50 * s.number(0, 8))};
         return RandomStep{"shelf.remove", fmt::format(R"({{"cabinet": {}, "index": 0}})", s.pick(ids.cabinets))};
       }},
      {"partition", [](StepSource& s, const LiveIds& ids) {
         if (s.number(0, 1))
           return RandomStep{"partition.add", fmt::format(R"({{"cabinet": {}, "x": {}}})", s.pick(ids.cabinets), 150 + 50 * s.number(0, 4))};
         return RandomStep{"partition.remove", fmt::format(R"({{"cabinet": {}, "index": 0}})", s.pick(ids.cabinets))};
       }},
      {"countertop", [](StepSource& s, const LiveIds& ids) {
         switch (s.number(0, 2)) {
           case 0:
             return RandomStep{"countertop.add", fmt::format(R"({{"material": "Chipboard 16", "length": {}, "depth": 600, "position": [{}, 720, 0]}})",
                                                       600 + 100 * s.number(0, 10), 500 * s.number(0, 6))};
           case 1: return RandomStep{"countertop.remove", fmt::format(R"({{"id": {}}})", s.pick(ids.countertops))};
           default:
             return RandomStep{"countertop.set", fmt::format(R"({{"id": {}, "length": {}}})", s.pick(ids.countertops), 600 + 100 * s.number(0, 10))};
         }
       }},
      {"corner", [](StepSource& s, const LiveIds& ids) {
         switch (s.number(0, 2)) {
           case 0:
             return RandomStep{"corner.add", fmt::format(R"({{"width_x": 900, "width_z": 900, "height": 720, "depth": 560, "material": "Chipboard 16", "position": [{}, 0, 2000]}})",
                                                   1000 * s.number(0, 4))};
           case 1: return RandomStep{"corner.remove", fmt::format(R"({{"id": {}}})", s.pick(ids.corners))};
           default: return RandomStep{"corner.set", fmt::format(R"({{"id": {}, "height": {}}})", s.pick(ids.corners), 700 + 10 * s.number(0, 5))};
         }
       }},
      {"panel", [](StepSource& s, const LiveIds& ids) {
         const Id panel = s.pick(ids.panels);
         switch (s.number(0, 7)) {
           case 0:
             return RandomStep{"panel.add", fmt::format(R"({{"material": "{}", "plane": "front", "size": [600, 400], "position": [{}, {}, 3000]}})",
                                                  s.material(), 700 * s.number(0, 5), 500 * s.number(0, 2))};
           case 1: return RandomStep{"panel.remove", fmt::format(R"({{"id": {}}})", panel)};
           case 2: return RandomStep{"panel.set", fmt::format(R"({{"id": {}, "name": "P{}"}})", panel, s.number(0, 9))};
           case 3: return RandomStep{"panel.resize", fmt::format(R"({{"id": {}, "size": [{}, 300]}})", panel, 300 + 50 * s.number(0, 6))};
           case 4: return RandomStep{"panel.groove", fmt::format(R"({{"id": {}, "segment": 0, "width": 4, "depth": 8}})", panel)};
           case 5: return RandomStep{"panel.cutout", fmt::format(R"({{"id": {}, "center": [200, 150], "radius": 40}})", panel)};
           case 6: return RandomStep{"panel.edge", fmt::format(R"({{"id": {}, "segments": [0, 2], "edge": "PVC 0.4"}})", panel)};
           default:
             return RandomStep{"panel.facing", fmt::format(R"({{"id": {}, "face": "front", "material": "Chipboard 16", "texture": "vertical"}})", panel)};
         }
       }},
      {"object", [](StepSource& s, const LiveIds& ids) {
         const Id id = s.pick(ids.any);
         switch (s.number(0, 6)) {
           case 0: return RandomStep{"object.move", fmt::format(R"({{"ids": [{}], "d": [{}, 0, {}]}})", id, 10 * s.number(-5, 5), 10 * s.number(-5, 5))};
           case 1: return RandomStep{"object.rotate", fmt::format(R"({{"ids": [{}], "axis": "w", "angle": 90}})", id)};
           case 2: return RandomStep{"object.mirror", fmt::format(R"({{"ids": [{}], "axis": "x", "at": {}}})", id, 100 * s.number(0, 30))};
           case 3: return RandomStep{"object.copy", fmt::format(R"({{"ids": [{}], "d": [0, 0, {}], "count": 1}})", id, 1000 + 100 * s.number(0, 9))};
           case 4: return RandomStep{"object.remove", fmt::format(R"({{"ids": [{}]}})", id)};
           case 5: return RandomStep{"object.push", fmt::format(R"({{"ids": [{}], "dir": "right"}})", id)};
           default: return RandomStep{"object.height", fmt::format(R"({{"ids": [{}], "bottom": {}}})", id, 50 * s.number(0, 4))};
         }
       }},
      {"block", [](StepSource& s, const LiveIds& ids) {
         if (s.number(0, 1))
           return RandomStep{"block.create", fmt::format(R"({{"ids": [{}, {}]}})", s.pick(ids.tops), s.pick(ids.tops))};
         return RandomStep{"block.explode", fmt::format(R"({{"id": {}}})", s.pick(ids.tops))};
       }},
      {"fastener", [](StepSource& s, const LiveIds& ids) {
         switch (s.number(0, 2)) {
           case 0:
             return RandomStep{"fastener.add", fmt::format(R"({{"kind": "Confirmat 7x50", "a": {}, "b": {}}})", s.pick(ids.panels), s.pick(ids.panels))};
           case 1: return RandomStep{"fastener.remove", fmt::format(R"({{"id": {}}})", s.pick(ids.fasteners))};
           default: return RandomStep{"fastener.auto", R"({"kind": "Dowel 8x30"})"};
         }
       }},
      {"fronts", [](StepSource& s, const LiveIds&) {
         if (s.number(0, 1))
           return RandomStep{"door.add", fmt::format(R"({{"at": [{}, 360], "material": "Chipboard 16"}})", 3000 + 10 * s.number(0, 60))};
         return RandomStep{"drawers.add", fmt::format(R"({{"at": [{}, 360], "heights": [0], "depth": 250, "material": "Chipboard 16"}})",
                                                3000 + 10 * s.number(0, 60))};
       }},
      {"explode", [](StepSource& s, const LiveIds& ids) {
         switch (s.number(0, 2)) {
           case 0: return RandomStep{"cabinet.explode", fmt::format(R"({{"id": {}}})", s.pick(ids.cabinets))};
           case 1: return RandomStep{"corner.explode", fmt::format(R"({{"id": {}}})", s.pick(ids.corners))};
           default: return RandomStep{"countertop.explode", fmt::format(R"({{"id": {}}})", s.pick(ids.countertops))};
         }
       }},
      {"history", [](StepSource& s, const LiveIds&) { return RandomStep{s.number(0, 2) ? "undo" : "redo", "{}"}; }},
      {"language", [](StepSource& s, const LiveIds&) {
         const char* codes[] = {"en", "ru", "uz"};
         return RandomStep{"language", codes[s.number(0, 2)]};
       }},
  };
}

// Compares the kept-object build with a build from nothing; the first difference, or empty.
std::string parts_difference(const Project& project) {
  const auto kept = expand_parts(project);
  const auto whole = expand_parts_whole(project);
  if (kept.has_value() != whole.has_value() || (!kept && kept.error() != whole.error()))
    return fmt::format("kept: {}, whole: {}", kept ? "parts" : kept.error(), whole ? "parts" : whole.error());
  if (!kept) return {};
  if (kept->size() != whole->size()) return fmt::format("{} parts against {}", kept->size(), whole->size());
  for (std::size_t i = 0; i < kept->size(); ++i)
    if (!((*kept)[i] == (*whole)[i])) return fmt::format("part {} “{}” differs", i, (*whole)[i].name);
  return {};
}

// The model check on the kept-object build against the check of the build from nothing `whole`.
std::string check_difference(const Project& project, const Result<std::vector<BuiltPart>>& whole) {
  if (!whole) return {};
  const auto kept = check_model(project);
  if (!kept) return "the check failed: " + kept.error();
  return *kept == check_built_model(project, *whole) ? "" : "the check differs";
}

// The hardware the last build kept for each cabinet against the cabinet's hardware made afresh.
std::string kept_hardware_difference(const Project& project) {
  const std::vector<const std::vector<HardwareItem>*> kept = kept_cabinet_hardware(project);
  for (std::size_t i = 0; i < project.cabinets.size(); ++i)
    if (kept[i] && *kept[i] != build_cabinet_hardware(project, project.cabinets[i]))
      return fmt::format("cabinet {}: kept hardware differs", project.cabinets[i].id);
  return {};
}

// The job as a reading tool makes it from the parts the document's commands kept, its hardware
// counted from what they planned, against the job of a build from nothing counted afresh.
std::string job_difference(const ProjectHistory& h, const Result<std::vector<BuiltPart>>& whole_parts) {
  Job kept;
  {
    const UsePartsStore use(h.parts);
    auto built = expand_parts(h.project);
    kept = share_project_job(h.project, built ? std::make_shared<const std::vector<BuiltPart>>(std::move(*built)) : nullptr);
    kept.hardware = job_hardware(kept);
  }
  const PartsStore fresh;
  const UsePartsStore use(fresh);
  const Job whole = make_project_job(h.project, whole_parts);
  if (kept.parts.size() != whole.parts.size()) return fmt::format("{} parts against {}", kept.parts.size(), whole.parts.size());
  for (std::size_t i = 0; i < kept.parts.size(); ++i)
    if (!(kept.parts[i] == whole.parts[i])) return fmt::format("part {} “{}” of the job differs", i, whole.parts[i].name);
  if (kept.hardware != whole.hardware) return "the job's hardware differs";
  return {};
}

TEST(IncrementalParts, EqualAWholeBuildAfterEveryStepOfRandomSequences) {
  const std::vector<StepFamily> all = step_families();
  std::map<std::string, int> accepted;
  int steps = 0;
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    ProjectHistory h = random_kitchen_history();
    StepSource s(seed);
    for (int i = 0; i < 520; ++i, ++steps) {
      const StepFamily& family = all[std::size_t(s.number(0, int(all.size()) - 1))];
      const auto [name, params] = family.step(s, live_ids(h.project));
      bool ok = true;
      if (name == "language") set_language(params);
      else ok = run_command(h, name, test::j(params)).has_value();
      if (ok) ++accepted[family.name];
      // What the commands kept is what the parts, the check and the job below read.
      const UsePartsStore use(h.parts);
      const std::string diff = parts_difference(h.project);
      ASSERT_EQ(diff, "") << "seed " << seed << ", step " << i << ": " << name << " " << params;
      const auto whole = expand_parts_whole(h.project);
      ASSERT_EQ(check_difference(h.project, whole), "") << "seed " << seed << ", step " << i << ": " << name;
      ASSERT_EQ(kept_hardware_difference(h.project), "") << "seed " << seed << ", step " << i << ": " << name;
      ASSERT_EQ(job_difference(h, whole), "") << "seed " << seed << ", step " << i << ": " << name;
    }
  }
  set_language("en");
  EXPECT_GE(steps, 2000);
  for (const StepFamily& f : all) EXPECT_GT(accepted[f.name], 0) << f.name << " never ran";
}

// Commands only check that their copy builds, leaving the parts' labels to the next build that
// hands them out: after runs of one to five commands read by nothing, the parts, the check and the
// job still equal those of a build from nothing.
TEST(IncrementalParts, EqualAWholeBuildAfterRunsOfCommandsReadByNothing) {
  const std::vector<StepFamily> all = step_families();
  int compared = 0;
  for (unsigned seed : {5u, 6u}) {
    ProjectHistory h = random_kitchen_history();
    StepSource s(seed);
    for (int i = 0; i < 400;) {
      const int run = s.number(1, 5);
      std::string last;
      for (int k = 0; k < run; ++k, ++i) {
        const StepFamily& family = all[std::size_t(s.number(0, int(all.size()) - 1))];
        const auto [name, params] = family.step(s, live_ids(h.project));
        if (name == "language") set_language(params);
        else (void)run_command(h, name, test::j(params));
        last = name + " " + params;
      }
      const UsePartsStore use(h.parts);
      const std::string diff = parts_difference(h.project);
      ASSERT_EQ(diff, "") << "seed " << seed << ", step " << i << ": " << last;
      const auto whole = expand_parts_whole(h.project);
      ASSERT_EQ(check_difference(h.project, whole), "") << "seed " << seed << ", step " << i << ": " << last;
      ASSERT_EQ(job_difference(h, whole), "") << "seed " << seed << ", step " << i << ": " << last;
      ++compared;
    }
  }
  set_language("en");
  EXPECT_GE(compared, 100);
}

// Objects added at the end of the last list that has any: a new part takes the label of an equal
// part before it or the next label, a label of the user's makes the others skip it, and a build
// that only checks the project (as a command's does) leaves labels that a later read hands out.
TEST(IncrementalParts, ObjectsAddedAtTheEndOfTheList) {
  ProjectHistory h = random_kitchen_history();
  ASSERT_EQ(parts_difference(h.project), "");
  const auto panel = [](Id id, double x, double width, std::string pos) {
    FreePanel p{.id = id, .name = fmt::format("Panel {}", id), .pos = std::move(pos), .material = "Chipboard 16"};
    p.segs = {SegLine{{0, 0}, {width, 0}}, SegLine{{width, 0}, {width, 400}}, SegLine{{width, 400}, {0, 400}},
              SegLine{{0, 400}, {0, 0}}};
    p.frame.origin = {x, 0, 6000};
    return Object{std::move(p)};
  };
  struct Step {
    const char* what;
    std::function<void(Project&)> change;
    bool checked_first;  // the project's build checked without labels before the parts are read
  };
  const std::vector<Step> steps = {
      {"a countertop", [](Project& p) {
         p.countertops.push_back(Countertop{.id = 700, .name = "Top", .material = "Chipboard 16",
                                            .position = {0, 720, 2000}, .length = 900, .depth = 600});
       }, true},
      {"the countertops removed", [](Project& p) { p.countertops.clear(); }, false},
      {"a panel like one before", [&](Project& p) { p.objects.push_back(panel(701, 0, 600, "")); }, true},
      {"two panels of new sizes", [&](Project& p) {
         p.objects.push_back(panel(702, 1000, 610, ""));
         p.objects.push_back(panel(703, 2000, 620, ""));
       }, false},
      {"a panel and a moved one", [&](Project& p) {
         std::get<FreePanel>(p.objects[0].v).frame.origin[0] += 5;
         p.objects.push_back(panel(704, 3000, 630, ""));
       }, true},
      {"a panel the user labelled 1", [&](Project& p) { p.objects.push_back(panel(705, 4000, 640, "1")); }, true},
      {"a panel the user labelled 99", [&](Project& p) { p.objects.push_back(panel(706, 5000, 650, "99")); }, false},
      {"a cabinet after the tree", [](Project& p) {
         p.objects.clear();
         Cabinet c = p.cabinets[0];
         c.id = 707;
         c.position[2] = 3000;
         p.cabinets.push_back(std::move(c));
       }, true},
      {"a cabinet at the end", [](Project& p) {
         Cabinet c = p.cabinets[1];
         c.id = 708;
         c.position[2] = 4000;
         p.cabinets.push_back(std::move(c));
       }, true},
      {"everything removed", [](Project& p) { p.cabinets.clear(); }, true},
      {"a panel in the empty project", [&](Project& p) { p.objects.push_back(panel(709, 0, 600, "")); }, true},
  };
  for (const Step& step : steps) {
    step.change(h.project);
    if (step.checked_first) {
      EXPECT_TRUE(check_parts_build(h.project)) << step.what;
    }
    ASSERT_EQ(parts_difference(h.project), "") << step.what;
  }
}

// An object's record that changes in place under the same id is built again, and two objects
// with one id build as a whole.
TEST(IncrementalParts, RebuildsAChangedRecordAndSharedIds) {
  ProjectHistory h = random_kitchen_history();
  ASSERT_EQ(parts_difference(h.project), "");
  h.project.cabinets[0].width += 50;
  EXPECT_EQ(parts_difference(h.project), "");
  h.project.materials[0].thickness = 18;
  EXPECT_EQ(parts_difference(h.project), "");
  h.project.cabinets[1].id = h.project.cabinets[0].id;
  EXPECT_EQ(parts_difference(h.project), "");
}

// An edit that changes the list's layout (an object more, fewer or with another count of parts)
// and rebuilds an object before the first change, whose parts keep their place, or after it.
TEST(IncrementalParts, ChangedLayoutsWithObjectsRebuiltBeforeAndAfterTheChange) {
  ProjectHistory h = random_kitchen_history();
  ASSERT_EQ(parts_difference(h.project), "");
  const auto step = [&](auto change) {
    change(h.project);
    return parts_difference(h.project);
  };
  EXPECT_EQ(step([](Project& p) {
              p.cabinets[0].width += 50;
              Object panel = p.objects.back();
              std::get<FreePanel>(panel.v).id = 500;
              std::get<FreePanel>(panel.v).frame.origin[0] += 700;
              p.objects.push_back(std::move(panel));
            }), "");
  EXPECT_EQ(step([](Project& p) {
              p.cabinets[1].position[0] += 10;
              p.countertops.clear();
            }), "");
  EXPECT_EQ(step([](Project& p) {
              p.cabinets[0].position[2] += 5;
              p.cabinets[4].shelves.push_back(Shelf{.section = 0, .height = 500});
              std::get<FreePanel>(p.objects[0].v).frame.origin[1] += 20;
            }), "");
  EXPECT_EQ(step([](Project& p) {
              Cabinet first = p.cabinets[2];
              first.id = 501;
              first.position[0] -= 800;
              p.cabinets.insert(p.cabinets.begin(), std::move(first));
              p.objects.pop_back();
            }), "");
  // The countertop's id passes to a free panel of one part at the end of the tree: the ids stand
  // in the same order with the same counts of parts, in other lists.
  EXPECT_EQ(step([](Project& p) {
              p.countertops = {Countertop{.id = 600, .name = "Worktop", .material = "Chipboard 16",
                                          .position = {0, 720, 0}, .length = 1600, .depth = 600}};
            }), "");
  EXPECT_EQ(step([](Project& p) {
              Object panel = p.objects.back();
              std::get<FreePanel>(panel.v).id = 600;
              p.objects.push_back(std::move(panel));
              p.countertops.clear();
              p.cabinets[0].position[0] += 5;
            }), "");
}

// Hardware holes that cross objects: a unit moved onto another, so that its parts, earlier in the
// list, take the other's holes; units swapped in the list and removed; a hardware item of the tree
// drilling a unit's side, moved, and the unit moved away from it and back.
TEST(IncrementalParts, HardwareHolesThatCrossObjects) {
  ProjectHistory h = random_kitchen_history();
  Furniture bracket{.id = 900, .name = "Bracket", .kind = "bracket",
                    .holes = {Hole{{-2, 400, 200}, {1, 0, 0}, 5, 10}, Hole{{-2, 500, 200}, {1, 0, 0}, 5, 10}}};
  std::vector<Project> steps;
  const auto step = [&](auto change) {
    change(h.project);
    steps.push_back(h.project);
  };
  step([](Project& p) { p.cabinets[2].position = p.cabinets[0].position; });
  step([](Project& p) { p.cabinets[0].position[0] += 1; });
  step([](Project& p) { p.cabinets[0].position = p.cabinets[2].position; });
  step([](Project& p) { p.cabinets[0].position[0] -= 1; });
  step([](Project& p) { std::swap(p.cabinets[0], p.cabinets[2]); });
  step([](Project& p) { p.cabinets.erase(p.cabinets.begin()); });
  step([&](Project& p) { p.objects.push_back(Object{bracket}); });
  step([](Project& p) { p.cabinets[1].position[0] += 300; });
  step([](Project& p) { p.cabinets[1].position[0] -= 300; });
  step([](Project& p) { std::get<Furniture>(p.objects.back().v).frame.origin[1] += 150; });
  step([](Project& p) { p.cabinets[1].doors = 0; });
  step([](Project& p) { p.objects.pop_back(); });
  step([](Project& p) { p.cabinets.insert(p.cabinets.begin(), p.cabinets.back()); p.cabinets.front().id = 77; });
  // A user's label that is also a number, given, changed and taken back; a unit whose fastener
  // is unknown, refused once its parts are built, then mended.
  const auto first_panel = [](Project& p) -> FreePanel& {
    for (Object& o : p.objects.edited())
      if (auto* panel = std::get_if<FreePanel>(&o.v)) return *panel;
    throw std::logic_error("no free panel");
  };
  step([&](Project& p) { first_panel(p).pos = "2"; });
  step([&](Project& p) { first_panel(p).pos = " 3 "; });
  step([&](Project& p) { first_panel(p).pos.clear(); });
  step([](Project& p) { p.cabinets[1].fastener = "No such fastener"; });
  step([](Project& p) { p.cabinets[1].position[0] += 1; p.cabinets[1].fastener = "Confirmat 7x50"; });
  step([](Project& p) { p.cabinets[2].fastener = "No such fastener"; p.cabinets[3].width += 10; });
  step([](Project& p) { p.cabinets[2].fastener = "Confirmat 7x50"; });
  ASSERT_FALSE(expand_parts_whole(steps[steps.size() - 2]).has_value());
  for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(parts_difference(steps[i]), "") << "step " << i;
  // The same projects again in another order, each from the cache the one before left.
  for (std::size_t i = steps.size(); i-- > 0;) EXPECT_EQ(parts_difference(steps[i]), "") << "back, step " << i;
}

// A unit moved far off takes its hardware holes with it; a unit earlier in the list then moved
// onto it takes them, found where they went and not where they were.
TEST(IncrementalParts, HolesOfAMovedUnitAreFoundWhereTheyWent) {
  ProjectHistory h = random_kitchen_history();
  ASSERT_EQ(parts_difference(h.project), "");
  ASSERT_EQ(h.project.cabinets[2].width, h.project.cabinets[4].width);
  h.project.cabinets[4].position[0] += 3000;
  EXPECT_EQ(parts_difference(h.project), "");
  h.project.cabinets[2].position = h.project.cabinets[4].position;
  EXPECT_EQ(parts_difference(h.project), "");
  h.project.cabinets[2].position[0] -= 3000;
  EXPECT_EQ(parts_difference(h.project), "");
}

// Two documents edited in turn on one thread: each finds its own objects kept, as built by its
// own last command, and its parts equal a build from nothing.
TEST(IncrementalParts, EachDocumentKeepsItsPartsWhileAnotherIsBuilt) {
  ProjectHistory first = random_kitchen_history();
  ProjectHistory second = random_kitchen_history();
  ASSERT_TRUE(run_command(second, "cabinet.add", test::j(R"({"width": 500, "height": 720, "depth": 560, "material": "Chipboard 16"})")));
  for (int step = 0; step < 4; ++step) {
    ProjectHistory& h = step % 2 == 0 ? first : second;
    ASSERT_TRUE(run_command(h, "object.move", test::j(fmt::format(R"({{"ids": [{}], "d": [5, 0, 0]}})", h.project.cabinets[0].id))));
    const ProjectHistory& other = step % 2 == 0 ? second : first;
    const UsePartsStore use(other.parts);
    const std::vector<const std::vector<HardwareItem>*> kept = kept_cabinet_hardware(other.project);
    EXPECT_TRUE(std::ranges::all_of(kept, [](const auto* list) { return list != nullptr; })) << "step " << step;
    EXPECT_TRUE(kept_unit_fasteners(other.project)) << "step " << step;
    EXPECT_EQ(parts_difference(other.project), "") << "step " << step;
  }
}

}  // namespace
}  // namespace velk
