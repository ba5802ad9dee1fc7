// dresspack: builds, checks and renders packages for authors.
//   dresspack pack SRC_DIR OUT.dress   zip a source folder (scene.json, art, music) and check it
//   dresspack check FILE.dress ...     one line per fault: file, node path, what is wrong
//   dresspack cost FILE.dress ...      one line of drawing figures per package
//   dresspack render FILE.dress OUT.png [--size WxH] [COMMAND ...]
//                                      draw it after script driver commands ("tap game/btns/ok")
//   dresspack swatches FILE.dress [--strips DIR]
//                                      how well each swatch gives the colour it shows
#include <iostream>
#include <string>
#include <vector>

#include "tools/pack.h"
#include "tools/render.h"
#include "tools/swatch_figure.h"

namespace {

int usage() {
  std::cerr << "usage:\n"
               "  dresspack pack SRC_DIR OUT.dress\n"
               "  dresspack check FILE.dress ...\n"
               "  dresspack cost FILE.dress ...\n"
               "  dresspack render FILE.dress OUT.png [--size WxH] [COMMAND ...]\n"
               "  dresspack swatches FILE.dress [--strips DIR]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return usage();
  const std::string& verb = args[0];
  if (verb == "pack" && args.size() == 3) return tools::pack(args[1], args[2], std::cerr);
  if (verb == "check" && args.size() >= 2) {
    int status = 0;
    for (size_t i = 1; i < args.size(); ++i)
      status = std::max(status, tools::check(args[i], std::cout));
    return status;
  }
  if (verb == "cost" && args.size() >= 2) {
    int status = 0;
    for (size_t i = 1; i < args.size(); ++i)
      status = std::max(status, tools::cost(args[i], std::cout));
    return status;
  }
  if (verb == "render" && args.size() >= 3)
    return tools::render(args[1], args[2], {args.begin() + 3, args.end()}, std::cout, std::cerr);
  if (verb == "swatches" && args.size() == 2)
    return tools::swatchFigure(args[1], 1280, 800, std::cout, std::cerr);
  if (verb == "swatches" && args.size() == 4 && args[2] == "--strips")
    return tools::swatchFigure(args[1], 1280, 800, std::cout, std::cerr, args[3]);
  return usage();
}
