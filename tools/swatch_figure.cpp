/*
 * Measures what each swatch does to the pixels of a running game. For each panel it opens a new
 * app, opens the panel, and compares two swatch frames to find the area the panel colours. It then
 * taps through the swatches, taking the median colour and the share of a second tone from that
 * area in each frame. If a strip folder is given, the same frames are also cut down and gathered
 * into one picture per panel.
 */
#include "tools/swatch_figure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/app_setup.h"
#include "platform/package_loader.h"
#include "platform/render/compositor.h"
#include "platform/render/png_file.h"
#include "platform/taps.h"

namespace tools {

namespace {

constexpr int kSwatches = 48;
constexpr double kSecondTone = 24.0;

struct ColourPanel {
  const char* name;
  const char* button;
};
constexpr std::array<ColourPanel, 4> kPanels{{{"skin", "btns/skins"},
                                              {"hair", "btns/hair_1"},
                                              {"lips", "btns/lips"},
                                              {"background", "btns/backs"}}};

// The index counts pixels across the whole buffer, so it fits rows that are width * 4 bytes long
// with no padding. Copying the bytes avoids alignment and aliasing trouble.
std::uint32_t pixel(const platform::Raster& r, std::size_t i) {
  std::uint32_t p;
  std::memcpy(&p, r.pixels.data() + i * 4, 4);
  return p;
}

// Channel 0 is red, 1 green and 2 blue, taken from the low 24 bits: 0xFF336699 gives 0x33, 0x66
// and 0x99.
int channel(std::uint32_t p, int c) { return static_cast<int>((p >> (16 - 8 * c)) & 0xFF); }

bool tapPath(app::App& app, const std::string& path, std::ostream& err) {
  platform::Node* node = app.find("game/" + path);
  if (!node) {
    err << "swatches: no node " << path << '\n';
    return false;
  }
  platform::dispatchTap(*node);
  return true;
}

std::unique_ptr<app::App> open(const std::filesystem::path& file, int width, int height,
                               std::ostream& err) {
  app::AppSetup setup;
  setup.content = std::filesystem::absolute(file).parent_path();
  setup.os = "linux";
  setup.package = file.filename().string();
  setup.width = width;
  setup.height = height;
  auto made = app::App::make(setup, {});
  if (!made) {
    err << made.faults().front().line() << '\n';
    return nullptr;
  }
  std::unique_ptr<app::App> app = std::move(*made);
  app->finishLoading();
  // Callers dereference the compositor and tap the swatch nodes without a further check of the
  // app, so both are tested here.
  if (!app->loader().content() || !app->find("game/brder/c_1") || !app->compositor()) {
    err << file.filename().string() << ": does not load as a game with swatches\n";
    return nullptr;
  }
  return app;
}

// A picture of every swatch's result: the box around the panel's area (at least kMinTile wide
// and high, for the look round it), each swatch's frame cut to it, thinned to at most kMaxTile
// wide, in rows of kColumns on white.
constexpr int kColumns = 8, kMinTile = 160, kMaxTile = 240, kGap = 4;

struct Strip {
  int x0 = 0, y0 = 0, w = 0, h = 0, step = 1, tw = 0, th = 0;
  platform::Raster picture;

  // The right and bottom edges x1 and y1 are exclusive, so x1 - x0 is the width of the box.
  Strip(const std::vector<std::size_t>& area, int width, int height) {
    int x1 = 0, y1 = 0;
    x0 = width;
    y0 = height;
    for (std::size_t i : area) {
      const int x = static_cast<int>(i % static_cast<std::size_t>(width));
      const int y = static_cast<int>(i / static_cast<std::size_t>(width));
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x + 1);
      y1 = std::max(y1, y + 1);
    }
    // With no area the loop leaves x0 at the full width and x1 at 0, a negative size; the reset
    // gives a minimum tile at the origin instead.
    if (area.empty()) x0 = y0 = x1 = y1 = 0;
    // A small box grows about its centre to at least 160 by 120. An area 100 wide starting at x
    // 500 grows by 60, so x0 becomes 470 and w 160. At the frame's edges the box is clamped, so it
    // never reads outside the frame.
    const int grow = std::max(0, kMinTile - (x1 - x0)),
              growY = std::max(0, kMinTile * 3 / 4 - (y1 - y0));
    x0 = std::max(0, x0 - grow / 2);
    y0 = std::max(0, y0 - growY / 2);
    w = std::min(width - x0, x1 - x0 + grow);
    h = std::min(height - y0, y1 - y0 + growY);
    // Rounded up so that a tile stays within kMaxTile: w 500 gives step 739 / 240 = 3 and a tile
    // 166 wide, while w 240 keeps step 1.
    step = std::max(1, (w + kMaxTile - 1) / kMaxTile);
    tw = w / step;
    th = h / step;
    const int rows = (kSwatches + kColumns - 1) / kColumns;
    picture.width = kColumns * (tw + kGap) + kGap;
    picture.height = rows * (th + kGap) + kGap;
    picture.stride = picture.width * 4;
    picture.pixels.assign(static_cast<std::size_t>(picture.stride) * picture.height, 0xFF);
  }

  void put(int swatch, const platform::Raster& frame) {
    // Swatches count from 1, so swatch 10 lands in column 1 of row 1, both counted from 0.
    const int col = (swatch - 1) % kColumns, row = (swatch - 1) / kColumns;
    for (int y = 0; y < th; ++y)
      for (int x = 0; x < tw; ++x) {
        const std::size_t from =
            static_cast<std::size_t>((y0 + y * step) * frame.stride + (x0 + x * step) * 4);
        const std::size_t to = static_cast<std::size_t>(
            (kGap + row * (th + kGap) + y) * picture.stride + (kGap + col * (tw + kGap) + x) * 4);
        std::memcpy(picture.pixels.data() + to, frame.pixels.data() + from, 4);
      }
  }
};

}  // namespace

int swatchFigure(const std::filesystem::path& file, int width, int height, std::ostream& out,
                 std::ostream& err, const std::filesystem::path& strips) {
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  for (const ColourPanel& panel : kPanels) {
    // each panel on the game as it starts
    std::unique_ptr<app::App> app = open(file, width, height, err);
    if (!app) return 1;
    platform::Compositor& compositor = *app->compositor();
    // The lambda returns its frame by value, so the frames kept below outlast later draws.
    auto frameAfter = [&](int swatch) {
      tapPath(*app, "brder/c_" + std::to_string(swatch), err);
      compositor.draw(app->root());
      return compositor.frame();
    };
    // The swatch paths are the same for all panels, so the panel must be opened before any swatch
    // is tapped.
    if (!tapPath(*app, panel.button, err)) return 1;
    const platform::Raster black = frameAfter(1);
    const platform::Raster white = frameAfter(3);
    std::vector<char> changed(pixels);
    std::vector<std::size_t> area;
    for (std::size_t i = 0; i < pixels; ++i)
      if (pixel(black, i) != pixel(white, i)) {
        changed[i] = 1;
        area.push_back(i);
      }
    // The second tone is counted inside the area only: its rim blends with what lies around it
    // and would pass for shading.
    std::vector<std::size_t> inside;
    const std::size_t w = static_cast<std::size_t>(width);
    for (std::size_t i : area) {
      const std::size_t x = i % w;
      // Pixels on the frame's border lack some of the eight neighbours, and the unsigned index
      // arithmetic below would wrap or run past the end for them.
      if (x == 0 || x + 1 == w || i < w || i + w >= pixels) continue;
      bool all = true;
      for (std::size_t j : {i - w - 1, i - w, i - w + 1, i - 1, i + 1, i + w - 1, i + w, i + w + 1})
        all = all && changed[j];
      if (all) inside.push_back(i);
    }
    std::optional<Strip> strip;
    if (!strips.empty()) strip.emplace(area, width, height);
    for (int swatch = 1; swatch <= kSwatches; ++swatch) {
      // The frame for swatch 3 is already at hand, so it is not drawn again. Swatch 1 is tapped
      // anew because the app was left on 3.
      const platform::Raster frame = swatch == 3 ? white : frameAfter(swatch);
      if (strip) strip->put(swatch, frame);
      std::array<int, 3> median{};
      std::vector<int> values(area.size());
      for (int c = 0; c < 3; ++c) {
        for (std::size_t k = 0; k < area.size(); ++k) values[k] = channel(pixel(frame, area[k]), c);
        // An empty area leaves the median at 0 0 0, and its line is still printed.
        if (values.empty()) break;
        // Finding the median needs only the middle element in place, not a full sort. For an even
        // count it is the upper of the two middle values: index 2 of 4. The reordering loses the
        // pixel order, so values is refilled for each channel.
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        median[c] = values[values.size() / 2];
      }
      std::size_t second = 0;
      for (std::size_t i : inside) {
        const std::uint32_t p = pixel(frame, i);
        double d2 = 0;
        for (int c = 0; c < 3; ++c) d2 += std::pow(channel(p, c) - median[c], 2);
        // Squares are compared to spare a root; the limit is 576. A pixel 14 off in each channel
        // gives 588 and counts, one 13 off gives 507 and does not.
        if (d2 >= kSecondTone * kSecondTone) ++second;
      }
      const double share =
          inside.empty() ? 0.0
                         : 100.0 * static_cast<double>(second) / static_cast<double>(inside.size());
      out << panel.name << " c_" << swatch << ' ' << median[0] << ' ' << median[1] << ' '
          << median[2] << ' ' << std::fixed << std::setprecision(1) << share << '\n';
    }
    if (strip) {
      // The package a.dress and the panel skin give a-swatches-skin.png.
      const std::filesystem::path png =
          strips / (file.stem().string() + "-swatches-" + panel.name + ".png");
      if (!platform::writePngFile(strip->picture, png.string())) {
        err << png.string() << ": cannot be written\n";
        return 1;
      }
    }
  }
  return 0;
}

}  // namespace tools
