/*
 * Keeps one table of the nodes a scene needs and walks it for two purposes: over a scene file's
 * description to list its faults, and over built nodes to fill SceneNodes with pointers. A row
 * holds a path, a least frame count, the condition under which a variant needs it, and a slot that
 * yields the field to write. Both uses share the rows and the walk, so a rule changed here changes
 * for both.
 */
#include "dressup/scene_contract.h"

#include <set>

namespace dressup {

namespace {

using platform::Node;

constexpr int kGarmentFrames = 100;  // items on 1, 6, 11, ...; the bare frame 100

using Slot = std::function<Node*&(SceneNodes&)>;

class ContractBuilder {
 public:
  // One node kept where `slot` says.
  void add(std::string parent, std::string name, Slot slot, int minFrames = 1,
           NeededBy neededBy = NeededBy::all) {
    nodes_.push_back({std::move(parent), std::move(name), minFrames, neededBy, std::move(slot)});
  }

  // One node kept in a field of SceneNodes.
  void add(std::string parent, std::string name, Node* SceneNodes::*field, int minFrames = 1,
           NeededBy neededBy = NeededBy::all) {
    Slot slot = [field](SceneNodes& s) -> Node*& { return s.*field; };
    add(std::move(parent), std::move(name), std::move(slot), minFrames, neededBy);
  }

  // Nodes kept in the elements of an array field, in order.
  template <std::size_t N>
  void addEach(const std::string& parent, const char* const (&names)[N],
               std::array<Node*, N> SceneNodes::*field, int minFrames = 1,
               NeededBy neededBy = NeededBy::all) {
    for (std::size_t i = 0; i < N; ++i) {
      // The index is captured by value because the slot runs long after this loop has ended.
      Slot slot = [field, i](SceneNodes& s) -> Node*& { return (s.*field)[i]; };
      add(parent, names[i], std::move(slot), minFrames, neededBy);
    }
  }

  // Nodes `<prefix>1` ... `<prefix>N` kept in the elements of an array field, in order.
  template <std::size_t N>
  void addNumbered(const std::string& parent, const std::string& prefix,
                   std::array<Node*, N> SceneNodes::*field, NeededBy neededBy = NeededBy::all) {
    for (std::size_t k = 1; k <= N; ++k) {
      // Names count from 1 and elements from 0, so `c_48` lands in element 47.
      Slot slot = [field, k](SceneNodes& s) -> Node*& { return (s.*field)[k - 1]; };
      add(parent, prefix + std::to_string(k), std::move(slot), 1, neededBy);
    }
  }

  // Moves the rows out and leaves the builder without them, so this comes last.
  std::vector<ContractNode> take() { return std::move(nodes_); }

 private:
  std::vector<ContractNode> nodes_;
};

// A parent's row must stand before the rows of its children: the walk goes through the table once
// and knows a parent is missing only after passing its row.
std::vector<ContractNode> makeContract() {
  using S = SceneNodes;
  ContractBuilder c;

  c.add("", "_on", &S::soundOn);
  c.add("", "_stop", &S::soundOff);
  c.add("", "backs", &S::background);
  c.add("", "body", &S::doll);
  c.add("", "brder", &S::optionArea);
  c.add("", "btns", &S::buttonBar);
  c.add("", "play1", &S::play1);

  // The doll's layers.
  c.addEach("body", {"tops", "bottoms", "dress_3", "shoes", "socks"}, &S::garments, kGarmentFrames);
  const int hairStyles = static_cast<int>(kHairStyles);
  const int lipStyles = static_cast<int>(kLipStyles);
  c.add("body", "hair", &S::hair, hairStyles);
  c.add("body", "hair_hl", &S::hairHighlights, hairStyles);
  c.add("body", "bang", &S::fringe, hairStyles);
  c.add("body", "bang_hl", &S::fringeHighlights, hairStyles);
  // Without face options no lip style is put on, so the lips need no timeline.
  c.add("body", "lips", &S::lips, lipStyles, NeededBy::faceOptions);
  // The two `lips` rows share a path and a field but have opposite conditions, so a profile uses
  // exactly one of them.
  c.add("body", "lips", &S::lips, 1, NeededBy::noFaceOptions);
  c.add("body", "teeth", &S::teeth, lipStyles, NeededBy::faceOptions);
  c.addNumbered("body", "extra0", &S::accessories);
  c.add("body", "extra02b", &S::accessoryTwin, 1, NeededBy::pairedTwin);
  c.add("body", "pant", &S::pant);
  c.add("body", "pant_1", &S::pant1);
  // This is the doll's skin layer at `body/body`; the doll itself is `body` under the root, and
  // only the full path tells them apart.
  c.add("body", "body", &S::skin);
  c.add("body", "head", &S::head);
  c.add("body", "eyebrows", &S::eyebrows, 1, NeededBy::eyebrowTints);
  c.add("body", "eyes", &S::eyes, 1, NeededBy::faceOptions);
  c.addEach("body/eyes", {"eye01", "eye02"}, &S::eyeColour, 1, NeededBy::faceOptions);
  c.addEach("body/eyes", {"eyeshadow01", "eyeshadow02"}, &S::eyeshadow, 1, NeededBy::faceOptions);

  // The option area: options, markers and swatches.
  c.addNumbered("brder", "hair0", &S::hairOptions);
  c.addNumbered("brder", "bang0", &S::fringeOptions);
  c.add("brder", "hair_2_ok", &S::highlightsOn);
  c.add("brder", "hair_2_del", &S::highlightsOff);
  c.add("brder", "eye_1", &S::eyeMarker);
  c.add("brder", "eye_2_ok", &S::eyeshadowOn);
  c.add("brder", "eye_2_del", &S::eyeshadowOff);
  c.addNumbered("brder", "lips0", &S::lipOptions, NeededBy::faceOptions);
  // These prefixes and the layer names bound to `garments` are indexed by the same garment number,
  // so their orders must agree: index 2 is `dress_3` in both.
  const std::array<std::string, kGarments> optionPrefixes{"dress_1_", "dress_2_", "dress_3_",
                                                          "shoes_", "socks_"};
  // Rows stop at the garment's own item count, the same limit the controller uses when it reads
  // the options, so later elements are never bound here.
  for (std::size_t g = 0; g < kGarments; ++g)
    for (std::size_t k = 1; k <= kItemsOf[g]; ++k)
      c.add("brder", optionPrefixes[g] + std::to_string(k),
            [g, k](S& s) -> Node*& { return s.garmentOptions[g][k - 1]; });
  c.addNumbered("brder", "accs_", &S::accessoryOptions);
  c.add("brder", "body", &S::skinMarker);
  c.add("brder", "bg", &S::backgroundMarker);
  c.addNumbered("brder", "c_", &S::swatches);

  // The button bar: category buttons, then stage buttons.
  c.addEach("btns",
            {"hair_1", "hair_2", "eye_1", "eye_2", "lips", "dress_1", "dress_2", "dress_3", "shoes",
             "socks", "accs", "skins", "backs"},
            &S::categoryButtons);
  c.add("btns", "minus", &S::zoomOut);
  c.add("btns", "plus", &S::zoomIn);
  c.add("btns", "shuffle", &S::shuffle);
  c.add("btns", "ok", &S::showMode);
  c.add("btns", "for_back", &S::leaveShowMode);
  c.add("btns", "del", &S::strip);
  return c.take();
}

// The two overloads let one walk read frame counts from a file description and from a built node
// alike.
int framesOf(const platform::NodeDesc& node) { return node.frames; }
int framesOf(const Node& node) { return node.frameCount(); }

// A built scene before it has a root: its root's children.
struct RootChildren {
  // Views the caller's children without owning them, so it must not outlive that list.
  std::span<const std::unique_ptr<Node>> children;

  [[nodiscard]] Node* find(std::string_view path) const {
    // Without a slash the position is npos and `first` is the whole path. For `body/eyes/eye01` it
    // is `body`, and the child is asked for `eyes/eye01`. The first child of that name decides; a
    // later sibling with the same name is not tried.
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& child : children)
      if (child->name() == first)
        return slash == std::string_view::npos ? child.get() : child->find(path.substr(slash + 1));
    return nullptr;
  }
};

// Walks the contract of `profile` over a scene (a scene file's root or a built scene), calling
// `found` with every node that is there; gives one fault per missing node (not again for its
// children) and per short timeline.
template <class Scene, class Found>
platform::Faults walkContract(const Scene& scene, const VariantProfile& profile, Found found) {
  platform::Faults faults;
  std::set<std::string, std::less<>> missing;
  for (const ContractNode& node : sceneContract()) {
    if (!node.usedBy(profile)) continue;
    const std::string path = node.path();
    if (!missing.empty() && missing.count(node.parent)) {
      // Recording the skipped path carries the silence further down: if `body` is missing,
      // `body/eyes` is skipped and recorded, so `body/eyes/eye01` is skipped too and one fault
      // stands for the whole branch.
      missing.insert(path);  // its parent was reported already
      continue;
    }
    auto* at = scene.find(path);
    if (!at) {
      faults.push_back({"scene.json", path, "is missing"});
      missing.insert(path);
    } else if (framesOf(*at) < node.minFrames) {
      // A short timeline is not recorded as missing, since the node exists and its children can
      // still be checked.
      faults.push_back({"scene.json", path,
                        "has " + std::to_string(framesOf(*at)) + " frames, needs at least " +
                            std::to_string(node.minFrames)});
    } else {
      // Reached only by nodes that are present and long enough, so a slot is never filled with a
      // node that had a fault.
      found(node, *at);
    }
  }
  return faults;
}

}  // namespace

bool ContractNode::usedBy(const VariantProfile& profile) const {
  switch (neededBy) {
    case NeededBy::all:
      return true;
    case NeededBy::faceOptions:
      return profile.faceOptions;
    case NeededBy::noFaceOptions:
      return !profile.faceOptions;
    case NeededBy::eyebrowTints:
      return profile.tintEyebrows;
    case NeededBy::pairedTwin:
      return profile.pairedExtra02b;
  }
  return false;
}

// An unknown variant uses no row at all, not even those needed by all.
bool ContractNode::usedBy(std::string_view variant) const {
  const VariantProfile* profile = profileFor(variant);
  return profile && usedBy(*profile);
}

const std::vector<ContractNode>& sceneContract() {
  // Built on the first call and kept for the program's life, so references to its rows stay valid.
  static const std::vector<ContractNode> kContract = makeContract();
  return kContract;
}

platform::Faults checkContract(const platform::NodeDesc& root, std::string_view variant) {
  const VariantProfile* profile = profileFor(variant);
  // An empty list here also means an unknown variant, so a caller must test for that itself, as
  // `checkScene` does.
  if (!profile) return {};
  return walkContract(root, *profile, [](const ContractNode&, const platform::NodeDesc&) {});
}

platform::Result<SceneNodes> bindScene(std::span<const std::unique_ptr<Node>> children,
                                       const VariantProfile& profile) {
  SceneNodes nodes;
  platform::Faults faults =
      walkContract(RootChildren{children}, profile,
                   [&nodes](const ContractNode& node, Node& at) { node.slot(nodes) = &at; });
  // One fault discards every pointer gathered so far, so callers never get a half-bound scene. The
  // pointers refer to the nodes, not to the owning list, and stay good when that list is moved
  // into the controller.
  if (!faults.empty()) return faults;
  return nodes;
}

}  // namespace dressup
