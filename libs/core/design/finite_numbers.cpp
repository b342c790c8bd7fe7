#include "core/design/finite_numbers.h"

#include <cmath>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace velk {

namespace {

// Walks the records depth first and keeps the path of the first bad number.
class Finder {
 public:
  std::optional<std::string> found;

  void n(std::string_view key, double v) {
    if (!found && !std::isfinite(v)) found = path_to(key);
  }
  void n(std::string_view key, const std::optional<double>& v) {
    if (v) n(key, *v);
  }
  template <std::size_t N>
  void n(std::string_view key, const std::array<double, N>& a) {
    for (double v : a) n(key, v);
  }
  template <std::size_t N>
  void n(std::string_view key, const std::optional<std::array<double, N>>& a) {
    if (a) n(key, *a);
  }
  void n(std::string_view key, const std::vector<double>& list) {
    for (double v : list) n(key, v);
  }
  void n(std::string_view key, const std::vector<Point>& list) {
    for (const Point& p : list) n(key, p);
  }

  // Each element of a list under "key[i]".
  template <class T>
  void each(std::string_view key, const std::vector<T>& list) {
    for (std::size_t i = 0; i < list.size() && !found; ++i) {
      path_.push_back(fmt::format("{}[{}]", key, i));
      walk(*this, list[i]);
      path_.pop_back();
    }
  }
  template <class T>
  void one(std::string_view key, const std::optional<T>& r) {
    if (!r || found) return;
    path_.emplace_back(key);
    walk(*this, *r);
    path_.pop_back();
  }
  template <class T>
  void one(std::string_view key, const T& r) {
    if (found) return;
    path_.emplace_back(key);
    walk(*this, r);
    path_.pop_back();
  }

 private:
  std::string path_to(std::string_view key) const {
    std::string s;
    for (const std::string& p : path_) s += p + ".";
    return s + std::string(key);
  }
  std::vector<std::string> path_;
};

void walk(Finder& f, const Material& m) {
  f.n("thickness", m.thickness);
  f.n("sheet", m.sheet);
  f.n("coef", m.coef);
  f.n("trim", m.trim);
  f.n("kerf", m.kerf);
  f.n("texture_size", m.texture_size);
  f.n("price", m.price);
  f.n("weight", m.weight);
}

void walk(Finder& f, const EdgeMaterial& e) {
  f.n("thickness", e.thickness);
  f.n("width", e.width);
  f.n("price", e.price);
  f.n("allowance", e.allowance);
  f.n("overhang", e.overhang);
}

void walk(Finder& f, const Shelf& s) { f.n("height", s.height); }
void walk(Finder& f, const Oven& o) {
  f.n("niche", o.niche);
  f.n("vent", o.vent);
}
void walk(Finder& f, const Blind& b) {
  f.n("width", b.width);
  f.n("spacer", b.spacer);
}
void walk(Finder& f, const BackGroove& g) {
  f.n("offset", g.offset);
  f.n("depth", g.depth);
  f.n("width", g.width);
}
void walk(Finder& f, const Handle& h) {
  f.n("centres", h.centres);
  f.n("dx", h.dx);
  f.n("dy", h.dy);
  f.n("drawer_x", h.drawer_x);
}

void walk(Finder& f, const Cabinet& c) {
  f.n("position", c.position);
  f.n("width", c.width);
  f.n("height", c.height);
  f.n("depth", c.depth);
  f.n("plinth", c.plinth);
  f.n("plinth_recess", c.plinth_recess);
  f.n("rails", c.rails);
  f.one("back_groove", c.back_groove);
  f.n("partitions", c.partitions);
  f.each("shelves", c.shelves);
  f.n("door_gap", c.door_gap);
  f.n("drawers", c.drawers);
  f.n("drawer_depth", c.drawer_depth);
  f.one("handle", c.handle);
  f.one("blind", c.blind);
  f.one("oven", c.oven);
  f.n("rotation", c.rotation);
}

void walk(Finder& f, const Wing& w) {
  f.n("length", w.length);
  f.n("width", w.width);
  f.n("radius", w.radius);
}
void walk(Finder& f, const Cutout& c) {
  f.n("center", c.center);
  f.n("size", c.size);
  f.n("diameter", c.diameter);
  f.n("radius", c.radius);
}
void walk(Finder& f, const Countertop& t) {
  f.n("position", t.position);
  f.n("length", t.length);
  f.n("depth", t.depth);
  f.one("wing", t.wing);
  f.each("cutouts", t.cutouts);
  f.n("rotation", t.rotation);
}

void walk(Finder& f, const Corner& c) {
  f.n("position", c.position);
  f.n("width_x", c.width_x);
  f.n("width_z", c.width_z);
  f.n("height", c.height);
  f.n("depth", c.depth);
  f.n("plinth", c.plinth);
  f.n("shelves", c.shelves);
  f.n("door_gap", c.door_gap);
}

void walk(Finder& f, const Frame& fr) {
  f.n("origin", fr.origin);
  f.n("x", fr.x);
  f.n("y", fr.y);
  f.n("z", fr.z);
}
void walk(Finder& f, const Seg& s) {
  std::visit(
      [&](const auto& seg) {
        using S = std::decay_t<decltype(seg)>;
        if constexpr (std::is_same_v<S, SegLine>) {
          f.n("a", seg.a);
          f.n("b", seg.b);
        } else if constexpr (std::is_same_v<S, SegArc>) {
          f.n("a", seg.a);
          f.n("b", seg.b);
          f.n("c", seg.c);
        } else {
          f.n("c", seg.c);
          f.n("r", seg.r);
        }
      },
      s);
}
void walk(Finder& f, const Edge& e) {
  f.n("thickness", e.thickness);
  f.n("width", e.width);
  f.n("allowance", e.allowance);
  f.n("overhang", e.overhang);
}
void walk(Finder& f, const Groove& g) {
  f.n("path", g.path[0]);
  f.n("path", g.path[1]);
  f.n("across", g.across);
  f.n("z", g.z);
}
void walk(Finder& f, const Hole& h) {
  f.n("pos", h.pos);
  f.n("dir", h.dir);
  f.n("diameter", h.diameter);
  f.n("depth", h.depth);
}
void walk(Finder& f, const Object& o);
void walk(Finder& f, const FreePanel& p) {
  f.each("segs", p.segs);
  f.each("edges", p.edges);
  f.each("holes", p.holes);
  f.each("grooves", p.grooves);
  f.one("frame", p.frame);
}
void walk(Finder& f, const Block& b) {
  f.one("frame", b.frame);
  f.each("children", b.children);
}
void walk(Finder& f, const Furniture& u) {
  f.one("frame", u.frame);
  f.each("holes", u.holes);
  f.n("lo", u.lo);
  f.n("hi", u.hi);
}
void walk(Finder& f, const Object& o) {
  std::visit([&](const auto& r) { walk(f, r); }, o.v);
}

void walk(Finder& f, const FastenerInst& i) {
  if (i.positions) f.n("positions", *i.positions);
}
void walk(Finder& f, const HoleDef& h) {
  f.n("at", h.at);
  f.n("at_t", h.at_t);
  f.n("at_tb", h.at_tb);
  f.n("dir", h.dir);
  f.n("diameter", h.diameter);
  f.n("depth", h.depth);
  f.n("depth_t", h.depth_t);
}
void walk(Finder& f, const Def& d) {
  f.each("holes", d.holes);
  f.n("offset", d.offset);
  f.n("step", d.step);
  f.n("grid", d.grid);
  f.n("price", d.price);
}
void walk(Finder& f, const Guide& g) { f.n("at", g.at); }

void prices(Finder& f, std::string_view key, const PriceMap& map) {
  for (const auto& [name, price] : map) f.n(key, price);
}
void walk(Finder& f, const HoleRate& r) {
  f.n("diameter", r.diameter);
  f.n("price", r.price);
}
void walk(Finder& f, const Extra& e) { f.n("per", e.per); }
void walk(Finder& f, const SerialStep& s) { f.n("work", s.work); }
void walk(Finder& f, const Markup& m) {
  f.n("factor", m.factor);
  f.n("add", m.add);
}
void walk(Finder& f, const Collection& c) { f.one("handle", c.handle); }
void walk(Finder& f, const Pricing& p) {
  prices(f, "hardware", p.hardware);
  for (auto [key, v] : {std::pair{"cutting", p.cutting}, {"edging", p.edging}, {"drilling", p.drilling},
                        {"grooving", p.grooving}, {"assembly", p.assembly}, {"overhead", p.overhead},
                        {"profit", p.profit}, {"tax", p.tax}, {"cutting_curved", p.cutting_curved}})
    f.n(key, v);
  f.each("holes", p.holes);
  prices(f, "install", p.install);
  f.each("extras", p.extras);
  f.each("serial", p.serial);
  f.each("markups", p.markups);
  f.each("collections", p.collections);
}

void walk(Finder& f, const Item& i) {
  for (auto [key, v] : {std::pair{"at", i.at}, {"width", i.width}, {"height", i.height}, {"bottom", i.bottom},
                        {"depth", i.depth}, {"off", i.off}})
    f.n(key, v);
}
void walk(Finder& f, const Room& r) {
  f.n("origin", r.origin);
  f.n("width", r.width);
  f.n("depth", r.depth);
  f.n("height", r.height);
  f.n("wall", r.wall);
  f.each("items", r.items);
}

void walk(Finder& f, const Molding& m) {
  f.n("path", m.path);
  f.n("size", m.size);
  f.n("piece", m.piece);
}

void walk(Finder& f, const Service& s) {
  f.n("price", s.price);
  f.n("qty", s.qty);
}
void walk(Finder& f, const Payment& p) { f.n("amount", p.amount); }
void walk(Finder&, const State&) {}
void walk(Finder& f, const Order& o) {
  f.n("discount", o.discount);
  f.n("discount_percent", o.discount_percent);
  f.each("services", o.services);
  f.each("payments", o.payments);
  f.each("states", o.states);
}

void walk(Finder& f, const WallIds& w) {
  if (const auto* right = std::get_if<WallRight>(&w.first)) f.n("Right", right->x);
}
void walk(Finder& f, const KitchenDecor& d) {
  f.n("origin", d.origin);
  f.n("right_x", d.right_x);
  f.n("front_wall", d.front_wall);
  f.n("wall_bottom", d.wall_bottom);
  f.each("walls", d.walls);
  f.each("countertops", d.countertops);
}

}  // namespace

std::optional<std::string> first_non_finite(const Project& p) {
  Finder f;
  f.each("materials", p.materials);
  f.each("edges", p.edges);
  f.each("cabinets", p.cabinets);
  f.each("countertops", p.countertops);
  f.each("corners", p.corners);
  f.each("objects", p.objects);
  f.each("fasteners", p.fasteners);
  f.each("fastener_defs", p.fastener_defs);
  f.each("guides", p.guides);
  f.one("pricing", p.pricing);
  f.one("room", p.room);
  f.each("moldings", p.moldings);
  f.one("order", p.order);
  f.one("kitchen_decor", p.kitchen_decor);
  return f.found;
}

}  // namespace velk
