#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/art.h"
#include "platform/fault.h"
#include "platform/package.h"
#include "platform/render/damage.h"
#include "platform/render/effect_frame.h"
#include "platform/render/pixel_rect.h"
#include "platform/render/placement.h"

namespace platform {

class Node;
class Prefetcher;
class SpriteCache;

// Draws a display tree onto a device surface: the stage (1280 x 800 unless a layout sets
// another size) fitted in with one uniform scale, centred, with dark bars around it or the
// backdrop's art. Art is rasterised at the scale it shows at on the
// device and cached per (art, scale, colour transform); a draw recomposes only the rectangles
// whose picture changed since the last one.
//
// The frame is premultiplied ARGB32 (cairo's layout: one native-endian 0xAARRGGBB word per pixel,
// `stride` bytes a row) and always opaque.
class Compositor {
 public:
  static constexpr std::size_t kDefaultCacheBytes = 96u << 20;
  static constexpr std::uint32_t kBarColour = 0xFF1E1E24;
  static constexpr std::uint32_t kStageColour = 0xFFFFFFFF;

  Compositor(int deviceWidth, int deviceHeight, std::size_t cacheBytes = kDefaultCacheBytes);
  ~Compositor();
  Compositor(const Compositor&) = delete;
  Compositor& operator=(const Compositor&) = delete;

  // A new surface size; the next draw redraws everything.
  void resize(int deviceWidth, int deviceHeight);
  // A new stage size (a layout of its own); the next draw redraws everything.
  void setStage(double stageWidth, double stageHeight);
  // The node whose art also fills the surface around the stage instead of the bars (the
  // launcher's backdrop); null for none. Everything else is drawn inside the stage only.
  void setBackdrop(const Node* node);
  // The next draw recomposes the whole frame (for a surface that lost its pixels).
  void invalidate() { fresh_ = true; }

  // Brings the frame up to date with `root` (and `overlay` above it, in stage coordinates), with
  // `effects` drawn between the two. Both trees are on one stage (platform/stage.h), whose node
  // ids tell the nodes apart between draws. Does nothing when no node and no effect changed
  // since the last draw of the same trees.
  void draw(const Node& root, const Node* overlay = nullptr, const EffectFrame* effects = nullptr);

  [[nodiscard]] const Raster& frame() const { return frame_; }
  // The device rectangles the last draw recomposed (disjoint); empty when it did nothing.
  [[nodiscard]] const std::vector<PixelRect>& lastDamage() const { return damage_; }
  // Writes the frame as a PNG of straight RGBA.
  [[nodiscard]] bool writePng(const std::string& path) const;

  struct Point {
    double x = 0, y = 0;
  };
  [[nodiscard]] Point stageToDevice(double x, double y) const;
  [[nodiscard]] Point deviceToStage(double x, double y) const;
  [[nodiscard]] const StageFit& fit() const { return fit_; }

  // Pre-rasterising on the loader's worker: `parent` is the node that loaded packages are shown
  // in; preparer() gives the hook for PackageLoader::setPrepare, which rasterises (in parallel)
  // the art a package's scene shows at start, where it will show, so that its first draw finds
  // it ready. From those sprites it measures the pixels composing the scene blends, in whole
  // stages of the surface, and refuses a package past `blendedStagesCap`.
  void showPackagesIn(const Node* parent) {
    packageParent_ = parent;
    notePackageView();
  }
  using Prepare = std::function<Faults(const std::vector<std::unique_ptr<Node>>& scene)>;
  [[nodiscard]] Prepare preparer(double blendedStagesCap = PackageLimits{}.blendedStages) const;
  // That figure for `scene` shown where packages show (its sprites made and cached).
  [[nodiscard]] double blendedStages(const std::vector<std::unique_ptr<Node>>& scene);

  [[nodiscard]] std::size_t cachedBytes() const;
  // How many sprites the last draw had to make itself (none when all were cached).
  [[nodiscard]] std::size_t lastMade() const { return made_; }
  // Waits until the background work a draw left is done: the sprites of a zoom's next step, and
  // handing freed heap back once a new game shows (tests, benchmarks).
  void settle();

 private:
  struct PackageView;
  struct EffectSprites;
  // Makes the sprites of `scene` where `view` says packages show; gives the pixels composing
  // them blends, in whole stages of the surface.
  static double prepare(const std::vector<std::unique_ptr<Node>>& scene, PackageView& view,
                        SpriteCache& cache);
  // `item` scaled by `scale` about the device point (centreX, centreY).
  DisplayItem dipped(const DisplayItem& item, double scale, double centreX, double centreY);
  void addSparkles(const EffectFrame& fx, std::vector<DisplayItem>& items);
  void notePackageView();
  // Whether the package shown in the package parent changed since the last draw.
  bool notePackageShown();
  void compose(const PixelRect& rect);

  StageFit fit_;
  Raster frame_;
  std::shared_ptr<SpriteCache> cache_;
  std::shared_ptr<PackageView> packageView_;
  const Node* packageParent_ = nullptr;
  std::uint64_t shownPackage_ = 0;  // id of the node last drawn in it
  std::unique_ptr<Prefetcher> prefetcher_;
  std::shared_ptr<std::atomic<bool>> heapToHandBack_;  // a new game showed since the last trim
  std::unordered_map<std::uint64_t, DeviceTransform> lastTransforms_;  // per node, last draw

  std::vector<DisplayItem> items_;
  std::vector<PixelRect> damage_;
  std::size_t made_ = 0;
  bool fresh_ = true;  // nothing valid drawn yet
  std::uint64_t drawnRevision_ = 0;
  const Node* drawnRoot_ = nullptr;
  const Node* drawnOverlay_ = nullptr;
  std::uint64_t backdrop_ = 0;  // id of the node drawn around the stage too
  EffectFrame drawnEffects_;
  std::unique_ptr<EffectSprites> effectSprites_;
};

}  // namespace platform
