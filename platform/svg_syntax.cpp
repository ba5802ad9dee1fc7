/*
 * Reads SVG attribute values with small hand-written grammars and either measures them or refuses
 * them. A Scanner walks the text from left to right, and the parsers built on it stop at the first
 * thing that does not fit, returning false or nothing. Transform lists are folded into one matrix,
 * while paths and point lists are reduced to an Outline holding a box, a segment count and summed
 * reach. CSS escapes are resolved by a separate function, which the other parsers do not call, so
 * a value that may hold escapes has to be decoded first.
 */
#include "platform/svg_syntax.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace platform::svg {

namespace {

bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool digit(char c) { return c >= '0' && c <= '9'; }
bool hexDigit(char c) { return digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
std::uint32_t hexValue(char c) {
  // Setting bit 0x20 turns `B` into `b`, which gives 11; the character must already have passed
  // hexDigit.
  return static_cast<std::uint32_t>(digit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
}

void appendUtf8(std::string& out, std::uint32_t cp) {
  // Zero, surrogates and values past the Unicode range have no valid encoding here and become the
  // replacement character U+FFFD.
  if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Reads numbers, flags and separators off the front of a value.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  void skipSpace() {
    while (at_ < text_.size() && space(text_[at_])) ++at_;
  }
  // White space with at most one comma in it.
  void skipSeparator() {
    skipSpace();
    // A second comma stays in the text, so `1,,2` fails at the next number.
    if (at_ < text_.size() && text_[at_] == ',') {
      ++at_;
      skipSpace();
    }
  }
  [[nodiscard]] bool done() const { return at_ >= text_.size(); }
  // The zero returned at the end is neither a digit nor a letter, so loops that test peek() stop
  // there without a bounds check.
  [[nodiscard]] char peek() const { return done() ? '\0' : text_[at_]; }
  void advance() { ++at_; }
  [[nodiscard]] bool startsNumber() const {
    const char c = peek();
    return digit(c) || c == '.' || c == '-' || c == '+';
  }

  // Takes the longest number at the front, so `10-5` reads as 10 and -5, and `1.5.5` as 1.5 and
  // .5. The position may have moved even when nothing is returned, so a caller must give up rather
  // than try another reading.
  std::optional<double> number() {
    const std::size_t start = at_;
    if (peek() == '+' || peek() == '-') ++at_;
    std::size_t digits = 0;
    while (digit(peek())) ++at_, ++digits;
    if (peek() == '.') {
      ++at_;
      while (digit(peek())) ++at_, ++digits;
    }
    // A sign or a point alone is no number, but `.5` and `5.` are.
    if (digits == 0) return std::nullopt;
    if (peek() == 'e' || peek() == 'E') {
      // An exponent only when digits follow: "1em" is a number and a unit.
      std::size_t e = at_ + 1;
      if (e < text_.size() && (text_[e] == '+' || text_[e] == '-')) ++e;
      if (e < text_.size() && digit(text_[e])) {
        at_ = e;
        while (digit(peek())) ++at_;
      }
    }
    // strtod needs a terminating zero, which a string_view does not promise, hence the copy.
    const std::string token(text_.substr(start, at_ - start));
    const double v = std::strtod(token.c_str(), nullptr);
    if (!std::isfinite(v) || std::abs(v) > kMaxNumber) return std::nullopt;
    return v;
  }
  // Takes exactly one character, because arc flags may be packed: in `0110` the two flags are 0
  // and 1, and the number after them is 10.
  std::optional<bool> flag() {
    const char c = peek();
    if (c != '0' && c != '1') return std::nullopt;
    ++at_;
    return c == '1';
  }
  // advance() has no bounds check, and substr throws when it starts past the end, so the position
  // is clamped.
  std::string_view rest() const { return text_.substr(std::min(at_, text_.size())); }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

std::string_view trim(std::string_view text) {
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The empty entry at the end lets a number without a unit pass as a length.
constexpr std::array<std::string_view, 10> kUnits = {"px", "pt", "pc", "mm", "cm",
                                                     "in", "em", "ex", "%",  ""};

}  // namespace

std::string decodeCssEscapes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // A backslash that ends the text has nothing to escape and becomes U+FFFD.
    if (i + 1 >= text.size()) {
      appendUtf8(out, 0xFFFD);
      break;
    }
    if (!hexDigit(text[i + 1])) {
      // A backslash and a newline is no escape; anything else stands for itself.
      if (text[i + 1] != '\n' && text[i + 1] != '\r' && text[i + 1] != '\f') out += text[i + 1];
      ++i;
      continue;
    }
    // `\72 ed` gives `red`: the digits make 0x72, the space ends the escape and is dropped.
    // Without the space, `ed` would be read as two more digits. Six digits at most fit easily in
    // 32 bits, and appendUtf8 replaces a value that is out of range.
    std::uint32_t cp = 0;
    std::size_t j = i + 1;
    for (int n = 0; n < 6 && j < text.size() && hexDigit(text[j]); ++n, ++j)
      cp = cp * 16 + hexValue(text[j]);
    // One white space after the digits ends the escape and belongs to it.
    if (j < text.size() && text[j] == '\r' && j + 1 < text.size() && text[j + 1] == '\n')
      j += 2;
    else if (j < text.size() && space(text[j]))
      ++j;
    appendUtf8(out, cp);
    // The loop's own increment then lands on the first character after the escape.
    i = j - 1;
  }
  return out;
}

std::optional<double> number(std::string_view text) {
  Scanner s(trim(text));
  const auto v = s.number();
  // The number must fill the whole text, so `3px` is refused here although isLength admits it.
  return v && s.done() ? v : std::nullopt;
}

bool isLength(std::string_view text) {
  Scanner s(trim(text));
  if (!s.number()) return false;
  const std::string_view unit = s.rest();
  return std::any_of(kUnits.begin(), kUnits.end(),
                     [&](std::string_view u) { return equalsIgnoringCase(unit, u); });
}

bool isKeyword(std::string_view text) {
  text = trim(text);
  // all_of holds for an empty range, so empty text needs its own test.
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return letter(c) || c == '-'; });
}

// Checks the form only: `rgb(300, 0, 0)` passes, and so does a word that names no colour. Function
// names match in lower case only, since `RGB(...)` falls through to the keyword test and fails on
// its parenthesis.
bool isColor(std::string_view text) {
  text = trim(text);
  if (text.starts_with('#')) {
    const std::string_view hex = text.substr(1);
    return (hex.size() == 3 || hex.size() == 4 || hex.size() == 6 || hex.size() == 8) &&
           std::all_of(hex.begin(), hex.end(), hexDigit);
  }
  for (std::string_view fn : {"rgb(", "rgba(", "hsl(", "hsla("}) {
    if (!text.starts_with(fn) || !text.ends_with(')')) continue;
    // The prefix and the closing parenthesis are both known to be there, so the subtraction cannot
    // wrap.
    Scanner s(text.substr(fn.size(), text.size() - fn.size() - 1));
    int count = 0;
    for (s.skipSpace(); !s.done(); s.skipSeparator()) {
      if (!s.number()) return false;
      if (s.peek() == '%') s.advance();
      ++count;
    }
    return count == 3 || count == 4;
  }
  return isKeyword(text);
}

bool isId(std::string_view text) {
  // The narrow character set keeps quotes, spaces and parentheses out of an id, so it can stand
  // inside `url(#...)` without ending it early.
  return !text.empty() && text.size() <= 128 && std::all_of(text.begin(), text.end(), [](char c) {
    return letter(c) || digit(c) || c == '_' || c == '-' || c == '.';
  });
}

std::optional<std::string> urlId(std::string_view text) {
  text = trim(text);
  if (!text.starts_with("url(") || !text.ends_with(')')) return std::nullopt;
  std::string_view inner = trim(text.substr(4, text.size() - 5));
  // A single quote mark is both front and back, so without the size test the length below would
  // wrap.
  if (inner.size() >= 2 && (inner.front() == '"' || inner.front() == '\'') &&
      inner.back() == inner.front())
    inner = inner.substr(1, inner.size() - 2);
  if (!inner.starts_with('#') || !isId(inner.substr(1))) return std::nullopt;
  return std::string(inner.substr(1));
}

Affine Affine::then(const Affine& m) const {
  // The matrix product with `m` on the right. Scale by 2 then(translate by 10) has e = 2 * 10 =
  // 20, which takes x = 1 to 22, the same as 2 * (1 + 10).
  return {a * m.a + c * m.b, b * m.a + d * m.b,     a * m.c + c * m.d,
          b * m.c + d * m.d, a * m.e + c * m.f + e, b * m.e + d * m.f + f};
}

// The longer of the two transformed unit axes. An area grows by at most the product of both
// lengths: `scale(3, 2)` gives 3, and its area factor of 6 stays below 9.
double Affine::stretch() const { return std::max(std::hypot(a, b), std::hypot(c, d)); }

std::optional<Affine> transform(std::string_view text) {
  struct Kind {
    std::string_view name;
    int minArgs, maxArgs;
  };
  static constexpr Kind kKinds[] = {{"matrix", 6, 6}, {"translate", 1, 2}, {"scale", 1, 2},
                                    {"rotate", 1, 3}, {"skewX", 1, 1},     {"skewY", 1, 1}};
  // Starts as the identity, which is also the result for an empty list.
  Affine total;
  Scanner s(text);
  for (s.skipSpace(); !s.done(); s.skipSeparator()) {
    std::string name;
    while (letter(s.peek())) name += s.peek(), s.advance();
    const Kind* kind = nullptr;
    for (const Kind& k : kKinds)
      if (k.name == name) kind = &k;
    s.skipSpace();
    if (!kind || s.peek() != '(') return std::nullopt;
    s.advance();
    double v[6] = {};
    int n = 0;
    // If the closing parenthesis is missing, number() fails at the end of the text, so the loop
    // cannot run on.
    for (s.skipSpace(); s.peek() != ')'; s.skipSeparator()) {
      const auto x = s.number();
      // Tested before the store, so a seventh argument is refused instead of written past the
      // array.
      if (!x || n == 6) return std::nullopt;
      v[n++] = *x;
    }
    s.advance();
    if (n < kind->minArgs || n > kind->maxArgs) return std::nullopt;
    Affine m;
    const double rad = v[0] * std::numbers::pi / 180;
    if (name == "matrix") {
      m = {v[0], v[1], v[2], v[3], v[4], v[5]};
    } else if (name == "translate") {
      m.e = v[0], m.f = n > 1 ? v[1] : 0;
    } else if (name == "scale") {
      // A lone factor scales both axes, whereas a lone `translate` argument leaves y unmoved.
      m.a = v[0], m.d = n > 1 ? v[1] : v[0];
    } else if (name == "rotate") {
      // With a centre, the point is moved to the origin, turned and moved back: `rotate(90, 10,
      // 0)` takes (11, 0) to (1, 0), then (0, 1), then (10, 1). Two arguments pass the range test
      // above and are refused here.
      const Affine turn{std::cos(rad), std::sin(rad), -std::sin(rad), std::cos(rad), 0, 0};
      if (n == 3)
        m = Affine{1, 0, 0, 1, v[1], v[2]}.then(turn).then({1, 0, 0, 1, -v[1], -v[2]});
      else if (n == 1)
        m = turn;
      else
        return std::nullopt;
    } else if (name == "skewX") {
      m.c = std::tan(rad);
    } else {
      m.b = std::tan(rad);
    }
    // The last entry in the list acts on a point first: `translate(10) scale(2)` takes x = 3 to 6
    // and then 16.
    total = total.then(m);
  }
  return total;
}

void Outline::add(double x, double y) {
  // The first point sets the box by itself; otherwise the zeros it starts with would stretch it to
  // the origin.
  if (!any) {
    x0 = x1 = x, y0 = y1 = y, any = true;
    return;
  }
  x0 = std::min(x0, x), x1 = std::max(x1, x);
  y0 = std::min(y0, y), y1 = std::max(y1, y);
}

void Outline::segment(double loX, double loY, double hiX, double hiY, double weight) {
  ++segments;
  // Leaves the box alone, so callers must also pass the points to add(). A curve spanning 30 by 10
  // adds 30 to reach and, at weight 3, 90 to weightedReach.
  const double side = std::max(std::abs(hiX - loX), std::abs(hiY - loY));
  reach += side;
  weightedReach += side * weight;
}

double Outline::edgesPerRow() const {
  const double side = std::max(x1 - x0, y1 - y0);
  // `M0 0V10Z` goes 10 down and 10 back, so 20 / 10 = 2. An outline without extent gives 0 rather
  // than a division by zero.
  return any && side > 0 ? weightedReach / side : 0;
}

std::optional<Outline> pathData(std::string_view text) {
  Outline outline;
  Scanner s(text);
  double x = 0, y = 0, startX = 0, startY = 0;
  // The command in force carries over to further numbers; zero means there is none, so a path
  // cannot begin with a number.
  char command = 0;
  s.skipSpace();
  if (s.done()) return outline;  // an empty path draws nothing
  while (!s.done()) {
    if (letter(s.peek())) {
      command = s.peek();
      s.advance();
      s.skipSpace();
    } else if (command == 0 || command == 'z' || command == 'Z' || !s.startsNumber()) {
      return std::nullopt;
    }
    const bool relative = command >= 'a' && command <= 'z';
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
    // Fixed before the segment is read, so all pairs of a relative curve count from the segment's
    // start, not from one another.
    const double ox = relative ? x : 0, oy = relative ? y : 0;
    // The points of this segment, from where it starts.
    double loX = x, loY = y, hiX = x, hiY = y;
    const auto point = [&](double px, double py) {
      outline.add(px, py);
      loX = std::min(loX, px), hiX = std::max(hiX, px);
      loY = std::min(loY, py), hiY = std::max(hiY, py);
    };
    // Also takes the separator after the pair, so the main loop next sees a command, a number or
    // the end.
    auto coord = [&](double& outX, double& outY) {
      const auto px = s.number();
      if (!px) return false;
      s.skipSeparator();
      const auto py = s.number();
      if (!py) return false;
      s.skipSeparator();
      outX = ox + *px, outY = oy + *py;
      return true;
    };
    double p[3][2];
    switch (upper) {
      case 'Z':
        // The pen returns to the subpath's start, so in `M10 10h5zl1 1` the last line runs from
        // (10, 10) to (11, 11).
        x = startX, y = startY;
        point(x, y);
        outline.segment(loX, loY, hiX, hiY);
        s.skipSeparator();
        command = 0;  // numbers may not follow a close without a command
        continue;
      case 'M':
      case 'L':
      case 'T':
        if (!coord(p[0][0], p[0][1])) return std::nullopt;
        x = p[0][0], y = p[0][1];
        if (upper == 'M') {
          startX = x, startY = y;
          // `m1 2 3 4` moves to (1, 2) and then draws a line to (4, 6).
          command = relative ? 'l' : 'L';  // further pairs are line segments
        }
        break;
      case 'H':
      case 'V': {
        // One coordinate changes and the other keeps its value: from x = 10, `h5` ends at 15 and
        // `H5` at 5.
        const auto v = s.number();
        if (!v) return std::nullopt;
        s.skipSeparator();
        (upper == 'H' ? x : y) = (upper == 'H' ? ox : oy) + *v;
        break;
      }
      case 'C':
      case 'S':
      case 'Q': {
        // The last pair is the end of the curve, and those before it are control points.
        const int pairs = upper == 'C' ? 3 : 2;
        for (int i = 0; i < pairs; ++i) {
          if (!coord(p[i][0], p[i][1])) return std::nullopt;
          point(p[i][0], p[i][1]);
        }
        x = p[pairs - 1][0], y = p[pairs - 1][1];
        break;
      }
      case 'A': {
        // Each value is read only if the one before it was, so testing `sweep` below covers all
        // five.
        const auto rx = s.number();
        s.skipSeparator();
        const auto ry = rx ? s.number() : std::nullopt;
        s.skipSeparator();
        const auto turn = ry ? s.number() : std::nullopt;
        s.skipSeparator();
        const auto large = turn ? s.flag() : std::nullopt;
        s.skipSeparator();
        const auto sweep = large ? s.flag() : std::nullopt;
        s.skipSeparator();
        if (!sweep || !coord(p[0][0], p[0][1])) return std::nullopt;
        // The arc stays within its radii of either end.
        const double r = std::max(std::abs(*rx), std::abs(*ry));
        point(x - r, y - r), point(x + r, y + r);
        point(p[0][0] - r, p[0][1] - r), point(p[0][0] + r, p[0][1] + r);
        x = p[0][0], y = p[0][1];
        // The call to segment() after the switch adds the fourth.
        outline.segments += 3;  // drawn as up to four curves
        break;
      }
      default:
        return std::nullopt;
    }
    // Lines have not recorded their end yet; for curves and arcs recording it again changes
    // nothing.
    point(x, y);
    const bool curve = upper == 'C' || upper == 'S' || upper == 'Q' || upper == 'T' || upper == 'A';
    outline.segment(loX, loY, hiX, hiY, curve ? 3 : 1);
  }
  return outline;
}

std::optional<Outline> points(std::string_view text) {
  Outline outline;
  double lastX = 0, lastY = 0;
  Scanner s(text);
  for (s.skipSpace(); !s.done();) {
    const auto x = s.number();
    s.skipSeparator();
    const auto y = x ? s.number() : std::nullopt;
    if (!y) return std::nullopt;
    s.skipSeparator();
    // `any` must still describe the earlier points here, so add() comes afterwards. The first
    // point adds a segment without reach: `0,0 10,0 10,5` gives 3 segments and a reach of 10 + 5 =
    // 15.
    if (outline.any)
      outline.segment(std::min(lastX, *x), std::min(lastY, *y), std::max(lastX, *x),
                      std::max(lastY, *y));
    else
      ++outline.segments;
    outline.add(*x, *y);
    lastX = *x, lastY = *y;
  }
  return outline;
}

// `out` needs room for `count` values and may be partly filled on failure. Too few numbers and
// leftover text both fail.
bool numbers(std::string_view text, double* out, int count) {
  Scanner s(text);
  s.skipSpace();
  for (int i = 0; i < count; ++i) {
    const auto v = s.number();
    if (!v) return false;
    out[i] = *v;
    s.skipSeparator();
  }
  return s.done();
}

}  // namespace platform::svg
