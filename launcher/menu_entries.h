#pragma once

#include <array>
#include <string_view>

namespace launcher {

// The twenty menu entries, in menu order. An entry's name is the base name of its package.
inline constexpr std::array<std::string_view, 20> kMenuEntries{
    "swf1f",  "swf2f",  "swf3f",  "swf4f",  "swf5f",  "swf6f",  "swf7f",
    "swf8f",  "swf9f",  "swf10f", "swf11f", "swf12f", "swf13f", "swf14f",
    "swf15f", "swf16f", "swf17f", "swf18f", "swf19f", "swf20f"};

// The package loaded at start.
inline constexpr std::string_view kStartPackage = "swf8f";

}  // namespace launcher
