#pragma once

#include <map>
#include <string>

namespace testsupport {

// Builds a zip archive in memory from entry name -> bytes (deflated), for package tests.
std::string makeZip(const std::map<std::string, std::string>& entries);

// A minimal SVG of a filled rectangle covering (x, y, w, h) in user units.
std::string rectSvg(double x, double y, double w, double h, const std::string& fill = "#406080");

}  // namespace testsupport
