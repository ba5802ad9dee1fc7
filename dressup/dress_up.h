#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dressup/scene_nodes.h"
#include "dressup/variant_profile.h"
#include "platform/color_transform.h"
#include "platform/fault.h"
#include "platform/game_root.h"
#include "platform/node.h"
#include "platform/random_source.h"
#include "platform/services.h"
#include "platform/sound.h"

namespace dressup {

// The root of a game's scene and its controller. It keeps no model of the outfit: every handler
// reads and writes the scene's nodes directly (frames, visibility, tints, scale, position).
// Every node it touches is found once, when the game is made, so a tap never looks one up.
class DressUp final : public platform::GameRoot {
 public:
  // Finds the nodes that `profile` uses among the scene's children (scene_contract.h), puts the
  // doll into its start state and wires every tappable node; or gives the scene's faults.
  static platform::Result<std::unique_ptr<DressUp>> make(
      std::vector<std::unique_ptr<platform::Node>> children, const VariantProfile& profile,
      platform::Services& services);
  ~DressUp() override;

 private:
  using Node = platform::Node;

  // A row of the colour router: while `tested` is visible, a swatch shows `shown`, then tints
  // `tinted` (and in the accessories row every worn accessory), and the rows after it are not
  // looked at.
  struct Route {
    Node* tested;
    std::vector<Node*> shown;
    std::vector<Node*> tinted;
    bool wornAccessories = false;
  };
  // One colour of a colour scheme: three draws, given to every layer of the step; with
  // `whileVisible` only while the first layer is visible (and drawn only then).
  struct ColourStep {
    std::vector<Node*> layers;
    bool whileVisible = false;
  };
  using ColourScheme = std::vector<ColourStep>;
  // A shuffle plan: random frames for its garments, one random accessory, its colour scheme,
  // then a fresh colour for each of its garments.
  struct ShufflePlan {
    std::vector<Node*> randomFrames;
    std::size_t scheme;  // in schemes_
    std::vector<Node*> freshColours;
  };

  DressUp(std::vector<std::unique_ptr<Node>> children, const SceneNodes& nodes,
          const VariantProfile& profile, platform::Services& services);

  // Made once from the scene and the profile.
  void makePanels();
  void makeRoutes();
  void makeShuffle();
  void startUp();
  void wire();
  void connect(Node* node, std::function<void()> action);

  // Category menu and wardrobe.
  void openPanel(std::size_t panel);
  void setPanelVisible(std::size_t panel, bool visible);
  static void setStyle(Node& layer, Node& companion, int frame);
  static void setVisible(std::initializer_list<Node*> layers, bool visible);
  void wearGarment(std::size_t garment, std::size_t item);
  void takeOffGarment(std::size_t garment);
  // Accessory k (0-based) and, where it is paired, extra02b right after extra02.
  void setAccessoryVisible(std::size_t k, bool visible);
  void putStylesOnFirstFrame();
  void strip();
  void takeOffEverything();

  // Palette.
  void tintOpenCategory(const platform::ColorTransform& colour);

  // Shuffle.
  void shuffle();
  void wearOnlyAccessory(std::size_t shown);  // kAccessories: none
  void randomFrame(Node& garment);
  [[nodiscard]] platform::ColorTransform randomColour();
  void colour(const ColourStep& step);
  [[nodiscard]] std::size_t pick(std::size_t count);  // one draw: 0 ... count - 1
  [[nodiscard]] double draw();

  // Stage controls.
  void setMuted(bool muted);
  void zoom(double step);
  void guessNextZoom();
  void setShowMode(bool on);

  const SceneNodes nodes_;
  const VariantProfile& profile_;
  platform::SoundMixer& mixer_;
  platform::RandomSource& random_;
  std::array<std::vector<Node*>, kPanels> panels_;  // each panel's nodes in `brder`
  std::vector<Route> routes_;
  std::array<ColourScheme, 2> schemes_;
  std::array<ShufflePlan, 4> plans_;
  std::vector<platform::Connection> connections_;
};

}  // namespace dressup
