// The browser build's SVG rasteriser: resvg through its C API (a static wasm library from the
// web build's library cache, see scripts/web-libs).
#include <resvg.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/parallel.h"
#include "platform/svg_rasteriser.h"

// The C API this file was written against; a different library fails the build here.
static_assert(RESVG_MAJOR_VERSION == 0 && RESVG_MINOR_VERSION == 48,
              "the web build expects resvg 0.48's C API");

namespace platform {

namespace {

// Options shared by every parse: no resources folder and no fonts, so a document can reach no
// file (package art draws letters as paths).
const resvg_options* options() {
  static resvg_options* made = [] {
    resvg_options* o = resvg_options_create();
    resvg_options_set_shape_rendering_mode(o, RESVG_SHAPE_RENDERING_GEOMETRIC_PRECISION);
    return o;
  }();
  return made;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The value of attribute `name` on the document's root element, read from its start tag.
std::optional<std::string_view> rootAttribute(std::string_view svg, std::string_view name) {
  size_t at = 0;
  // Skip the declaration, comments and processing instructions before the root.
  for (;;) {
    at = svg.find('<', at);
    if (at == std::string_view::npos || at + 1 >= svg.size()) return std::nullopt;
    if (svg.compare(at, 4, "<!--") == 0) {
      at = svg.find("-->", at);
      if (at == std::string_view::npos) return std::nullopt;
    } else if (svg[at + 1] != '?' && svg[at + 1] != '!') {
      break;
    }
    ++at;
  }
  size_t i = at + 1;
  while (i < svg.size() && !isSpace(svg[i]) && svg[i] != '>' && svg[i] != '/') ++i;
  while (i < svg.size()) {
    while (i < svg.size() && isSpace(svg[i])) ++i;
    if (i >= svg.size() || svg[i] == '>' || svg[i] == '/') return std::nullopt;
    const size_t nameStart = i;
    while (i < svg.size() && svg[i] != '=' && !isSpace(svg[i]) && svg[i] != '>') ++i;
    const std::string_view attribute = svg.substr(nameStart, i - nameStart);
    while (i < svg.size() && isSpace(svg[i])) ++i;
    if (i >= svg.size() || svg[i] != '=') return std::nullopt;
    ++i;
    while (i < svg.size() && isSpace(svg[i])) ++i;
    if (i >= svg.size() || (svg[i] != '"' && svg[i] != '\'')) return std::nullopt;
    const char quote = svg[i++];
    const size_t end = svg.find(quote, i);
    if (end == std::string_view::npos) return std::nullopt;
    if (attribute == name) return svg.substr(i, end - i);
    i = end + 1;
  }
  return std::nullopt;
}

bool readNumbers(std::string_view text, double* out, int count) {
  const std::string copy(text);
  const char* p = copy.c_str();
  for (int k = 0; k < count; ++k) {
    while (isSpace(*p) || *p == ',') ++p;
    char* end = nullptr;
    out[k] = std::strtod(p, &end);
    if (end == p) return false;
    p = end;
  }
  while (isSpace(*p) || *p == ',') ++p;
  return *p == '\0';
}

class ResvgPicture final : public SvgPicture {
 public:
  explicit ResvgPicture(resvg_render_tree* tree) : tree_(tree) {
    const resvg_size size = resvg_get_image_size(tree);
    sizeWidth_ = size.width;
    sizeHeight_ = size.height;
  }
  ~ResvgPicture() override { resvg_tree_destroy(tree_); }

  void draw(double scaleX, double scaleY, double left, double top, unsigned char* pixels, int width,
            int height, int stride) const override {
    if (width <= 0 || height <= 0 || !(sizeWidth_ > 0) || !(sizeHeight_ > 0)) return;
    // The tree's space is its size, the viewBox stretched onto it: map that back to user units,
    // then user units to pixels with (left, top) on pixel (0, 0).
    const double userPerX = viewWidth / sizeWidth_, userPerY = viewHeight / sizeHeight_;
    // The rasteriser samples coverage on four sub-rows a pixel row, so an edge along a row lands
    // on a coarse step. Drawing kSubRows rows for each and averaging them makes the steps finer:
    // with two, the start screens went from 1.8-2.0% to about 1% of pixels more than 8/255 off
    // the native ones (four gained little more for twice the cost).
    const int rows = height * kSubRows;
    resvg_transform t{};
    t.a = static_cast<float>(scaleX * userPerX);
    t.d = static_cast<float>(scaleY * kSubRows * userPerY);
    t.e = static_cast<float>((viewX - left) * scaleX);
    t.f = static_cast<float>((viewY - top) * scaleY * kSubRows);
    // resvg draws packed rows of premultiplied RGBA bytes.
    const size_t packed = static_cast<size_t>(width) * 4;
    std::vector<unsigned char> scratch(packed * static_cast<size_t>(rows), 0);
    // A large raster is drawn in bands of rows side by side (the parsed tree is only read): the
    // frame that needs a game's backdrop waited for one thread to draw all of it, while the
    // other threads had long finished the small pictures.
    const auto bands = static_cast<std::size_t>(std::clamp<std::int64_t>(
        static_cast<std::int64_t>(width) * height / kBandPixels, 1, kMostBands));
    const double firstRow = (viewY - top) * scaleY * kSubRows;
    parallelFor(
        bands,
        [&](std::size_t band) {
          const int first = static_cast<int>(static_cast<std::size_t>(rows) * band / bands);
          const int end = static_cast<int>(static_cast<std::size_t>(rows) * (band + 1) / bands);
          resvg_transform part = t;
          part.f = static_cast<float>(firstRow - first);
          resvg_render(
              tree_, part, static_cast<std::uint32_t>(width),
              static_cast<std::uint32_t>(end - first),
              reinterpret_cast<char*>(scratch.data() + packed * static_cast<size_t>(first)));
        },
        static_cast<unsigned>(bands));
    // Average the sub-rows, and RGBA bytes become native-endian 0xAARRGGBB words (BGRA bytes on
    // wasm): red and blue swap.
    for (int row = 0; row < height; ++row) {
      const unsigned char* from = scratch.data() + packed * static_cast<size_t>(row * kSubRows);
      unsigned char* to = pixels + static_cast<size_t>(stride) * static_cast<size_t>(row);
      for (int col = 0; col < width; ++col, from += 4, to += 4) {
        unsigned sum[4] = {0, 0, 0, 0};
        for (int k = 0; k < kSubRows; ++k)
          for (int c = 0; c < 4; ++c) sum[c] += from[packed * static_cast<size_t>(k) + c];
        to[0] = static_cast<unsigned char>((sum[2] + kSubRows / 2) / kSubRows);
        to[1] = static_cast<unsigned char>((sum[1] + kSubRows / 2) / kSubRows);
        to[2] = static_cast<unsigned char>((sum[0] + kSubRows / 2) / kSubRows);
        to[3] = static_cast<unsigned char>((sum[3] + kSubRows / 2) / kSubRows);
      }
    }
  }

 private:
  static constexpr int kSubRows = 2;
  // Pixels a band holds at least, and the most bands one raster is cut into.
  static constexpr std::int64_t kBandPixels = 32 * 1024;
  static constexpr std::int64_t kMostBands = 8;
  resvg_render_tree* tree_;
  double sizeWidth_ = 0, sizeHeight_ = 0;
};

const char* parseFault(std::int32_t code) {
  switch (code) {
    case RESVG_ERROR_NOT_AN_UTF8_STR:
      return "is not UTF-8 text";
    case RESVG_ERROR_ELEMENTS_LIMIT_REACHED:
      return "has too many elements";
    case RESVG_ERROR_INVALID_SIZE:
      return "has no valid size";
    default:
      return "does not parse";
  }
}

}  // namespace

std::unique_ptr<SvgPicture> parseSvgPicture(std::string_view svg, std::string& error) {
  resvg_render_tree* tree = nullptr;
  const std::int32_t code = resvg_parse_tree_from_data(svg.data(), svg.size(), options(), &tree);
  if (code != RESVG_OK || !tree) {
    error = std::string("is not valid SVG: ") + parseFault(code);
    return nullptr;
  }
  auto picture = std::make_unique<ResvgPicture>(tree);
  double box[4] = {0, 0, 0, 0};
  if (const auto viewBox = rootAttribute(svg, "viewBox");
      viewBox && readNumbers(*viewBox, box, 4)) {
    picture->hasViewBox = true;
    picture->viewX = box[0];
    picture->viewY = box[1];
    picture->viewWidth = box[2];
    picture->viewHeight = box[3];
  }
  return picture;
}

}  // namespace platform
