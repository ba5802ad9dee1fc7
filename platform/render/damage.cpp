/*
 * Works out which parts of the frame must be recomposed between two draws. One step compares the
 * old and new display lists, matching items by node id, and gives raw rectangles that may overlap
 * or repeat. The other joins those into a short list of disjoint rectangles, so that no pixel is
 * composed twice. Neither keeps state between calls.
 */
#include "platform/render/damage.h"

#include <limits>
#include <unordered_map>

namespace platform {

std::vector<PixelRect> changedRects(const std::vector<DisplayItem>& before,
                                    const std::vector<DisplayItem>& after) {
  std::vector<PixelRect> damage;
  std::unordered_map<std::uint64_t, std::size_t> oldIndex;
  oldIndex.reserve(before.size());
  for (std::size_t i = 0; i < before.size(); ++i) oldIndex.emplace(before[i].node, i);

  std::vector<bool> kept(before.size(), false);
  std::vector<std::size_t> keptOrder;  // indices into `before` of kept items, in new order
  for (const DisplayItem& item : after) {
    const auto found = oldIndex.find(item.node);
    if (found == oldIndex.end()) {
      damage.push_back(item.rect);
      continue;
    }
    const DisplayItem& old = before[found->second];
    kept[found->second] = true;
    keptOrder.push_back(found->second);
    // Sprites compare by pointer, so a remade sprite counts as changed even with equal pixels. The
    // old rectangle is needed too: it uncovers what lay beneath.
    if (old.sprite != item.sprite || old.x != item.x || old.y != item.y || old.rect != item.rect) {
      damage.push_back(old.rect);
      damage.push_back(item.rect);
    }
  }
  for (std::size_t i = 0; i < before.size(); ++i)
    if (!kept[i]) damage.push_back(before[i].rect);
  // Restacking: kept items whose order changed. keptOrder lists old indices in new order; in
  // old order the same indices are increasing.
  std::size_t k = 0;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (!kept[i]) continue;
    if (keptOrder[k] != i) {
      damage.push_back(before[i].rect);
      damage.push_back(before[keptOrder[k]].rect);
    }
    // Steps over kept items only, so a removal alone is no restacking: A B C to A C gives
    // keptOrder {0, 2}, which matches.
    ++k;
  }
  return damage;
}

std::vector<PixelRect> mergeRects(std::vector<PixelRect> rects, std::size_t maxCount) {
  std::erase_if(rects, [](const PixelRect& r) { return r.empty(); });
  // Joining two rectangles is worth it when the union wastes less than this many pixels.
  constexpr std::int64_t kSlack = 64 * 64;
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < rects.size() && !joined; ++i)
      for (std::size_t j = i + 1; j < rects.size() && !joined; ++j) {
        const PixelRect u = rects[i].united(rects[j]);
        // Two 10 x 10 squares 90 pixels apart in a row unite to 1100 pixels, within 200 + 4096, so
        // they join.
        if (rects[i].intersects(rects[j]) ||
            u.area() <= rects[i].area() + rects[j].area() + kSlack) {
          rects[i] = u;
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          joined = true;
        }
      }
    // The floor of 1 ensures that a pair exists to join.
    if (!joined && rects.size() > std::max<std::size_t>(maxCount, 1)) {
      // Join the pair whose union wastes least.
      std::size_t bi = 0, bj = 1;
      std::int64_t best = std::numeric_limits<std::int64_t>::max();
      for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
          const std::int64_t waste =
              rects[i].united(rects[j]).area() - rects[i].area() - rects[j].area();
          if (waste < best) best = waste, bi = i, bj = j;
        }
      rects[bi] = rects[bi].united(rects[bj]);
      rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
      // Scans again, as the grown union may now overlap others; each join removes one rectangle,
      // so the loop ends.
      joined = true;
    }
  }
  return rects;
}

}  // namespace platform
