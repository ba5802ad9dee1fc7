#include "platform/sdl/advert_card.h"

#include <stdexcept>
#include <string>

#include "platform/art.h"

namespace platform {

namespace {

// Shapes only, no text: a soft backdrop, a light panel with a picture placeholder and a round
// close button with an x.
constexpr const char* kCardSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1280 800" width="1280" height="800">
  <rect width="1280" height="800" fill="#262a33"/>
  <rect x="180" y="90" width="920" height="620" rx="44" fill="#f5f1e8"/>
  <clipPath id="picture"><rect x="260" y="190" width="760" height="330" rx="28"/></clipPath>
  <g clip-path="url(#picture)">
    <rect x="260" y="190" width="760" height="330" fill="#d9e6ef"/>
    <circle cx="640" cy="340" r="92" fill="#f3c65a"/>
    <path d="M260 470 L420 360 L560 450 L700 330 L1020 500 L1020 520 L260 520 Z" fill="#8fbf8a"/>
  </g>
  <rect x="460" y="580" width="360" height="72" rx="36" fill="#5b8def"/>
  <circle cx="1060" cy="130" r="46" fill="#e4574f"/>
  <path d="M1040 110 L1080 150 M1080 110 L1040 150" stroke="#ffffff" stroke-width="12"
        stroke-linecap="round"/>
</svg>)svg";

}  // namespace

std::unique_ptr<Node> makeAdvertCard() {
  Result<std::shared_ptr<Art>> art = Art::fromSvg(kCardSvg, "advert-card");
  // The card's art is built in: refusing it is a fault of this program, not of any input.
  if (!art) throw std::logic_error(art.faults().front().line());
  auto card = std::make_unique<Node>("advert");
  card->setTimeline(1, {{1, std::move(*art)}});
  card->setVisible(false);
  return card;
}

}  // namespace platform
