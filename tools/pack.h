#pragma once

#include <filesystem>
#include <ostream>

namespace tools {

// Zips the source folder `source` into the package `out` (entries in sorted order, fixed
// times, so the same sources give the same bytes), then checks the result. Returns the exit
// status: 0, or 1 with one line per fault on `err`.
int pack(const std::filesystem::path& source, const std::filesystem::path& out, std::ostream& err);

// Checks a package: it reads within every cap, its art decodes, and its scene fits the
// contract of its variant (or of the launcher, for a package without a variant). Prints one
// line per fault; returns 0 when there is none, else 1.
int check(const std::filesystem::path& package, std::ostream& out);
// One line of drawing figures for a package (see platform/draw_budget.h), or its faults.
int cost(const std::filesystem::path& package, std::ostream& out);

}  // namespace tools
