#pragma once
// What the C++ library of the web build's compiler lacks and the shared code uses, in the
// standard's own names so that the shared code compiles unchanged. Force-included into every
// file of the web build; each piece steps aside once the library has it.

#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>

namespace std {

#ifndef __cpp_lib_bit_cast
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

// Floating-point to_chars (shortest round trip, the plain form) and from_chars (general form),
// as the standard defines them, on top of printf and strtod.
inline to_chars_result to_chars(char* first, char* last, double value) {
  char text[40];
  int length = 0;
  if (std::isnan(value)) {
    length = std::snprintf(text, sizeof text, "%s", std::signbit(value) ? "-nan" : "nan");
  } else if (std::isinf(value)) {
    length = std::snprintf(text, sizeof text, "%s", value < 0 ? "-inf" : "inf");
  } else if (value == 0) {
    length = std::snprintf(text, sizeof text, "%s", std::signbit(value) ? "-0" : "0");
  } else {
    // The fewest significant digits that read back to the same value.
    char sci[40];
    int precision = 0;
    for (; precision < 17; ++precision) {
      std::snprintf(sci, sizeof sci, "%.*e", precision, value);
      if (std::strtod(sci, nullptr) == value) break;
    }
    std::snprintf(sci, sizeof sci, "%.*e", precision, value);
    // sci is [-]d[.ddd]e(+|-)XX: split into sign, digits and exponent.
    const bool negative = sci[0] == '-';
    std::string digits;
    const char* p = sci + (negative ? 1 : 0);
    for (; *p && *p != 'e'; ++p)
      if (*p != '.') digits += *p;
    const int exponent = std::atoi(p + 1);
    // The fixed form of the same digits.
    std::string fixed = negative ? "-" : "";
    const int count = static_cast<int>(digits.size());
    if (exponent < 0) {
      fixed += "0.";
      fixed.append(static_cast<std::size_t>(-exponent - 1), '0');
      fixed += digits;
    } else if (exponent + 1 >= count) {
      fixed += digits;
      fixed.append(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
      fixed += digits.substr(0, static_cast<std::size_t>(exponent + 1));
      fixed += '.';
      fixed += digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    const std::string scientific(sci);
    const std::string& best = fixed.size() <= scientific.size() ? fixed : scientific;
    length = std::snprintf(text, sizeof text, "%s", best.c_str());
  }
  if (length < 0 || last - first < length) return {last, errc::value_too_large};
  std::memcpy(first, text, static_cast<std::size_t>(length));
  return {first + length, errc{}};
}

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  // The general form only: an optional '-', digits, a point, an exponent; no '+', no space, no hex.
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (p == last || !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == 'i' ||
                     *p == 'I' || *p == 'n' || *p == 'N'))
    return {first, errc::invalid_argument};
  if (p + 1 < last && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    value = 0;
    return {p + 1, errc{}};
  }
  const std::string text(first, last);
  char* end = nullptr;
  const double parsed = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (std::isinf(parsed) && !(*p == 'i' || *p == 'I')) return {stop, errc::result_out_of_range};
  value = parsed;
  return {stop, errc{}};
}

}  // namespace std

// The allocator's trim has no declaration in the C library's headers; the allocator has it.
extern "C" int malloc_trim(std::size_t pad);
