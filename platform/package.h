#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/color_transform.h"
#include "platform/fault.h"
#include "platform/stage_layout.h"

namespace platform {

class Art;
class Node;

// The extension of package files.
inline constexpr std::string_view kPackageExtension = ".dress";

// Caps on everything a package may hold: a package past any of them fails to load.
struct PackageLimits {
  std::uint64_t fileBytes = 32ull << 20;
  std::uint64_t entries = 4096;
  std::uint64_t entryBytes = 16ull << 20;
  std::uint64_t totalBytes = 64ull << 20;
  int jsonDepth = 64;
  std::uint64_t nodes = 20000;
  int frames = 1000;
  // Drawing (see draw_budget.h), set from the twenty games' own figures with room to spare: the
  // elements of all its art, references followed; the estimated milliseconds on one core at
  // the largest zoom of its costliest picture (the games: 30 to 77) and of every picture at
  // every scale a node shows it at (the games: 853 to 984).
  std::uint64_t drawnElements = 60000;  // the games: 3557 to 4261
  double pictureDrawMs = 160;
  double packageDrawMs = 2000;
  // Layers to compose: nodes that show art (the games: 154 to 172), and their drawn area at
  // zoom 1 summed, in whole stages (the games: 7.5 to 8.6).
  std::uint64_t artNodes = 400;
  double artStageAreas = 12;
  // The pixels that composing the scene at start must blend (its art's translucent runs, as
  // rasterised where it shows), in whole stages of the surface: checked once the loader has
  // pre-rasterised it (platform/render/compositor.h).
  double blendedStages = 1.5;
  // The art a zoom draws anew at its first step (the doll's; draw_budget.h), estimated at zoom
  // 1.1 on 2560 x 1600: each node's costliest picture summed, and the costliest one alone.
  double rescaleMs = 18;
  double rescalePictureMs = 3.2;
};

// One node of the scene file, before it becomes a display node.
struct NodeDesc {
  std::string name;
  double x = 0, y = 0, scaleX = 1, scaleY = 1;
  bool visible = true;
  ColorTransform color;
  int frames = 1;
  std::vector<std::pair<int, std::string>> keys;  // frame -> art entry ("" shows nothing)
  std::vector<NodeDesc> children;

  [[nodiscard]] const NodeDesc* child(std::string_view childName) const;
  [[nodiscard]] const NodeDesc* find(std::string_view path) const;
};

// A package read, checked and decoded: everything the main thread needs to build its scene.
struct Package {
  std::string name;     // base name, e.g. "swf8f"
  std::string variant;  // "A".."E"; empty for the launcher's scene
  NodeDesc root;
  std::map<std::string, std::shared_ptr<Art>> arts;  // entry name -> parsed art
  std::string music;                                 // Ogg bytes, or empty
  std::string tapSound;  // the launcher's: Ogg bytes the shell plays on a tap, or empty
  // The launcher's: its layout for a surface taller than wide, and the root child whose art
  // also fills the surface around the stage (empty: plain bars).
  std::optional<StageLayout> portrait;
  std::string backdrop;
};

// Reads a package from its bytes: the package, or every fault found (one a line, each naming
// its entry and node path).
[[nodiscard]] Result<Package> readPackage(std::string_view bytes, std::string name,
                                          const PackageLimits& limits = {});
// Reads the package file at `path` (at most limits.fileBytes are read).
[[nodiscard]] Result<Package> readPackageFile(const std::filesystem::path& path,
                                              const PackageLimits& limits = {});

// Builds display nodes for `desc` and its children, with the package's art on their frames.
std::unique_ptr<Node> buildNode(const NodeDesc& desc, const Package& package);
// Builds the root's children, in order.
std::vector<std::unique_ptr<Node>> buildChildren(const NodeDesc& desc, const Package& package);

}  // namespace platform
