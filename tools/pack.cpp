/*
 * Builds, checks and measures package files. Building writes the archive to a temporary file,
 * renames it over the target and then collects faults from the result just as a plain check does.
 * Measuring reads the package with several limits lifted and prints its figures beside the normal
 * caps. All three print faults through one routine and turn them into an exit status of 0 or 1.
 */
#include "tools/pack.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "dressup/game_factory.h"
#include "launcher/launcher_scene.h"
#include "platform/draw_budget.h"
#include "platform/package.h"
#include "platform/render/compositor.h"
#include "tools/idle_controls.h"

namespace tools {

namespace {

// The pixels composing the package's scene at start blends, at the largest surface the figure
// is measured on (its sprites rasterised there, as the loader's worker does).
double blendedStages(const platform::Package& package) {
  platform::Compositor compositor(2560, 1600);
  return compositor.blendedStages(platform::buildChildren(package.root, package));
}

platform::Faults faultsOf(const std::filesystem::path& file) {
  // A package that cannot be read yields its read faults alone, since there is no scene to check
  // further.
  platform::Result<platform::Package> package = platform::readPackageFile(file);
  if (!package) return package.takeFaults();
  platform::Faults faults;
  if (package->variant.empty()) {
    faults = launcher::checkScene(*package);
  } else {
    faults = dressup::checkScene(*package);
    for (auto& fault : checkIdleControls(*package)) faults.push_back(std::move(fault));
  }
  const double cap = platform::PackageLimits{}.blendedStages;
  // Only a figure above the cap is a fault; one equal to it passes. The node path stays empty
  // because the figure belongs to the whole scene.
  if (const double stages = blendedStages(*package); stages > cap)
    faults.push_back({file.filename().string(), "", platform::blendedStagesFault(stages, cap)});
  return faults;
}

void printFaults(const std::filesystem::path& file, const platform::Faults& faults,
                 std::ostream& out) {
  for (const auto& fault : faults) {
    out << file.filename().string();
    // A fault that names the package itself would otherwise print that name twice. A fault inside
    // it reads like "a.dress: scene.json: btns/eye_1: reason".
    if (fault.file != file.filename().string()) out << ": " << fault.file;
    if (!fault.path.empty()) out << ": " << fault.path;
    out << ": " << fault.reason << '\n';
  }
}

}  // namespace

int pack(const std::filesystem::path& source, const std::filesystem::path& out, std::ostream& err) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(source / "scene.json", ec)) {
    err << source.string() << ": has no scene.json\n";
    return 1;
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(source, ec))
    if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), source));
  // Directory iteration has no set order, so without the sort the same sources could give
  // different bytes.
  std::sort(files.begin(), files.end());

  // The archive grows beside the target under another name, so an earlier package at out keeps its
  // content until the new one is complete. A leftover from an earlier run is removed first.
  const std::filesystem::path temp = out.string() + ".part";
  std::filesystem::remove(temp, ec);
  int zipError = 0;
  zip_t* archive = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &zipError);
  if (!archive) {
    err << out.string() << ": cannot be written\n";
    return 1;
  }
  for (const auto& relative : files) {
    std::ifstream in(source / relative, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The last argument of zip_source_buffer hands the copy to libzip, which releases it with
    // free, so it must come from malloc. An empty file still asks for one byte, because malloc(0)
    // may return null.
    void* copy = std::malloc(bytes.size() ? bytes.size() : 1);
    std::memcpy(copy, bytes.data(), bytes.size());
    zip_source_t* data = zip_source_buffer(archive, copy, bytes.size(), 1);
    const std::string name = relative.generic_string();
    const zip_int64_t index = zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // libzip takes over the source only when the add succeeds, so after a failure it is still
      // ours to free.
      zip_source_free(data);
      err << name << ": cannot be added\n";
      zip_discard(archive);
      return 1;
    }
    // Ogg is compressed already; everything else deflates well.
    const bool stored = relative.extension() == ".ogg";
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                             stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
    // Every entry gets the same time, 3652 days after the Unix epoch, so that the bytes do not
    // depend on when the package was built.
    zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), 315532800, 0);
  }
  // libzip writes the archive only on closing, so write errors show up here. A failed close leaves
  // the archive open, and zip_discard then frees it.
  if (zip_close(archive) != 0) {
    err << out.string() << ": cannot be written\n";
    zip_discard(archive);
    return 1;
  }
  std::filesystem::rename(temp, out, ec);
  if (ec) {
    err << out.string() << ": cannot be written\n";
    return 1;
  }
  // The check runs after the rename, so a package with faults still stands at out while the status
  // is 1.
  const auto faults = faultsOf(out);
  printFaults(out, faults, err);
  return faults.empty() ? 0 : 1;
}

int check(const std::filesystem::path& package, std::ostream& out) {
  const auto faults = faultsOf(package);
  printFaults(package, faults, out);
  return faults.empty() ? 0 : 1;
}

int cost(const std::filesystem::path& package, std::ostream& out) {
  // Figures are wanted for packages past the caps too: read with none.
  platform::PackageLimits open;
  // Only these five limits are lifted; the others keep their defaults, so reading can still fail
  // below.
  open.pictureDrawMs = open.packageDrawMs = open.artStageAreas = 1e300;
  open.drawnElements = open.artNodes = ~0ull;
  const platform::Result<platform::Package> read = platform::readPackageFile(package, open);
  if (!read) {
    printFaults(package, read.faults(), out);
    return 1;
  }
  const platform::DrawFigures f = platform::drawFigures(*read);
  char line[512];
  std::snprintf(line, sizeof line,
                "%s: worst picture %s %.1f ms, package %.1f ms, %llu elements, %llu art nodes, "
                "%.1f stages, %.2f stages blended (cap %.2f)\n",
                package.filename().c_str(), f.worstPicture.c_str(), f.worstPictureMs, f.packageMs,
                static_cast<unsigned long long>(f.elements),
                static_cast<unsigned long long>(f.artNodes), f.stageAreas, blendedStages(*read),
                platform::PackageLimits{}.blendedStages);
  out << line;
  // Only a direct child of the root named body gets the second line; a scene without one prints
  // the first line alone.
  for (const platform::NodeDesc& child : read->root.children) {
    if (child.name != "body") continue;
    const platform::PackageLimits limits;
    const platform::RescaleFigures r = platform::rescaleFigures(child, *read);
    std::snprintf(line, sizeof line,
                  "  the doll drawn anew at the first zoom step: %.1f ms (cap %.1f ms), its "
                  "costliest picture %s %.1f ms (cap %.1f ms)\n",
                  r.ms, limits.rescaleMs, r.worstPicture.c_str(), r.worstPictureMs,
                  limits.rescalePictureMs);
    out << line;
  }
  return 0;
}

}  // namespace tools
