#pragma once

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dressup/variant_profile.h"
#include "platform/color_transform.h"
#include "platform/game_root.h"
#include "platform/node.h"
#include "platform/random_source.h"
#include "platform/services.h"
#include "platform/sound.h"

namespace dressup {

// The root of a game's scene and its controller. It keeps no model of the outfit: every handler
// reads and writes the scene's nodes directly (frames, visibility, tints, scale, position).
// The scene must hold every node its variant uses (see scene_contract.h); makeGame checks that
// before it builds one.
class DressUp final : public platform::GameRoot {
 public:
  // Adopts the scene's nodes, puts the doll into its start state and wires every tappable node.
  DressUp(std::vector<std::unique_ptr<platform::Node>> children, const VariantProfile& profile,
          platform::Services& services);
  ~DressUp() override;

 private:
  using Operation = void (DressUp::*)();

  // One category: its button, the button's handler, the show and hide operations of its panel
  // and the panel's nodes inside `brder` (as in the base variant; the first one stands for the
  // whole panel).
  struct PanelEntry {
    std::string_view button;
    std::string_view handler;
    Operation show;
    Operation hide;
    std::vector<std::string> nodes;
  };
  static const std::array<PanelEntry, 13> kPanels;

  // A router row: the node whose own visibility selects it, and what a swatch then does.
  struct Route {
    platform::Node* tested;
    std::function<void()> effect;
  };

  // Start-up and wiring.
  void startUp();
  void wire();
  void connect(platform::Node& node, std::string handler, std::function<void()> action);
  [[nodiscard]] std::vector<Route> makeRoutes();

  // Category menu and panels. `openPanel` is the body of the thirteen category handlers
  // `hair1` ... `bgd`.
  void openPanel(std::size_t panel);
  void setPanel(std::size_t panel, bool visible);
  void h1_v();
  void h1_invisible();
  void h2_vis();
  void h2_inv();
  void eye_1_color_vis();
  void eye1_inv();
  void eye_2_color_vis();
  void eye2_inv();
  void lips_vis();
  void lips_inv();
  void dress_1_vis();
  void dress1_inv();
  void dress_2_vis();
  void dress2_inv();
  void dress_3_vis();
  void dress3_inv();
  void shoes_vis();
  void sh_inv();
  void socks_vis();
  void s_inv();
  void accs_vis();
  void a_inv();
  void skins_vis();
  void sk_inv();
  void backs_vis();
  void b_inv();

  // Wardrobe. `setStyle` is the body of `h1` ... `h12` and `lips_1` ... `lips_5`;
  // `wearGarment` of `dress_1_1` ... `socks_4`; `takeOffGarment` of `tops_vis`,
  // `bottoms_vis`, `dress_vis`, `shoes1_vis`, `socks1_vis`; `showAccessory` of `accs_1` ...
  // `accs_6`; `hideAccessory` of `accs_1_vis` ... `accs_6_vis`.
  void setStyle(std::string_view layerName, std::string_view companion, int frame);
  void hair_2_ok();
  void hair_2_del();
  void eye_2_ok();
  void eye_2_del();
  void wearGarment(std::string_view layerName, int frame, bool coversPant);
  void takeOffGarment(std::string_view layerName, bool coversPant);
  void showAccessory(int k);
  void hideAccessory(int k);
  void main_del();
  void del_1();

  // Palette. `swatch` is the body of `c_1` ... `c_48`.
  void swatch(const std::array<int, 3>& offsets);
  void game();
  void tint(platform::Node& layer);

  // Shuffle.
  void shuffle_();
  void del_2();
  void main_shuffle_1();
  void main_shuffle_2();
  void main_shuffle_3();
  void main_shuffle_4();
  void runPlan(std::span<const std::string_view> frameList, Operation scheme,
               std::span<const std::string_view> colourList);
  void rando1();
  void rando2();
  [[nodiscard]] Operation random(std::span<const Operation> operations);
  void _accs_1();
  void _accs_2();
  void _accs_3();
  void _accs_4();
  void _accs_5();
  void _accs_6();
  void _accs_7();
  void pickAccessory(int shown);  // 0: none
  void randomFrame(platform::Node& layer);
  void randomColour(std::initializer_list<platform::Node*> layers);
  void colourVisibleAccessories();

  // Stage controls.
  void _on_();
  void _stop_();
  void minus();
  void plus();
  void forward();
  void back();

  // Scene lookups; a node missing from the scene is a broken contract and throws.
  [[nodiscard]] platform::Node& layer(std::string_view name) const;
  [[nodiscard]] platform::Node& eyeLayer(std::string_view name) const;
  // A node of `brder`: an option, a marker or a swatch.
  [[nodiscard]] platform::Node& option(std::string_view name) const;
  [[nodiscard]] platform::Node& button(std::string_view name) const;
  [[nodiscard]] platform::Node& accessory(int k) const;  // `extra01` ... `extra06`
  // Sets accessory layer k and, where it is paired, `extra02b` right after `extra02`.
  void setAccessoryVisible(int k, bool visible);
  [[nodiscard]] double draw();

  platform::Node* _on = nullptr;
  platform::Node* _stop = nullptr;
  platform::Node* backs = nullptr;
  platform::Node* body = nullptr;
  platform::Node* brder = nullptr;
  platform::Node* btns = nullptr;
  // play1: held by GameRoot (play1_), which the launcher reads; the controller never uses it.
  platform::ColorTransform cl;
  platform::VolumeSetting myTransform;

  const VariantProfile& profile_;
  platform::SoundMixer& mixer_;
  platform::RandomSource& random_;
  std::vector<Route> routes_;
  std::vector<platform::Connection> connections_;
};

}  // namespace dressup
