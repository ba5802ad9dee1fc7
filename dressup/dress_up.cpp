#include "dressup/dress_up.h"

#include <cmath>
#include <stdexcept>

namespace dressup {

namespace {

constexpr int kBareFrame = 100;
constexpr int kAccessories = 6;
constexpr double kZoomStep = 0.1;
constexpr double kZoomMin = 1;
constexpr double kZoomMax = 4;
constexpr double kShowModeShift = 210;
// The stage buttons that show mode hides, in order (`for_back` is shown instead).
constexpr std::array<std::string_view, 5> kStageButtons{"minus", "plus", "shuffle", "ok", "del"};

// The offsets (red, green, blue) of swatches `c_1` ... `c_48`.
constexpr std::array<std::array<int, 3>, 48> kPalette{{
    {-180, -180, -180}, {150, 150, 150}, {225, 225, 225}, {139, 0, 0},     {220, 20, 60},
    {250, 128, 114},    {255, 182, 193}, {255, 105, 180}, {255, 20, 147},  {199, 21, 133},
    {255, 165, 0},      {255, 69, 0},    {220, 250, 0},   {173, 255, 47},  {0, 139, 139},
    {0, 255, 255},      {127, 255, 212}, {70, 130, 180},  {0, 191, 255},   {0, 0, 255},
    {0, 0, 128},        {255, 0, 0},     {162, 162, 208}, {152, 255, 152}, {135, 206, 235},
    {170, 240, 209},    {255, 215, 0},   {200, 100, 180}, {205, 0, 255},   {100, 50, 100},
    {220, 76, 138},     {221, 160, 221}, {238, 130, 238}, {255, 0, 255},   {147, 112, 219},
    {138, 43, 226},     {139, 0, 139},   {0, 255, 0},     {50, 205, 50},   {0, 250, 154},
    {240, 200, 185},    {225, 170, 140}, {230, 150, 100}, {180, 100, 30},  {130, 70, 30},
    {188, 143, 143},    {190, 190, 190}, {64, 220, 208},
}};

// A garment category: its options `<prefix>1` ... inside `brder`, its layer on the doll and
// the handler of a tap on the worn garment. A top or a dress covers `pant`: choosing one hides
// it, taking one off shows it.
struct GarmentCategory {
  std::string_view optionPrefix;
  std::string_view layer;
  int items;
  bool coversPant;
  std::string_view wornHandler;
};

constexpr std::array<GarmentCategory, 5> kGarments{{
    {"dress_1_", "tops", 6, true, "tops_vis"},
    {"dress_2_", "bottoms", 6, false, "bottoms_vis"},
    {"dress_3_", "dress_3", 6, true, "dress_vis"},
    {"shoes_", "shoes", 6, false, "shoes1_vis"},
    {"socks_", "socks", 4, false, "socks1_vis"},
}};

// Item k of a garment stands on frame 5k - 4.
constexpr int itemFrame(int k) { return 5 * k - 4; }

// Frame and colour lists of the shuffle plans.
constexpr std::array<std::string_view, 4> kTwoPieceFrames{"tops", "bottoms", "shoes", "socks"};
constexpr std::array<std::string_view, 3> kDressFrames{"dress_3", "shoes", "socks"};
constexpr std::array<std::string_view, 2> kTwoPieceColours{"tops", "bottoms"};
constexpr std::array<std::string_view, 1> kDressColours{"dress_3"};

std::vector<std::string> numbered(std::string_view prefix, int count) {
  std::vector<std::string> names;
  for (int k = 1; k <= count; ++k) names.push_back(std::string(prefix) + std::to_string(k));
  return names;
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

platform::Node& need(const platform::Node* parent, std::string_view name) {
  platform::Node* node = parent ? parent->child(name) : nullptr;
  if (!node) throw std::logic_error("scene has no node " + std::string(name));
  return *node;
}

std::string accessoryName(int k) { return "extra0" + std::to_string(k); }

// The panels, in the order of DressUp::kPanels (also the order in which show mode hides their
// buttons).
enum PanelIndex : std::size_t {
  kHairStyle,
  kHighlights,
  kEyeColour,
  kEyeshadow,
  kLipPanel,
  kTops,
  kBottoms,
  kDresses,
  kShoes,
  kSocks,
  kAccessoryPanel,
  kSkin,
  kBackground
};

}  // namespace

const std::array<DressUp::PanelEntry, 13> DressUp::kPanels{{
    {"hair_1", "hair1", &DressUp::h1_v, &DressUp::h1_invisible,
     joined(numbered("hair0", 6), numbered("bang0", 6))},
    {"hair_2", "hair2", &DressUp::h2_vis, &DressUp::h2_inv, {"hair_2_ok", "hair_2_del"}},
    {"eye_1", "eye1", &DressUp::eye_1_color_vis, &DressUp::eye1_inv, {"eye_1"}},
    {"eye_2", "eye2", &DressUp::eye_2_color_vis, &DressUp::eye2_inv, {"eye_2_ok", "eye_2_del"}},
    {"lips", "lips", &DressUp::lips_vis, &DressUp::lips_inv, numbered("lips0", 5)},
    {"dress_1", "dress1", &DressUp::dress_1_vis, &DressUp::dress1_inv, numbered("dress_1_", 6)},
    {"dress_2", "dress2", &DressUp::dress_2_vis, &DressUp::dress2_inv, numbered("dress_2_", 6)},
    {"dress_3", "dress3", &DressUp::dress_3_vis, &DressUp::dress3_inv, numbered("dress_3_", 6)},
    {"shoes", "shoes", &DressUp::shoes_vis, &DressUp::sh_inv, numbered("shoes_", 6)},
    {"socks", "socks", &DressUp::socks_vis, &DressUp::s_inv, numbered("socks_", 4)},
    {"accs", "accs", &DressUp::accs_vis, &DressUp::a_inv, numbered("accs_", 6)},
    {"skins", "skins", &DressUp::skins_vis, &DressUp::sk_inv, {"body"}},
    {"backs", "bgd", &DressUp::backs_vis, &DressUp::b_inv, {"bg"}},
}};

DressUp::DressUp(std::vector<std::unique_ptr<platform::Node>> children,
                 const VariantProfile& profile, platform::Services& services)
    : GameRoot("game"), profile_(profile), mixer_(services.mixer), random_(services.random) {
  for (auto& node : children) addChild(std::move(node));
  _on = &need(this, "_on");
  _stop = &need(this, "_stop");
  backs = &need(this, "backs");
  body = &need(this, "body");
  brder = &need(this, "brder");
  btns = &need(this, "btns");
  play1_ = &need(this, "play1");
  startUp();
  routes_ = makeRoutes();
  wire();
}

DressUp::~DressUp() = default;

// ---- Start-up and wiring ----

void DressUp::startUp() {
  _on->setVisible(true);
  _stop->setVisible(false);

  if (profile_.faceOptions) {
    layer("lips").goToFrame(1);
    layer("teeth").goToFrame(1);
  }
  for (std::string_view style : {"hair_hl", "bang_hl", "hair", "bang"}) layer(style).goToFrame(1);

  layer("tops").goToFrame(profile_.startFrames[0]);
  layer("bottoms").goToFrame(profile_.startFrames[1]);
  layer("shoes").goToFrame(1);
  layer("socks").goToFrame(1);
  layer("dress_3").goToFrame(profile_.startFrames[2]);

  for (int k = 1; k <= kAccessories; ++k) {
    bool shown = false;
    for (std::string_view name : profile_.startAccessories)
      shown = shown || name == accessoryName(k);
    setAccessoryVisible(k, shown);
  }

  button("for_back").setVisible(false);

  h2_inv();
  h1_v();
  eye1_inv();
  eye2_inv();
  lips_inv();
  dress1_inv();
  dress2_inv();
  dress3_inv();
  sh_inv();
  s_inv();
  a_inv();
  sk_inv();
  b_inv();

  btns->setVisible(true);
  brder->setVisible(true);
}

void DressUp::connect(platform::Node& node, std::string handler, std::function<void()> action) {
  // Every handler ignores the tap notice.
  connections_.push_back(node.connectTap(
      std::move(handler), [action = std::move(action)](const platform::TapNotice&) { action(); }));
}

void DressUp::wire() {
  // Style options: `bang0k` runs `hk`, `hair0k` runs `h(6+k)`, `lips0k` runs `lips_k`.
  for (int k = 1; k <= 6; ++k) {
    connect(option("bang0" + std::to_string(k)), "h" + std::to_string(k),
            [this, k] { setStyle("bang", "bang_hl", k); });
    connect(option("hair0" + std::to_string(k)), "h" + std::to_string(6 + k),
            [this, k] { setStyle("hair", "hair_hl", k); });
  }
  if (profile_.faceOptions)
    for (int k = 1; k <= 5; ++k)
      connect(option("lips0" + std::to_string(k)), "lips_" + std::to_string(k),
              [this, k] { setStyle("lips", "teeth", k); });

  connect(option("hair_2_ok"), "hair_2_ok", [this] { hair_2_ok(); });
  connect(option("hair_2_del"), "hair_2_del", [this] { hair_2_del(); });
  connect(option("eye_2_ok"), "eye_2_ok", [this] { eye_2_ok(); });
  connect(option("eye_2_del"), "eye_2_del", [this] { eye_2_del(); });

  for (const GarmentCategory& garment : kGarments) {
    for (int k = 1; k <= garment.items; ++k) {
      const std::string name = std::string(garment.optionPrefix) + std::to_string(k);
      connect(option(name), name, [this, &garment, k] {
        wearGarment(garment.layer, itemFrame(k), garment.coversPant);
      });
    }
    connect(layer(garment.layer), std::string(garment.wornHandler),
            [this, &garment] { takeOffGarment(garment.layer, garment.coversPant); });
  }

  for (int k = 1; k <= kAccessories; ++k) {
    connect(option("accs_" + std::to_string(k)), "accs_" + std::to_string(k),
            [this, k] { showAccessory(k); });
    connect(accessory(k), "accs_" + std::to_string(k) + "_vis", [this, k] { hideAccessory(k); });
  }

  for (std::size_t i = 0; i < kPalette.size(); ++i) {
    const std::string name = "c_" + std::to_string(i + 1);
    connect(option(name), name, [this, i] { swatch(kPalette[i]); });
  }

  for (std::size_t panel = 0; panel < kPanels.size(); ++panel)
    connect(button(kPanels[panel].button), std::string(kPanels[panel].handler),
            [this, panel] { openPanel(panel); });

  connect(button("shuffle"), "shuffle_", [this] { shuffle_(); });
  connect(button("del"), "main_del", [this] { main_del(); });
  connect(button("minus"), "minus", [this] { minus(); });
  connect(button("plus"), "plus", [this] { plus(); });
  connect(button("ok"), "forward", [this] { forward(); });
  connect(button("for_back"), "back", [this] { back(); });
  connect(*_on, "_on_", [this] { _on_(); });
  connect(*_stop, "_stop_", [this] { _stop_(); });
}

// ---- Category menu and panels ----

void DressUp::openPanel(std::size_t panel) {
  for (std::size_t other = 0; other < kPanels.size(); ++other)
    (this->*(other == panel ? kPanels[other].show : kPanels[other].hide))();
}

void DressUp::setPanel(std::size_t panel, bool visible) {
  for (const std::string& name : kPanels[panel].nodes) option(name).setVisible(visible);
}

void DressUp::h1_v() { setPanel(kHairStyle, true); }
void DressUp::h1_invisible() { setPanel(kHairStyle, false); }
void DressUp::h2_vis() { setPanel(kHighlights, true); }
void DressUp::h2_inv() { setPanel(kHighlights, false); }
// Without face options there is no eye-colour panel.
void DressUp::eye_1_color_vis() {
  if (profile_.faceOptions) setPanel(kEyeColour, true);
}
void DressUp::eye1_inv() {
  if (profile_.faceOptions) setPanel(kEyeColour, false);
}
void DressUp::eye_2_color_vis() { setPanel(kEyeshadow, true); }
void DressUp::eye2_inv() { setPanel(kEyeshadow, false); }
// Without face options the lip panel is the marker `eye_1`.
void DressUp::lips_vis() {
  if (profile_.faceOptions)
    setPanel(kLipPanel, true);
  else
    option("eye_1").setVisible(true);
}
void DressUp::lips_inv() {
  if (profile_.faceOptions)
    setPanel(kLipPanel, false);
  else
    option("eye_1").setVisible(false);
}
void DressUp::dress_1_vis() { setPanel(kTops, true); }
void DressUp::dress1_inv() { setPanel(kTops, false); }
void DressUp::dress_2_vis() { setPanel(kBottoms, true); }
void DressUp::dress2_inv() { setPanel(kBottoms, false); }
void DressUp::dress_3_vis() { setPanel(kDresses, true); }
void DressUp::dress3_inv() { setPanel(kDresses, false); }
void DressUp::shoes_vis() { setPanel(kShoes, true); }
void DressUp::sh_inv() { setPanel(kShoes, false); }
void DressUp::socks_vis() { setPanel(kSocks, true); }
void DressUp::s_inv() { setPanel(kSocks, false); }
void DressUp::accs_vis() { setPanel(kAccessoryPanel, true); }
void DressUp::a_inv() { setPanel(kAccessoryPanel, false); }
void DressUp::skins_vis() { setPanel(kSkin, true); }
void DressUp::sk_inv() { setPanel(kSkin, false); }
void DressUp::backs_vis() { setPanel(kBackground, true); }
void DressUp::b_inv() { setPanel(kBackground, false); }

// ---- Wardrobe ----

void DressUp::setStyle(std::string_view layerName, std::string_view companion, int frame) {
  layer(layerName).goToFrame(frame);
  layer(companion).goToFrame(frame);
}

void DressUp::hair_2_ok() {
  layer("hair_hl").setVisible(true);
  layer("bang_hl").setVisible(true);
}

void DressUp::hair_2_del() {
  layer("hair_hl").setVisible(false);
  layer("bang_hl").setVisible(false);
}

void DressUp::eye_2_ok() {
  if (!profile_.faceOptions) return;
  eyeLayer("eyeshadow01").setVisible(true);
  eyeLayer("eyeshadow02").setVisible(true);
}

void DressUp::eye_2_del() {
  if (!profile_.faceOptions) return;
  eyeLayer("eyeshadow01").setVisible(false);
  eyeLayer("eyeshadow02").setVisible(false);
}

void DressUp::wearGarment(std::string_view layerName, int frame, bool coversPant) {
  platform::Node& garment = layer(layerName);
  garment.goToFrame(frame);
  // A newly chosen garment shows its drawn colours.
  cl.redOffset = 0;
  cl.greenOffset = 0;
  cl.blueOffset = 0;
  tint(garment);
  if (coversPant) layer("pant").setVisible(false);
}

void DressUp::takeOffGarment(std::string_view layerName, bool coversPant) {
  layer(layerName).goToFrame(kBareFrame);
  if (coversPant) layer("pant").setVisible(true);
}

void DressUp::showAccessory(int k) { setAccessoryVisible(k, true); }

void DressUp::hideAccessory(int k) { setAccessoryVisible(k, false); }

void DressUp::main_del() { del_1(); }

void DressUp::del_1() {
  if (profile_.faceOptions) {
    layer("lips").goToFrame(1);
    layer("teeth").goToFrame(1);
  }
  for (std::string_view style : {"hair_hl", "bang_hl", "hair", "bang"}) layer(style).goToFrame(1);
  for (std::string_view garment : {"tops", "bottoms", "shoes", "socks", "dress_3"})
    layer(garment).goToFrame(kBareFrame);
  for (int k = 1; k <= kAccessories; ++k) setAccessoryVisible(k, false);
  layer("pant").setVisible(true);
}

// ---- Palette ----

void DressUp::swatch(const std::array<int, 3>& offsets) {
  cl.redOffset = offsets[0];
  cl.greenOffset = offsets[1];
  cl.blueOffset = offsets[2];
  game();
}

void DressUp::game() {
  for (const Route& route : routes_) {
    if (route.tested->visible()) {
      route.effect();
      return;
    }
  }
}

// A tint is a copy of `cl`: later writes to `cl` do not reach the layer.
void DressUp::tint(platform::Node& node) { node.setColorTransform(cl); }

std::vector<DressUp::Route> DressUp::makeRoutes() {
  std::vector<Route> routes;
  const auto tested = [this](std::size_t panel) { return &option(kPanels[panel].nodes.front()); };

  routes.push_back({tested(kHairStyle), [this] {
                      tint(layer("hair"));
                      tint(layer("bang"));
                      if (profile_.tintEyebrows) tint(layer("eyebrows"));
                    }});
  routes.push_back({tested(kHighlights), [this] {
                      layer("hair_hl").setVisible(true);
                      layer("bang_hl").setVisible(true);
                      tint(layer("hair_hl"));
                      tint(layer("bang_hl"));
                    }});
  if (profile_.faceOptions) {
    routes.push_back({tested(kEyeshadow), [this] {
                        eyeLayer("eyeshadow01").setVisible(true);
                        eyeLayer("eyeshadow02").setVisible(true);
                        tint(eyeLayer("eyeshadow01"));
                        tint(eyeLayer("eyeshadow02"));
                      }});
    routes.push_back({tested(kLipPanel), [this] { tint(layer("lips")); }});
  } else {
    // The eyeshadow panel still stops the search; the lip panel is the marker `eye_1`.
    routes.push_back({tested(kEyeshadow), [] {}});
    routes.push_back({&option("eye_1"), [this] { tint(layer("lips")); }});
  }
  for (std::size_t g = 0; g < kGarments.size(); ++g)
    routes.push_back({tested(kTops + g), [this, g] { tint(layer(kGarments[g].layer)); }});
  routes.push_back({tested(kAccessoryPanel), [this] {
                      for (int k = 1; k <= kAccessories; ++k) {
                        if (!accessory(k).visible()) continue;
                        tint(accessory(k));
                        if (k == 2 && profile_.pairedExtra02b) tint(layer("extra02b"));
                      }
                    }});
  if (profile_.faceOptions)
    routes.push_back({tested(kEyeColour), [this] {
                        tint(eyeLayer("eye01"));
                        tint(eyeLayer("eye02"));
                      }});
  routes.push_back({tested(kSkin), [this] {
                      tint(layer("body"));
                      tint(layer("head"));
                    }});
  routes.push_back({tested(kBackground), [this] { tint(*backs); }});
  return routes;
}

// ---- Shuffle ----

void DressUp::shuffle_() {
  del_2();
  static constexpr std::array<Operation, 4> kPlans{
      &DressUp::main_shuffle_1, &DressUp::main_shuffle_2, &DressUp::main_shuffle_3,
      &DressUp::main_shuffle_4};
  (this->*random(kPlans))();
}

void DressUp::del_2() {
  for (std::string_view garment : {"tops", "bottoms", "shoes", "socks", "dress_3"})
    layer(garment).goToFrame(kBareFrame);
  for (int k = 1; k <= kAccessories; ++k) setAccessoryVisible(k, false);
  layer("pant").setVisible(true);
}

void DressUp::main_shuffle_1() { runPlan(kTwoPieceFrames, &DressUp::rando1, kTwoPieceColours); }
void DressUp::main_shuffle_2() { runPlan(kDressFrames, &DressUp::rando1, kDressColours); }
void DressUp::main_shuffle_3() { runPlan(kTwoPieceFrames, &DressUp::rando2, kTwoPieceColours); }
void DressUp::main_shuffle_4() { runPlan(kDressFrames, &DressUp::rando2, kDressColours); }

void DressUp::runPlan(std::span<const std::string_view> frameList, Operation scheme,
                      std::span<const std::string_view> colourList) {
  for (std::string_view name : frameList) randomFrame(layer(name));
  static constexpr std::array<Operation, 7> kAccessoryPicks{
      &DressUp::_accs_1, &DressUp::_accs_2, &DressUp::_accs_3, &DressUp::_accs_4,
      &DressUp::_accs_5, &DressUp::_accs_6, &DressUp::_accs_7};
  (this->*random(kAccessoryPicks))();
  (this->*scheme)();
  for (std::string_view name : colourList) randomColour({&layer(name)});
}

// One colour for each pair: fringe and hair, the highlights, the eyes, the eyeshadow.
void DressUp::rando1() {
  randomColour({&layer("bang"), &layer("hair")});
  randomColour({&layer("hair_hl"), &layer("bang_hl")});
  if (profile_.faceOptions) {
    randomColour({&eyeLayer("eye01"), &eyeLayer("eye02")});
    randomColour({&eyeLayer("eyeshadow01"), &eyeLayer("eyeshadow02")});
  }
  randomColour({&layer("lips")});
  randomColour({&layer("shoes")});
  randomColour({&layer("socks")});
  if (profile_.tintEyebrows) randomColour({&layer("eyebrows")});
  randomColour({&layer("pant")});
  randomColour({&layer("pant_1")});
  colourVisibleAccessories();
}

// A colour of its own for every layer; shoes and socks only while shown.
void DressUp::rando2() {
  for (std::string_view name : {"hair", "bang", "bang_hl", "hair_hl"}) randomColour({&layer(name)});
  if (profile_.faceOptions)
    for (std::string_view name : {"eye01", "eye02", "eyeshadow01", "eyeshadow02"})
      randomColour({&eyeLayer(name)});
  randomColour({&layer("lips")});
  for (std::string_view name : {"shoes", "socks"})
    if (layer(name).visible()) randomColour({&layer(name)});
  if (profile_.tintEyebrows) randomColour({&layer("eyebrows")});
  randomColour({&layer("pant")});
  randomColour({&layer("pant_1")});
  colourVisibleAccessories();
}

void DressUp::colourVisibleAccessories() {
  for (int k = 1; k <= kAccessories; ++k) {
    if (!accessory(k).visible()) continue;
    if (k == 2 && profile_.pairedExtra02b)
      randomColour({&accessory(k), &layer("extra02b")});
    else
      randomColour({&accessory(k)});
  }
}

DressUp::Operation DressUp::random(std::span<const Operation> operations) {
  const auto index =
      static_cast<std::size_t>(std::floor(draw() * static_cast<double>(operations.size())));
  return operations[std::min(index, operations.size() - 1)];
}

void DressUp::_accs_1() { pickAccessory(1); }
void DressUp::_accs_2() { pickAccessory(2); }
void DressUp::_accs_3() { pickAccessory(3); }
void DressUp::_accs_4() { pickAccessory(4); }
void DressUp::_accs_5() { pickAccessory(5); }
void DressUp::_accs_6() { pickAccessory(6); }
void DressUp::_accs_7() { pickAccessory(0); }

void DressUp::pickAccessory(int shown) {
  for (int k = 1; k <= kAccessories; ++k) setAccessoryVisible(k, k == shown);
}

// Over the layer's whole timeline, u x T rounded half up; frame 0 shows frame 1.
void DressUp::randomFrame(platform::Node& garment) {
  const double frames = garment.frameCount();
  garment.goToFrame(static_cast<int>(std::floor(draw() * frames + 0.5)));
}

// Three draws (red, green, blue), each -150 + floor(u x 400), applied to every layer given.
void DressUp::randomColour(std::initializer_list<platform::Node*> layers) {
  const auto offset = [this] { return -150 + static_cast<int>(std::floor(draw() * 400)); };
  cl.redOffset = offset();
  cl.greenOffset = offset();
  cl.blueOffset = offset();
  for (platform::Node* node : layers) tint(*node);
}

// ---- Stage controls ----

void DressUp::_on_() {
  myTransform.volume = 0;
  mixer_.apply(myTransform);
  _stop->setVisible(true);
  _on->setVisible(false);
}

void DressUp::_stop_() {
  myTransform.volume = 1;
  mixer_.apply(myTransform);
  _stop->setVisible(false);
  _on->setVisible(true);
}

// Zoom tests the horizontal scale before the step and never rounds or clamps.
void DressUp::minus() {
  if (body->scaleX() > kZoomMin) {
    body->setScaleX(body->scaleX() - kZoomStep);
    body->setScaleY(body->scaleY() - kZoomStep);
  }
}

void DressUp::plus() {
  if (body->scaleX() < kZoomMax) {
    body->setScaleX(body->scaleX() + kZoomStep);
    body->setScaleY(body->scaleY() + kZoomStep);
  }
}

void DressUp::forward() {
  brder->setVisible(false);
  for (const PanelEntry& panel : kPanels) button(panel.button).setVisible(false);
  for (std::string_view name : kStageButtons) button(name).setVisible(false);
  button("for_back").setVisible(true);
  body->setX(body->x() + kShowModeShift);
}

void DressUp::back() {
  brder->setVisible(true);
  for (const PanelEntry& panel : kPanels) button(panel.button).setVisible(true);
  for (std::string_view name : kStageButtons) button(name).setVisible(true);
  button("for_back").setVisible(false);
  body->setX(body->x() - kShowModeShift);
}

// ---- Lookups ----

platform::Node& DressUp::layer(std::string_view name) const { return need(body, name); }

platform::Node& DressUp::eyeLayer(std::string_view name) const {
  return need(&need(body, "eyes"), name);
}

platform::Node& DressUp::option(std::string_view name) const { return need(brder, name); }

platform::Node& DressUp::button(std::string_view name) const { return need(btns, name); }

platform::Node& DressUp::accessory(int k) const { return layer(accessoryName(k)); }

void DressUp::setAccessoryVisible(int k, bool visible) {
  accessory(k).setVisible(visible);
  if (k == 2 && profile_.pairedExtra02b) layer("extra02b").setVisible(visible);
}

// A fresh number in [0, 1) from the platform's source, kept inside that range.
double DressUp::draw() {
  const double u = random_.next();
  if (!(u >= 0)) return 0;
  return u < 1 ? u : std::nextafter(1.0, 0.0);
}

}  // namespace dressup
