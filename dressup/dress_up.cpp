#include "dressup/dress_up.h"

#include <algorithm>
#include <cmath>

#include "dressup/scene_contract.h"

namespace dressup {

namespace {

constexpr int kBareFrame = 100;
constexpr double kZoomStep = 0.1;
constexpr double kZoomMin = 1;
constexpr double kZoomMax = 4;
constexpr double kShowModeShift = 210;

// The offsets (red, green, blue) of swatches `c_1` ... `c_48`.
constexpr std::array<std::array<int, 3>, kSwatches> kPalette{{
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

// The garment panels stand in the order of the garments.
static_assert(kSocksPanel - kTopsPanel == std::size_t{kSocks} &&
              kDressesPanel - kTopsPanel == std::size_t{kDress});

// A top or a dress covers `pant`: choosing one hides it, taking one off shows it.
constexpr std::array<bool, kGarments> kCoversPant{true, false, true, false, false};

// Item k (from 0) of a garment stands on frame 5k + 1.
constexpr int itemFrame(std::size_t item) { return 5 * static_cast<int>(item) + 1; }

// A colour with multipliers 1 and the given offsets; the zero colour shows the drawn colours.
platform::ColorTransform offsetColour(double red, double green, double blue) {
  platform::ColorTransform colour;
  colour.redOffset = red;
  colour.greenOffset = green;
  colour.blueOffset = blue;
  return colour;
}

}  // namespace

platform::Result<std::unique_ptr<DressUp>> DressUp::make(
    std::vector<std::unique_ptr<Node>> children, const VariantProfile& profile,
    platform::Services& services) {
  platform::Result<SceneNodes> nodes = bindScene(children, profile);
  if (!nodes) return nodes.takeFaults();
  return std::unique_ptr<DressUp>(new DressUp(std::move(children), *nodes, profile, services));
}

DressUp::DressUp(std::vector<std::unique_ptr<Node>> children, const SceneNodes& nodes,
                 const VariantProfile& profile, platform::Services& services)
    : GameRoot("game"),
      nodes_(nodes),
      profile_(profile),
      mixer_(services.mixer),
      random_(services.random) {
  for (auto& node : children) addChild(std::move(node));
  play1_ = nodes_.play1;
  makePanels();
  makeRoutes();
  makeShuffle();
  startUp();
  wire();
  guessNextZoom();
}

DressUp::~DressUp() = default;

// ---- Made once ----

void DressUp::makePanels() {
  const SceneNodes& n = nodes_;
  auto& hairStyles = panels_[kHairStylePanel];
  hairStyles.assign(n.hairOptions.begin(), n.hairOptions.end());
  hairStyles.insert(hairStyles.end(), n.fringeOptions.begin(), n.fringeOptions.end());
  panels_[kHighlightsPanel] = {n.highlightsOn, n.highlightsOff};
  panels_[kEyeshadowPanel] = {n.eyeshadowOn, n.eyeshadowOff};
  // Without face options there is no eye-colour panel, and the lip panel is the marker `eye_1`.
  if (profile_.faceOptions) {
    panels_[kEyeColourPanel] = {n.eyeMarker};
    panels_[kLipPanel].assign(n.lipOptions.begin(), n.lipOptions.end());
  } else {
    panels_[kLipPanel] = {n.eyeMarker};
  }
  for (std::size_t g = 0; g < kGarments; ++g) {
    const auto& options = n.garmentOptions[g];
    panels_[kTopsPanel + g].assign(options.begin(), options.begin() + kItemsOf[g]);
  }
  panels_[kAccessoriesPanel].assign(n.accessoryOptions.begin(), n.accessoryOptions.end());
  panels_[kSkinPanel] = {n.skinMarker};
  panels_[kBackgroundPanel] = {n.backgroundMarker};
}

// A panel is open while its first node is visible: the router tests that one.
void DressUp::makeRoutes() {
  const SceneNodes& n = nodes_;
  const auto first = [this](std::size_t panel) { return panels_[panel].front(); };
  std::vector<Node*> hair{n.hair, n.fringe};
  if (profile_.tintEyebrows) hair.push_back(n.eyebrows);
  const std::vector<Node*> highlights{n.hairHighlights, n.fringeHighlights};
  // Without face options the eyeshadow panel still stops the search, and does nothing.
  std::vector<Node*> eyeshadow;
  if (profile_.faceOptions) eyeshadow = {n.eyeshadow[0], n.eyeshadow[1]};

  routes_ = {
      {first(kHairStylePanel), {}, hair},
      {first(kHighlightsPanel), highlights, highlights},
      {first(kEyeshadowPanel), eyeshadow, eyeshadow},
      {first(kLipPanel), {}, {n.lips}},
  };
  for (std::size_t g = 0; g < kGarments; ++g)
    routes_.push_back({first(kTopsPanel + g), {}, {n.garments[g]}});
  routes_.push_back({first(kAccessoriesPanel), {}, {}, true});
  if (profile_.faceOptions)
    routes_.push_back({first(kEyeColourPanel), {}, {n.eyeColour[0], n.eyeColour[1]}});
  routes_.push_back({first(kSkinPanel), {}, {n.skin, n.head}});
  routes_.push_back({first(kBackgroundPanel), {}, {n.background}});
}

void DressUp::makeShuffle() {
  const SceneNodes& n = nodes_;
  const bool face = profile_.faceOptions;
  const bool eyebrows = profile_.tintEyebrows;
  // The last steps of both schemes: one colour for each worn accessory, shared with its twin.
  const auto wornAccessories = [&n](ColourScheme& scheme) {
    for (std::size_t k = 0; k < kAccessories; ++k) {
      ColourStep step{{n.accessories[k]}, true};
      if (k == 1 && n.accessoryTwin) step.layers.push_back(n.accessoryTwin);
      scheme.push_back(step);
    }
  };

  // One colour for each pair: fringe and hair, the highlights, the eyes, the eyeshadow.
  ColourScheme& pairs = schemes_[0];
  pairs = {{{n.fringe, n.hair}}, {{n.hairHighlights, n.fringeHighlights}}};
  if (face)
    pairs.insert(pairs.end(),
                 {{{n.eyeColour[0], n.eyeColour[1]}}, {{n.eyeshadow[0], n.eyeshadow[1]}}});
  pairs.insert(pairs.end(), {{{n.lips}}, {{n.garments[kShoes]}}, {{n.garments[kSocks]}}});
  if (eyebrows) pairs.push_back({{n.eyebrows}});
  pairs.insert(pairs.end(), {{{n.pant}}, {{n.pant1}}});
  wornAccessories(pairs);

  // A colour of its own for every layer; shoes and socks only while shown.
  ColourScheme& each = schemes_[1];
  each = {{{n.hair}}, {{n.fringe}}, {{n.fringeHighlights}}, {{n.hairHighlights}}};
  if (face)
    each.insert(each.end(),
                {{{n.eyeColour[0]}}, {{n.eyeColour[1]}}, {{n.eyeshadow[0]}}, {{n.eyeshadow[1]}}});
  each.insert(each.end(), {{{n.lips}}, {{n.garments[kShoes]}, true}, {{n.garments[kSocks]}, true}});
  if (eyebrows) each.push_back({{n.eyebrows}});
  each.insert(each.end(), {{{n.pant}}, {{n.pant1}}});
  wornAccessories(each);

  const std::vector<Node*> twoPiece{n.garments[kTops], n.garments[kBottoms], n.garments[kShoes],
                                    n.garments[kSocks]};
  const std::vector<Node*> dress{n.garments[kDress], n.garments[kShoes], n.garments[kSocks]};
  const std::vector<Node*> twoPieceColours{n.garments[kTops], n.garments[kBottoms]};
  const std::vector<Node*> dressColours{n.garments[kDress]};
  plans_ = {{{twoPiece, 0, twoPieceColours},
             {dress, 0, dressColours},
             {twoPiece, 1, twoPieceColours},
             {dress, 1, dressColours}}};
}

void DressUp::startUp() {
  const SceneNodes& n = nodes_;
  n.soundOn->setVisible(true);
  n.soundOff->setVisible(false);
  putStylesOnFirstFrame();
  // The start outfit.
  n.garments[kTops]->goToFrame(profile_.startFrames[0]);
  n.garments[kBottoms]->goToFrame(profile_.startFrames[1]);
  n.garments[kShoes]->goToFrame(1);
  n.garments[kSocks]->goToFrame(1);
  n.garments[kDress]->goToFrame(profile_.startFrames[2]);

  for (std::size_t k = 0; k < kAccessories; ++k) {
    const auto& shown = profile_.startAccessories;
    setAccessoryVisible(
        k, std::find(shown.begin(), shown.end(), n.accessories[k]->name()) != shown.end());
  }

  n.leaveShowMode->setVisible(false);
  openPanel(kHairStylePanel);  // and closes the twelve others
  n.buttonBar->setVisible(true);
  n.optionArea->setVisible(true);
}

void DressUp::connect(Node* node, std::function<void()> action) {
  // Every handler ignores the tap notice.
  connections_.push_back(
      node->connectTap([action = std::move(action)](const platform::TapNotice&) { action(); }));
}

// Every node the scene contract binds for a tap gets its action here; the scene never names a
// handler, so the wiring goes by the bound node alone.
void DressUp::wire() {
  const SceneNodes& n = nodes_;

  // Style options: `bang0k`, `hair0k` and `lips0k` put their layer and its companion on frame k.
  for (std::size_t k = 0; k < kHairStyles; ++k) {
    const int style = static_cast<int>(k) + 1;
    connect(n.fringeOptions[k],
            [this, style] { setStyle(*nodes_.fringe, *nodes_.fringeHighlights, style); });
    connect(n.hairOptions[k],
            [this, style] { setStyle(*nodes_.hair, *nodes_.hairHighlights, style); });
  }
  if (profile_.faceOptions)
    for (std::size_t k = 0; k < kLipStyles; ++k) {
      const int style = static_cast<int>(k) + 1;
      connect(n.lipOptions[k], [this, style] { setStyle(*nodes_.lips, *nodes_.teeth, style); });
    }

  connect(n.highlightsOn, [this] {
    setVisible({nodes_.hairHighlights, nodes_.fringeHighlights}, true);
  });
  connect(n.highlightsOff, [this] {
    setVisible({nodes_.hairHighlights, nodes_.fringeHighlights}, false);
  });
  // Without face options the eyeshadow options stay wired and do nothing.
  const auto eyeshadow = [this](bool visible) -> std::function<void()> {
    if (!profile_.faceOptions) return [] {};
    return [this, visible] { setVisible({nodes_.eyeshadow[0], nodes_.eyeshadow[1]}, visible); };
  };
  connect(n.eyeshadowOn, eyeshadow(true));
  connect(n.eyeshadowOff, eyeshadow(false));

  for (std::size_t g = 0; g < kGarments; ++g) {
    for (std::size_t item = 0; item < kItemsOf[g]; ++item)
      connect(n.garmentOptions[g][item], [this, g, item] { wearGarment(g, item); });
    connect(n.garments[g], [this, g] { takeOffGarment(g); });
  }

  for (std::size_t k = 0; k < kAccessories; ++k) {
    connect(n.accessoryOptions[k], [this, k] { setAccessoryVisible(k, true); });
    connect(n.accessories[k], [this, k] { setAccessoryVisible(k, false); });
  }

  for (std::size_t i = 0; i < kSwatches; ++i) {
    const auto& [red, green, blue] = kPalette[i];
    const platform::ColorTransform colour = offsetColour(red, green, blue);
    connect(n.swatches[i], [this, colour] { tintOpenCategory(colour); });
  }

  for (std::size_t panel = 0; panel < kPanels; ++panel)
    connect(n.categoryButtons[panel], [this, panel] { openPanel(panel); });

  connect(n.shuffle, [this] { shuffle(); });
  connect(n.strip, [this] { strip(); });
  connect(n.zoomOut, [this] { zoom(-kZoomStep); });
  connect(n.zoomIn, [this] { zoom(kZoomStep); });
  connect(n.showMode, [this] { setShowMode(true); });
  connect(n.leaveShowMode, [this] { setShowMode(false); });
  connect(n.soundOn, [this] { setMuted(true); });
  connect(n.soundOff, [this] { setMuted(false); });
}

// ---- Category menu and wardrobe ----

// Shows the panel's nodes and hides those of the twelve others.
void DressUp::openPanel(std::size_t panel) {
  for (std::size_t other = 0; other < kPanels; ++other) setPanelVisible(other, other == panel);
}

void DressUp::setPanelVisible(std::size_t panel, bool visible) {
  for (Node* node : panels_[panel]) node->setVisible(visible);
}

void DressUp::setStyle(Node& layer, Node& companion, int frame) {
  layer.goToFrame(frame);
  companion.goToFrame(frame);
}

void DressUp::setVisible(std::initializer_list<Node*> layers, bool visible) {
  for (Node* layer : layers) layer->setVisible(visible);
}

void DressUp::wearGarment(std::size_t garment, std::size_t item) {
  Node& layer = *nodes_.garments[garment];
  layer.goToFrame(itemFrame(item));
  layer.setColorTransform(offsetColour(0, 0, 0));  // a newly chosen garment shows its colours
  if (kCoversPant[garment]) nodes_.pant->setVisible(false);
}

void DressUp::takeOffGarment(std::size_t garment) {
  nodes_.garments[garment]->goToFrame(kBareFrame);
  if (kCoversPant[garment]) nodes_.pant->setVisible(true);
}

void DressUp::setAccessoryVisible(std::size_t k, bool visible) {
  nodes_.accessories[k]->setVisible(visible);
  if (k == 1 && nodes_.accessoryTwin) nodes_.accessoryTwin->setVisible(visible);
}

// The lips and teeth (with face options), the highlights, the hair and the fringe.
void DressUp::putStylesOnFirstFrame() {
  const SceneNodes& n = nodes_;
  if (profile_.faceOptions) {
    n.lips->goToFrame(1);
    n.teeth->goToFrame(1);
  }
  for (Node* style : {n.hairHighlights, n.fringeHighlights, n.hair, n.fringe}) style->goToFrame(1);
}

// The strip button: styles back to the first, everything taken off; no tint changes.
void DressUp::strip() {
  putStylesOnFirstFrame();
  takeOffEverything();
}

void DressUp::takeOffEverything() {
  const SceneNodes& n = nodes_;
  for (std::size_t g : {kTops, kBottoms, kShoes, kSocks, kDress})
    n.garments[g]->goToFrame(kBareFrame);
  for (std::size_t k = 0; k < kAccessories; ++k) setAccessoryVisible(k, false);
  n.pant->setVisible(true);
}

// ---- Palette ----

// The colour router: the first row whose panel is open decides; with none open, nothing.
void DressUp::tintOpenCategory(const platform::ColorTransform& colour) {
  for (const Route& route : routes_) {
    if (!route.tested->visible()) continue;
    for (Node* layer : route.shown) layer->setVisible(true);
    for (Node* layer : route.tinted) layer->setColorTransform(colour);
    if (route.wornAccessories)
      for (std::size_t k = 0; k < kAccessories; ++k) {
        if (!nodes_.accessories[k]->visible()) continue;
        nodes_.accessories[k]->setColorTransform(colour);
        if (k == 1 && nodes_.accessoryTwin) nodes_.accessoryTwin->setColorTransform(colour);
      }
    return;
  }
}

// ---- Shuffle ----

// Takes everything off, then runs one of four plans; the draws come in exactly this order.
void DressUp::shuffle() {
  takeOffEverything();
  const ShufflePlan& plan = plans_[pick(plans_.size())];
  for (Node* garment : plan.randomFrames) randomFrame(*garment);
  wearOnlyAccessory(pick(kAccessories + 1));
  for (const ColourStep& step : schemes_[plan.scheme]) colour(step);
  for (Node* garment : plan.freshColours) colour({{garment}});
}

void DressUp::wearOnlyAccessory(std::size_t shown) {
  for (std::size_t k = 0; k < kAccessories; ++k) setAccessoryVisible(k, k == shown);
}

// Over the layer's whole timeline, u x T rounded half up; frame 0 shows frame 1.
void DressUp::randomFrame(Node& garment) {
  const double frames = garment.frameCount();
  garment.goToFrame(static_cast<int>(std::floor(draw() * frames + 0.5)));
}

// Three draws (red, green, blue), each -150 + floor(u x 400).
platform::ColorTransform DressUp::randomColour() {
  const auto offset = [this] { return -150 + std::floor(draw() * 400); };
  const double red = offset();
  const double green = offset();
  const double blue = offset();
  return offsetColour(red, green, blue);
}

void DressUp::colour(const ColourStep& step) {
  if (step.whileVisible && !step.layers.front()->visible()) return;
  const platform::ColorTransform drawn = randomColour();
  for (Node* layer : step.layers) layer->setColorTransform(drawn);
}

std::size_t DressUp::pick(std::size_t count) {
  const auto index = static_cast<std::size_t>(std::floor(draw() * static_cast<double>(count)));
  return std::min(index, count - 1);
}

// A fresh number in [0, 1) from the platform's source, kept inside that range.
double DressUp::draw() {
  const double u = random_.next();
  if (!(u >= 0)) return 0;
  return u < 1 ? u : std::nextafter(1.0, 0.0);
}

// ---- Stage controls ----

void DressUp::setMuted(bool muted) {
  mixer_.apply(platform::VolumeSetting{muted ? 0.0 : 1.0});
  nodes_.soundOff->setVisible(muted);
  nodes_.soundOn->setVisible(!muted);
}

// Tests the horizontal scale before the step and never rounds or clamps.
void DressUp::zoom(double step) {
  Node& doll = *nodes_.doll;
  const bool room = step > 0 ? doll.scaleX() < kZoomMax : doll.scaleX() > kZoomMin;
  if (!room) return;
  doll.setScaleX(doll.scaleX() + step);
  doll.setScaleY(doll.scaleY() + step);
  guessNextZoom();
}

// The doll's next zoom step is most likely one more `plus`: its sprites at that scale are made
// while the child looks, so the tap finds them ready.
void DressUp::guessNextZoom() {
  Node& doll = *nodes_.doll;
  if (doll.scaleX() < kZoomMax)
    doll.setScaleAhead(doll.scaleX() + kZoomStep, doll.scaleY() + kZoomStep);
  else
    doll.setScaleAhead(0, 0);
}

// Hides the option area, the category buttons and the stage buttons but `for_back` (which it
// shows instead) and moves the doll to the right; or the reverse.
void DressUp::setShowMode(bool on) {
  const SceneNodes& n = nodes_;
  n.optionArea->setVisible(!on);
  for (Node* button : n.categoryButtons) button->setVisible(!on);
  for (Node* button : {n.zoomOut, n.zoomIn, n.shuffle, n.showMode, n.strip})
    button->setVisible(!on);
  n.leaveShowMode->setVisible(on);
  n.doll->setX(n.doll->x() + (on ? kShowModeShift : -kShowModeShift));
}

}  // namespace dressup
