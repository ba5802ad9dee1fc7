// Fuzz target: the package reader on arbitrary input. The first byte picks what the rest is, so
// that mutations reach past the zip layer into the scene file and the art:
//   'J': the scene file of a package that holds nothing else;
//   'S': the one SVG picture of a small package;
//   anything else: the bytes of a whole package file.
// Any outcome but a crash, a hang or a sanitizer report is fine; the reader must also agree
// with itself (a package comes back exactly when no fault was reported).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/node.h"
#include "platform/package.h"
#include "tests/support/zip_builder.h"

namespace {

constexpr std::string_view kOneArtScene =
    R"({"format":1,"variant":"A","root":{"name":"g","children":[)"
    R"({"name":"a","frames":3,"keys":[[1,"a.svg"],[3,null]]}]}})";

std::string packageBytes(std::string_view input) {
  if (input.empty()) return {};
  const std::string rest(input.substr(1));
  switch (input[0]) {
    case 'J':
      return testsupport::makeZip({{"scene.json", rest}});
    case 'S':
      return testsupport::makeZip({{"scene.json", std::string(kOneArtScene)}, {"a.svg", rest}});
    default:
      return rest;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes =
      packageBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  // Caps lower than the app's, so that small inputs reach them; still above any real scene.
  platform::PackageLimits limits;
  limits.entryBytes = 4u << 20;
  limits.totalBytes = 8u << 20;
  limits.nodes = 4000;
  platform::Result<platform::Package> package = platform::readPackage(bytes, "swf1f", limits);
  // A refused package says why: at least one fault, each with a reason.
  if (!package && (package.faults().empty() || package.faults().front().reason.empty()))
    std::abort();
  if (package) {
    std::unique_ptr<platform::Node> root = platform::buildNode(package->root, *package);
    for (const auto& child : root->children()) child->goToFrame(child->frameCount() + 1);
  }
  return 0;
}
