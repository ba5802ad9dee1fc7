#include "platform/draw_budget.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "platform/art.h"
#include "platform/package.h"
#include "platform/render/placement.h"

namespace platform {

namespace {

// Milliseconds per unit, measured with the rasteriser on this machine class (one core).
struct Weights {
  double picture = 0.1;       // making the surface and walking the document
  double element = 1.5e-3;    // per element drawn
  double segment = 1e-4;      // per outline segment
  double stop = 5e-5;         // per gradient stop painted
  double edgeRow = 1e-5;      // per pixel row an edge crosses
  double crossing = 2.2e-7;   // per pixel row, per edge met on it squared (see SvgCost)
  double painted = 5e-7;      // per pixel painted
  double layerPixel = 2e-6;   // per pixel of an offscreen layer
  double nestedPixel = 2e-6;  // and more per pixel of a layer inside another layer
  double maskPixel = 1.4e-5;  // per pixel of a mask
  double rasterPixel = 1e-7;  // per pixel of the raster, clearing and cropping it
};
constexpr Weights kWeights;

std::string tenthsOfMs(double ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f ms", ms);
  return text;
}

std::string milliseconds(double ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f ms", ms);
  return text;
}

// One art shown by a node, at the node's scale within the game (zoom 1, stage units).
struct Use {
  const Art* art;
  std::string entry;
  std::string node;
  double scale;
  double stageArea;
  std::uint64_t nodeIndex;  // which node showing art shows it, counted from 0
};

void collectUses(const NodeDesc& desc, const Package& package, const std::string& path,
                 double scaleX, double scaleY, std::vector<Use>& uses, std::uint64_t& artNodes) {
  const std::uint64_t index = artNodes;
  scaleX *= std::abs(desc.scaleX);
  scaleY *= std::abs(desc.scaleY);
  bool shows = false;
  for (const auto& [frame, entry] : desc.keys) {
    const auto found = entry.empty() ? package.arts.end() : package.arts.find(entry);
    if (found == package.arts.end()) continue;
    const Box& b = found->second->bounds();
    const double area = std::min(b.width * b.height * scaleX * scaleY, kStageWidth * kStageHeight);
    uses.push_back({found->second.get(), entry, path, std::max(scaleX, scaleY), area, index});
    shows = true;
  }
  artNodes += shows ? 1 : 0;
  for (const NodeDesc& child : desc.children)
    collectUses(child, package, path.empty() ? child.name : path + "/" + child.name, scaleX, scaleY,
                uses, artNodes);
}

double costAt(const Art& art, double nodeScale) {
  const Box& b = art.bounds();
  return drawMilliseconds(art.cost(), b.width * b.height, nodeScale * kLargestAppScale);
}

}  // namespace

double drawMilliseconds(const SvgCost& cost, double viewArea, double scale) {
  const Weights& w = kWeights;
  const double full = std::max(0.0, viewArea * scale * scale);
  const double raster = std::min(full, kLargestSpritePixels);
  // Past the largest sprite only the part that shows is made: that share of the painting, and
  // about its square root of the rows.
  const double shown = full > 0 ? raster / full : 0;
  return w.picture + w.element * static_cast<double>(cost.elements) +
         w.segment * static_cast<double>(cost.segments) + w.stop * static_cast<double>(cost.stops) +
         (w.edgeRow * cost.reach + w.crossing * cost.crossings) * scale * std::sqrt(shown) +
         w.painted * cost.area * scale * scale * shown +
         (w.layerPixel * static_cast<double>(cost.layers) +
          w.nestedPixel * static_cast<double>(cost.nestedLayers) +
          w.maskPixel * static_cast<double>(cost.masks) + w.rasterPixel) *
             raster;
}

DrawFigures drawFigures(const Package& package) {
  std::vector<Use> uses;
  DrawFigures figures;
  for (const NodeDesc& child : package.root.children)
    collectUses(child, package, child.name, 1, 1, uses, figures.artNodes);
  std::map<const Art*, double> largest;  // each art's largest node scale
  std::set<std::pair<const Art*, double>> made;
  for (const Use& use : uses) {
    double& scale = largest[use.art];
    scale = std::max(scale, use.scale);
    if (made.insert({use.art, use.scale}).second) figures.packageMs += costAt(*use.art, use.scale);
    figures.stageAreas += use.stageArea / (kStageWidth * kStageHeight);
  }
  for (const auto& [art, scale] : largest) {
    figures.elements += art->cost().elements;
    const double ms = costAt(*art, scale);
    if (ms > figures.worstPictureMs) {
      figures.worstPictureMs = ms;
      figures.worstPicture = art->name();
    }
  }
  return figures;
}

std::string blendedStagesFault(double stages, double cap) {
  char text[160];
  std::snprintf(text, sizeof text,
                "composing its scene blends %.2f stages of translucent pixels (cap %.2f): too "
                "many translucent layers",
                stages, cap);
  return text;
}

RescaleFigures rescaleFigures(const NodeDesc& node, const Package& package) {
  std::vector<Use> uses;
  std::uint64_t artNodes = 0;
  collectUses(node, package, node.name, 1, 1, uses, artNodes);
  // The stage on a 2560 x 1600 surface is drawn at scale 2; a zoom's first step draws the doll
  // at zoom 1.1.
  constexpr double kFirstStepScale = kLargestAppScale / 4 * 1.1;
  std::vector<double> costliest(artNodes, 0.0);
  RescaleFigures figures;
  for (const Use& use : uses) {
    const Box& b = use.art->bounds();
    const double ms =
        drawMilliseconds(use.art->cost(), b.width * b.height, use.scale * kFirstStepScale);
    costliest[use.nodeIndex] = std::max(costliest[use.nodeIndex], ms);
    if (ms > figures.worstPictureMs) {
      figures.worstPictureMs = ms;
      figures.worstPicture = use.entry;
    }
  }
  for (const double ms : costliest) figures.ms += ms;
  return figures;
}

Faults checkRescaleBudget(const NodeDesc& node, const std::string& path, const Package& package,
                          const PackageLimits& limits) {
  const RescaleFigures f = rescaleFigures(node, package);
  Faults faults;
  const std::string file = package.name + std::string(kPackageExtension);
  if (f.worstPictureMs > limits.rescalePictureMs)
    faults.push_back({f.worstPicture, path,
                      "drawing it anew at the first zoom step costs about " +
                          tenthsOfMs(f.worstPictureMs) + " (cap " +
                          tenthsOfMs(limits.rescalePictureMs) + ")"});
  if (f.ms > limits.rescaleMs)
    faults.push_back({file, path,
                      "drawing the doll anew at the first zoom step costs about " +
                          tenthsOfMs(f.ms) + " (cap " + tenthsOfMs(limits.rescaleMs) + ")"});
  return faults;
}

Faults checkDrawBudget(const Package& package, const PackageLimits& limits) {
  Faults faults;
  std::vector<Use> uses;
  std::uint64_t artNodes = 0;
  for (const NodeDesc& child : package.root.children)
    collectUses(child, package, child.name, 1, 1, uses, artNodes);
  const std::string file = package.name + std::string(kPackageExtension);
  std::set<const Art*> reported;
  for (const Use& use : uses) {
    const double ms = costAt(*use.art, use.scale);
    if (ms > limits.pictureDrawMs && reported.insert(use.art).second)
      faults.push_back({use.entry, use.node,
                        "drawing it at the largest zoom costs about " + milliseconds(ms) +
                            " (cap " + milliseconds(limits.pictureDrawMs) + ")"});
  }
  if (!faults.empty()) return faults;
  const DrawFigures figures = drawFigures(package);
  if (figures.packageMs > limits.packageDrawMs)
    faults.push_back({file, "",
                      "drawing all of its art at the largest zoom costs about " +
                          milliseconds(figures.packageMs) + " (cap " +
                          milliseconds(limits.packageDrawMs) + ")"});
  if (figures.elements > limits.drawnElements)
    faults.push_back({file, "",
                      "its art draws " + std::to_string(figures.elements) + " elements (cap " +
                          std::to_string(limits.drawnElements) + ")"});
  if (figures.artNodes > limits.artNodes)
    faults.push_back({file, "",
                      std::to_string(figures.artNodes) + " nodes show art (cap " +
                          std::to_string(limits.artNodes) + ")"});
  if (figures.stageAreas > limits.artStageAreas) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "the art of its nodes covers %.1f stages (cap %.0f): too many layers to compose",
                  figures.stageAreas, limits.artStageAreas);
    faults.push_back({file, "", text});
  }
  return faults;
}

}  // namespace platform
