#pragma once
// A kind of finding lists at most `findings_listed_per_kind` entries; the rest are counted in one
// closing entry of that kind, so that a project of many coincident units gives a list (and a
// reply, and a window) of bounded size.
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "core/io/reply_records.h"

namespace velk {

inline constexpr std::size_t findings_listed_per_kind = 1000;

// Gathers one kind's entries in order: the first ones listed, the rest only counted.
class KindFindings {
 public:
  // Whether the next entry is listed; when not, `count_left_out` is called instead of `add`.
  bool listing() const { return listed_.size() < findings_listed_per_kind; }
  void add(Issue issue) { listed_.push_back(std::move(issue)); }
  void count_left_out(std::size_t n = 1) { left_out_ += n; }
  // The listed entries, closed by "… and {} more" of `kind` when any were left out.
  std::vector<Issue> take(std::string_view kind) &&;

 private:
  std::vector<Issue> listed_;
  std::size_t left_out_ = 0;
};

// A list of one kind cut to the listed number and closed with the count of the rest.
std::vector<Issue> capped_findings(std::vector<Issue> issues, std::string_view kind);

// The problems a list stands for: its entries, each closing entry counting what it left out.
std::size_t problem_count(std::span<const Issue> issues);

}  // namespace velk
