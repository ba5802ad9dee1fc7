#pragma once

#include <string>

#include "platform/art.h"

namespace platform {

// Writes a premultiplied ARGB32 raster as a PNG of straight RGBA. False on any failure.
bool writePngFile(const Raster& raster, const std::string& path);

}  // namespace platform
