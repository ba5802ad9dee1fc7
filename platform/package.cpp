/*
 * Turns the bytes of a zip archive into a Package, and its node descriptions into live nodes. A
 * Reader unpacks entries under size caps, measures the scene text before parsing it, then walks
 * the JSON into NodeDesc values while collecting the names of the art they use. That art is
 * unpacked entry by entry, parsed in parallel and measured against the draw budget. Faults gather
 * in one list, and a package is returned only when the list is empty. buildNode and buildChildren
 * then call each other down the descriptions, sharing the package's parsed art among the nodes.
 */
#include "platform/package.h"

#include <zip.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/art.h"
#include "platform/draw_budget.h"
#include "platform/node.h"
#include "platform/parallel.h"
#include "platform/regular_file.h"

namespace platform {

// The pointer leads into `children` and lasts only while that vector is unchanged. readNode
// refuses siblings with the same name, so in a package read here the first match is the only one.
const NodeDesc* NodeDesc::child(std::string_view childName) const {
  for (const auto& c : children)
    if (c.name == childName) return &c;
  return nullptr;
}

// Follows the same path rules as Node::find: the empty path is this node, and a missing step gives
// nullptr.
const NodeDesc* NodeDesc::find(std::string_view path) const {
  const NodeDesc* node = this;
  while (node && !path.empty()) {
    const auto slash = path.find('/');
    node = node->child(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return node;
}

namespace {

using nlohmann::json;
constexpr const char* kSceneEntry = "scene.json";
constexpr double kMaxColorMultiplier = 8, kMaxColorOffset = 512;

// Threads that parse a package's art at once. (The browser build's threads allocate from caches
// of their own, platform/web/thread_cache.cpp: at its library's one lock, eight of them parsed
// more slowly than two.)
constexpr unsigned kArtThreads = 8;

// The deepest nesting of arrays and objects and the number of objects, counted without building
// anything, so that a hostile file can drive neither the parser's recursion nor its memory.
struct JsonShape {
  int deepest = 0;
  std::uint64_t objects = 0;
};
// Text inside strings is skipped, so brackets there do not count: {"a":[{}],"b":"[["} gives a
// depth of 3 and 2 objects. Whether brackets match is left to the parser.
JsonShape jsonShape(std::string_view text) {
  int depth = 0, deepest = 0;
  std::uint64_t objects = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // The character after a backslash is passed over, so \" does not end the string.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (c == '{') ++objects;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return {deepest, objects};
}

// Keeping `/` out of names is what lets a path be split at each slash. The loop takes unsigned
// char because std::isalnum is undefined for negative values.
bool validName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (unsigned char c : name)
    if (!(std::isalnum(c) || c == '_')) return false;
  return true;
}

// Good for one read: the faults, byte and node counts and art names build up in the members, and
// the finished package is moved out.
class Reader {
 public:
  Reader(std::string packageName, const PackageLimits& limits) : limits_(limits) {
    package_.name = std::move(packageName);
  }

  Result<Package> read(std::string_view bytes) {
    std::optional<Package> package = readBytes(bytes);
    if (package && faults_.empty()) return std::move(*package);
    // A failed Result must carry at least one fault, so a failure that recorded none gets this
    // general one.
    if (faults_.empty()) fail("", "", "cannot be read");
    return std::move(faults_);
  }

 private:
  std::optional<Package> readBytes(std::string_view bytes) {
    if (bytes.size() > limits_.fileBytes) return fail("", "", "the package is larger than its cap");
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip that it does not own the buffer. The archive reads straight from `bytes`,
    // which must stay alive until zip_discard.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) return fail("", "", "cannot be read");
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    zip_error_fini(&error);
    if (!archive) {
      // A failed open leaves the source with the caller; a successful one hands it to the archive,
      // and zip_discard then frees both.
      zip_source_free(source);
      return fail("", "", "is not a valid package (not a zip archive)");
    }
    archive_ = archive;
    std::optional<Package> result = readArchive();
    zip_discard(archive);
    archive_ = nullptr;
    return result;
  }

  // Records a fault and returns nullopt, so that a function returning an optional can fail in one
  // statement; those returning bool add `, false`. An empty `file` blames the package itself.
  std::nullopt_t fail(std::string file, std::string node, std::string what) {
    faults_.push_back({file.empty() ? package_.name + std::string(kPackageExtension) : file,
                       std::move(node), std::move(what)});
    return std::nullopt;
  }

  // Reads one entry, never more than its cap, whatever its header claims.
  std::optional<std::string> entry(const std::string& name, const std::string& node = {}) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(archive_, name.c_str(), ZIP_FL_ENC_GUESS, &st) != 0) {
      fail(name, node, "is missing from the package");
      return std::nullopt;
    }
    // The declared size only allows an early refusal before unpacking. The loop below counts the
    // bytes that really come out.
    if ((st.valid & ZIP_STAT_SIZE) && st.size > limits_.entryBytes) {
      fail(name, node, "is larger than its cap when unpacked");
      return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(archive_, st.index, 0);
    if (!file) {
      fail(name, "", "cannot be unpacked");
      return std::nullopt;
    }
    std::string data;
    char buffer[65536];
    bool failed = false;
    for (;;) {
      const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
      if (n < 0) {
        failed = true;
        break;
      }
      if (n == 0) break;
      data.append(buffer, static_cast<size_t>(n));
      totalBytes_ += static_cast<std::uint64_t>(n);
      // Checked after each chunk, so `data` passes its cap by at most one buffer before the entry
      // is refused. The total runs over all entries, and an entry read twice counts twice.
      if (data.size() > limits_.entryBytes || totalBytes_ > limits_.totalBytes) {
        zip_fclose(file);
        fail(name, node, "is larger than its cap when unpacked");
        return std::nullopt;
      }
    }
    zip_fclose(file);
    if (failed) {
      fail(name, "", "is corrupt");
      return std::nullopt;
    }
    return data;
  }

  // The order matters. The shape is checked before the parser sees the text; the root is read
  // before the backdrop and portrait, which look up nodes in it; and the portrait comes before the
  // art is listed, because it can name art of its own.
  std::optional<Package> readArchive() {
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > limits_.entries)
      return fail("", "", "holds more entries than its cap");
    std::optional<std::string> text = entry(kSceneEntry);
    if (!text) return std::nullopt;
    const JsonShape shape = jsonShape(*text);
    if (shape.deepest > limits_.jsonDepth)
      return fail(kSceneEntry, "", "is nested deeper than " + std::to_string(limits_.jsonDepth));
    // Every object but the scene itself is a node.
    if (shape.objects > limits_.nodes + 1)
      return fail(kSceneEntry, "", "holds more nodes than its cap");
    // With exceptions turned off, a syntax error yields a discarded value, which the next line
    // tests.
    json scene = json::parse(*text, nullptr, false);
    if (scene.is_discarded() || !scene.is_object())
      return fail(kSceneEntry, "", "is not valid JSON");
    if (scene.value("format", 0) != 1) return fail(kSceneEntry, "", "has no format 1");
    if (scene.contains("variant")) {
      if (!scene["variant"].is_string()) return fail(kSceneEntry, "", "variant is not a string");
      package_.variant = scene["variant"].get<std::string>();
    }
    if (!scene.contains("root") || !scene["root"].is_object())
      return fail(kSceneEntry, "", "has no root node");
    if (!readNode(scene["root"], package_.root, "", true)) return std::nullopt;
    if (!faults_.empty()) return std::nullopt;
    if (scene.contains("music")) {
      if (!scene["music"].is_string()) return fail(kSceneEntry, "", "music is not an entry name");
      // Unpacked but not decoded: the package keeps the entry's bytes as they are.
      std::optional<std::string> music = entry(scene["music"].get<std::string>());
      if (!music) return std::nullopt;
      package_.music = std::move(*music);
    }
    if (scene.contains("tapSound")) {
      if (!scene["tapSound"].is_string())
        return fail(kSceneEntry, "", "tapSound is not an entry name");
      std::optional<std::string> sound = entry(scene["tapSound"].get<std::string>());
      if (!sound) return std::nullopt;
      package_.tapSound = std::move(*sound);
    }
    if (scene.contains("backdrop")) {
      const json& b = scene["backdrop"];
      // Uses child(), not find(), so only a direct child of the root can be the backdrop.
      if (!b.is_string() || !package_.root.child(b.get<std::string>()))
        return fail(kSceneEntry, "", "backdrop is not the name of a node of the root");
      package_.backdrop = b.get<std::string>();
    }
    if (scene.contains("portrait") && !readPortrait(scene["portrait"])) return std::nullopt;
    // Entries come out of the archive one at a time; parsing them is independent, so the art
    // is parsed in parallel (kArtThreads says how widely).
    std::vector<std::string> names(artNames_.begin(), artNames_.end());
    // The four vectors share one index: slot i of each belongs to names[i]. An entry that cannot
    // be unpacked leaves an empty slot and its fault, and the loop goes on, so one run can report
    // several missing entries.
    std::vector<std::optional<std::string>> svgs;
    svgs.reserve(names.size());
    for (const std::string& artName : names) svgs.push_back(entry(artName, artUsers_[artName]));
    std::vector<std::shared_ptr<Art>> arts(names.size());
    std::vector<std::string> errors(names.size());
    // Each call writes only slot i of `arts` or `errors`, so no lock is needed. Neither fail() nor
    // the package is touched here; the loop after this does that on the calling thread, which also
    // puts parse faults in name order.
    parallelFor(
        names.size(),
        [&](std::size_t i) {
          if (!svgs[i]) return;
          Result<std::shared_ptr<Art>> art = Art::fromSvg(*svgs[i], names[i]);
          if (art)
            arts[i] = std::move(*art);
          else
            errors[i] = art.faults().front().reason;
        },
        kArtThreads);
    for (std::size_t i = 0; i < names.size(); ++i) {
      // This entry's fault was recorded when unpacking failed; going on would report it a second
      // time.
      if (!svgs[i]) continue;
      if (!arts[i]) {
        fail(names[i], artUsers_[names[i]], errors[i]);
        continue;
      }
      package_.arts.emplace(names[i], std::move(arts[i]));
    }
    if (!faults_.empty()) return std::nullopt;
    // Needs the nodes, portrait and parsed art all in place, so it comes last. The assignment
    // loses nothing, because the list was just found empty.
    faults_ = checkDrawBudget(package_, limits_);
    if (!faults_.empty()) return std::nullopt;
    return std::move(package_);
  }

  // An absent key is a success and leaves `out` at the value it came with, so callers preset the
  // default. Values up to a million either way pass: -1000000 is accepted, 1000001 is not.
  bool number(const json& node, const char* key, double& out, const std::string& path) {
    if (!node.contains(key)) return true;
    const json& v = node[key];
    if (!v.is_number() || !std::isfinite(v.get<double>()) || std::abs(v.get<double>()) > 1e6) {
      fail(kSceneEntry, path, std::string(key) + " is not a finite number");
      return false;
    }
    out = v.get<double>();
    return true;
  }

  // The portrait layout: {"stage": [w, h], "nodes": {PATH: {x, y, scaleX, scaleY, art}}}.
  bool readPortrait(const json& layout) {
    const std::string where = "portrait";
    if (!layout.is_object()) return fail(kSceneEntry, where, "is not an object"), false;
    // Filled locally and stored in the package only once the whole layout has been checked.
    StageLayout out;
    const json* stage = layout.contains("stage") ? &layout["stage"] : nullptr;
    const auto size = [](const json& v) {
      return v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= 1 &&
             v.get<double>() <= Art::kMaxExtent;
    };
    if (!stage || !stage->is_array() || stage->size() != 2 || !size((*stage)[0]) ||
        !size((*stage)[1]))
      return fail(kSceneEntry, where, "stage is not two sizes from 1 to 4096"), false;
    out.stage = {(*stage)[0].get<double>(), (*stage)[1].get<double>()};
    if (!layout.contains("nodes") || !layout["nodes"].is_object())
      return fail(kSceneEntry, where, "nodes is not an object"), false;
    for (const auto& [path, values] : layout["nodes"].items()) {
      const std::string node = where + "/" + path;
      // The empty path needs its own test, because find() answers it with the root itself.
      if (!package_.root.find(path) || path.empty())
        return fail(kSceneEntry, node, "is not a node of the scene"), false;
      if (!values.is_object()) return fail(kSceneEntry, node, "is not an object"), false;
      // The four numbers stay unset unless the layout gives them, which keeps "not mentioned"
      // apart from an explicit 0.
      NodePlacement p{path, {}, {}, {}, {}, {}};
      const std::pair<const char*, std::optional<double>*> fields[] = {
          {"x", &p.x}, {"y", &p.y}, {"scaleX", &p.scaleX}, {"scaleY", &p.scaleY}};
      for (const auto& [key, slot] : fields) {
        if (!values.contains(key)) continue;
        double v = 0;
        if (!number(values, key, v, node)) return false;
        *slot = v;
      }
      if (values.contains("art")) {
        if (!values["art"].is_string() || values["art"].get<std::string>().empty())
          return fail(kSceneEntry, node, "art is not an entry name"), false;
        p.art = values["art"].get<std::string>();
        // Art named only by the portrait must be registered too, or it would not be unpacked and
        // parsed.
        useArt(p.art, node);
      }
      out.nodes.push_back(std::move(p));
    }
    package_.portrait = std::move(out);
    return true;
  }

  // The first user of an entry is kept for fault messages. If nodes `a` and `b` both show one
  // entry, it is parsed once, and a fault in it names `a` when `a` was read first.
  void useArt(const std::string& name, const std::string& path) {
    if (artNames_.insert(name).second) artUsers_[name] = path;
  }

  // Fills `desc` in place, depth first, and stops at the first fault. The recursion cannot run
  // deeper than the nesting that readArchive has already limited.
  bool readNode(const json& node, NodeDesc& desc, const std::string& parentPath, bool isRoot) {
    if (++nodeCount_ > limits_.nodes) {
      fail(kSceneEntry, "", "holds more nodes than its cap");
      return false;
    }
    if (!node.is_object()) {
      fail(kSceneEntry, parentPath, "has a child that is not an object");
      return false;
    }
    if (node.contains("name") && node["name"].is_string())
      desc.name = node["name"].get<std::string>();
    // The root adds nothing to a path: its child `a` is "a", and `b` below that is "a/b". These
    // are the paths find() takes from the root, so a fault's path can be looked up as it stands.
    const std::string path =
        isRoot ? std::string{} : (parentPath.empty() ? desc.name : parentPath + "/" + desc.name);
    if (!isRoot && !validName(desc.name)) {
      fail(kSceneEntry, parentPath.empty() ? "(root)" : parentPath,
           "has a child whose name is missing or not letters, digits and _");
      return false;
    }
    if (!number(node, "x", desc.x, path) || !number(node, "y", desc.y, path) ||
        !number(node, "scaleX", desc.scaleX, path) || !number(node, "scaleY", desc.scaleY, path))
      return false;
    if (node.contains("visible")) {
      if (!node["visible"].is_boolean()) {
        fail(kSceneEntry, path, "visible is not true or false");
        return false;
      }
      desc.visible = node["visible"].get<bool>();
    }
    if (node.contains("color")) {
      const json& c = node["color"];
      if (!c.is_array() || c.size() != 8) {
        fail(kSceneEntry, path, "color is not eight numbers");
        return false;
      }
      double v[8];
      for (size_t i = 0; i < 8; ++i) {
        if (!c[i].is_number() || !std::isfinite(c[i].get<double>())) {
          fail(kSceneEntry, path, "color is not eight numbers");
          return false;
        }
        // Past these a channel only saturates; nested, far values would overflow to infinity.
        const double sane = i < 4 ? kMaxColorMultiplier : kMaxColorOffset;
        if (std::abs(c[i].get<double>()) > sane) {
          fail(kSceneEntry, path,
               "color has a multiplier outside -8..8 or an offset outside -512..512");
          return false;
        }
        v[i] = c[i].get<double>();
      }
      // The first four numbers are the multipliers and the last four the offsets, matching the
      // limits chosen by index above.
      desc.color = ColorTransform{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
    }
    if (node.contains("art") && node.contains("keys")) {
      fail(kSceneEntry, path, "has both art and keys");
      return false;
    }
    if (node.contains("art")) {
      if (!node["art"].is_string()) {
        fail(kSceneEntry, path, "art is not an entry name");
        return false;
      }
      // A plain `art` becomes a single key on frame 1, so it shows on every frame of the node.
      desc.keys.emplace_back(1, node["art"].get<std::string>());
      useArt(desc.keys.back().second, path);
    }
    // Must be read before `keys`, whose frames are checked against this count.
    if (node.contains("frames")) {
      const json& f = node["frames"];
      if (!f.is_number_integer() || f.get<std::int64_t>() < 1 ||
          f.get<std::int64_t>() > limits_.frames) {
        fail(kSceneEntry, path,
             "frames is not a whole number from 1 to " + std::to_string(limits_.frames));
        return false;
      }
      desc.frames = f.get<int>();
    }
    if (node.contains("keys")) {
      const json& keys = node["keys"];
      if (!keys.is_array()) {
        fail(kSceneEntry, path, "keys is not a list");
        return false;
      }
      int last = 0;
      for (const json& key : keys) {
        if (!key.is_array() || key.size() != 2 || !key[0].is_number_integer() ||
            !(key[1].is_string() || key[1].is_null())) {
          fail(kSceneEntry, path, "a key is not [frame, entry or null]");
          return false;
        }
        const std::int64_t frame = key[0].get<std::int64_t>();
        // Starting from 0, this asks for a first frame of at least 1 and a strict rise after it:
        // 1, 4, 4 fails at the third key. The comparison is made in 64 bits, so the cast to int
        // below cannot cut a value short.
        if (frame <= last || frame > desc.frames) {
          fail(kSceneEntry, path,
               "key frame " + std::to_string(frame) + " is out of order or past the frame count");
          return false;
        }
        last = static_cast<int>(frame);
        // A null entry is stored as an empty string, meaning that nothing shows from that frame
        // on. That is why a key naming an empty entry is refused.
        std::string art = key[1].is_string() ? key[1].get<std::string>() : std::string{};
        if (key[1].is_string() && art.empty()) {
          fail(kSceneEntry, path, "a key names an empty entry");
          return false;
        }
        if (!art.empty()) useArt(art, path);
        desc.keys.emplace_back(last, std::move(art));
      }
    }
    if (node.contains("children")) {
      const json& children = node["children"];
      if (!children.is_array()) {
        fail(kSceneEntry, path, "children is not a list");
        return false;
      }
      std::set<std::string> seen;
      desc.children.reserve(children.size());
      for (const json& child : children) {
        desc.children.emplace_back();
        // The reference to the last child stays valid through the call, which adds only to that
        // child's own list and not to this one.
        if (!readNode(child, desc.children.back(), path, false)) return false;
        if (!seen.insert(desc.children.back().name).second) {
          fail(kSceneEntry, path, "has two children named " + desc.children.back().name);
          return false;
        }
      }
    }
    return true;
  }

  Faults faults_;
  // Held by reference: the caller's limits must outlive the Reader.
  const PackageLimits& limits_;
  Package package_;
  zip_t* archive_ = nullptr;
  std::uint64_t totalBytes_ = 0;
  std::uint64_t nodeCount_ = 0;
  // A set, so an entry used by many nodes is listed once and the list comes out sorted.
  std::set<std::string> artNames_;
  std::map<std::string, std::string> artUsers_;
};

}  // namespace

Result<Package> readPackage(std::string_view bytes, std::string name, const PackageLimits& limits) {
  return Reader(std::move(name), limits).read(bytes);
}

#ifndef __EMSCRIPTEN__  // the browser build fetches packages instead: web/package_fetch.cpp
// The package is named after the file without its folder and last extension: "dir/abc.zip" gives
// "abc". Faults from reading the file are passed on unchanged.
Result<Package> readPackageFile(const std::filesystem::path& path, const PackageLimits& limits) {
  Result<std::string> bytes = readRegularFile(path, limits.fileBytes);
  if (!bytes) return bytes.takeFaults();
  return readPackage(*bytes, path.stem().string(), limits);
}
#endif

// The node is on no stage while it is built, so the setters only store values. Parsed art is
// shared with the package and not copied, so a node keeps its art alive even after the package is
// gone.
std::unique_ptr<Node> buildNode(const NodeDesc& desc, const Package& package) {
  auto node = std::make_unique<Node>(desc.name);
  node->setX(desc.x);
  node->setY(desc.y);
  node->setScaleX(desc.scaleX);
  node->setScaleY(desc.scaleY);
  node->setVisible(desc.visible);
  node->setColorTransform(desc.color);
  // A node without keys and with one frame already has the right timeline by default.
  if (!desc.keys.empty() || desc.frames > 1) {
    std::vector<FrameKey> keys;
    keys.reserve(desc.keys.size());
    for (const auto& [frame, entry] : desc.keys) {
      std::shared_ptr<const Art> art;
      // An empty name, or one not among the package's art, leaves a null key, which shows nothing
      // from its frame on.
      if (!entry.empty())
        if (auto it = package.arts.find(entry); it != package.arts.end()) art = it->second;
      keys.push_back({frame, std::move(art)});
    }
    node->setTimeline(desc.frames, std::move(keys));
  }
  // Children are added in the order of the description, which is the drawing order, bottom first.
  for (auto& child : buildChildren(desc, package)) node->addChild(std::move(child));
  return node;
}

// Returns the subtrees without a parent, in order, so a caller can add them to a node of its own
// instead of one made from `desc`.
std::vector<std::unique_ptr<Node>> buildChildren(const NodeDesc& desc, const Package& package) {
  std::vector<std::unique_ptr<Node>> children;
  children.reserve(desc.children.size());
  for (const auto& child : desc.children) children.push_back(buildNode(child, package));
  return children;
}

}  // namespace platform
