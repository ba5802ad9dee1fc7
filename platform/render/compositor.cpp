#include "platform/render/compositor.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>
#include <tuple>
#include <unordered_map>

#include "platform/draw_budget.h"
#include "platform/node.h"
#include "platform/parallel.h"
#include "platform/render/blend.h"
#include "platform/render/effect_sprites.h"
#include "platform/render/png_file.h"
#include "platform/render/prefetcher.h"
#include "platform/render/sprite_cache.h"
#include "platform/stage.h"

namespace platform {

// Where loaded packages show, as of the last draw or layout: read by the loader's worker.
struct Compositor::PackageView {
  std::mutex mutex;
  DeviceTransform transform;
  ColorTransform color;
  PixelRect visible;
};

namespace {

// One art to draw, before its sprite is known.
struct Request {
  std::uint64_t node = 0;
  std::shared_ptr<const Art> art;
  ArtPlacement placement;  // its key carries the colour transform
  DeviceTransform transform;
  ColorTransform color;
};

// Whether a colour transform leaves every pixel fully transparent.
bool drawsNothing(const ColorTransform& c) {
  return ColorTransform::apply(0, c.alphaMultiplier, c.alphaOffset) == 0 &&
         ColorTransform::apply(255, c.alphaMultiplier, c.alphaOffset) == 0;
}

// Adds the request for `art` drawn through `transform` and `color`, when anything of it shows.
void request(std::uint64_t node, const Art& art, const DeviceTransform& transform,
             const ColorTransform& color, const PixelRect& visible, std::vector<Request>& out) {
  if (drawsNothing(color)) return;
  Request r{node, art.shared_from_this(), {}, transform, color};
  if (!placeArt(art, transform, visible, r.placement)) return;
  if (!color.isIdentity()) r.placement.key.color = color;
  out.push_back(std::move(r));
}

// Makes the sprite for `key` and caches it. A tinted sprite is made from the cached untinted
// one, so that a new tint costs one pass over its pixels, not a new rasterisation.
std::shared_ptr<const Sprite> produce(const Art& art, const SpriteKey& key, SpriteCache& cache) {
  if (auto found = cache.find(key)) return found;
  const std::weak_ptr<const Art> owner = art.weak_from_this();
  if (key.color.isIdentity()) {
    auto sprite = std::make_shared<const Sprite>(rasteriseSprite(art, key, true));
    cache.insert(key, owner, sprite);
    return sprite;
  }
  SpriteKey baseKey = key;
  baseKey.color = {};
  std::shared_ptr<const Sprite> base;
  if (ColorTransform::apply(0, key.color.alphaMultiplier, key.color.alphaOffset) > 0) {
    // Transparent pixels turn visible: tint the uncropped raster.
    base = std::make_shared<const Sprite>(rasteriseSprite(art, baseKey, false));
  } else if (!(base = cache.find(baseKey))) {
    base = std::make_shared<const Sprite>(rasteriseSprite(art, baseKey, true));
    cache.insert(baseKey, owner, base);
  }
  auto tinted = std::make_shared<const Sprite>(tintedSprite(*base, key.color));
  cache.insert(key, owner, tinted);
  return tinted;
}

// Pixels the rasteriser fills for a request: what its sprite costs to make, roughly.
double rasterPixels(const Request& r) {
  const PixelRect& region = r.placement.key.region;
  if (!region.empty()) return static_cast<double>(region.area());
  return static_cast<double>(r.placement.rasterWidth) * r.placement.rasterHeight;
}

// Makes the sprites of `requests` that the cache lacks, in parallel on up to `threads` threads,
// one job per distinct key; `made` counts them.
std::vector<std::shared_ptr<const Sprite>> resolve(const std::vector<Request>& requests,
                                                   SpriteCache& cache, std::size_t* made = nullptr,
                                                   unsigned threads = 8) {
  std::vector<std::shared_ptr<const Sprite>> sprites(requests.size());
  std::unordered_map<SpriteKey, std::size_t, SpriteKeyHash> jobOfKey;
  std::vector<std::size_t> jobs;  // index of the first request of each missing key
  for (std::size_t i = 0; i < requests.size(); ++i) {
    const SpriteKey& key = requests[i].placement.key;
    if ((sprites[i] = cache.find(key))) continue;
    if (jobOfKey.emplace(key, jobs.size()).second) jobs.push_back(i);
  }
  if (made) *made = jobs.size();
  if (jobs.empty()) return sprites;
  // Largest first: the frame waits for the last job to end, so the long ones must not start
  // late behind a queue of small ones.
  std::vector<std::size_t> order(jobs.size());
  for (std::size_t j = 0; j < order.size(); ++j) order[j] = j;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return rasterPixels(requests[jobs[a]]) > rasterPixels(requests[jobs[b]]);
  });
  std::vector<std::shared_ptr<const Sprite>> produced(jobs.size());
  parallelFor(
      order.size(),
      [&](std::size_t k) {
        const std::size_t j = order[k];
        const Request& r = requests[jobs[j]];
        produced[j] = produce(*r.art, r.placement.key, cache);
      },
      threads);
  for (std::size_t i = 0; i < requests.size(); ++i)
    if (!sprites[i]) sprites[i] = produced[jobOfKey.at(requests[i].placement.key)];
  return sprites;
}

// Adds the requests of `node` and its subtree, bottom first, drawn through `parent` and
// `parentColor`; `drawn(node, first)` then hears of each node that shows, with the index of
// the first request of its subtree. One walk for the draws and for the loader's worker. The
// node `backdrop` (an id; 0 for none) shows within `around` instead of `visible`.
template <class Drawn>
void collect(const Node& node, const DeviceTransform& parent, const ColorTransform& parentColor,
             const PixelRect& visible, std::vector<Request>& out, const Drawn& drawn,
             std::uint64_t backdrop = 0, const PixelRect& around = {}) {
  if (!node.visible()) return;
  const DeviceTransform t = parent.child(node.x(), node.y(), node.scaleX(), node.scaleY());
  if (t.scaleX == 0 || t.scaleY == 0) return;
  const ColorTransform color = node.colorTransform().combinedWith(parentColor);
  const std::size_t first = out.size();
  if (const Art* art = node.art())
    request(node.id(), *art, t, color, backdrop && node.id() == backdrop ? around : visible, out);
  for (const auto& child : node.children())
    collect(*child, t, color, visible, out, drawn, backdrop, around);
  drawn(node, first);
}

// The art of nodes whose scale changed since the last draw, placed at the scale one more equal
// step would give: a zoom goes on the way it went, so its next step finds its sprites made.
std::vector<Request> nextSteps(const std::vector<Request>& requests,
                               const std::unordered_map<std::uint64_t, DeviceTransform>& last,
                               const PixelRect& visible) {
  std::vector<Request> ahead;
  for (const Request& r : requests) {
    const auto found = last.find(r.node);
    if (found == last.end()) continue;
    const DeviceTransform& p = found->second;
    const DeviceTransform& t = r.transform;
    if (p.scaleX == t.scaleX && p.scaleY == t.scaleY) continue;
    const DeviceTransform next{2 * t.x - p.x, 2 * t.y - p.y, 2 * t.scaleX - p.scaleX,
                               2 * t.scaleY - p.scaleY};
    if (next.scaleX == 0 || next.scaleY == 0) continue;
    request(r.node, *r.art, next, r.color, visible, ahead);
  }
  return ahead;
}

// The requests of `node`'s subtree as it would draw at its scale-ahead guess, with `root` the
// stage's place on the device and its ancestors combined as collect() combines them.
void collectAhead(const Node& node, const DeviceTransform& root, const PixelRect& visible,
                  std::vector<Request>& out) {
  std::vector<const Node*> chain;
  for (const Node* n = node.parent(); n; n = n->parent()) chain.push_back(n);
  DeviceTransform parent = root;
  ColorTransform parentColor;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    parent = parent.child((*it)->x(), (*it)->y(), (*it)->scaleX(), (*it)->scaleY());
    parentColor = (*it)->colorTransform().combinedWith(parentColor);
  }
  const DeviceTransform t =
      parent.child(node.x(), node.y(), node.scaleAheadX(), node.scaleAheadY());
  if (t.scaleX == 0 || t.scaleY == 0) return;
  const ColorTransform color = node.colorTransform().combinedWith(parentColor);
  if (const Art* art = node.art()) request(node.id(), *art, t, color, visible, out);
  for (const auto& child : node.children())
    collect(*child, t, color, visible, out, [](const Node&, std::size_t) {});
}

// Whether `node` guesses a scale other than the one it has.
bool guessesAnotherScale(const Node& node) {
  return node.scaleAheadX() != 0 && node.scaleAheadY() != 0 &&
         (node.scaleAheadX() != node.scaleX() || node.scaleAheadY() != node.scaleY());
}

// A dipped node's requests [first, end) and the device point they scale about.
struct DipRange {
  std::size_t first = 0, end = 0;
  double scale = 1;
  double centreX = 0, centreY = 0;
};

// Display items of the effects take ids no node has (nodes count up from 1).
constexpr std::uint64_t kFirstEffectId = ~std::uint64_t{0} - 4096;

// Rows per band when a large rectangle is composed on several threads.
constexpr int kBandRows = 64;
constexpr std::int64_t kParallelPixels = 256 * 256;
constexpr std::size_t kMaxDamageRects = 16;
constexpr unsigned kPrefetchThreads = 4;

// Rasters and sprites come from the heap, not from pages mapped for each: a draw that makes a
// dozen sprites then neither faults in fresh zeroed pages nor unmaps them again (each unmap stops
// every thread of the process to flush its address cache). What a game switch frees goes back
// to the system by malloc_trim once the new game shows.
void keepLargeBlocksInHeap() {
  static std::once_flag once;
  std::call_once(once, [] { mallopt(M_MMAP_THRESHOLD, 32 << 20); });
}

}  // namespace

Compositor::Compositor(int deviceWidth, int deviceHeight, std::size_t cacheBytes)
    : cache_(std::make_shared<SpriteCache>(cacheBytes)),
      packageView_(std::make_shared<PackageView>()),
      prefetcher_(std::make_unique<Prefetcher>()),
      heapToHandBack_(std::make_shared<std::atomic<bool>>(false)),
      effectSprites_(std::make_unique<EffectSprites>()) {
  keepLargeBlocksInHeap();
  resize(deviceWidth, deviceHeight);
}

Compositor::~Compositor() = default;

void Compositor::setStage(double stageWidth, double stageHeight) {
  if (stageWidth == fit_.stageWidth && stageHeight == fit_.stageHeight) return;
  fit_ = StageFit::forSurface(fit_.surface.width, fit_.surface.height, stageWidth, stageHeight);
  lastTransforms_.clear();
  fresh_ = true;
  notePackageView();
}

void Compositor::setBackdrop(const Node* node) {
  backdrop_ = node ? node->id() : 0;
  fresh_ = true;
}

void Compositor::resize(int deviceWidth, int deviceHeight) {
  fit_ = StageFit::forSurface(std::clamp(deviceWidth, 1, 16384), std::clamp(deviceHeight, 1, 16384),
                              fit_.stageWidth, fit_.stageHeight);
  frame_.width = fit_.surface.width;
  frame_.height = fit_.surface.height;
  frame_.stride = frame_.width * 4;
  frame_.pixels.assign(static_cast<std::size_t>(frame_.stride) * frame_.height, 0);
  lastTransforms_.clear();  // every scale changes with the surface: nothing to guess from
  fresh_ = true;
  notePackageView();
}

// Sprites the effects make, kept while the effects run.
struct Compositor::EffectSprites {
  struct Scaled {
    std::shared_ptr<const Sprite> source;  // keeps the key's pointer valid
    std::shared_ptr<const Sprite> sprite;
  };
  std::map<std::tuple<const Sprite*, double, double, double>, Scaled> scaled;
  std::map<std::pair<int, int>, std::shared_ptr<const Sprite>> sparkles;  // radius, opacity
  // Each star's shape at full opacity, by radius: kept, so that later taps fade copies of it.
  std::map<int, std::shared_ptr<const Sprite>> stars;

  void clear() {
    scaled.clear();
    sparkles.clear();
  }
};

void Compositor::draw(const Node& root, const Node* overlay, const EffectFrame* effects) {
  damage_.clear();
  made_ = 0;
  const EffectFrame noEffects;
  const EffectFrame& fx = effects ? *effects : noEffects;
  // Both trees on one stage: its ids tell nodes apart between draws, its revision whether
  // anything changed since the last one.
  const Stage* stage = root.stage();
  if (!stage || (overlay && overlay->stage() != stage))
    throw std::logic_error("the compositor draws trees on one stage");
  if (!fresh_ && stage->revision() == drawnRevision_ && &root == drawnRoot_ &&
      overlay == drawnOverlay_ && fx == drawnEffects_)
    return;
  notePackageView();

  std::vector<Request> requests;
  const PixelRect visible = fit_.stage;
  std::vector<DipRange> dips;
  std::vector<const Node*> guessing;  // shown nodes that guess their next scale
  const auto noteShown = [&](const Node& node, std::size_t first) {
    if (guessesAnotherScale(node)) guessing.push_back(&node);
    for (const EffectFrame::Dip& dip : fx.dips)
      if (dip.node == node.id() && requests.size() > first)
        dips.push_back({first, requests.size(), dip.scale});
  };
  collect(root, fit_.root(), {}, visible, requests, noteShown, backdrop_, fit_.surface);
  const std::size_t overlayFirst = requests.size();
  if (overlay) collect(*overlay, fit_.root(), {}, visible, requests, noteShown);

  const std::vector<std::shared_ptr<const Sprite>> sprites = resolve(requests, *cache_, &made_);
  std::vector<Request> ahead = nextSteps(requests, lastTransforms_, visible);
  // What the guessed scales would draw, less what is made already: a draw that changes nothing
  // of it leaves no work behind.
  std::vector<Request> guessed;
  for (const Node* node : guessing) collectAhead(*node, fit_.root(), visible, guessed);
  for (Request& r : guessed)
    if (!cache_->find(r.placement.key)) ahead.push_back(std::move(r));
  lastTransforms_.clear();
  for (const Request& r : requests) lastTransforms_.emplace(r.node, r.transform);
  // A dipped subtree scales about the middle of all it draws.
  const auto spriteRect = [&](std::size_t i) {
    const Sprite& s = *sprites[i];
    const ArtPlacement& p = requests[i].placement;
    return PixelRect{p.x + s.left, p.y + s.top, s.width, s.height};
  };
  for (DipRange& d : dips) {
    PixelRect all;
    for (std::size_t i = d.first; i < d.end; ++i) all = all.united(spriteRect(i));
    d.centreX = all.x + all.width / 2.0;
    d.centreY = all.y + all.height / 2.0;
  }
  if (fx.empty()) effectSprites_->clear();
  std::vector<DisplayItem> items;
  items.reserve(requests.size() + fx.sparkles.size());
  for (std::size_t i = 0; i < requests.size(); ++i) {
    if (i == overlayFirst) addSparkles(fx, items);
    const PixelRect r = spriteRect(i);
    DisplayItem item{requests[i].node, r.x, r.y, r, sprites[i]};
    const auto dip = std::find_if(dips.begin(), dips.end(),
                                  [i](const DipRange& d) { return i >= d.first && i < d.end; });
    if (dip != dips.end()) item = dipped(item, dip->scale, dip->centreX, dip->centreY);
    item.rect = item.rect.intersected(backdrop_ && item.node == backdrop_ ? fit_.surface : visible);
    if (!item.rect.empty()) items.push_back(std::move(item));
  }
  if (overlayFirst == requests.size()) addSparkles(fx, items);

  std::vector<PixelRect> changed = fresh_ ? std::vector{fit_.surface} : changedRects(items_, items);
  for (PixelRect& r : changed) r = r.intersected(fit_.surface);
  items_ = std::move(items);
  damage_ = mergeRects(std::move(changed), kMaxDamageRects);

  // Large rectangles are cut into bands of rows, composed side by side.
  std::vector<PixelRect> bands;
  for (const PixelRect& r : damage_) {
    if (r.area() < kParallelPixels) {
      bands.push_back(r);
      continue;
    }
    for (int row = r.y; row < r.bottom(); row += kBandRows)
      bands.push_back({r.x, row, r.width, std::min(kBandRows, r.bottom() - row)});
  }
  parallelFor(bands.size(), [&](std::size_t i) { compose(bands[i]); });

  // The frame is done: what comes next is made on the prefetcher, on part of the workers, so
  // that a tap meanwhile still finds threads free.
  // Loading and first drawing a game leave freed blocks all over the heap: their pages go back
  // once the frame is up, while the child looks at the new game. The flag outlives a job that a
  // newer one replaces before it ran.
  if (notePackageShown()) heapToHandBack_->store(true);
  if (!ahead.empty() || heapToHandBack_->load())
    prefetcher_->submit([cache = cache_, ahead = std::move(ahead), handBack = heapToHandBack_] {
      if (!ahead.empty()) (void)resolve(ahead, *cache, nullptr, kPrefetchThreads);
      if (handBack->exchange(false)) malloc_trim(0);
    });
  cache_->trim();
  fresh_ = false;
  drawnRevision_ = stage->revision();
  drawnRoot_ = &root;
  drawnOverlay_ = overlay;
  drawnEffects_ = fx;
}

DisplayItem Compositor::dipped(const DisplayItem& item, double scale, double centreX,
                               double centreY) {
  // Where the sprite's pixel (0, 0) corner lands once scaled about the centre.
  const double ox = centreX + scale * (item.x - centreX);
  const double oy = centreY + scale * (item.y - centreY);
  const int x = static_cast<int>(std::floor(ox)), y = static_cast<int>(std::floor(oy));
  const double fx = ox - x, fy = oy - y;
  auto& slot = effectSprites_->scaled[{item.sprite.get(), scale, fx, fy}];
  if (!slot.sprite) {
    const int w = static_cast<int>(std::ceil(fx + item.sprite->width * scale));
    const int h = static_cast<int>(std::ceil(fy + item.sprite->height * scale));
    slot.source = item.sprite;
    slot.sprite = std::make_shared<const Sprite>(scaledSprite(*item.sprite, scale, fx, fy, w, h));
  }
  return {item.node, x, y, {x, y, slot.sprite->width, slot.sprite->height}, slot.sprite};
}

void Compositor::addSparkles(const EffectFrame& fx, std::vector<DisplayItem>& items) {
  std::uint64_t id = kFirstEffectId;
  for (const EffectFrame::Sparkle& s : fx.sparkles) {
    const int radius = static_cast<int>(std::lround(s.radius * fit_.scale));
    const int level = static_cast<int>(std::lround(std::clamp(s.opacity, 0.0, 1.0) * 16));
    ++id;
    if (radius < 1 || level == 0) continue;
    auto& sprite = effectSprites_->sparkles[{radius, level}];
    if (!sprite) {
      auto& star = effectSprites_->stars[radius];
      if (!star) star = std::make_shared<const Sprite>(sparkleSprite(radius, 1));
      ColorTransform fade;
      fade.alphaMultiplier = level / 16.0;
      sprite = level == 16 ? star : std::make_shared<const Sprite>(tintedSprite(*star, fade));
    }
    const Compositor::Point centre = stageToDevice(s.x, s.y);
    const int x = static_cast<int>(std::lround(centre.x)) - radius;
    const int y = static_cast<int>(std::lround(centre.y)) - radius;
    DisplayItem item{id, x, y, PixelRect{x, y, sprite->width, sprite->height}, sprite};
    item.rect = item.rect.intersected(fit_.stage);
    if (!item.rect.empty()) items.push_back(std::move(item));
  }
}

void Compositor::compose(const PixelRect& rect) {
  const FrameView view{reinterpret_cast<std::uint32_t*>(frame_.pixels.data()), frame_.width,
                       frame_.height, frame_.stride / 4};
  const PixelRect inStage = rect.intersected(fit_.stage);
  if (!fit_.stage.contains(rect)) {
    // Around the stage: the bars, under the backdrop's art where it reaches out.
    const PixelRect& s = fit_.stage;
    const int top = std::max(rect.y, s.y), bottom = std::min(rect.bottom(), s.bottom());
    const PixelRect strips[] = {
        {rect.x, rect.y, rect.width, s.y - rect.y},                    // above
        {rect.x, s.bottom(), rect.width, rect.bottom() - s.bottom()},  // below
        {rect.x, top, s.x - rect.x, bottom - top},                     // left
        {s.right(), top, rect.right() - s.right(), bottom - top},      // right
    };
    for (const PixelRect& strip : strips) {
      const PixelRect part = strip.intersected(rect);
      if (part.empty()) continue;
      fillRect(view, part, kBarColour);
      for (const DisplayItem& item : items_)
        if (backdrop_ && item.node == backdrop_ && item.rect.intersects(part))
          blendSprite(view, *item.sprite, item.x, item.y, part.intersected(item.rect));
    }
  }
  if (inStage.empty()) return;
  // Start at the topmost picture that covers the whole rectangle opaquely: nothing below shows.
  std::size_t start = 0;
  bool covered = false;
  for (std::size_t i = items_.size(); i-- > 0;)
    if (items_[i].sprite->solid && items_[i].rect.contains(inStage)) {
      start = i;
      covered = true;
      break;
    }
  if (!covered) fillRect(view, inStage, kStageColour);
  for (std::size_t i = start; i < items_.size(); ++i) {
    const DisplayItem& item = items_[i];
    if (item.rect.intersects(inStage)) blendSprite(view, *item.sprite, item.x, item.y, inStage);
  }
}

bool Compositor::notePackageShown() {
  if (!packageParent_) return false;
  const auto& children = packageParent_->children();
  const std::uint64_t shown = children.empty() ? 0 : children.front()->id();
  if (shown == shownPackage_) return false;
  shownPackage_ = shown;
  return shown != 0;
}

void Compositor::notePackageView() {
  std::vector<const Node*> chain;
  for (const Node* n = packageParent_; n; n = n->parent()) chain.push_back(n);
  DeviceTransform t = fit_.root();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    t = t.child((*it)->x(), (*it)->y(), (*it)->scaleX(), (*it)->scaleY());
  std::lock_guard lock(packageView_->mutex);
  packageView_->transform = t;
  packageView_->color =
      packageParent_ ? packageParent_->combinedColorTransform() : ColorTransform{};
  packageView_->visible = fit_.stage;
}

// The pixels blended are each sprite's translucent runs: opaque runs are copied and the rest
// skipped.
double Compositor::prepare(const std::vector<std::unique_ptr<Node>>& scene, PackageView& view,
                           SpriteCache& cache) {
  DeviceTransform transform;
  ColorTransform color;
  PixelRect visible;
  {
    std::lock_guard lock(view.mutex);
    transform = view.transform;
    color = view.color;
    visible = view.visible;
  }
  std::vector<Request> requests;
  for (const auto& node : scene)
    collect(*node, transform, color, visible, requests, [](const Node&, std::size_t) {});
  double blended = 0;
  for (const auto& sprite : resolve(requests, cache))
    blended += static_cast<double>(blendedPixels(*sprite));
  return visible.empty() ? 0 : blended / static_cast<double>(visible.area());
}

double Compositor::blendedStages(const std::vector<std::unique_ptr<Node>>& scene) {
  return prepare(scene, *packageView_, *cache_);
}

Compositor::Prepare Compositor::preparer(double blendedStagesCap) const {
  return [view = packageView_, cache = cache_,
          blendedStagesCap](const std::vector<std::unique_ptr<Node>>& scene) -> Faults {
    // The game before this one has been unloaded: drop its sprites and hand the pages it
    // freed back to the system, here on the worker rather than during a draw.
    cache->trim();
    malloc_trim(0);
    const double stages = prepare(scene, *view, *cache);
    if (stages <= blendedStagesCap) return {};
    return {{"", "", blendedStagesFault(stages, blendedStagesCap)}};
  };
}

bool Compositor::writePng(const std::string& path) const { return writePngFile(frame_, path); }

Compositor::Point Compositor::stageToDevice(double x, double y) const {
  return {fit_.stage.x + x * fit_.scale, fit_.stage.y + y * fit_.scale};
}

Compositor::Point Compositor::deviceToStage(double x, double y) const {
  return {(x - fit_.stage.x) / fit_.scale, (y - fit_.stage.y) / fit_.scale};
}

std::size_t Compositor::cachedBytes() const { return cache_->bytes(); }

void Compositor::settle() { prefetcher_->idle(); }

}  // namespace platform
