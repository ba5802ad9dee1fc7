#include "platform/headless/script_driver.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "platform/adverts.h"
#include "platform/app_notices.h"
#include "platform/package_loader.h"
#include "platform/random_source.h"
#include "platform/sound.h"
#include "platform/taps.h"

namespace platform {

namespace {

std::string jsonString(std::string_view text) { return nlohmann::json(std::string(text)).dump(); }

std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

bool parseDouble(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// `game` is the loaded game's root, which dumps under the name "game".
void appendNode(std::string& out, const Node& node, const Node* game) {
  const std::string_view name = &node == game ? std::string_view("game") : std::string_view(node.name());
  const ColorTransform& c = node.colorTransform();
  out += "{\"name\":";
  out += jsonString(name);
  out += ",\"visible\":";
  out += node.visible() ? "true" : "false";
  out += ",\"x\":" + shortestNumber(node.x());
  out += ",\"y\":" + shortestNumber(node.y());
  out += ",\"scaleX\":" + shortestNumber(node.scaleX());
  out += ",\"scaleY\":" + shortestNumber(node.scaleY());
  out += ",\"frame\":" + std::to_string(node.currentFrame());
  out += ",\"frames\":" + std::to_string(node.frameCount());
  out += ",\"color\":[";
  const double values[8] = {c.redMultiplier, c.greenMultiplier, c.blueMultiplier, c.alphaMultiplier,
                            c.redOffset,     c.greenOffset,     c.blueOffset,     c.alphaOffset};
  for (int i = 0; i < 8; ++i) {
    if (i) out += ',';
    out += shortestNumber(values[i]);
  }
  out += "],\"children\":[";
  bool first = true;
  for (const auto& child : node.children()) {
    if (!first) out += ',';
    first = false;
    appendNode(out, *child, game);
  }
  out += "]}";
}

}  // namespace

std::string shortestNumber(double value) {
  if (value == 0) return "0";  // also folds -0
  char buffer[64];
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return "0";
  return std::string(buffer, ptr);
}

std::string dumpNode(const Node& node, const Node* game) {
  std::string out;
  appendNode(out, node, game);
  return out;
}

ScriptDriver::ScriptDriver(ScriptTarget target, std::ostream& out, std::ostream& err)
    : target_(std::move(target)), out_(out), err_(err) {}

void ScriptDriver::fault(const std::string& message) {
  err_ << "error: " << message << '\n';
  failed_ = true;
}

Node* ScriptDriver::resolve(std::string_view path) const {
  if (path == "game" || path.starts_with("game/")) {
    Node* game = target_.loader.content();
    if (!game) return nullptr;
    return path == "game" ? game : game->find(path.substr(5));
  }
  if (path.empty()) return nullptr;
  return target_.root.find(path);
}

bool ScriptDriver::runLine(std::string_view line) {
  if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  const std::vector<std::string> w = words(line);
  if (w.empty()) return true;
  const std::string& command = w[0];
  if (command == "quit") return false;
  if (command == "tap") {
    if (w.size() != 2) return fault("usage: tap PATH"), true;
    Node* node = resolve(w[1]);
    if (!node) return fault("no node " + w[1]), true;
    dispatchTap(*node);
  } else if (command == "tap-at") {
    double x = 0, y = 0;
    if (w.size() != 3 || !parseDouble(w[1], x) || !parseDouble(w[2], y))
      return fault("usage: tap-at X Y"), true;
    tapAt(target_.root, x, y);
  } else if (command == "random") {
    if (w.size() < 2) return fault("usage: random U ..."), true;
    std::vector<double> values;
    for (size_t i = 1; i < w.size(); ++i) {
      double u = 0;
      if (!parseDouble(w[i], u) || u < 0 || u >= 1)
        return fault("random values lie in [0, 1): " + w[i]), true;
      values.push_back(u);
    }
    for (double u : values) target_.random.queue(u);
  } else if (command == "seed") {
    std::uint64_t seed = 0;
    const char* end = w.size() == 2 ? w[1].data() + w[1].size() : nullptr;
    if (w.size() != 2 || std::from_chars(w[1].data(), end, seed).ptr != end)
      return fault("usage: seed N"), true;
    target_.random.seed(seed);
  } else if (command == "activate" && w.size() == 1) {
    target_.notices.activated();
  } else if (command == "deactivate" && w.size() == 1) {
    target_.notices.deactivated();
  } else if (command == "wait" && w.size() == 1) {
    while (target_.loader.loading()) target_.loader.deliver(true);
  } else if (command == "dump") {
    if (w.size() > 2) return fault("usage: dump [PATH]"), true;
    if (w.size() == 2) {
      Node* node = resolve(w[1]);
      if (!node) return fault("no node " + w[1]), true;
      out_ << dumpNode(*node, target_.loader.content()) << '\n';
      return true;
    }
    const AdvertCounts a = target_.adverts.counts();
    const auto b = [](bool v) { return v ? "true" : "false"; };
    std::string s = "{\"os\":" + jsonString(target_.os);
    s += ",\"volume\":" + shortestNumber(target_.mixer.volume());
    s += ",\"soundsStopped\":" + std::to_string(target_.mixer.stopAllCount());
    s += ",\"soundsPlaying\":" + std::to_string(target_.mixer.playingCount());
    s += ",\"adverts\":{\"setUp\":" + std::string(b(a.setUp));
    s += ",\"interstitialSetUp\":" + std::string(b(a.interstitialSetUp));
    s += ",\"requests\":" + std::to_string(a.requests);
    s += ",\"loads\":" + std::to_string(a.loads);
    s += ",\"shows\":" + std::to_string(a.shows);
    s += ",\"displayed\":" + std::to_string(a.displayed) + "}";
    s += ",\"loading\":" + std::string(b(target_.loader.loading()));
    const std::string& package = target_.loader.packageName();
    const std::string& variant = target_.loader.variant();
    s += ",\"package\":" + (package.empty() ? std::string("null") : jsonString(package));
    s += ",\"variant\":" + (variant.empty() ? std::string("null") : jsonString(variant));
    s += ",\"tree\":";
    out_ << s << dumpNode(target_.root, target_.loader.content()) << "}\n";
  } else if (command == "screenshot") {
    if (w.size() != 2) return fault("usage: screenshot FILE"), true;
    if (!target_.screenshot || !target_.screenshot(w[1])) fault("cannot write " + w[1]);
  } else {
    fault("unknown command: " + std::string(line));
  }
  out_.flush();
  return true;
}

int ScriptDriver::run(std::istream& in) {
  for (std::string line; std::getline(in, line);)
    if (!runLine(line)) break;
  return status();
}

}  // namespace platform
