#include "tools/render.h"

#include <charconv>
#include <sstream>

#include "dressup/game_factory.h"
#include "platform/adverts.h"
#include "platform/app_notices.h"
#include "platform/headless/null_mixer.h"
#include "platform/random_source.h"
#include "platform/recording_adverts.h"
#include "platform/render/compositor.h"
#include "platform/taps.h"

namespace tools {

int render(const std::filesystem::path& file, const std::filesystem::path& png,
           const std::vector<std::string>& args, std::ostream& err) {
  int width = 1280, height = 800;
  std::vector<std::string> commands;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--size" && i + 1 < args.size()) {
      const std::string& size = args[++i];
      const auto x = size.find('x');
      if (x == std::string::npos ||
          std::from_chars(size.data(), size.data() + x, width).ec != std::errc() ||
          std::from_chars(size.data() + x + 1, size.data() + size.size(), height).ec !=
              std::errc() ||
          width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        err << "render: bad size " << size << '\n';
        return 2;
      }
    } else {
      commands.push_back(args[i]);
    }
  }

  std::vector<platform::PackageFault> faults;
  std::optional<platform::Package> package = platform::readPackageFile(file, faults);
  if (!package) {
    for (const auto& f : faults) err << f.line() << '\n';
    return 1;
  }
  platform::NullMixer mixer;
  platform::RecordingAdverts adverts;
  platform::AppNotices notices;
  platform::ScriptedRandom random;
  platform::Services services{mixer, adverts, notices, random, "linux", nullptr, "", "", {}};
  auto children = platform::buildChildren(package->root, *package);
  std::unique_ptr<platform::Node> root;
  if (package->variant.empty()) {
    root = std::make_unique<platform::Node>("root");
    for (auto& c : children) root->addChild(std::move(c));
  } else {
    auto game = dressup::makeGame(*package, std::move(children), services);
    if (!game) {
      for (const auto& f : game.faults())
        err << file.filename().string() << ": " << f.line() << '\n';
      return 1;
    }
    root = std::move(*game);
  }
  for (const std::string& command : commands) {
    std::istringstream in(command);
    std::string verb, value;
    in >> verb >> value;
    if (verb == "tap") {
      platform::Node* node = root->find(value);
      if (!node) {
        err << "render: no node " << value << '\n';
        return 1;
      }
      platform::dispatchTap(*node);
    } else if (verb == "random") {
      random.queue(std::stod(value));
    } else if (verb == "seed") {
      random.seed(std::stoull(value));
    } else {
      err << "render: unknown command " << command << '\n';
      return 2;
    }
  }
  platform::Compositor compositor(width, height);
  compositor.draw(*root);
  if (!compositor.writePng(png.string())) {
    err << png.string() << ": cannot be written\n";
    return 1;
  }
  return 0;
}

}  // namespace tools
