#include "dressup/scene_contract.h"

#include <set>

namespace dressup {

namespace {

constexpr int kGarmentFrames = 100;  // items on 1, 6, 11, ...; the bare frame 100
constexpr int kHairStyles = 6;
constexpr int kLipStyles = 5;
constexpr int kSwatches = 48;

std::vector<ContractNode> makeContract() {
  std::vector<ContractNode> nodes;
  const auto add = [&nodes](std::string parent, std::string name, int minFrames = 1,
                            std::string_view variants = "ABCDE") {
    nodes.push_back({std::move(parent), std::move(name), minFrames, variants});
  };
  const auto addNumbered = [&add](const std::string& parent, const std::string& prefix, int count,
                                  std::string_view variants = "ABCDE") {
    for (int k = 1; k <= count; ++k) add(parent, prefix + std::to_string(k), 1, variants);
  };

  for (const char* name : {"_on", "_stop", "backs", "body", "brder", "btns", "play1"})
    add("", name);

  // The doll's layers.
  for (const char* garment : {"tops", "bottoms", "dress_3", "shoes", "socks"})
    add("body", garment, kGarmentFrames);
  for (const char* style : {"hair", "hair_hl", "bang", "bang_hl"}) add("body", style, kHairStyles);
  add("body", "lips", kLipStyles, "ADE");
  add("body", "lips", 1, "BC");
  add("body", "teeth", kLipStyles, "ADE");
  addNumbered("body", "extra0", 6);
  add("body", "extra02b", 1, "D");
  for (const char* plain : {"pant", "pant_1", "body", "head"}) add("body", plain);
  add("body", "eyebrows", 1, "ACDE");
  add("body", "eyes", 1, "ADE");
  for (const char* eye : {"eye01", "eye02", "eyeshadow01", "eyeshadow02"})
    add("body/eyes", eye, 1, "ADE");

  // The option area: options, markers and swatches.
  addNumbered("brder", "hair0", kHairStyles);
  addNumbered("brder", "bang0", kHairStyles);
  for (const char* name : {"hair_2_ok", "hair_2_del", "eye_1", "eye_2_ok", "eye_2_del"})
    add("brder", name);
  addNumbered("brder", "lips0", kLipStyles, "ADE");
  addNumbered("brder", "dress_1_", 6);
  addNumbered("brder", "dress_2_", 6);
  addNumbered("brder", "dress_3_", 6);
  addNumbered("brder", "shoes_", 6);
  addNumbered("brder", "socks_", 4);
  addNumbered("brder", "accs_", 6);
  add("brder", "body");
  add("brder", "bg");
  addNumbered("brder", "c_", kSwatches);

  // The button bar: category buttons, then stage buttons.
  for (const char* name :
       {"hair_1", "hair_2", "eye_1", "eye_2", "lips", "dress_1", "dress_2", "dress_3", "shoes",
        "socks", "accs", "skins", "backs", "minus", "plus", "shuffle", "ok", "for_back", "del"})
    add("btns", name);
  return nodes;
}

}  // namespace

bool ContractNode::usedBy(std::string_view variant) const {
  return variant.size() == 1 && variants.find(variant) != std::string_view::npos;
}

const std::vector<ContractNode>& sceneContract() {
  static const std::vector<ContractNode> kContract = makeContract();
  return kContract;
}

std::vector<platform::PackageFault> checkContract(const platform::NodeDesc& root,
                                                  std::string_view variant) {
  std::vector<platform::PackageFault> faults;
  std::set<std::string, std::less<>> missing;
  for (const ContractNode& node : sceneContract()) {
    if (!node.usedBy(variant)) continue;
    const std::string path = node.path();
    if (missing.count(node.parent)) {
      missing.insert(path);  // its parent was reported already
      continue;
    }
    const platform::NodeDesc* found = root.find(path);
    if (!found) {
      faults.push_back({"scene.json", path, "is missing"});
      missing.insert(path);
    } else if (found->frames < node.minFrames) {
      faults.push_back({"scene.json", path,
                        "has " + std::to_string(found->frames) + " frames, needs at least " +
                            std::to_string(node.minFrames)});
    }
  }
  return faults;
}

}  // namespace dressup
