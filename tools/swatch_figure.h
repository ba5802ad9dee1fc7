#pragma once

#include <filesystem>
#include <ostream>

namespace tools {

// How well a game's swatches give the colour they show. For each of the panels skin, hair, lips
// and background it opens the panel and taps every swatch, then prints one line per swatch:
//   PANEL c_N R G B SECOND
// R G B is the median (per channel) of the area the panel colours: the pixels that differ between
// the frames after swatch c_1 and after swatch c_3. SECOND is the share of the inside of that area
// (its pixels whose eight neighbours lie in it too), in percent, that lies at least 24 (RGB
// distance) from the median: how much of a second tone, its shading, the area keeps. The frame is
// drawn at width x height pixels. With `strips`, also writes there, per panel, a picture of every
// swatch's result cut to the panel's area (NAME-swatches-PANEL.png). Returns the exit status.
int swatchFigure(const std::filesystem::path& file, int width, int height, std::ostream& out,
                 std::ostream& err, const std::filesystem::path& strips = {});

}  // namespace tools
