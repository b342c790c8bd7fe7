#pragma once
// The parts list table: its ten column titles and the cells of one part's row. Rows are made only
// for the parts on screen, so the table of a large job costs what its visible rows cost.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/production/job.h"

namespace velk {

inline constexpr std::size_t parts_table_columns = 10;

// The English titles, in column order: "№", "Item name", "Material", "Length", "Width",
// "Thickness", "L1", "L2", "W1", "W2".
const std::array<std::string_view, parts_table_columns>& parts_table_titles();

// A size as the table writes it: to one decimal, halves away from zero, without ".0" for a whole
// number, never "-0".
std::string parts_table_number(double value);

// Part `n`'s cells: its label, name, material text without carriage returns, cut length and width,
// thickness, and the thickest band of each side (L1, L2, W1, W2; empty for none). `n` must be
// below the number of parts.
std::array<std::string, parts_table_columns> parts_table_row(const Job& job, std::size_t n);

}  // namespace velk
