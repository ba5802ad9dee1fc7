#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::svg {

// The value grammars that package art may use, each strict: a value that does not match is
// refused, so that the text handed on to the rasteriser can mean one thing only.

// Resolves CSS escapes (`\72`, `\72 `, `\r`): what a style or presentation value means.
[[nodiscard]] std::string decodeCssEscapes(std::string_view text);

// Numbers are finite and within +-kMaxNumber: far coordinates only hide faults.
inline constexpr double kMaxNumber = 1e6;

[[nodiscard]] std::optional<double> number(std::string_view text);  // 1, -2.5, 3e2
[[nodiscard]] bool isLength(std::string_view text);                 // a number, a unit or %
[[nodiscard]] bool isColor(std::string_view text);    // #rgb[a], #rrggbb[aa], rgb(), hsl(), keyword
[[nodiscard]] bool isKeyword(std::string_view text);  // letters and '-'
[[nodiscard]] bool isId(std::string_view text);
// `url(#id)`: the id, or nothing when the text is not a same-document reference.
[[nodiscard]] std::optional<std::string> urlId(std::string_view text);

// An affine transform: x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  [[nodiscard]] Affine then(const Affine& inner) const;  // this applied after `inner`
  // How much the transform may stretch a length: an area grows by at most its square.
  [[nodiscard]] double stretch() const;
};
// A `transform` list (matrix, translate, scale, rotate, skewX, skewY).
[[nodiscard]] std::optional<Affine> transform(std::string_view text);

// The outline a path, polyline or polygon draws: how many segments, how far they reach (each
// segment's larger side, summed: a scan converter visits an edge on every row it crosses), and
// the box of every point it passes (control points and arc radii included, so the box holds
// the drawing).
struct Outline {
  std::uint64_t segments = 0;
  double reach = 0;
  // The same with each curve counted three times over: flattened, a curve is many edges, and a
  // row that curves cross over and over is where a scan converter spends its time.
  double weightedReach = 0;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool any = false;
  void add(double x, double y);
  // Ends a segment whose points lie within `lo`..`hi`; `weight` 3 for a curve.
  void segment(double loX, double loY, double hiX, double hiY, double weight = 1);
  // How many edges a row across the outline meets on average, by weighted reach: about 2 for
  // a plain shape, the number of strokes for a scribble that crosses itself.
  [[nodiscard]] double edgesPerRow() const;
  [[nodiscard]] double area() const { return any ? (x1 - x0) * (y1 - y0) : 0; }
};
[[nodiscard]] std::optional<Outline> pathData(std::string_view text);
[[nodiscard]] std::optional<Outline> points(std::string_view text);
// Four numbers, as a viewBox is written.
[[nodiscard]] bool numbers(std::string_view text, double* out, int count);

}  // namespace platform::svg
