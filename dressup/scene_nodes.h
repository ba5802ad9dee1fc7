#pragma once

#include <array>
#include <cstddef>

#include "platform/node.h"

namespace dressup {

inline constexpr std::size_t kHairStyles = 6;
inline constexpr std::size_t kLipStyles = 5;
inline constexpr std::size_t kGarmentItems = 6;  // at most; socks have four
inline constexpr std::size_t kAccessories = 6;
inline constexpr std::size_t kSwatches = 48;

// The garment layers, in the order of their categories.
enum Garment : std::size_t { kTops, kBottoms, kDress, kShoes, kSocks, kGarments };
// How many items each garment offers: options `<prefix>1` ... and frames 1, 6, 11, ...
inline constexpr std::array<std::size_t, kGarments> kItemsOf{6, 6, 6, 6, 4};

// The panels, in the order of their category buttons (the order show mode hides them in).
enum Panel : std::size_t {
  kHairStylePanel,
  kHighlightsPanel,
  kEyeColourPanel,
  kEyeshadowPanel,
  kLipPanel,
  kTopsPanel,
  kBottomsPanel,
  kDressesPanel,
  kShoesPanel,
  kSocksPanel,
  kAccessoriesPanel,
  kSkinPanel,
  kBackgroundPanel,
  kPanels
};

// Every node of a game's scene that the controller works on, found once when the game is made
// (bindScene in scene_contract.h). The scene's name of each node is in the comment; a node that
// the game's variant does not use stays null and the controller never reaches for it.
struct SceneNodes {
  using Node = platform::Node;

  // Children of the game's root.
  Node* soundOn = nullptr;     // _on: shown while sound plays
  Node* soundOff = nullptr;    // _stop: shown while muted
  Node* background = nullptr;  // backs
  Node* doll = nullptr;        // body
  Node* optionArea = nullptr;  // brder
  Node* buttonBar = nullptr;   // btns
  Node* play1 = nullptr;       // taken away by the launcher

  // Layers of the doll.
  std::array<Node*, kGarments> garments{};  // tops, bottoms, dress_3, shoes, socks
  Node* hair = nullptr;
  Node* hairHighlights = nullptr;    // hair_hl
  Node* fringe = nullptr;            // bang
  Node* fringeHighlights = nullptr;  // bang_hl
  Node* lips = nullptr;
  Node* teeth = nullptr;                          // with face options
  std::array<Node*, kAccessories> accessories{};  // extra01 ... extra06
  Node* accessoryTwin = nullptr;                  // extra02b: follows extra02 where paired
  Node* pant = nullptr;
  Node* pant1 = nullptr;  // pant_1
  Node* skin = nullptr;   // body/body
  Node* head = nullptr;
  Node* eyebrows = nullptr;          // where the eyebrows are tinted
  Node* eyes = nullptr;              // with face options, as are its four layers:
  std::array<Node*, 2> eyeColour{};  // eyes/eye01, eyes/eye02
  std::array<Node*, 2> eyeshadow{};  // eyes/eyeshadow01, eyes/eyeshadow02

  // The option area: options, markers and swatches.
  std::array<Node*, kHairStyles> hairOptions{};    // hair01 ... hair06
  std::array<Node*, kHairStyles> fringeOptions{};  // bang01 ... bang06
  Node* highlightsOn = nullptr;                    // hair_2_ok
  Node* highlightsOff = nullptr;                   // hair_2_del
  Node* eyeMarker = nullptr;                       // brder/eye_1
  Node* eyeshadowOn = nullptr;                     // eye_2_ok
  Node* eyeshadowOff = nullptr;                    // eye_2_del
  std::array<Node*, kLipStyles> lipOptions{};      // lips01 ... lips05, with face options
  // dress_1_1 ..., dress_2_1 ..., dress_3_1 ..., shoes_1 ..., socks_1 ... socks_4
  std::array<std::array<Node*, kGarmentItems>, kGarments> garmentOptions{};
  std::array<Node*, kAccessories> accessoryOptions{};  // accs_1 ... accs_6
  Node* skinMarker = nullptr;                          // brder/body
  Node* backgroundMarker = nullptr;                    // bg
  std::array<Node*, kSwatches> swatches{};             // c_1 ... c_48

  // The button bar.
  std::array<Node*, kPanels> categoryButtons{};  // hair_1, hair_2, eye_1, ... skins, backs
  Node* zoomOut = nullptr;                       // minus
  Node* zoomIn = nullptr;                        // plus
  Node* shuffle = nullptr;
  Node* showMode = nullptr;       // ok
  Node* leaveShowMode = nullptr;  // for_back
  Node* strip = nullptr;          // del
};

}  // namespace dressup
